/*
 * Takes an HTTP/1.x response apart as it arrives, in pieces of any size, and passes on the body
 * without its framing. feed() is a state machine: m_step says what is expected next, m_state
 * whether reading goes on, and an unfinished line waits in m_line between calls. After the status
 * line and headers, startBody() chooses how the body is delimited: by chunks, by length or by the
 * connection's close. The caller reports the end of the connection through finishInput(), which
 * decides whether the response is whole. Once m_state is neither ReadingHead nor ReadingBody,
 * further input is ignored.
 */
#include "network/responseparser_p.h"

#include <cstring>

namespace Orvane {
namespace Network {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Gives -1 for anything but a hexadecimal digit, which readChunkSize() tests for.
int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Removes spaces and tabs only, unlike QByteArray::trimmed(), so a stray CR stays in the value and
// fails the number checks.
QByteArray trimmedBlanks(const QByteArray &text)
{
    int start = 0;
    int end = text.size();
    while (start < end && isBlank(text.at(start)))
        ++start;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

// A Content-Length value: digits only, and within what a signed 64-bit count holds.
bool parseLength(const QByteArray &text, quint64 *length)
{
    // The largest 18-digit number, 999999999999999999, is below the signed 64-bit maximum of
    // 9223372036854775807, so the sum below cannot overflow. Leading zeros count towards the 18.
    if (text.isEmpty() || text.size() > 18)
        return false;
    quint64 value = 0;
    for (const char c : text) {
        if (!isDigit(c))
            return false;
        value = value * 10 + quint64(c - '0');
    }
    *length = value;
    return true;
}

} // namespace

// Before C++17, static constexpr members need these definitions wherever a reference to them is
// bound.
constexpr int ResponseParser::MaxHeadBytes;
constexpr int ResponseParser::MaxChunkLineBytes;

// Shared with the fetches, so that a cut-off body is described the same way whoever notices it.
QString truncationMessage(const QString &detail)
{
    return QStringLiteral("the transfer ended before the whole body arrived (%1)").arg(detail);
}

QByteArray headerValue(const HeaderFields &fields, const QByteArray &name)
{
    QByteArray value;
    bool found = false;
    for (const auto &field : fields) {
        if (field.first.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // A flag rather than a test for an empty value, so an empty first field still counts: ""
        // followed by "a" gives ", a".
        if (found)
            value += ", ";
        value += field.second;
        found = true;
    }
    return value;
}

// Tells an empty field from an absent one, which headerValue() cannot. startBody() relies on this
// to refuse an empty Content-Length instead of reading until the close.
bool ResponseParser::hasHeader(const QByteArray &name) const
{
    for (const auto &field : m_headers) {
        if (field.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Moves the bytes up to and including the next LF into the pending line. True once the line is
// whole, with *line set to it without its CR LF or LF; *complete says which happened.
bool ResponseParser::takeLine(const char *&data, const char *end, QByteArray *line, int limit, bool *complete)
{
    const void *found = std::memchr(data, '\n', size_t(end - data));
    const char *stop = found ? static_cast<const char *>(found) + 1 : end;
    // The limit covers the pending part, the new bytes and the line ending. On failure neither
    // data nor m_line has changed.
    if (m_line.size() + (stop - data) > limit)
        return false;
    m_line.append(data, int(stop - data));
    data = stop;
    *complete = found != nullptr;
    // True with *complete false means that the piece is used up and the line goes on in the next
    // one.
    if (!*complete)
        return true;
    // The ending is cut from the joined line, so it may be split between pieces: "Ho", "st: a\r"
    // and "\n" together give "Host: a".
    m_line.chop(1);
    if (m_line.endsWith('\r'))
        m_line.chop(1);
    *line = m_line;
    m_line.clear();
    return true;
}

ResponseParser::State ResponseParser::feed(const char *data, qint64 size, QByteArray *body)
{
    const char *end = data + size;
    // Each pass takes at least one byte, so the loop cannot spin. Empty chunks and zero lengths
    // never reach the data steps, where they would take nothing.
    while (data < end && (m_state == ReadingHead || m_state == ReadingBody)) {
        switch (m_step) {
        case StatusLine:
        case HeaderLines:
        case Trailer: {
            QByteArray line;
            bool complete = false;
            const int before = int(end - data);
            // m_headBytes already counts the pending part of this line, which the limit takes in.
            if (!takeLine(data, end, &line, MaxHeadBytes - m_headBytes + int(m_line.size()), &complete))
                return malformed(QStringLiteral("the server's headers are longer than %1 bytes").arg(MaxHeadBytes));
            // takeLine() advances data, and the distance is added here. The count is not reset
            // after an interim answer or before the trailer, so one cap covers all those lines
            // together.
            m_headBytes += before - int(end - data);
            if (!complete)
                break;
            if (m_step == StatusLine) {
                if (!readStatusLine(line))
                    return m_state;
            } else if (m_step == HeaderLines) {
                if (!readHeaderLine(line))
                    return m_state;
            } else if (line.isEmpty()) {
                completeResponse(); // the end of the trailer, whose fields are dropped
            }
            break;
        }
        case ChunkSize: {
            QByteArray line;
            bool complete = false;
            if (!takeLine(data, end, &line, MaxChunkLineBytes, &complete))
                return malformed(QStringLiteral("the server sent a chunk-size line longer than %1 bytes").arg(MaxChunkLineBytes));
            if (complete && !readChunkSize(line))
                return m_state;
            break;
        }
        case ChunkDataEnd: {
            QByteArray line;
            bool complete = false;
            // Only a line ending may follow a chunk's data, hence the limit of 2. "\r\n" and "\n"
            // both give an empty line; "x\n" fits the limit but is not empty, so it is refused.
            if (!takeLine(data, end, &line, 2, &complete) || (complete && !line.isEmpty()))
                return malformed(QStringLiteral("the server sent a chunk longer than its size"));
            if (complete)
                m_step = ChunkSize;
            break;
        }
        case ChunkData:
        case FixedBody: {
            const quint64 available = quint64(end - data);
            // With 10 bytes at hand and 4 remaining, 4 go to the body and 6 wait for the next
            // pass. The result never exceeds the piece's size, so the cast holds even for a chunk
            // size near 2^64.
            const qint64 taken = qint64(qMin(available, m_remaining));
            body->append(data, int(taken));
            data += taken;
            m_remaining -= quint64(taken);
            m_bodyBytes += quint64(taken);
            // A fixed body completes the response without waiting for the close, while a chunk
            // must still be followed by its line ending.
            if (m_remaining == 0) {
                if (m_step == FixedBody)
                    completeResponse();
                else
                    m_step = ChunkDataEnd;
            }
            break;
        }
        // Nothing in the stream marks the end of such a body; only finishInput() completes it.
        case BodyToClose:
            body->append(data, int(end - data));
            m_bodyBytes += quint64(end - data);
            data = end;
            break;
        }
    }
    return m_state;
}

ResponseParser::State ResponseParser::finishInput()
{
    // A response that is already complete or malformed keeps its state and error.
    if (m_state != ReadingHead && m_state != ReadingBody)
        return m_state;
    switch (m_step) {
    case BodyToClose:
    case Trailer: // every chunk arrived; only the trailer's end is missing
        completeResponse();
        return m_state;
    case StatusLine:
        // m_headBytes is zero only if no byte at all was taken, which separates a silent server
        // from a broken-off answer.
        m_error = m_headBytes == 0 ? QStringLiteral("the server closed the connection without an answer")
                                   : QStringLiteral("the connection closed in the answer's status line");
        break;
    case HeaderLines:
        m_error = QStringLiteral("the connection closed in the answer's headers");
        break;
    case FixedBody:
        // The declared length is rebuilt from both counters: cut after 400 of 1000 bytes, it is
        // 400 + 600.
        m_error = truncationMessage(QStringLiteral("%1 of %2 bytes").arg(m_bodyBytes).arg(m_bodyBytes + m_remaining));
        break;
    // A chunked body declares no total, so only the bytes received can be named.
    case ChunkSize:
    case ChunkData:
    case ChunkDataEnd:
        m_error = truncationMessage(QStringLiteral("the chunked body stopped after %1 bytes").arg(m_bodyBytes));
        break;
    }
    m_state = Truncated;
    return m_state;
}

bool ResponseParser::readStatusLine(const QByteArray &line)
{
    // Empty lines before the status line are skipped, as robust clients do.
    if (line.isEmpty())
        return true;
    if (!line.startsWith("HTTP/")) {
        malformed(QStringLiteral("the server's answer is not HTTP"));
        return false;
    }
    const bool versionOne = line.size() >= 8 && line.startsWith("HTTP/1.") && isDigit(line.at(7));
    if (!versionOne) {
        malformed(QStringLiteral("the server's answer is not HTTP/1.x"));
        return false;
    }
    // In "HTTP/1.1 200 OK" the version fills indexes 0 to 7, a space is at 8, the code at 9 to 11
    // and a space at 12. A line that ends after the code is accepted, but "HTTP/1.1 2000" is not.
    // The size check comes first to keep the at() calls in range.
    const bool statusOk = line.size() >= 12 && line.at(8) == ' ' && isDigit(line.at(9)) && isDigit(line.at(10))
        && isDigit(line.at(11)) && (line.size() == 12 || line.at(12) == ' ');
    if (!statusOk) {
        malformed(QStringLiteral("the server's status line has no valid status code"));
        return false;
    }
    m_status = (line.at(9) - '0') * 100 + (line.at(10) - '0') * 10 + (line.at(11) - '0');
    // For a line of 12 characters, mid(13) lies past the end and gives an empty reason.
    m_reason = trimmedBlanks(line.mid(13));
    m_headers.clear();
    m_step = HeaderLines;
    return true;
}

bool ResponseParser::readHeaderLine(const QByteArray &line)
{
    if (line.isEmpty()) {
        if (m_status >= 100 && m_status < 200) {
            if (m_status == 101) {
                malformed(QStringLiteral("the server switched protocols"));
                return false;
            }
            // An interim answer (100 Continue, 103 Early Hints): the real one follows.
            m_status = 0;
            m_reason.clear();
            // Cleared so that the interim answer's fields do not mix with those of the final one.
            m_headers.clear();
            m_step = StatusLine;
            return true;
        }
        // Set for the final answer only, so callers never act on a 1xx status. It comes before
        // startBody(), which leaves the head readable even when the framing is refused.
        m_headReceived = true;
        return startBody();
    }
    if (isBlank(line.at(0))) {
        // An obsolete folded line continues the previous field.
        if (!m_headers.isEmpty())
            m_headers.last().second += ' ' + trimmedBlanks(line);
        return true;
    }
    const int colon = line.indexOf(':');
    // Covers both a missing colon and an empty name.
    if (colon <= 0)
        return true; // not a field; skipped
    const QByteArray name = line.left(colon);
    if (name.contains(' ') || name.contains('\t'))
        return true;
    m_headers.append(qMakePair(name, trimmedBlanks(line.mid(colon + 1))));
    return true;
}

// The order of the checks is the precedence: a status without a body, then Transfer-Encoding, then
// Content-Length, and reading to the close only if none applies.
bool ResponseParser::startBody()
{
    m_state = ReadingBody;
    // These statuses have no body whatever their headers declare; a 304 with Content-Length: 500
    // would otherwise wait for bytes that never come.
    if (m_status == 204 || m_status == 304) {
        completeResponse();
        return true;
    }
    QList<QByteArray> codings;
    // "identity, Chunked" reduces to "chunked" and is accepted; "gzip, chunked" leaves two codings
    // and is refused.
    for (const QByteArray &coding : header("Transfer-Encoding").split(',')) {
        const QByteArray name = trimmedBlanks(coding).toLower();
        if (!name.isEmpty() && name != "identity")
            codings.append(name);
    }
    if (!codings.isEmpty()) {
        if (codings.size() > 1 || codings.first() != "chunked") {
            malformed(QStringLiteral("the server used a transfer coding other than chunked (%1)")
                          .arg(QString::fromLatin1(codings.join(", "))));
            return false;
        }
        // Chunked framing overrides any Content-Length.
        m_step = ChunkSize;
        return true;
    }
    if (hasHeader("Content-Length")) {
        quint64 length = 0;
        bool first = true;
        // Repeated fields arrive here joined by commas. "5, 5" is accepted as 5, "5, 6" conflicts,
        // and "5," fails on its empty last item.
        for (const QByteArray &value : header("Content-Length").split(',')) {
            quint64 parsed = 0;
            if (!parseLength(trimmedBlanks(value), &parsed)) {
                malformed(QStringLiteral("the server sent an invalid Content-Length"));
                return false;
            }
            if (!first && parsed != length) {
                malformed(QStringLiteral("the server sent conflicting Content-Length values"));
                return false;
            }
            length = parsed;
            first = false;
        }
        m_remaining = length;
        m_step = FixedBody;
        // Completed here, because feed() would reach the FixedBody step only if more bytes came.
        if (length == 0)
            completeResponse();
        return true;
    }
    m_step = BodyToClose;
    return true;
}

bool ResponseParser::readChunkSize(const QByteArray &line)
{
    // Anything after a semicolon is a chunk extension and is dropped: "1a;x=y" leaves "1a".
    const int semicolon = line.indexOf(';');
    const QByteArray digits = trimmedBlanks(semicolon < 0 ? line : line.left(semicolon));
    int start = 0;
    // Leading zeros do not count towards the 16-digit limit. The last digit is kept, so "000"
    // becomes "0" rather than nothing.
    while (start < digits.size() - 1 && digits.at(start) == '0')
        ++start;
    if (digits.isEmpty() || digits.size() - start > 16) {
        malformed(digits.isEmpty() ? QStringLiteral("the server sent a chunk without a size")
                                   : QStringLiteral("the server sent a chunk size larger than 64 bits"));
        return false;
    }
    quint64 size = 0;
    for (int i = start; i < digits.size(); ++i) {
        const int value = hexValue(digits.at(i));
        if (value < 0) {
            malformed(QStringLiteral("the server sent a chunk size that is not a hexadecimal number"));
            return false;
        }
        // Each digit adds four bits: "1a" gives 1, then 1 * 16 + 10 = 26. Sixteen digits fill the
        // 64 bits exactly.
        size = (size << 4) | quint64(value);
    }
    // A zero size marks the end of the body; the trailer lines up to an empty one are still to be
    // read.
    if (size == 0) {
        m_step = Trailer;
        return true;
    }
    m_remaining = size;
    m_step = ChunkData;
    return true;
}

void ResponseParser::completeResponse()
{
    m_state = Complete;
}

// Returns the new state so that feed() can stop and report it in one statement; the line readers
// return false instead.
ResponseParser::State ResponseParser::malformed(const QString &why)
{
    m_error = why;
    m_state = Malformed;
    return m_state;
}

} // namespace Network
} // namespace Orvane
