/*
 * Table-driven tests for the text helpers: escaping, newline and HTML conversion, normalize,
 * markup detection, person parsing and MD5 digests. Qt Test runs each slot once per row that the
 * matching _data slot adds, and the slot fetches the columns by name. The conversions share one
 * function-pointer type, so a single slot body can run all of them. QCOMPARE takes a null and an
 * empty QString as equal, so null results need isNull() checks of their own.
 */
#include <Orvane/person.h>
#include <Orvane/texttools.h>

#include "text/texttools_p.h"

#include <QtTest>

using namespace Orvane;

namespace {

// One signature for the conversions under test, so that a table row names the one it runs.
using Conversion = QString (*)(const QString &);

// A function pointer carries no default arguments, so each wrapper fixes one set of flags to fit
// Conversion. This one passes none and leaves normalize to judge the text by itself.
QString normalizeGuessed(const QString &text) { return normalize(text); }
QString normalizeMarkup(const QString &text) { return normalize(text, false, true); }
QString normalizeCdata(const QString &text) { return normalize(text, true, false); }
QString normalizePlain(const QString &text) { return normalize(text, false, false); }

} // namespace

// addColumn and QFETCH pass the pointer through the meta-type system, which needs this
// declaration. The macro specialises a Qt template, so it must stand outside the unnamed namespace
// and before the first use.
Q_DECLARE_METATYPE(Conversion)

class tst_TextTools : public QObject
{
    Q_OBJECT

private slots:
    void nullStaysNull()
    {
        // Absent data must stay visibly absent through every conversion.
        QVERIFY(escapeSpecialCharacters(QString()).isNull());
        QVERIFY(convertNewlines(QString()).isNull());
        QVERIFY(plainTextToHtml(QString()).isNull());
        QVERIFY(htmlToPlainText(QString()).isNull());
        // Null has to survive the guess as well as the three flag combinations used here.
        QVERIFY(normalize(QString()).isNull());
        QVERIFY(normalize(QString(), true, false).isNull());
        QVERIFY(normalize(QString(), false, false).isNull());
        QVERIFY(normalize(QString(), false, true).isNull());
        QVERIFY(resolveEntities(QString()).isNull());
        // The counterpart: an empty string that is not null must not turn into a null one.
        QVERIFY(!normalize(QStringLiteral("")).isNull());
    }

    void conversions_data()
    {
        QTest::addColumn<Conversion>("conversion");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Text made by escaping must not be escaped again: < gives &lt;, not &amp;lt;. The blanks
        // at both ends go as well.
        QTest::newRow("escape all five once") << Conversion(escapeSpecialCharacters) << QStringLiteral("  a & b \"c\" <d> 'e'  ")
                                              << QStringLiteral("a &amp; b &quot;c&quot; &lt;d&gt; &apos;e&apos;");
        // Escaping does not look for existing entities, so a second pass over the same text
        // changes it again.
        QTest::newRow("escape existing entity") << Conversion(escapeSpecialCharacters) << QStringLiteral("&amp;") << QStringLiteral("&amp;amp;");
        // Only \n is replaced. The \r before it and the leading blank stay.
        QTest::newRow("newlines") << Conversion(convertNewlines) << QStringLiteral(" a\r\nb\n") << QStringLiteral(" a\r<br/>b<br/>");
        // Unlike escapeSpecialCharacters, this leaves > and the apostrophe alone.
        QTest::newRow("plain to html") << Conversion(plainTextToHtml) << QStringLiteral(" 1 < 2 & 3 > 'x'\n\"y\" ")
                                       << QStringLiteral("1 &lt; 2 &amp; 3 > 'x'<br/>&quot;y&quot;");
        QTest::newRow("html to plain") << Conversion(htmlToPlainText)
                                       << QStringLiteral(" <p>Tom &amp; <b class=\"x\">Jerry</b></p> ")
                                       << QStringLiteral("Tom & Jerry");
        QTest::newRow("normalize html") << Conversion(normalizeGuessed) << QStringLiteral("  <b>bold</b>  ")
                                        << QStringLiteral("<b>bold</b>");
        // The lone < does not count as a tag, so the text is taken as plain: it is escaped and its
        // newline becomes a break.
        QTest::newRow("normalize plain") << Conversion(normalizeGuessed) << QStringLiteral(" 1 < 2\nnext ")
                                         << QStringLiteral("1 &lt; 2<br/>next");
        // With the markup flag the text is only trimmed; even the bare ampersand stays.
        QTest::newRow("normalize markup flag") << Conversion(normalizeMarkup) << QStringLiteral("  <i>as is</i> & co  ")
                                               << QStringLiteral("<i>as is</i> & co");
        // A mixed case: the entity is kept, but the < before 3 is escaped and the newline becomes
        // a break.
        QTest::newRow("normalize cdata") << Conversion(normalizeCdata) << QStringLiteral(" Fish &amp; chips <3\nnext ")
                                         << QStringLiteral("Fish &amp; chips &lt;3<br/>next");
        QTest::newRow("normalize plain flag keeps newlines") << Conversion(normalizePlain) << QStringLiteral(" a < b\nc ")
                                                             << QStringLiteral("a &lt; b\nc");
    }

    void conversions()
    {
        QFETCH(Conversion, conversion);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(conversion(input), expected);
    }

    void markup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("markup");
        // A < followed by a blank opens no tag.
        QTest::newRow("comparison") << QStringLiteral("1 < 2 and 3 > 2") << false;
        QTest::newRow("bold") << QStringLiteral("a <b>bold</b> word") << true;
        QTest::newRow("empty tag") << QStringLiteral("line<br/>break") << true;
        QTest::newRow("entity only") << QStringLiteral("Tom &amp; Jerry") << true;
        QTest::newRow("numeric reference") << QStringLiteral("caf&#233;") << true;
        QTest::newRow("bare ampersand") << QStringLiteral("Tom & Jerry") << false;
        QTest::newRow("plain") << QStringLiteral("just words") << false;
        // A closing tag without an opening one does not count as markup.
        QTest::newRow("closing tag only") << QStringLiteral("oops</b>") << false;
        // A line break inside the angle brackets keeps the text from counting as a tag.
        QTest::newRow("tag across lines") << QStringLiteral("<b\n>x") << false;
        QTest::newRow("null") << QString() << false;
    }

    void markup()
    {
        QFETCH(QString, text);
        QFETCH(bool, markup);
        QCOMPARE(stringContainsMarkup(text), markup);
        // Both functions must agree on every row.
        QCOMPARE(isHtml(text), markup);
    }

    void personFromString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNull");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::newRow("name and address") << QStringLiteral("Jane Doe <jane@example.org>") << false
                                          << QStringLiteral("Jane Doe") << QStringLiteral("jane@example.org");
        QTest::newRow("address and name") << QStringLiteral("jane@example.org (Jane Doe)") << false
                                          << QStringLiteral("Jane Doe") << QStringLiteral("jane@example.org");
        QTest::newRow("mailto") << QStringLiteral("mailto:jane@example.org") << false
                                << QString() << QStringLiteral("jane@example.org");
        QTest::newRow("bare address") << QStringLiteral("  jane@example.org ") << false
                                      << QString() << QStringLiteral("jane@example.org");
        // Runs of blanks inside a name shrink to one, besides the trimming at the ends.
        QTest::newRow("plain name") << QStringLiteral("  Jane   Doe ") << false << QStringLiteral("Jane Doe") << QString();
        QTest::newRow("entities resolved") << QStringLiteral("Tom &amp; Jerry") << false << QStringLiteral("Tom & Jerry") << QString();
        // This does not fit the "address (name)" form, so the whole text becomes the name and the
        // email stays null.
        QTest::newRow("two parenthesised parts stay") << QStringLiteral("(a) (b)") << false << QStringLiteral("(a) (b)") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ") << true << QString() << QString();
        QTest::newRow("null") << QString() << true << QString() << QString();
    }

    void personFromString()
    {
        QFETCH(QString, text);
        QFETCH(bool, isNull);
        QFETCH(QString, name);
        QFETCH(QString, email);
        const PersonPtr person = Orvane::personFromString(text);
        // Even null or blank text gives an object; absence shows in its isNull(), not in the
        // pointer.
        QVERIFY(person);
        QCOMPARE(person->isNull(), isNull);
        QCOMPARE(person->name(), name);
        // The comparison above would accept an empty name for a null one, so nullness is compared
        // separately.
        QCOMPARE(person->name().isNull(), name.isNull());
        QCOMPARE(person->email(), email);
        QCOMPARE(person->email().isNull(), email.isNull());
        QVERIFY(person->uri().isNull());
    }

    void md5()
    {
        // Unlike the conversions, a null string gives a real digest here.
        QCOMPARE(md5HexDigest(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
        QCOMPARE(md5HexDigest(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
        // UTF-8 bytes are digested: "é" is C3 A9.
        QCOMPARE(md5HexDigest(QStringLiteral("\u00e9")), QString::fromLatin1(
            QCryptographicHash::hash(QByteArray("\xC3\xA9"), QCryptographicHash::Md5).toHex()));
        QCOMPARE(md5HexDigest(QStringLiteral("abc")), md5HexDigest(QStringLiteral("abc"))); // no state carried over
    }
};

QTEST_GUILESS_MAIN(tst_TextTools)
#include "tst_texttools.moc"
