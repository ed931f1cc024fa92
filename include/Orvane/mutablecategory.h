#ifndef ORVANE_MUTABLECATEGORY_H
#define ORVANE_MUTABLECATEGORY_H

#include "category.h"
#include "orvane_global.h"

#include <QScopedPointer>

namespace Orvane {

class MutableCategoryPrivate;

/// A category built in code, for feeds an application writes itself. Null while its term is empty.
class ORVANE_EXPORT MutableCategory : public Category
{
public:
    MutableCategory();
    ~MutableCategory() override;

    bool isNull() const override;
    QString term() const override;
    void setTerm(const QString &term);
    QString scheme() const override;
    void setScheme(const QString &scheme);
    QString label() const override;
    void setLabel(const QString &label);

private:
    Q_DISABLE_COPY(MutableCategory)
    QScopedPointer<MutableCategoryPrivate> d;
};

} // namespace Orvane

#endif
