#ifndef ORVANE_TESTS_UNICODEBYTES_H
#define ORVANE_TESTS_UNICODEBYTES_H

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtEndian>

namespace OrvaneTest {

// Text in UTF-16 (unitSize 2, characters of the BMP only) or UTF-32 (4), optionally after a byte
// order mark; written by hand so that Qt 5 and Qt 6 tests need no codec.
inline QByteArray encodedUnicode(const QString &text, int unitSize, bool bigEndian, bool bom)
{
    QVector<uint> codePoints = text.toUcs4();
    if (bom)
        codePoints.prepend(0xFEFF);
    QByteArray bytes;
    for (const uint codePoint : qAsConst(codePoints)) {
        char unit[4];
        if (unitSize == 2 && bigEndian)
            qToBigEndian(quint16(codePoint), unit);
        else if (unitSize == 2)
            qToLittleEndian(quint16(codePoint), unit);
        else if (bigEndian)
            qToBigEndian(quint32(codePoint), unit);
        else
            qToLittleEndian(quint32(codePoint), unit);
        bytes.append(unit, unitSize);
    }
    return bytes;
}

} // namespace OrvaneTest

#endif
