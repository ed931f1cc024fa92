/*
 * Runs strings through resolveEntities() and compares the results with literals. Well-formed named
 * and numeric references are replaced, numbers that name no usable character become U+FFFD, and
 * anything else stays as written. The rows of resolve_data() hold the cases and resolve() makes
 * the single call for each.
 */
#include <Orvane/texttools.h>

#include <QtTest>

class tst_Entities : public QObject
{
    Q_OBJECT

private slots:
    void resolve_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("xml five") << QStringLiteral("&amp;&lt;&gt;&quot;&apos;") << QStringLiteral("&<>\"'");
        QTest::newRow("html named") << QStringLiteral("caf&eacute; &mdash; &hellip;&nbsp;") << QStringLiteral("caf\u00e9 \u2014 \u2026\u00a0");
        QTest::newRow("case matters") << QStringLiteral("&Eacute;&eacute;") << QStringLiteral("\u00c9\u00e9");
        // One name may yield two UTF-16 units, here a base character and a combining overlay, so
        // the output length cannot be assumed to be one per reference.
        QTest::newRow("two characters") << QStringLiteral("&NotEqualTilde;") << QStringLiteral("\u2242\u0338");
        QTest::newRow("astral named") << QStringLiteral("&Afr;") << QString::fromUcs4(U"\U0001D504");
        QTest::newRow("decimal") << QStringLiteral("&#65;&#233;") << QStringLiteral("A\u00e9");
        QTest::newRow("hex") << QStringLiteral("&#x41;&#X263A;") << QStringLiteral("A\u263a");
        QTest::newRow("astral numeric") << QStringLiteral("&#x1F600;") << QString::fromUcs4(U"\U0001F600");
        QTest::newRow("zero") << QStringLiteral("a&#0;b") << QStringLiteral("a\ufffdb");
        // D800 is half of a surrogate pair and no character by itself.
        QTest::newRow("surrogate") << QStringLiteral("&#xD800;") << QStringLiteral("\ufffd");
        // The last Unicode code point is 10FFFF, and this is one past it.
        QTest::newRow("too large") << QStringLiteral("&#x110000;") << QStringLiteral("\ufffd");
        // The number does not fit in 64 bits, so an overflow while reading digits must not wrap
        // round to some valid character.
        QTest::newRow("huge digits") << QStringLiteral("&#99999999999999999999;") << QStringLiteral("\ufffd");
        QTest::newRow("unknown stays") << QStringLiteral("&notanentity; &foo;") << QStringLiteral("&notanentity; &foo;");
        QTest::newRow("no semicolon stays") << QStringLiteral("&amp &eacute &#65 x") << QStringLiteral("&amp &eacute &#65 x");
        QTest::newRow("bare ampersands") << QStringLiteral("a & b && &; &#; &#x;") << QStringLiteral("a & b && &; &#; &#x;");
        // The first ampersand starts no reference and stays, but the scan must still recognise the
        // one that begins right after it.
        QTest::newRow("ampersand before reference") << QStringLiteral("&&amp;") << QStringLiteral("&&");
        // The output is not scanned again: "&amp;" becomes "&", and the "lt;" behind it remains
        // plain text.
        QTest::newRow("no double decoding") << QStringLiteral("&amp;lt;") << QStringLiteral("&lt;");
        QTest::newRow("trailing ampersand") << QStringLiteral("end &") << QStringLiteral("end &");
        QTest::newRow("very long name") << QStringLiteral("&") + QString(100, QLatin1Char('a')) + QStringLiteral(";")
                                        << QStringLiteral("&") + QString(100, QLatin1Char('a')) + QStringLiteral(";");
        QTest::newRow("plain") << QStringLiteral("nothing here") << QStringLiteral("nothing here");
    }

    void resolve()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(Orvane::resolveEntities(input), expected);
    }
};

QTEST_GUILESS_MAIN(tst_Entities)
#include "tst_entities.moc"
