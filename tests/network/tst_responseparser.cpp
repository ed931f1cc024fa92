/*
 * Feeds raw HTTP/1.x responses to ResponseParser and checks the state, status, body, header fields
 * and error text that come out, without any network. Each framing case is run under every entry of
 * cuttings(), so the same bytes arrive whole, one at a time or in odd sizes and must give the same
 * result. parse() does the feeding and, if the case asks for it, reports the end of the connection
 * through finishInput(). That last step decides many cases, because a close can complete a body,
 * cut it off or change nothing. The remaining tests look at header handling and at the moment the
 * head counts as received.
 */
#include "network/responseparser_p.h"

#include "pieces.h"

#include <QtTest>

using Orvane::Network::ResponseParser;

namespace {

// Gives the states readable names, so a failing comparison shows "Truncated" against "Complete"
// instead of two numbers. A new state needs a case here, or it shows up as "unknown".
QString stateName(ResponseParser::State state)
{
    switch (state) {
    case ResponseParser::ReadingHead:
        return QStringLiteral("ReadingHead");
    case ResponseParser::ReadingBody:
        return QStringLiteral("ReadingBody");
    case ResponseParser::Complete:
        return QStringLiteral("Complete");
    case ResponseParser::Malformed:
        return QStringLiteral("Malformed");
    case ResponseParser::Truncated:
        return QStringLiteral("Truncated");
    }
    return QStringLiteral("unknown");
}

// How a response is cut into pieces: sizes taken in turn, round and round; none means whole.
struct Cutting
{
    const char *name;
    QList<int> sizes;
};

// Built once on first use and returned by reference, so that both data functions can loop over it.
const QList<Cutting> &cuttings()
{
    // Cutting into single bytes separates every CR from its LF. The mixed sizes also hit line ends
    // exactly: 5 + 1 + 11 is 17, the length of "HTTP/1.1 200 OK" with its CRLF, so the third piece
    // ends with that line.
    static const QList<Cutting> list = {
        {"whole", {}},
        {"bytewise", {1}},
        {"pairs", {2}},
        {"threes", {3}},
        {"sevens", {7}},
        {"mixed", {5, 1, 11, 2, 64, 3}},
    };
    return list;
}

// Feeds raw as cut, keeps feeding after the end (those bytes must be ignored), then closes.
// *consistent turns false if feed() ever returns another state than state() holds.
ResponseParser::State parse(ResponseParser *parser, const QByteArray &raw, const QList<int> &sizes, bool close,
                            QByteArray *body, bool *consistent)
{
    *consistent = true;
    OrvaneTest::forEachPiece(int(raw.size()), sizes, [&](int offset, int size) {
        if (parser->feed(raw.constData() + offset, size, body) != parser->state())
            *consistent = false;
        return true;
    });
    // Without a close the state is read as it stands, which is how the "still open" cases tell a
    // finished body from one that waits for more.
    return close ? parser->finishInput() : parser->state();
}

// Each header line passed in must bring its own line end; only the blank line after the head is
// added here. With no headers at all the result is a status line followed directly by the blank
// line.
QByteArray response(const QByteArray &headers, const QByteArray &body = QByteArray())
{
    return "HTTP/1.1 200 OK\r\n" + headers + "\r\n" + body;
}

// The argument is the raw chunked stream with size lines, line ends and the last chunk, so a case
// can leave out or damage any part of it.
QByteArray chunked(const QByteArray &chunks)
{
    return response("Transfer-Encoding: chunked\r\n", chunks);
}

} // namespace

class tst_ResponseParser : public QObject
{
    Q_OBJECT

private slots:
    void framing_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<bool>("close");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");

        // Every case under every cutting: a parser that depends on where pieces end fails one.
        const auto add = [](const char *name, const QByteArray &raw, bool close, ResponseParser::State state, int status,
                            const QByteArray &body, const char *error = "") {
            // Adds six rows for each case, named like "length exact / bytewise". The name
            // therefore says whether a failure depends on how the bytes were cut.
            for (const Cutting &cutting : cuttings())
                QTest::addRow("%s / %s", name, cutting.name)
                    << raw << cutting.sizes << close << int(state) << status << body << QString::fromLatin1(error);
        };
        using P = ResponseParser;
        // The common beginning of the truncation messages. Rows compare only the start of the
        // text, so this fits whatever detail follows in parentheses.
        const char *shortBody = "the transfer ended before the whole body arrived";

        // Content-Length
        add("length exact", response("Content-Length: 5\r\n", "hello"), true, P::Complete, 200, "hello");
        // With a length the body is done as soon as its last byte is in; the parser does not wait
        // for the close.
        add("length exact, still open", response("Content-Length: 5\r\n", "hello"), false, P::Complete, 200, "hello");
        add("length zero", response("Content-Length: 0\r\n"), false, P::Complete, 200, "");
        // Body bytes are passed on as they arrive, so "hello" has been delivered by the time the
        // close shows that 5 of 10 bytes are all there is. The caller must look at the state
        // before using them.
        add("length short", response("Content-Length: 10\r\n", "hello"), true, P::Truncated, 200, "hello",
            "the transfer ended before the whole body arrived (5 of 10 bytes)");
        add("length short, still open", response("Content-Length: 10\r\n", "hello"), false, P::ReadingBody, 200, "hello");
        add("length, close after head", response("Content-Length: 3\r\n"), true, P::Truncated, 200, "", shortBody);
        // Whatever follows the counted bytes is dropped, even if it looks like another response;
        // one parser handles one answer.
        add("length, extra bytes ignored", response("Content-Length: 5\r\n", "helloHTTP/1.1 200 OK\r\n\r\n"), true,
            P::Complete, 200, "hello");
        // Repeating the same length is harmless, and field names match in any case. Of "abcd" only
        // the first 3 bytes are body.
        add("length, equal duplicates", response("Content-Length: 3\r\ncontent-length: 3\r\n", "abcd"), true, P::Complete,
            200, "abc");
        add("length, equal list", response("Content-Length: 3, 3\r\n", "abc"), true, P::Complete, 200, "abc");
        add("length, conflicting", response("Content-Length: 3\r\nContent-Length: 4\r\n", "abcd"), true, P::Malformed,
            200, "", "the server sent conflicting Content-Length values");
        add("length, conflicting list", response("Content-Length: 4, 3\r\n", "abcd"), true, P::Malformed, 200, "",
            "the server sent conflicting");
        // Only plain decimal digits are accepted: no sign, prefix, blank between digits or empty
        // value. The last entry has 19 digits and is refused for its length.
        for (const char *value : {"+3", "-1", "3a", "0x3", "3 3", "", "1000000000000000000"}) {
            const QByteArray name = "length invalid '" + QByteArray(value) + "'";
            add(name.constData(), response("Content-Length: " + QByteArray(value) + "\r\n", "abc"), true, P::Malformed,
                200, "", "the server sent an invalid Content-Length");
        }
        // 18 digits are the most that pass, and any such number fits into a signed 64-bit integer.
        // The length itself is accepted, so the early close makes this truncated and not
        // malformed.
        add("length, 18 digits", response("Content-Length: 999999999999999999\r\n", "abc"), true, P::Truncated, 200,
            "abc", shortBody);

        // Chunked
        add("chunked", chunked("5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n"), false, P::Complete, 200, "hello world");
        add("chunked, extra bytes ignored", chunked("5\r\nhello\r\n0\r\n\r\n3\r\nabc\r\n"), true, P::Complete, 200,
            "hello");
        add("chunked, extensions", chunked("5;name=value\r\nhello\r\n0;last\r\n\r\n"), true, P::Complete, 200, "hello");
        add("chunked, blanks around size", chunked("5 ;x\r\nhello\r\n 0\r\n\r\n"), true, P::Complete, 200, "hello");
        // 000A is 10, the number of digits in the data. A size written as twenty zeros is still
        // zero and ends the body.
        add("chunked, upper case and leading zeros", chunked("000A\r\n0123456789\r\n00000000000000000000\r\n\r\n"), true,
            P::Complete, 200, "0123456789");
        // Leading zeros do not count towards the 16 digit limit: this size line has 20 digits and
        // the value 5.
        add("chunked, 16 significant digits after zeros", chunked("00000000000000000005\r\nhello\r\n0\r\n\r\n"), true,
            P::Complete, 200, "hello");
        add("chunked, trailer dropped", chunked("5\r\nhello\r\n0\r\nX-Checksum: 1\r\nX-More: 2\r\n\r\n"), false,
            P::Complete, 200, "hello");
        // A lone LF ends a line just as CRLF does, in size lines, after the data and at the end of
        // the body.
        add("chunked, bare LF", chunked("5\nhello\n0\n\n"), false, P::Complete, 200, "hello");
        // When both headers are present the chunked framing decides, and the length of 100 is not
        // even missed.
        add("chunked, overrides Content-Length",
            response("Content-Length: 100\r\nTransfer-Encoding: chunked\r\n", "5\r\nhello\r\n0\r\n\r\n"), false,
            P::Complete, 200, "hello");
        add("chunked, any case, identity ignored",
            response("Transfer-Encoding: identity, Chunked\r\n", "2\r\nok\r\n0\r\n\r\n"), false, P::Complete, 200, "ok");
        // The two fields are read as one list, "gzip, chunked". Ending in chunked is not enough,
        // because the gzip coding below it could not be undone.
        add("chunked, in two fields", response("Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n", "0\r\n\r\n"),
            true, P::Malformed, 200, "", "the server used a transfer coding other than chunked (gzip, chunked)");

        // A chunked body cut at each kind of place.
        add("chunked cut before any chunk", chunked(""), true, P::Truncated, 200, "",
            "the transfer ended before the whole body arrived (the chunked body stopped after 0 bytes)");
        // The size line "1" has no line end yet, so it is not acted on. The count in the message
        // covers body bytes only, which are the 5 of the first chunk.
        add("chunked cut in a size line", chunked("5\r\nhello\r\n1"), true, P::Truncated, 200, "hello",
            "the transfer ended before the whole body arrived (the chunked body stopped after 5 bytes)");
        add("chunked cut in an extension", chunked("5;na"), true, P::Truncated, 200, "", shortBody);
        add("chunked cut after a size line", chunked("5\r\n"), true, P::Truncated, 200, "", shortBody);
        add("chunked cut in data", chunked("5\r\nhel"), true, P::Truncated, 200, "hel",
            "the transfer ended before the whole body arrived (the chunked body stopped after 3 bytes)");
        add("chunked cut after data", chunked("5\r\nhello"), true, P::Truncated, 200, "hello", shortBody);
        add("chunked cut in the data's CRLF", chunked("5\r\nhello\r"), true, P::Truncated, 200, "hello", shortBody);
        add("chunked cut after a chunk", chunked("5\r\nhello\r\n"), true, P::Truncated, 200, "hello", shortBody);
        // A "0" without its line end proves nothing, since more digits could follow and turn it
        // into another size.
        add("chunked cut in the last size line", chunked("5\r\nhello\r\n0"), true, P::Truncated, 200, "hello",
            shortBody);
        // Once the zero-size line is complete all data has been received. A close at this point
        // costs only the trailer and the final blank line, so the body counts as whole.
        add("chunked cut after the last chunk", chunked("5\r\nhello\r\n0\r\n"), true, P::Complete, 200, "hello");
        // The same bytes without a close leave the parser waiting, because a trailer could still
        // come before the blank line.
        add("chunked cut after the last chunk, still open", chunked("5\r\nhello\r\n0\r\n"), false, P::ReadingBody, 200,
            "hello");
        add("chunked cut in a trailer line", chunked("5\r\nhello\r\n0\r\nX-Chec"), true, P::Complete, 200, "hello");
        add("chunked cut after a trailer line", chunked("5\r\nhello\r\n0\r\nX-Checksum: 1\r\n"), true, P::Complete, 200,
            "hello");
        // The highest 64-bit size must be counted down without wrapping. The 3 bytes that follow
        // are delivered, and the close then makes the body truncated.
        add("chunked, 2^64-1 then close", chunked("ffffffffffffffff\r\nabc"), true, P::Truncated, 200, "abc", shortBody);

        // Chunked framing that does not parse.
        add("chunked, data longer than its size", chunked("3\r\nhello\r\n0\r\n\r\n"), true, P::Malformed, 200, "hel",
            "the server sent a chunk longer than its size");
        // A 1 followed by sixteen zeros is 2^64, one more than the largest size that fits.
        add("chunked, 17 digits", chunked("10000000000000000\r\nabc"), true, P::Malformed, 200, "",
            "the server sent a chunk size larger than 64 bits");
        add("chunked, no size", chunked("\r\nhello\r\n0\r\n\r\n"), true, P::Malformed, 200, "",
            "the server sent a chunk without a size");
        add("chunked, only an extension", chunked(";x\r\nhello\r\n"), true, P::Malformed, 200, "",
            "the server sent a chunk without a size");
        // Each entry breaks the rule of hexadecimal digits only. Blanks are allowed around a size,
        // as in an earlier case, but not inside it as in "5 5".
        for (const char *size : {"5g", "0x5", "-5", "+5", "5 5", "g"}) {
            const QByteArray name = "chunked, size '" + QByteArray(size) + "'";
            add(name.constData(), chunked(QByteArray(size) + "\r\nhello\r\n0\r\n\r\n"), true, P::Malformed, 200, "",
                "the server sent a chunk size that is not a hexadecimal number");
        }
        // The limit includes the line end: 2 bytes for "2;", 4092 of padding and 2 for CRLF make
        // exactly 4096. The next case adds one byte and is refused.
        add("chunked, size line at its limit",
            chunked("2;" + QByteArray(ResponseParser::MaxChunkLineBytes - 4, 'x') + "\r\nok\r\n0\r\n\r\n"), true,
            P::Complete, 200, "ok");
        add("chunked, size line too long",
            chunked("2;" + QByteArray(ResponseParser::MaxChunkLineBytes - 3, 'x') + "\r\nok\r\n0\r\n\r\n"), true,
            P::Malformed, 200, "", "the server sent a chunk-size line longer than 4096 bytes");
        // The Content-Length does not rescue this answer. The body would still be in a coding the
        // parser cannot undo, so nothing of it is delivered.
        add("other transfer coding", response("Transfer-Encoding: gzip\r\nContent-Length: 3\r\n", "abc"), true,
            P::Malformed, 200, "", "the server used a transfer coding other than chunked (gzip)");
        add("coding after chunked", response("Transfer-Encoding: chunked, gzip\r\n", "0\r\n\r\n"), true, P::Malformed,
            200, "", "the server used a transfer coding other than chunked (chunked, gzip)");

        // Read to the close
        add("to close", response("Connection: close\r\n", "all of it"), true, P::Complete, 200, "all of it");
        // With neither a length nor chunked framing only the close marks the end, so the parser
        // stays in ReadingBody however much has arrived. It also cannot notice a cut in such a
        // body.
        add("to close, still open", response("Connection: close\r\n", "all of it"), false, P::ReadingBody, 200,
            "all of it");
        add("to close, empty", response(""), true, P::Complete, 200, "");
        // Line ends are interpreted only in the head; the CRLF in the body is passed on unchanged.
        add("to close, HTTP/1.0 bare LF", "HTTP/1.0 200 OK\nServer: x\n\nline\r\n", true, P::Complete, 200, "line\r\n");
        add("to close, identity coding", response("Transfer-Encoding: identity\r\n", "abc"), true, P::Complete, 200,
            "abc");

        // Status lines and interim answers
        add("100 then 200",
            "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", true, P::Complete, 200, "ok");
        // The interim 103 carries a Content-Length of 9, which must not carry over to the final
        // answer with its 4 byte body. An interim answer has no body, so the next status line
        // follows directly.
        add("103 with fields, 100, then 404",
            "HTTP/1.1 103 Early Hints\r\nLink: </a>\r\nContent-Length: 9\r\n\r\nHTTP/1.1 100 Continue\r\n\r\n"
            "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone",
            true, P::Complete, 404, "gone");
        // The interim status is forgotten when its head ends, so status() is 0 here and the parser
        // is again waiting for a status line.
        add("100, then close", "HTTP/1.1 100 Continue\r\n\r\n", true, P::Truncated, 0, "",
            "the connection closed in the answer's status line");
        // 101 is the one status below 200 that ends the parsing, as what follows is no longer
        // HTTP. The status stays readable for the caller.
        add("101", "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n\r\nframes", true, P::Malformed, 101, "",
            "the server switched protocols");
        // 204 and 304 never have a body, whatever their headers announce, so the answer is
        // complete with the head and the 5 bytes are ignored.
        add("204 ignores its length", "HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\nhello", false, P::Complete,
            204, "");
        add("304 ignores chunked", "HTTP/1.1 304 Not Modified\r\nTransfer-Encoding: chunked\r\n\r\n", false, P::Complete,
            304, "");
        add("empty lines before the status line", "\r\n\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx", true,
            P::Complete, 200, "x");
        add("status without reason", "HTTP/1.1 503\r\nContent-Length: 1\r\n\r\nx", true, P::Complete, 503, "x");
        add("not HTTP", "<html><body>hello</body></html>\n", true, P::Malformed, 0, "",
            "the server's answer is not HTTP");
        // The start is recognised as HTTP but the version is not 1.x, which gives a different
        // message from the one for the HTML page above. "HTTP/1." lacks the minor digit and fails
        // the same way.
        add("HTTP/2", "HTTP/2 200\r\n\r\n", true, P::Malformed, 0, "", "the server's answer is not HTTP/1.x");
        add("HTTP/1.", "HTTP/1. 200 OK\r\n\r\n", true, P::Malformed, 0, "", "the server's answer is not HTTP/1.x");
        // The code must be exactly three digits after a single blank. "HTTP/1.10 200 OK" fails
        // here too, because the version takes one minor digit and a blank has to follow it. The
        // status stays 0 in all of these.
        for (const char *line : {"HTTP/1.1 20 OK", "HTTP/1.1 2000 OK", "HTTP/1.1  200 OK", "HTTP/1.1 2x0 OK",
                                 "HTTP/1.1", "HTTP/1.10 200 OK"}) {
            const QByteArray name = "status line '" + QByteArray(line) + "'";
            add(name.constData(), QByteArray(line) + "\r\n\r\n", true, P::Malformed, 0, "",
                "the server's status line has no valid status code");
        }

        // The connection closing early, and the head's limit
        add("close with no bytes", QByteArray(), true, P::Truncated, 0, "",
            "the server closed the connection without an answer");
        add("no bytes, still open", QByteArray(), false, P::ReadingHead, 0, "");
        add("close in the status line", "HTTP/1.1 20", true, P::Truncated, 0, "",
            "the connection closed in the answer's status line");
        // The status line was complete, so its 200 is already available although the head never
        // finished.
        add("close in the headers", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n", true, P::Truncated, 200, "",
            "the connection closed in the answer's headers");
        // One empty line counts as having received something, so the message differs from that of
        // a connection that closed without a single byte.
        add("close after an empty line", "\r\n", true, P::Truncated, 0, "",
            "the connection closed in the answer's status line");

        // One long field, so the whole head is in one line.
        const QByteArray start = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nX-Padding: ";
        // start is 47 bytes long and the 4 stand for the CRLF of the field and that of the blank
        // line. That leaves 65536 - 47 - 4 = 65485 bytes of padding, which makes a head of exactly
        // 65536 bytes.
        const int padding = ResponseParser::MaxHeadBytes - start.size() - 4;
        add("one 40 KiB field", start + QByteArray(40 * 1024, 'p') + "\r\n\r\nok", true, P::Complete, 200, "ok");
        add("head at its limit", start + QByteArray(padding, 'p') + "\r\n\r\nok", true, P::Complete, 200, "ok");
        // One byte more than the limit. The status line had been read before the limit was passed,
        // so status() still gives 200.
        add("head over its limit", start + QByteArray(padding + 1, 'p') + "\r\n\r\nok", true, P::Malformed, 200, "",
            "the server's headers are longer than 65536 bytes");
        // Many short fields, and a status line that never ends.
        QByteArray fields;
        // Each field is 16 bytes and the loop ends once the total exceeds 65536, which happens at
        // 4097 fields or 65552 bytes. The limit applies to the head as a whole, not to single
        // lines.
        while (fields.size() <= ResponseParser::MaxHeadBytes)
            fields += "X-Field: value\r\n";
        add("head of many fields over its limit", response(fields, "x"), true, P::Malformed, 200, "",
            "the server's headers are longer than 65536 bytes");
        // No line end ever comes, so the limit has to be applied to the unfinished line as well,
        // or the parser would keep buffering. The status is 0 because the line was never read as a
        // whole.
        add("endless status line", "HTTP/1.1 200 " + QByteArray(ResponseParser::MaxHeadBytes, 'r'), true, P::Malformed,
            0, "", "the server's headers are longer than 65536 bytes");
    }

    void framing()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QList<int>, sizes);
        QFETCH(bool, close);
        QFETCH(int, state);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);

        ResponseParser parser;
        QByteArray received;
        // parse() sets this to true first and back to false on any mismatch.
        bool consistent = false;
        const ResponseParser::State reached = parse(&parser, raw, sizes, close, &received, &consistent);
        QCOMPARE(stateName(reached), stateName(ResponseParser::State(state)));
        QCOMPARE(stateName(parser.state()), stateName(reached));
        QVERIFY(consistent);
        QCOMPARE(parser.status(), status);
        QCOMPARE(received, body);
        // A case without an expected text requires the error to be empty, which also holds for
        // states that are merely unfinished.
        if (error.isEmpty())
            QCOMPARE(parser.error(), QString());
        else
            QVERIFY2(parser.error().startsWith(error), qPrintable(parser.error()));
        // The outcome is final: more bytes and another close change nothing.
        if (reached != ResponseParser::ReadingHead && reached != ResponseParser::ReadingBody) {
            // The extra bytes are a valid response of 23 bytes: 17 for the status line, 2 for the
            // blank line and 4 for "more". A parser that started over would change its state or
            // add to the body.
            QCOMPARE(parser.feed("HTTP/1.1 200 OK\r\n\r\nmore", 23, &received), reached);
            QCOMPARE(parser.finishInput(), reached);
            QCOMPARE(received, body);
        }
    }

    void fields_data()
    {
        QTest::addColumn<QList<int>>("sizes");
        for (const Cutting &cutting : cuttings())
            QTest::newRow(cutting.name) << cutting.sizes;
    }

    void fields()
    {
        QFETCH(QList<int>, sizes);
        // One response with the oddities of real heads: an interim answer, extra blanks in the
        // status line, a bare LF, repeated, folded and empty fields, and three lines that are not
        // valid fields. The invalid lines must be skipped without failing the answer.
        const QByteArray raw = "HTTP/1.1 103 Early Hints\r\nLink: </style.css>\r\n\r\n"
                               "HTTP/1.1 200  All  Fine \r\n"
                               "Content-Type: application/rss+xml\n"
                               "X-Repeated: one\r\n"
                               "x-repeated:two\r\n"
                               "X-Folded: first\r\n"
                               " \t second \r\n"
                               "\tthird\r\n"
                               "not a field\r\n"
                               ": no name\r\n"
                               "Bad Name: skipped\r\n"
                               "X-Empty:\r\n"
                               "Transfer-Encoding: chunked\r\n"
                               "\r\n"
                               "2\r\nok\r\n0\r\nX-Trailer: dropped\r\n\r\n";
        ResponseParser parser;
        QByteArray body;
        bool consistent = false;
        QCOMPARE(stateName(parse(&parser, raw, sizes, true, &body, &consistent)), stateName(ResponseParser::Complete));
        QVERIFY(consistent);
        QVERIFY(parser.headReceived());
        QCOMPARE(body, QByteArray("ok"));
        QCOMPARE(parser.status(), 200);
        // Blanks around the reason are trimmed, while the double blank inside it is kept.
        QCOMPARE(parser.reason(), QByteArray("All  Fine"));
        QCOMPARE(parser.header("content-type"), QByteArray("application/rss+xml"));
        // Looking up a repeated field in any case joins its values with a comma and a blank, in
        // order of arrival.
        QCOMPARE(parser.header("X-REPEATED"), QByteArray("one, two"));
        // The two continuation lines are trimmed and appended with one blank each, however much
        // white space they began or ended with.
        QCOMPARE(parser.header("X-Folded"), QByteArray("first second third"));
        // header() returns an empty value both for an empty field and for one that is absent;
        // hasHeader() tells the two apart.
        QVERIFY(parser.hasHeader("x-empty"));
        QCOMPARE(parser.header("X-Empty"), QByteArray());
        QVERIFY(!parser.hasHeader("Link")); // the interim answer's fields are gone
        QVERIFY(!parser.hasHeader("X-Trailer"));
        QVERIFY(!parser.hasHeader("Bad Name"));
        QVERIFY(!parser.hasHeader("X-Missing"));

        // headers() keeps what header() merges: the original spelling of the names, the order, and
        // repeated fields as separate entries. The skipped lines, the interim Link field and the
        // trailer do not appear.
        const QList<QPair<QByteArray, QByteArray>> expected = {
            {"Content-Type", "application/rss+xml"},
            {"X-Repeated", "one"},
            {"x-repeated", "two"},
            {"X-Folded", "first second third"},
            {"X-Empty", ""},
            {"Transfer-Encoding", "chunked"},
        };
        QCOMPARE(parser.headers(), expected);
    }

    // Callers may read status and headers once headReceived() is true, so it must not turn true
    // for an interim answer or for a head that is still open.
    void headReceivedOnlyWithTheFinalHead()
    {
        ResponseParser parser;
        QByteArray body;
        const QByteArray interim = "HTTP/1.1 100 Continue\r\n\r\n";
        parser.feed(interim.constData(), interim.size(), &body);
        QVERIFY(!parser.headReceived());
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n";
        // All header lines are in, but without the blank line another field could still follow.
        parser.feed(head.constData(), head.size(), &body);
        QVERIFY(!parser.headReceived());
        // The first two bytes end the head and the other two are already body, so a single call
        // crosses the border between them.
        parser.feed("\r\nab", 4, &body);
        QVERIFY(parser.headReceived());
        QCOMPARE(stateName(parser.state()), stateName(ResponseParser::ReadingBody));
        QCOMPARE(body, QByteArray("ab"));
        // The fourth body byte reaches the announced length and completes the answer without
        // finishInput().
        QCOMPARE(stateName(parser.feed("cd", 2, &body)), stateName(ResponseParser::Complete));
        QCOMPARE(body, QByteArray("abcd"));
    }
};

QTEST_GUILESS_MAIN(tst_ResponseParser)
#include "tst_responseparser.moc"
