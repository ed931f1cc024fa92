#ifndef ORVANE_NETWORK_RESPONSEPARSER_P_H
#define ORVANE_NETWORK_RESPONSEPARSER_P_H

#include "network/autotest_p.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace Orvane {
namespace Network {

/// Header fields in the order they came, names as written.
using HeaderFields = QList<QPair<QByteArray, QByteArray>>;

/// The value of a header field, by name in any case; repeated fields joined with ", ".
ORVANE_NETWORK_AUTOTEST_EXPORT QByteArray headerValue(const HeaderFields &fields, const QByteArray &name);

/// "the transfer ended before the whole body arrived (detail)", the one wording of a cut transfer.
QString truncationMessage(const QString &detail);

/**
 * Reads one HTTP/1.x response as its bytes arrive, in pieces of any size: the status line, the
 * header fields and the body's framing (Content-Length, chunked, or up to the close).
 *
 * It is strict about framing, since framing decides whether the body is whole: a body that ends
 * before its length or its last chunk is truncated, and sizes that do not parse are an error.
 * It is lenient where feed servers are sloppy: bare LF line ends, folded header lines, lines
 * without a colon (skipped), and a reason phrase in any bytes. Interim 1xx answers are skipped.
 *
 * The body handed out is transfer-decoded but still content-encoded (gzip stays gzip).
 */
class ORVANE_NETWORK_AUTOTEST_EXPORT ResponseParser
{
public:
    enum State {
        ReadingHead,
        ReadingBody,
        /// The whole response was read.
        Complete,
        /// The bytes are not an HTTP/1.x response, or break its framing; see error().
        Malformed,
        /// The input ended before the response did.
        Truncated
    };

    /// The longest status line and header section taken, and the longest chunk-size line.
    static constexpr int MaxHeadBytes = 64 * 1024;
    static constexpr int MaxChunkLineBytes = 4096;

    /**
     * Consumes size bytes, appending any body bytes to body. Returns the state; bytes past the
     * end of the response are ignored, since each request has a connection of its own.
     */
    State feed(const char *data, qint64 size, QByteArray *body);
    /// The connection has closed: a body read up to the close is complete, anything else unfinished is truncated.
    State finishInput();

    State state() const { return m_state; }
    bool headReceived() const { return m_headReceived; }
    int status() const { return m_status; }
    QByteArray reason() const { return m_reason; }
    QByteArray header(const QByteArray &name) const { return headerValue(m_headers, name); }
    bool hasHeader(const QByteArray &name) const;
    HeaderFields headers() const { return m_headers; }
    /// Why the state is Malformed or Truncated, as a phrase.
    QString error() const { return m_error; }

private:
    enum Step { StatusLine, HeaderLines, ChunkSize, ChunkData, ChunkDataEnd, Trailer, FixedBody, BodyToClose };

    bool takeLine(const char *&data, const char *end, QByteArray *line, int limit, bool *complete);
    bool readStatusLine(const QByteArray &line);
    bool readHeaderLine(const QByteArray &line);
    bool startBody();
    bool readChunkSize(const QByteArray &line);
    void completeResponse();
    State malformed(const QString &why);

    State m_state = ReadingHead;
    Step m_step = StatusLine;
    QByteArray m_line;
    int m_headBytes = 0;
    bool m_headReceived = false;
    int m_status = 0;
    QByteArray m_reason;
    HeaderFields m_headers;
    quint64 m_remaining = 0;
    quint64 m_bodyBytes = 0;
    QString m_error;
};

} // namespace Network
} // namespace Orvane

#endif
