#ifndef ORVANE_ENCLOSURERSS2IMPL_P_H
#define ORVANE_ENCLOSURERSS2IMPL_P_H

#include <Orvane/enclosure.h>
#include <Orvane/rss2/enclosure.h>
#include <Orvane/rss2/item.h>

namespace Orvane {

/// An Enclosure over an RSS 2 enclosure. It keeps its item, since the playing time is an
/// iTunes element of the item, shared by all of the item's enclosures.
class EnclosureRSS2Impl : public Enclosure
{
public:
    EnclosureRSS2Impl(const RSS2::Item &item, const RSS2::Enclosure &enclosure);

    bool isNull() const override;
    QString url() const override;
    QString title() const override;
    QString type() const override;
    qint64 length() const override;
    /// itunes:duration of the item as seconds, minutes:seconds or hours:minutes:seconds.
    unsigned int duration() const override;

private:
    RSS2::Item m_item;
    RSS2::Enclosure m_enclosure;
};

} // namespace Orvane

#endif
