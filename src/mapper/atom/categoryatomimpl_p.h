#ifndef ORVANE_CATEGORYATOMIMPL_P_H
#define ORVANE_CATEGORYATOMIMPL_P_H

#include <Orvane/atom/category.h>
#include <Orvane/category.h>

namespace Orvane {

/// The format-independent category over an Atom category element.
class CategoryAtomImpl : public Category
{
public:
    explicit CategoryAtomImpl(const Atom::Category &category);

    bool isNull() const override;
    QString term() const override;
    QString scheme() const override;
    QString label() const override;

private:
    Atom::Category m_category;
};

} // namespace Orvane

#endif
