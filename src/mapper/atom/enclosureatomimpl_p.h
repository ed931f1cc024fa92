#ifndef ORVANE_ENCLOSUREATOMIMPL_P_H
#define ORVANE_ENCLOSUREATOMIMPL_P_H

#include <Orvane/atom/link.h>
#include <Orvane/enclosure.h>

namespace Orvane {

/// The format-independent enclosure over an Atom link of rel "enclosure".
class EnclosureAtomImpl : public Enclosure
{
public:
    explicit EnclosureAtomImpl(const Atom::Link &link);

    bool isNull() const override;
    QString url() const override;
    QString title() const override;
    QString type() const override;
    qint64 length() const override;
    /// Atom gives no playing time: always 0.
    unsigned int duration() const override;

private:
    Atom::Link m_link;
};

} // namespace Orvane

#endif
