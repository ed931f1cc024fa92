/*
 * Checks how a DocumentSource keeps its bytes and url, hashes the bytes and turns them on request
 * into a QDomDocument. Qt Test runs the private slots as test cases; a slot ending in _data fills
 * a table, and the slot of the same name runs once per row, reading it with QFETCH. Tests that
 * count warnings set up a WarningCounter before asking for the document, so that it is in place
 * when parsing happens. A failed parse is expected to give a null document and one warning,
 * however often the source or its copies are asked.
 */
#include <Orvane/documentsource.h>

#include <QtTest>

#include "warningcounter.h"

using Orvane::DocumentSource;

class tst_DocumentSource : public QObject
{
    Q_OBJECT

private slots:
    // A source built without bytes is a valid quiet state: its null document comes with no
    // warning, unlike the source in emptyBytesWarnOnce, which was explicitly given empty bytes.
    void defaultSourceComputesNothing()
    {
        const DocumentSource source;
        QCOMPARE(source.size(), 0u);
        QCOMPARE(source.hash(), 0u);
        QVERIFY(source.url().isEmpty());
        const WarningCounter warnings;
        QVERIFY(source.asDomDocument().isNull());
        QCOMPARE(warnings.count(), 0);
    }

    void hash_data()
    {
        // The expected hash starts at 5381 and for each byte multiplies by 33 and adds the byte.
        // For "abc" this gives 177670, then 5863208, then 193485963.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<uint>("expected");
        QTest::newRow("empty") << QByteArray() << 0u;
        QTest::newRow("abc") << QByteArray("abc") << 193485963u;
        // A zero byte ends the hash before anything is added, so the start value 5381 remains.
        // Empty bytes give 0 instead, which keeps the two cases apart.
        QTest::newRow("zero byte") << QByteArray(1, '\0') << 5381u;
        // The explicit length 7 keeps the bytes after the zero in the array; without it the
        // constructor would stop at the zero and the row would repeat "abc".
        QTest::newRow("bytes after zero ignored") << QByteArray("abc\0def", 7) << 193485963u;
        // Bytes above 127 count as 128-255: 5381 * 33 + 0xC3, then * 33 + 0xA9.
        QTest::newRow("high bytes unsigned") << QByteArray("\xC3\xA9") << ((5381u * 33 + 0xC3) * 33 + 0xA9);
    }

    void hash()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(uint, expected);
        const DocumentSource source(bytes, QString());
        QCOMPARE(source.hash(), expected);
        QCOMPARE(source.hash(), expected); // cached value is the same
    }

    void keepsBytesAndUrl()
    {
        const QByteArray bytes("<rss/>");
        const DocumentSource source(bytes, QStringLiteral("https://example.org/feed"));
        QCOMPARE(source.asByteArray(), bytes);
        QCOMPARE(source.size(), 6u);
        QCOMPARE(source.url(), QStringLiteral("https://example.org/feed"));
    }

    void malformedWarnsOnce()
    {
        const DocumentSource source(QByteArray("<rss><channel></rss>"), QString());
        // The copy is made before the first parse, so a single warning for both objects shows that
        // the failed result is shared and remembered, not just copied afterwards.
        const DocumentSource copy = source;
        const WarningCounter warnings;
        QVERIFY(source.asDomDocument().isNull());
        QVERIFY(copy.asDomDocument().isNull());
        QCOMPARE(warnings.count(), 1);
        QVERIFY2(warnings.messages().first().contains(QLatin1String("on line 1")),
                 qPrintable(warnings.messages().first()));
    }

    // This test never parses: the source must know JSON from the library's loading on, not from
    // the collection's creation.
    void jsonIsNamedWithoutAParse()
    {
        // The text breaks off after the colon, so it can be recognised as JSON but is incomplete.
        // The error string is read after asDomDocument has failed.
        const DocumentSource source(QByteArray("{\"version\": "), QString());
        const WarningCounter warnings;
        QVERIFY(source.asDomDocument().isNull());
        QVERIFY2(source.errorString().startsWith(QLatin1String("JSON not well-formed: ")),
                 qPrintable(source.errorString()));
        QCOMPARE(warnings.count(), 1);
    }

    void emptyBytesWarnOnce()
    {
        // Braces are needed here: with parentheses, C++ would read the line as the declaration of
        // a function named source.
        const DocumentSource source{QByteArray(), QString()};
        QCOMPARE(source.hash(), 0u);
        const WarningCounter warnings;
        QVERIFY(source.asDomDocument().isNull());
        QVERIFY(source.asDomDocument().isNull());
        QCOMPARE(warnings.count(), 1);
    }

    // The reader must see the same text whatever Unicode form, byte order and mark the bytes have.
    void readsUnicodeEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");

        const auto encode = [](const QString &text, int unitBytes, bool bigEndian, bool mark) {
            QVector<uint> points = text.toUcs4();
            // The mark goes in as an ordinary code point, so the loop below writes it in the
            // chosen width and byte order: FE FF for big-endian UTF-16, FF FE for little-endian.
            if (mark)
                points.prepend(0xFEFF);
            QByteArray out;
            for (uint point : points) {
                QVector<uint> units;
                // Code points above 0xFFFF need two 16-bit units: U+1F600 becomes D83D DE00. In
                // UTF-32 each code point stays one unit.
                if (unitBytes == 2 && point > 0xFFFF)
                    units = {QChar::highSurrogate(point), QChar::lowSurrogate(point)};
                else
                    units = {point};
                for (uint unit : units) {
                    for (int i = 0; i < unitBytes; ++i) {
                        // Big-endian output starts with the highest byte, little-endian with the
                        // lowest. With two bytes, 0x20AC is written as 20 AC or AC 20.
                        const int shift = 8 * (bigEndian ? unitBytes - 1 - i : i);
                        out.append(char((unit >> shift) & 0xFF));
                    }
                }
            }
            return out;
        };
        // The text mixes characters below 0x100, one above it and one beyond 0xFFFF, so wrong
        // widths, byte orders or surrogate handling change the result. Keep it in step with the
        // text expected in readsUnicodeEncodings.
        const QString body = QStringLiteral("<r xmlns='urn:x'>Gr\u00FC\u00DFe \u20AC \U0001F600</r>");
        for (const bool mark : {true, false}) {
            for (const bool bigEndian : {true, false}) {
                for (const int unitBytes : {2, 4}) {
                    const QString name = QStringLiteral("UTF-%1%2%3")
                                             .arg(unitBytes * 8)
                                             .arg(bigEndian ? QLatin1String("BE") : QLatin1String("LE"),
                                                  mark ? QLatin1String(" mark") : QLatin1String(""));
                    // The declaration names the width but not the byte order, so the reader has to
                    // find the order from the mark or from the bytes themselves.
                    const QString declared = QStringLiteral("<?xml version='1.0' encoding='UTF-%1'?>").arg(unitBytes * 8);
                    QTest::newRow(qPrintable(name + QLatin1String(", declared")))
                        << encode(declared + body, unitBytes, bigEndian, mark);
                    // With neither mark nor declaration, only the position of the zero bytes tells
                    // the encoding: "<" is 00 3C in big-endian UTF-16 and 3C 00 in little-endian.
                    QTest::newRow(qPrintable(name)) << encode(body, unitBytes, bigEndian, mark);
                }
            }
        }
        // The body holds non-ASCII characters, so this row passes only if the mark outweighs the
        // declared encoding.
        QTest::newRow("UTF-8 mark, ASCII declared")
            << QByteArray("\xEF\xBB\xBF<?xml version='1.0' encoding='us-ascii'?>") + body.toUtf8();
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF") + body.toUtf8();
        QTest::newRow("UTF-8") << body.toUtf8();
    }

    void readsUnicodeEncodings()
    {
        QFETCH(QByteArray, bytes);
        const WarningCounter warnings;
        // The source is a temporary that is gone after this statement; the QDomDocument keeps its
        // tree alive by itself.
        const QDomDocument dom = DocumentSource(bytes, QString()).asDomDocument();
        QCOMPARE(warnings.count(), 0);
        QCOMPARE(dom.documentElement().namespaceURI(), QStringLiteral("urn:x"));
        QCOMPARE(dom.documentElement().text(), QStringLiteral("Gr\u00FC\u00DFe \u20AC \U0001F600"));
    }

    // Detecting the encoding does not make broken text well-formed.
    void malformedUtf32WarnsOnce()
    {
        QByteArray bytes;
        // Three zero bytes before each character make big-endian UTF-32 without a mark, so "<"
        // becomes 00 00 00 3C.
        for (const char c : QByteArray("<r><s></r>"))
            bytes.append(QByteArray(3, '\0')).append(c);
        const WarningCounter warnings;
        QVERIFY(DocumentSource(bytes, QString()).asDomDocument().isNull());
        QCOMPARE(warnings.count(), 1);
    }

    // An entity nobody declared must not vanish from the text unnoticed: without an external DTD
    // that might declare it, the document is not well-formed.
    void undeclaredEntities_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A null text means the row must fail to parse. A row expecting an empty but valid result
        // would need a non-null empty string.
        QTest::addColumn<QString>("text");

        QTest::newRow("undeclared") << QByteArray("<r><t>a &aacute; b</t></r>") << QString();
        QTest::newRow("undeclared, long name") << QByteArray("<r>&amp; &NotEqualTilde;</r>") << QString();
        // The 13 characters take 26 bytes in little-endian UTF-16; the length is passed because
        // the text is full of zero bytes.
        QTest::newRow("undeclared, utf-16") << QByteArray("<\0r\0>\0&\0n\0b\0s\0p\0;\0<\0/\0r\0>\0", 26) << QString();
        // References are resolved once: "&amp;lt;x" yields the text "&lt;x", which looks like a
        // reference but must not be reported as one.
        QTest::newRow("ampersand words, no reference") << QByteArray("<r>&amp;amp &amp;lt;x</r>") << QStringLiteral("&amp &lt;x");
        QTest::newRow("undeclared, nested deep")
            << QByteArray("<r><a><b/><c>x</c></a><a><b>&nbsp;</b></a></r>") << QString();
        QTest::newRow("undeclared, internal subset")
            << QByteArray("<!DOCTYPE r [<!ENTITY me 'x'>]><r>&nbsp;</r>") << QString();
        QTest::newRow("declared in the internal subset")
            << QByteArray("<!DOCTYPE r [<!ENTITY me 'Mara'>]><r>by &me;</r>") << QStringLiteral("by Mara");
        QTest::newRow("predefined and character references")
            << QByteArray("<r>&lt;&amp;&#233;</r>") << QStringLiteral("<&\u00E9");
        // The external DTD might declare the entity, so the document is accepted without a warning
        // and the reference adds nothing to the text, leaving "a".
        QTest::newRow("external subset may declare it")
            << QByteArray("<!DOCTYPE rss PUBLIC '-//Example//DTD Feeds//EN' "
                          "'http://example.org/feeds.dtd'><rss>a&eacute;</rss>")
            << QStringLiteral("a");
    }

    void undeclaredEntities()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const WarningCounter warnings;
        const QDomDocument dom = DocumentSource(bytes, QString()).asDomDocument();
        QCOMPARE(dom.isNull(), text.isNull());
        // QCOMPARE leaves the function on a mismatch, so first() below is not reached with an
        // empty message list.
        QCOMPARE(warnings.count(), text.isNull() ? 1 : 0);
        if (text.isNull())
            QVERIFY2(warnings.messages().first().contains(QLatin1String("on line 1")), qPrintable(warnings.messages().first()));
        else
            QCOMPARE(dom.documentElement().text(), text);
    }

    void copiesShareOneTree()
    {
        const DocumentSource source(QByteArray("<root xmlns='urn:x'><child/></root>"), QString());
        const DocumentSource copy(source);
        QDomDocument first = source.asDomDocument();
        QVERIFY(!first.isNull());
        QCOMPARE(first.documentElement().namespaceURI(), QStringLiteral("urn:x"));
        // QDomDocument objects are handles to a shared tree, so an attribute set through one is
        // visible through the other, provided the source and its copy hand out the same tree.
        first.documentElement().setAttribute(QStringLiteral("touched"), QStringLiteral("yes"));
        const QDomDocument second = copy.asDomDocument();
        QCOMPARE(second.documentElement().attribute(QStringLiteral("touched")), QStringLiteral("yes"));
        // Equality of QDom nodes means the same underlying node, not equal content, so two
        // separate parses of the same bytes would fail here.
        QVERIFY(first == second);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_DocumentSource)
#include "tst_documentsource.moc"
