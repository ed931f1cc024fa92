/*
 * Checks how a link in a feed becomes an absolute address: resolving it against a base, telling
 * whether it already has a scheme, and finding the base that nested xml:base attributes put in
 * scope for an element. The first two are table-driven: Qt runs the test slot once for each row of
 * the _data slot with the same name, so a new case needs a row and no new code. The xml:base test
 * builds its own small documents, because the result depends on an element's ancestors and on the
 * document's URL. No state passes from one slot to another.
 */
#include "core/urlresolution_p.h"

#include <QDomDocument>
#include <QtTest>

using namespace Orvane;

class tst_UrlResolution : public QObject
{
    Q_OBJECT

private slots:
    void resolve_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("expected");
        // RFC 3986 section 5.4: the normal examples, then the abnormal ones, against its base.
        const QString rfc = QStringLiteral("http://a/b/c/d;p?q");
        const char *const examples[][2] = {
            {"g:h", "g:h"}, {"g", "http://a/b/c/g"}, {"./g", "http://a/b/c/g"}, {"g/", "http://a/b/c/g/"},
            {"/g", "http://a/g"}, {"//g", "http://g"}, {"?y", "http://a/b/c/d;p?y"}, {"g?y", "http://a/b/c/g?y"},
            {"#s", "http://a/b/c/d;p?q#s"}, {"g#s", "http://a/b/c/g#s"}, {"g?y#s", "http://a/b/c/g?y#s"},
            {";x", "http://a/b/c/;x"}, {"g;x", "http://a/b/c/g;x"}, {"g;x?y#s", "http://a/b/c/g;x?y#s"},
            {".", "http://a/b/c/"}, {"./", "http://a/b/c/"}, {"..", "http://a/b/"},
            {"../", "http://a/b/"}, {"../g", "http://a/b/g"}, {"../..", "http://a/"}, {"../../", "http://a/"},
            {"../../g", "http://a/g"},
            {"../../../g", "http://a/g"}, {"../../../../g", "http://a/g"}, {"/./g", "http://a/g"},
            {"/../g", "http://a/g"}, {"g.", "http://a/b/c/g."}, {".g", "http://a/b/c/.g"}, {"g..", "http://a/b/c/g.."},
            {"..g", "http://a/b/c/..g"}, {"./../g", "http://a/b/g"}, {"./g/.", "http://a/b/c/g/"},
            {"g/./h", "http://a/b/c/g/h"}, {"g/../h", "http://a/b/c/h"}, {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
            {"g;x=1/../y", "http://a/b/c/y"}, {"g?y/./x", "http://a/b/c/g?y/./x"}, {"g?y/../x", "http://a/b/c/g?y/../x"},
            {"g#s/./x", "http://a/b/c/g#s/./x"}, {"g#s/../x", "http://a/b/c/g#s/../x"},
            // A strict parser keeps the scheme: the link has one, so it stays as written.
            {"http:g", "http:g"},
        };
        // The link is part of the row name, so a failure names the example. The links in the list
        // are all different, which keeps the row names distinct.
        for (const auto &example : examples)
            QTest::newRow(qPrintable(QStringLiteral("rfc3986 ") + QLatin1String(example[0])))
                << rfc << QString::fromLatin1(example[0]) << QString::fromLatin1(example[1]);
        // A link that starts with a slash replaces the whole path of the base, so "dir" does not
        // survive.
        QTest::newRow("path link under a directory") << QStringLiteral("http://p.example/dir/") << QStringLiteral("/ep3")
                                                    << QStringLiteral("http://p.example/ep3");
        // What has a scheme is never normalised, whatever Qt would make of it.
        QTest::newRow("scheme kept as written") << QStringLiteral("http://a/") << QStringLiteral("HTTP://Example.ORG/a/../b?x=%7e")
                                                << QStringLiteral("HTTP://Example.ORG/a/../b?x=%7e");
        QTest::newRow("blanks around a relative link") << rfc << QStringLiteral("  g\n") << QStringLiteral("http://a/b/c/g");
        // Trimming is for relative links: here the blanks come back with the link, character for
        // character.
        QTest::newRow("blanks around a link with a scheme kept") << rfc << QStringLiteral("  http://x/ ")
                                                               << QStringLiteral("  http://x/ ");
        QTest::newRow("mailto kept") << QStringLiteral("http://a/") << QStringLiteral("mailto:x@y") << QStringLiteral("mailto:x@y");
        // An empty link is no link in a feed, not one to the base (RFC 3986 would give the base).
        QTest::newRow("empty") << rfc << QString() << QString();
        // Without a base there is nothing to climb, so even the dots stay.
        QTest::newRow("no base") << QString() << QStringLiteral("../g") << QStringLiteral("../g");
        // A base without scheme or host still serves: "../g" leaves "dir" and gives "/g".
        QTest::newRow("relative base") << QStringLiteral("/dir/") << QStringLiteral("../g") << QStringLiteral("/g");
        // Decoding %20 on the way would put a bare space into the result.
        QTest::newRow("query kept encoded") << QStringLiteral("https://a/b/") << QStringLiteral("s?q=a%20b&c=d")
                                            << QStringLiteral("https://a/b/s?q=a%20b&c=d");
    }

    void resolve()
    {
        QFETCH(QString, base);
        QFETCH(QString, link);
        QFETCH(QString, expected);
        QCOMPARE(resolvedUrl(link, QUrl(base)), expected);
    }

    void scheme_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("hasScheme");
        QTest::newRow("http") << QStringLiteral("http://a") << true;
        // A scheme is a letter followed by letters, digits, "+", "-" or "."; this row has every
        // kind.
        QTest::newRow("upper case, digits, signs") << QStringLiteral("X-Y.2+z:rest") << true;
        // The slash comes before the colon and cannot be part of a scheme, so this is a path.
        QTest::newRow("relative path with colon later") << QStringLiteral("a/b:c") << false;
        QTest::newRow("starts with digit") << QStringLiteral("1a:b") << false;
        QTest::newRow("no colon") << QStringLiteral("abc") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void scheme()
    {
        QFETCH(QString, link);
        QFETCH(bool, hasScheme);
        QCOMPARE(hasUrlScheme(link), hasScheme);
    }

    // Nested xml:base resolve from the outside in, the outermost against the document's URL.
    void xmlBaseChain()
    {
        QDomDocument document;
        // The second argument turns on namespace processing. The root and "c" have relative bases,
        // "o" an absolute one, and "i", "l" and "n" none of their own.
        QVERIFY(document.setContent(QByteArrayLiteral(
            "<r xml:base='/feeds/'><c xml:base='sub/'><i><l/></i></c><o xml:base='http://other/x/'><l/></o><n/></r>"), true));
        const QUrl documentUrl(QStringLiteral("http://host/a/feed.xml"));
        const QDomElement inner = document.documentElement().firstChildElement().firstChildElement().firstChildElement();
        QCOMPARE(xmlBaseInScope(inner, documentUrl), QUrl(QStringLiteral("http://host/feeds/sub/")));
        // An absolute xml:base makes the outer ones irrelevant.
        const QDomElement absolute = document.documentElement().firstChildElement(QStringLiteral("o")).firstChildElement();
        QCOMPARE(xmlBaseInScope(absolute, documentUrl), QUrl(QStringLiteral("http://other/x/")));
        const QDomElement outer = document.documentElement().firstChildElement(QStringLiteral("n"));
        QCOMPARE(xmlBaseInScope(outer, documentUrl), QUrl(QStringLiteral("http://host/feeds/")));
        // The fallback counts for nothing while an xml:base is in scope.
        QCOMPARE(baseOf(outer, documentUrl, QUrl(QStringLiteral("http://fallback/"))), QUrl(QStringLiteral("http://host/feeds/")));

        QDomDocument plain;
        QVERIFY(plain.setContent(QByteArrayLiteral("<r><i/></r>"), true));
        const QDomElement item = plain.documentElement().firstChildElement();
        // With no xml:base on the element or above it the result is empty, not the document's URL.
        // That is how the case can be told apart, and baseOf then gives the fallback.
        QVERIFY(xmlBaseInScope(item, documentUrl).isEmpty());
        QCOMPARE(baseOf(item, documentUrl, QUrl(QStringLiteral("http://fallback/"))), QUrl(QStringLiteral("http://fallback/")));
    }
};

QTEST_GUILESS_MAIN(tst_UrlResolution)
#include "tst_urlresolution.moc"
