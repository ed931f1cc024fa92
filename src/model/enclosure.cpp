/*
 * Renders an enclosure as a delimited text block for debugging, leaving out length and duration
 * when they are zero.
 */
#include <Orvane/enclosure.h>

#include "../core/modelhelpers_p.h"

namespace Orvane {

Enclosure::~Enclosure() = default;

QString Enclosure::debugInfo() const
{
    QString dump = QStringLiteral("# Enclosure begin #################\n");
    appendDumpLine(dump, "url: #", url());
    appendDumpLine(dump, "title: #", title());
    appendDumpLine(dump, "type: #", type());
    const qint64 bytes = length();
    if (bytes != 0)
        appendDumpLine(dump, "length: #", QString::number(bytes));
    const unsigned int seconds = duration();
    if (seconds != 0) {
        // Raw seconds come first, then hours, minutes and seconds without zero padding: 3725 gives
        // "duration: #3725 (1:2:5)#".
        dump += QStringLiteral("duration: #%1 (%2:%3:%4)#\n")
                    .arg(seconds)
                    .arg(seconds / 3600)
                    .arg((seconds % 3600) / 60)
                    .arg(seconds % 60);
    }
    dump += QLatin1String("# Enclosure end ###################\n");
    return dump;
}

} // namespace Orvane
