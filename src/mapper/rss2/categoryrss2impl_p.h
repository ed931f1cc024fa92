#ifndef ORVANE_CATEGORYRSS2IMPL_P_H
#define ORVANE_CATEGORYRSS2IMPL_P_H

#include <Orvane/category.h>
#include <Orvane/rss2/category.h>

#include <QList>

namespace Orvane {

/// A Category over an RSS 2 category: the domain is the scheme; there is no label.
class CategoryRSS2Impl : public Category
{
public:
    explicit CategoryRSS2Impl(const RSS2::Category &category);

    bool isNull() const override;
    QString term() const override;
    QString scheme() const override;
    QString label() const override;

private:
    RSS2::Category m_category;
};

} // namespace Orvane

#endif
