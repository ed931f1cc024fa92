/*
 * Checks a streaming content decoder by feeding it identity, gzip, zlib and raw deflate bodies in
 * pieces of varying size and comparing status, output and completeness. Each test slot takes its
 * rows from the slot of the same name ending in _data, and most of the tests push their input
 * through one helper that stops at the first failure. A decoder holds the state of a single body,
 * so a new one is built for each run. Damage must show up in the write result, while a body that
 * merely stops early still gives Ok and is told apart only by isComplete().
 */
#include "network/contentdecoder_p.h"

#include "compression.h"
#include "pieces.h"

#include <QtTest>

using Orvane::Network::ContentDecoder;
using OrvaneTest::compressed;
using OrvaneTest::GzipBits;
using OrvaneTest::RawBits;
using OrvaneTest::ZlibBits;

namespace {

// Feed text that inflates past the decoder's 64 KiB output piece, and does not compress to nothing.
QByteArray sampleText()
{
    // The seed is fixed, so each call returns the same bytes; cutOff() relies on this when it
    // compares output with a fresh copy.
    QByteArray text;
    quint32 seed = 12345;
    // The size is tested before each append, so the text ends at 204800 bytes or less than one
    // item above. That is more than three 64 KiB pieces, yet below the 256 KiB cap used for the
    // bomb rows.
    for (int item = 0; text.size() < 200 * 1024; ++item) {
        // Unsigned arithmetic wraps modulo 2^32, which is well defined and keeps the guids varied
        // enough that the text does not shrink to almost nothing.
        seed = seed * 1103515245u + 12345u;
        text += "<item><title>Item " + QByteArray::number(item) + "</title><guid>" + QByteArray::number(seed, 16)
            + "</guid></item>\n";
    }
    return text;
}

// Pieces of the input, sizes taken in turn; none means whole.
const QList<QPair<const char *, QList<int>>> &cuttings()
{
    // One-byte pieces split every header and trailer field. The mixed sizes first deliver two
    // bytes, the whole gzip magic or zlib header, then a single byte, then larger runs.
    static const QList<QPair<const char *, QList<int>>> list = {
        {"whole", {}},
        {"bytewise", {1}},
        {"sevens", {7}},
        {"mixed", {2, 1, 300, 5, 4096}},
    };
    return list;
}

// Writes encoded as cut; stops at the first result that is not Ok and returns it.
ContentDecoder::Result decode(ContentDecoder *decoder, const QByteArray &encoded, const QList<int> &sizes,
                              QByteArray *out)
{
    // Stays Ok if there is no piece to write, as can happen with an empty body.
    ContentDecoder::Result result = ContentDecoder::Ok;
    OrvaneTest::forEachPiece(int(encoded.size()), sizes, [&](int offset, int size) {
        result = decoder->write(encoded.constData() + offset, size, out);
        return result == ContentDecoder::Ok;
    });
    return result;
}

} // namespace

// QTest columns store values through the meta-type system, so the enum has to be declared at
// global scope before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(ContentDecoder::Result)

class tst_ContentDecoder : public QObject
{
    Q_OBJECT

private slots:
    void supported_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<bool>("supported");
        // Letter case and surrounding spaces must not matter, and an empty name counts as no
        // encoding.
        for (const char *name : {"", "identity", "IDENTITY", "gzip", " Gzip ", "x-gzip", "deflate", "DEFLATE"})
            QTest::addRow("'%s'", name) << QByteArray(name) << true;
        // A list of codings is refused even when each entry is gzip, and "gzipped" guards against
        // matching by prefix.
        for (const char *name : {"br", "compress", "zstd", "gzip, br", "gzip, gzip", "gzipped"})
            QTest::addRow("'%s'", name) << QByteArray(name) << false;
    }

    void supported()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(bool, supported);
        ContentDecoder decoder(encoding, 0);
        QCOMPARE(decoder.isSupported(), supported);
        if (!supported) {
            QByteArray out;
            // An unsupported decoder must refuse data instead of passing it through undecoded, and
            // must leave the output untouched.
            QCOMPARE(decoder.write("abc", 3, &out), ContentDecoder::Corrupt);
            QVERIFY(out.isEmpty());
        }
    }

    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("encoded");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<QByteArray>("decoded");

        const QByteArray text = sampleText();
        const QByteArray small = "<rss version=\"2.0\"/>";
        const auto add = [](const char *name, const QByteArray &encoding, const QByteArray &encoded, const QByteArray &decoded) {
            // One call makes a row per cutting, so the loop below yields 3 bodies x 4 formats x 4
            // cuttings = 48 rows.
            for (const auto &cutting : cuttings())
                QTest::addRow("%s / %s", name, cutting.first) << encoding << encoded << cutting.second << decoded;
        };
        add("identity", "identity", text, text);
        add("no encoding", "", small, small);
        for (const QByteArray &data : {text, small, QByteArray()}) {
            const char *size = data.isEmpty() ? "empty" : data.size() > 1000 ? "large" : "small";
            add(QByteArray("gzip " + QByteArray(size)).constData(), "gzip", compressed(data, GzipBits), data);
            add(QByteArray("x-gzip " + QByteArray(size)).constData(), "X-GZIP", compressed(data, GzipBits), data);
            // Both zlib-wrapped and raw data go under the same "deflate" name, so the decoder has
            // to tell them apart from the bytes alone.
            add(QByteArray("deflate zlib " + QByteArray(size)).constData(), "deflate", compressed(data, ZlibBits), data);
            add(QByteArray("deflate raw " + QByteArray(size)).constData(), "deflate", compressed(data, RawBits), data);
        }

        // Members one after another, split at each place that matters between them.
        const QByteArray first = compressed("first member, ", GzipBits);
        const QByteArray second = compressed(text, GzipBits);
        const QByteArray third = compressed("third", GzipBits);
        const QByteArray members = first + second + third;
        const QByteArray joined = "first member, " + text + "third";
        add("three gzip members", "gzip", members, joined);
        // Each write ends exactly where a member ends, so the decoder has to carry on with a new
        // member at the start of the next write.
        const QList<int> atBoundaries = {int(first.size()), int(second.size()), int(third.size())};
        // The first piece ends one byte into the second member, between the two magic bytes 0x1f
        // and 0x8b, and the second piece ends one byte into the third. The decoder must remember a
        // half-seen magic across writes.
        const QList<int> afterMagic = {int(first.size()) + 1, int(second.size()), int(third.size())};
        QTest::newRow("three gzip members / at the boundaries") << QByteArray("gzip") << members << atBoundaries << joined;
        QTest::newRow("three gzip members / after the magic") << QByteArray("gzip") << members << afterMagic << joined;

        // An empty body (a 204, a Content-Length of 0) has no stream to cut off.
        add("gzip, no bytes", "gzip", QByteArray(), QByteArray());
        add("deflate, no bytes", "deflate", QByteArray(), QByteArray());

        // Bytes after the end of the stream are dropped.
        const QByteArray tail("\0\0\x1f\x8bjunk", 8);
        add("gzip, then padding", "gzip", compressed(small, GzipBits) + tail, small);
        add("deflate zlib, then junk", "deflate", compressed(small, ZlibBits) + tail, small);
        add("deflate raw, then junk", "deflate", compressed(small, RawBits) + tail, small);
    }

    void roundTrip()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, encoded);
        QFETCH(QList<int>, sizes);
        QFETCH(QByteArray, decoded);

        // A cap of 0 has to mean no limit here, since the large rows decode to over 200 KiB.
        ContentDecoder decoder(encoding, 0);
        QVERIFY(decoder.isSupported());
        QByteArray out;
        QCOMPARE(decode(&decoder, encoded, sizes, &out), ContentDecoder::Ok);
        // Comparing sizes first reports a mismatch as two plain numbers.
        QCOMPARE(out.size(), decoded.size());
        QCOMPARE(out, decoded);
        QVERIFY(decoder.isComplete());
    }

    void cap_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("encoded");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<ContentDecoder::Result>("result");

        // 16 MiB of zeros in a few KiB: well past the cap, and what a decompression bomb looks like.
        const QByteArray zeros(16 * 1024 * 1024, '\0');
        // The zeros are 64 times this cap, so decoding has to stop long before the end of the
        // stream.
        const qint64 cap = 256 * 1024;
        QTest::newRow("gzip bomb") << QByteArray("gzip") << compressed(zeros, GzipBits) << cap << ContentDecoder::TooLarge;
        QTest::newRow("deflate bomb") << QByteArray("deflate") << compressed(zeros, ZlibBits) << cap
                                      << ContentDecoder::TooLarge;
        QTest::newRow("raw deflate bomb") << QByteArray("deflate") << compressed(zeros, RawBits) << cap
                                          << ContentDecoder::TooLarge;
        const QByteArray text = sampleText();
        // The cap is inclusive: output of exactly that size is still Ok. The cast is needed
        // because QTest requires the streamed type to match the qint64 column.
        QTest::newRow("gzip at the cap") << QByteArray("gzip") << compressed(text, GzipBits) << qint64(text.size())
                                         << ContentDecoder::Ok;
        QTest::newRow("gzip a byte over the cap")
            << QByteArray("gzip") << compressed(text, GzipBits) << qint64(text.size() - 1) << ContentDecoder::TooLarge;
        QTest::newRow("identity at the cap") << QByteArray() << text << qint64(text.size()) << ContentDecoder::Ok;
        QTest::newRow("identity a byte over the cap")
            << QByteArray("identity") << text << qint64(text.size() - 1) << ContentDecoder::TooLarge;
    }

    void cap()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, encoded);
        QFETCH(qint64, cap);
        QFETCH(ContentDecoder::Result, result);

        for (const auto &sizes : {QList<int>(), QList<int>{4096}}) {
            ContentDecoder decoder(encoding, cap);
            QByteArray out;
            QCOMPARE(decode(&decoder, encoded, sizes, &out), result);
            // The limit also holds for what was written before TooLarge was returned.
            QVERIFY2(out.size() <= cap, qPrintable(QString::number(out.size())));
            // This works because each Ok row sets its cap to the exact decoded size; a row with
            // room to spare would fail here.
            if (result == ContentDecoder::Ok)
                QCOMPARE(out.size(), cap);
        }
    }

    void corrupt_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("encoded");

        const QByteArray text = sampleText();
        QByteArray badCrc = compressed(text, GzipBits);
        // A gzip member ends with four bytes of CRC-32 and four of length, so the eighth byte from
        // the end is the first of the CRC.
        badCrc[badCrc.size() - 8] = char(badCrc.at(badCrc.size() - 8) ^ 0x01);
        QByteArray badLength = compressed(text, GzipBits);
        // The length is little-endian, so this flips a bit in its top byte and puts the stated
        // size off by 16 MiB.
        badLength[badLength.size() - 1] = char(badLength.at(badLength.size() - 1) ^ 0x01);
        QByteArray badAdler = compressed(text, ZlibBits);
        badAdler[badAdler.size() - 1] = char(badAdler.at(badAdler.size() - 1) ^ 0x01);
        QByteArray badMethod = compressed(text, GzipBits);
        // Byte 2 of a gzip header is the compression method, where 8 means deflate.
        badMethod[2] = 0x07;
        // The first member is intact, so its good result must not hide the damage in the second.
        QByteArray badSecondMember = compressed("one", GzipBits) + compressed("two", GzipBits);
        badSecondMember[badSecondMember.size() - 1] = char(badSecondMember.at(badSecondMember.size() - 1) ^ 0x01);

        QTest::newRow("gzip, not gzip at all") << QByteArray("gzip") << QByteArray("<rss version=\"2.0\"></rss>");
        QTest::newRow("gzip, wrong method") << QByteArray("gzip") << badMethod;
        QTest::newRow("gzip, wrong CRC") << QByteArray("gzip") << badCrc;
        QTest::newRow("gzip, wrong length") << QByteArray("gzip") << badLength;
        QTest::newRow("gzip, second member wrong") << QByteArray("gzip") << badSecondMember;
        QTest::newRow("deflate zlib, wrong Adler-32") << QByteArray("deflate") << badAdler;
        // A zlib header that asks for a preset dictionary: 0x78 0xbb (FDICT set, check bits right).
        QTest::newRow("deflate zlib, preset dictionary") << QByteArray("deflate") << QByteArray("\x78\xbb\0\0\0\x01\x03\0", 8);
        // A raw block of the reserved type 3.
        QTest::newRow("deflate raw, reserved block type") << QByteArray("deflate") << QByteArray("\x07\0\0\0", 4);
    }

    void corrupt()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, encoded);
        for (const auto &cutting : cuttings()) {
            ContentDecoder decoder(encoding, 0);
            QByteArray out;
            // Output is not checked, because text decoded before the damage was found may already
            // be in it.
            QVERIFY2(decode(&decoder, encoded, cutting.second, &out) == ContentDecoder::Corrupt, cutting.first);
            QVERIFY2(!decoder.isComplete(), cutting.first);
        }
    }

    void cutOff_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("encoded");

        const QByteArray text = sampleText();
        const QByteArray gzip = compressed(text, GzipBits);
        const QByteArray zlib = compressed(text, ZlibBits);
        const QByteArray raw = compressed(text, RawBits);
        QTest::newRow("gzip, header only") << QByteArray("gzip") << gzip.left(10);
        QTest::newRow("gzip, half") << QByteArray("gzip") << gzip.left(gzip.size() / 2);
        // All the compressed data is present, but without the CRC and length the body must not
        // count as complete.
        QTest::newRow("gzip, without its trailer") << QByteArray("gzip") << gzip.left(gzip.size() - 8);
        QTest::newRow("gzip, without its last byte") << QByteArray("gzip") << gzip.left(gzip.size() - 1);
        // A finished first member is not enough: once the second has begun, the body is incomplete
        // until that one ends too.
        QTest::newRow("gzip, second member cut")
            << QByteArray("gzip") << compressed("one", GzipBits) + compressed(text, GzipBits).left(100);
        // A zlib header takes two bytes, so the format cannot be settled yet and the decoder has
        // to wait without an error.
        QTest::newRow("deflate, one byte") << QByteArray("deflate") << zlib.left(1);
        QTest::newRow("deflate zlib, half") << QByteArray("deflate") << zlib.left(zlib.size() / 2);
        QTest::newRow("deflate zlib, without its Adler-32") << QByteArray("deflate") << zlib.left(zlib.size() - 4);
        QTest::newRow("deflate raw, half") << QByteArray("deflate") << raw.left(raw.size() / 2);
        // Raw deflate has no trailer, so the missing byte belongs to the compressed data itself.
        QTest::newRow("deflate raw, without its last byte") << QByteArray("deflate") << raw.left(raw.size() - 1);
    }

    void cutOff()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, encoded);
        // The prefix check below accepts this text alone or with "one" in front, which is what the
        // two-member row decodes to. Empty output passes too, as when only a header arrived.
        const QByteArray text = sampleText();
        for (const auto &cutting : cuttings()) {
            ContentDecoder decoder(encoding, 0);
            QByteArray out;
            QVERIFY2(decode(&decoder, encoded, cutting.second, &out) == ContentDecoder::Ok, cutting.first);
            QVERIFY2(!decoder.isComplete(), cutting.first);
            // What did arrive is decoded, and is the start of the whole.
            QVERIFY2(text.startsWith(out) || QByteArray("one" + text).startsWith(out), cutting.first);
        }
    }
};

// Runs the slots without a GUI application. The moc output is included afterwards because the
// Q_OBJECT class is defined in this source file and moc's code needs its full definition.
QTEST_GUILESS_MAIN(tst_ContentDecoder)
#include "tst_contentdecoder.moc"
