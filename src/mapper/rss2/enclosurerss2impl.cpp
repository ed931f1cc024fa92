/*
 * Presents an RSS 2 enclosure through the common interface, taking the address, type and length
 * from the enclosure and the playing time from the item around it.
 */
#include "enclosurerss2impl_p.h"

#include "../../core/urlresolution_p.h"
#include "../../extensions/extensionreaders_p.h"

namespace Orvane {

EnclosureRSS2Impl::EnclosureRSS2Impl(const RSS2::Item &item, const RSS2::Enclosure &enclosure)
    : m_item(item)
    , m_enclosure(enclosure)
{
}

bool EnclosureRSS2Impl::isNull() const
{
    return m_enclosure.isNull();
}

QString EnclosureRSS2Impl::url() const
{
    // The base starts from the item's and takes account of an xml:base on the enclosure element
    // itself.
    return resolvedUrl(m_enclosure.url(), [this] { return withOwnXmlBase(m_enclosure.element(), m_item.baseUrl()); });
}

QString EnclosureRSS2Impl::title() const
{
    return QString();
}

QString EnclosureRSS2Impl::type() const
{
    return m_enclosure.type();
}

qint64 EnclosureRSS2Impl::length() const
{
    return m_enclosure.length();
}

unsigned int EnclosureRSS2Impl::duration() const
{
    return Extensions::itunesDuration(m_item.element());
}

} // namespace Orvane
