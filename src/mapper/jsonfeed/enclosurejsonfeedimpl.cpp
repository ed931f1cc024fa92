/*
 * Presents a JSON Feed attachment as an enclosure, reading a stored attachment on each call,
 * resolving its URL against the given base and turning unusable numbers into 0.
 */
#include "enclosurejsonfeedimpl_p.h"

#include "jsonfeedmappertools_p.h"

#include <limits>

namespace Orvane {

EnclosureJSONFeedImpl::EnclosureJSONFeedImpl(const JSONFeed::Attachment &attachment, const QUrl &base)
    : m_attachment(attachment)
    , m_base(base)
{
}

bool EnclosureJSONFeedImpl::isNull() const
{
    return m_attachment.url().isEmpty();
}

QString EnclosureJSONFeedImpl::url() const
{
    return resolvedUrl(m_attachment.url(), m_base);
}

QString EnclosureJSONFeedImpl::title() const
{
    return m_attachment.title();
}

QString EnclosureJSONFeedImpl::type() const
{
    return m_attachment.mimeType();
}

qint64 EnclosureJSONFeedImpl::length() const
{
    const qint64 bytes = m_attachment.sizeInBytes();
    return bytes > 0 ? bytes : 0;
}

unsigned int EnclosureJSONFeedImpl::duration() const
{
    const double seconds = m_attachment.durationInSeconds();
    // The range is tested before the cast because converting an out-of-range double to an unsigned
    // int is undefined behaviour. NaN fails the comparisons and gives 0; 12.9 is cut to 12.
    return seconds > 0 && seconds <= double(std::numeric_limits<unsigned int>::max()) ? (unsigned int)(seconds) : 0u;
}

} // namespace Orvane
