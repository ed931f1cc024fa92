#ifndef ORVANE_TEST_COMPRESSION_H
#define ORVANE_TEST_COMPRESSION_H

// Compressed bodies for the network tests, made with zlib itself (link ZLIB::ZLIB).

#include <QByteArray>
#include <QtGlobal>

#include <zlib.h>

namespace OrvaneTest {

// windowBits as deflateInit2 takes them: 16 + 15 gzip, 15 zlib, -15 raw deflate.
constexpr int GzipBits = 16 + MAX_WBITS;
constexpr int ZlibBits = MAX_WBITS;
constexpr int RawBits = -MAX_WBITS;

inline QByteArray compressed(const QByteArray &data, int windowBits)
{
    z_stream stream = {};
    if (deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        qFatal("deflateInit2 failed");
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        qFatal("deflate did not finish");
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace OrvaneTest

#endif
