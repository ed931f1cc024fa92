#ifndef ORVANE_CATEGORYJSONFEEDIMPL_P_H
#define ORVANE_CATEGORYJSONFEEDIMPL_P_H

#include <Orvane/category.h>

namespace Orvane {

/// The format-independent category for one JSON Feed tag: a term without scheme or label.
class CategoryJSONFeedImpl : public Category
{
public:
    explicit CategoryJSONFeedImpl(const QString &tag);

    bool isNull() const override;
    QString term() const override;
    QString scheme() const override;
    QString label() const override;

private:
    QString m_tag;
};

} // namespace Orvane

#endif
