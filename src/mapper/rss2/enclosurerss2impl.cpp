#include "enclosurerss2impl_p.h"

#include <Orvane/constants.h>
#include "../../core/urlresolution_p.h"
#include "../../text/texttools_p.h"

#include <QStringList>

#include <limits>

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

int EnclosureRSS2Impl::length() const
{
    return m_enclosure.length();
}

unsigned int EnclosureRSS2Impl::duration() const
{
    const QString text = m_item.extractElementTextNS(itunesNamespace(), QStringLiteral("duration"));
    if (text.isEmpty())
        return 0;

    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() > 3)
        return 0;
    // Parts are not held to their usual ranges (90:00 is 5400 seconds), so the sum is taken
    // in 64 bits: hours near INT_MAX must not overflow.
    qint64 seconds = 0;
    for (const QString &part : parts) {
        const std::optional<int> value = decimalNumber<int>(part);
        if (!value)
            return 0;
        seconds = seconds * 60 + qMax(*value, 0);
    }
    if (seconds > std::numeric_limits<unsigned int>::max())
        return 0;
    return static_cast<unsigned int>(seconds);
}

} // namespace Orvane
