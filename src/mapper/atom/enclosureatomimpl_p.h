#ifndef ORVANE_ENCLOSUREATOMIMPL_P_H
#define ORVANE_ENCLOSUREATOMIMPL_P_H

#include <Orvane/atom/link.h>
#include <Orvane/enclosure.h>

#include <QUrl>

namespace Orvane {

/// The format-independent enclosure over an Atom link of rel "enclosure".
class EnclosureAtomImpl : public Enclosure
{
public:
    /// documentUrl: what the href resolves against where no xml:base completes it.
    EnclosureAtomImpl(const Atom::Link &link, const QUrl &documentUrl);

    bool isNull() const override;
    QString url() const override;
    QString title() const override;
    QString type() const override;
    qint64 length() const override;
    /// Atom gives no playing time: always 0.
    unsigned int duration() const override;

private:
    Atom::Link m_link;
    QUrl m_documentUrl;
};

} // namespace Orvane

#endif
