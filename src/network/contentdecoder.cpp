#include "network/contentdecoder_p.h"

#include <zlib.h>

namespace Orvane {
namespace Network {

namespace {

constexpr int OutputPiece = 64 * 1024;

bool looksLikeZlibHeader(uchar first, uchar second)
{
    return (first & 0x0f) == Z_DEFLATED && (first * 256 + second) % 31 == 0;
}

} // namespace

struct ContentDecoder::Inflater
{
    z_stream stream = {};
    bool initialised = false;
    bool ended = false;
    // Bytes past the end were dropped; whatever comes after them is dropped too.
    bool trailing = false;
    // The first bytes of a deflate body, held until they show whether a zlib header is there.
    QByteArray head;

    ~Inflater()
    {
        if (initialised)
            inflateEnd(&stream);
    }

    bool init(int windowBits)
    {
        initialised = inflateInit2(&stream, windowBits) == Z_OK;
        return initialised;
    }
};

ContentDecoder::ContentDecoder(const QByteArray &encoding, qint64 maxSize)
    : m_maxSize(maxSize)
{
    const QByteArray name = encoding.trimmed().toLower();
    if (name.isEmpty() || name == "identity") {
        m_kind = Identity;
        return;
    }
    if (name == "gzip" || name == "x-gzip")
        m_kind = Gzip;
    else if (name == "deflate")
        m_kind = Deflate;
    else {
        m_kind = Unsupported;
        return;
    }
    m_inflater.reset(new Inflater);
    // 16 + 15: a gzip wrapper around a full 32 KiB window; deflate is set up once its head is seen.
    if (m_kind == Gzip && !m_inflater->init(16 + MAX_WBITS))
        m_kind = Unsupported;
}

ContentDecoder::~ContentDecoder() = default;

bool ContentDecoder::isSupported() const
{
    return m_kind != Unsupported;
}

bool ContentDecoder::isComplete() const
{
    // No bytes at all is an empty body, not a stream cut off.
    return !m_inflater || m_inflater->ended || !m_received;
}

ContentDecoder::Result ContentDecoder::write(const char *data, qint64 size, QByteArray *out)
{
    m_received = m_received || size > 0;
    switch (m_kind) {
    case Identity:
        return append(data, size, out);
    case Unsupported:
        return Corrupt;
    case Gzip:
        return inflate(data, size, out);
    case Deflate:
        break;
    }
    Inflater &inflater = *m_inflater;
    if (inflater.initialised)
        return inflate(data, size, out);
    inflater.head.append(data, int(size));
    if (inflater.head.size() < 2)
        return Ok;
    const bool wrapped = looksLikeZlibHeader(uchar(inflater.head.at(0)), uchar(inflater.head.at(1)));
    if (!inflater.init(wrapped ? MAX_WBITS : -MAX_WBITS))
        return Corrupt;
    const QByteArray head = inflater.head;
    inflater.head.clear();
    return inflate(head.constData(), head.size(), out);
}

ContentDecoder::Result ContentDecoder::append(const char *data, qint64 size, QByteArray *out)
{
    m_written += size;
    if (m_maxSize > 0 && m_written > m_maxSize)
        return TooLarge;
    out->append(data, int(size));
    return Ok;
}

ContentDecoder::Result ContentDecoder::inflate(const char *data, qint64 size, QByteArray *out)
{
    Inflater &inflater = *m_inflater;
    z_stream &stream = inflater.stream;
    // gzip allows members one after another; anything else after the end is dropped.
    const auto nextMember = [&](const Bytef *next, uInt available) {
        if (available == 0)
            return;
        if (m_kind == Gzip && !inflater.trailing && *next == 0x1f) {
            inflateReset(&stream);
            inflater.ended = false;
        } else {
            inflater.trailing = true;
        }
    };
    if (inflater.ended) {
        // A member may have ended with the previous write, and the next one start with this.
        nextMember(reinterpret_cast<const Bytef *>(data), uInt(size));
        if (inflater.ended)
            return Ok;
    }
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    stream.avail_in = uInt(size);
    char piece[OutputPiece];
    // Until the input is used up and zlib holds no more output back (a full piece may mean more).
    do {
        stream.next_out = reinterpret_cast<Bytef *>(piece);
        stream.avail_out = OutputPiece;
        const int status = ::inflate(&stream, Z_NO_FLUSH);
        const Result appended = append(piece, OutputPiece - qint64(stream.avail_out), out);
        if (appended != Ok)
            return appended;
        if (status == Z_STREAM_END) {
            inflater.ended = true;
            nextMember(stream.next_in, stream.avail_in);
        } else if (status == Z_BUF_ERROR) {
            break; // no progress possible until more input arrives
        } else if (status != Z_OK) {
            return Corrupt;
        }
    } while (!inflater.ended && (stream.avail_in > 0 || stream.avail_out == 0));
    return Ok;
}

} // namespace Network
} // namespace Orvane
