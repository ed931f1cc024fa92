#ifndef ORVANE_PAGEREADING_P_H
#define ORVANE_PAGEREADING_P_H

#include "../core/autotest_p.h"

#include <QByteArray>
#include <QString>

namespace Orvane {

/**
 * The text of a fetched page, decoded as a browser decodes it: by its byte order mark, else by
 * the charset the transport declared, else by the first <meta charset> or <meta http-equiv=
 * "Content-Type"> within the first 1024 bytes, else as UTF-8 when the bytes are UTF-8 and as
 * Windows-1252 when they are not. Labels a browser reads as Windows-1252 (ISO-8859-1, US-ASCII)
 * are read so too; a label Qt does not know is passed over.
 */
ORVANE_AUTOTEST_EXPORT QString decodePage(const QByteArray &bytes, const QByteArray &transportCharset = QByteArray());

/**
 * Whether decoded text begins as a feed of any family: its root element is rss, feed or RDF
 * (under any prefix, in any case), or it is a JSON object. Only what comes before the root
 * element is read (declaration, comments, processing instructions, a DOCTYPE), so a document
 * that is not well-formed is told apart too: a broken feed is no page to look for feed links in.
 */
ORVANE_AUTOTEST_EXPORT bool beginsAsFeed(const QString &text);

} // namespace Orvane

#endif
