// HTTP responses into the response reader, and their bodies through the content decoder as the
// fetch does it. Nothing may crash, and how the bytes are cut into pieces must not change the
// outcome: each input is read once whole and once in pieces, and a difference abort()s.
//
// Input: one byte n (its low 3 bits), then n bytes that give the piece sizes (1 to 256, taken
// round and round), then the response; n = 0 reads the response in a single piece twice.
#include "network/contentdecoder_p.h"
#include "network/responseparser_p.h"

#include "fuzzsetup.h"
#include "pieces.h"

#include <QScopedPointer>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using Orvane::Network::ContentDecoder;
using Orvane::Network::ResponseParser;

namespace {

// Small, so that bodies that inflate far are stopped quickly.
constexpr qint64 DecodedCap = 64 * 1024;

struct Outcome
{
    ResponseParser::State state = ResponseParser::ReadingHead;
    bool headReceived = false;
    int status = 0;
    QByteArray reason;
    QList<QPair<QByteArray, QByteArray>> headers;
    QString error;
    QByteArray body;
    bool decoding = false;
    ContentDecoder::Result decoded = ContentDecoder::Ok;
    QByteArray decodedBody;
    bool decoderComplete = false;
};

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

Outcome read(const char *data, int size, const QList<int> &sizes)
{
    Outcome outcome;
    ResponseParser parser;
    QScopedPointer<ContentDecoder> decoder;
    OrvaneTest::forEachPiece(size, sizes, [&](int offset, int piece) {
        const ResponseParser::State before = parser.state();
        QByteArray body;
        const ResponseParser::State state = parser.feed(data + offset, piece, &body);
        if (state != parser.state())
            fail("feed() returned another state than state()");
        if (before != ResponseParser::ReadingHead && before != ResponseParser::ReadingBody
            && (state != before || !body.isEmpty()))
            fail("bytes after the end of the response changed it");
        if (!body.isEmpty() && !parser.headReceived())
            fail("body bytes before the head");
        outcome.body += body;
        if (parser.headReceived() && !decoder) {
            decoder.reset(new ContentDecoder(parser.header("Content-Encoding"), DecodedCap));
            outcome.decoding = decoder->isSupported();
        }
        if (outcome.decoding && outcome.decoded == ContentDecoder::Ok && !body.isEmpty())
            outcome.decoded = decoder->write(body.constData(), body.size(), &outcome.decodedBody);
        return true;
    });
    outcome.state = parser.finishInput();
    if (outcome.state == ResponseParser::ReadingHead || outcome.state == ResponseParser::ReadingBody)
        fail("the close left the response unfinished");
    if ((outcome.state == ResponseParser::Complete) != parser.error().isEmpty())
        fail("an error without a failure, or a failure without an error");
    if (outcome.body.size() > size)
        fail("more body than input");
    if (outcome.decodedBody.size() > DecodedCap)
        fail("decoded past the cap");
    outcome.headReceived = parser.headReceived();
    outcome.status = parser.status();
    outcome.reason = parser.reason();
    outcome.headers = parser.headers();
    outcome.error = parser.error();
    if (decoder)
        outcome.decoderComplete = decoder->isComplete();
    return outcome;
}

void compare(const Outcome &whole, const Outcome &pieces)
{
    if (whole.state != pieces.state)
        fail("the pieces changed the state");
    if (whole.headReceived != pieces.headReceived || whole.status != pieces.status || whole.reason != pieces.reason
        || whole.headers != pieces.headers)
        fail("the pieces changed the head");
    if (whole.error != pieces.error)
        fail("the pieces changed the error");
    if (whole.body != pieces.body)
        fail("the pieces changed the body");
    if (whole.decoding != pieces.decoding || whole.decoded != pieces.decoded)
        fail("the pieces changed the decoding's result");
    // Where a write stops at the cap depends on the pieces; a body decoded to its end does not.
    if (whole.decoded == ContentDecoder::Ok
        && (whole.decodedBody != pieces.decodedBody || whole.decoderComplete != pieces.decoderComplete))
        fail("the pieces changed the decoded body");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    OrvaneFuzz::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t count = qMin<size_t>(data[0] & 7, size - 1);
    QList<int> sizes;
    for (size_t i = 0; i < count; ++i)
        sizes.append(int(data[1 + i]) + 1);
    const char *response = reinterpret_cast<const char *>(data + 1 + count);
    const int responseSize = int(size - 1 - count);
    compare(read(response, responseSize, QList<int>()), read(response, responseSize, sizes));
    return 0;
}
