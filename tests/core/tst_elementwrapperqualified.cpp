/*
 * Puts child fragments inside a channel element, parses the result and compares the text
 * ElementWrapper extracts with the expected value. Qt Test runs extractElementText_data() first
 * and then calls extractElementText() once per row. The document is parsed directly with
 * QDomDocument, and nothing is kept from one row to the next.
 */
#include <Orvane/elementwrapper.h>

#include <QtTest>

// extractElementText() looks children up by the name as written, prefix included.
class TestElementWrapperQualified : public QObject
{
    Q_OBJECT

private slots:
    void extractElementText_data()
    {
        QTest::addColumn<QString>("children");
        QTest::addColumn<QString>("tagName");
        QTest::addColumn<QString>("text");

        QTest::newRow("prefixed child first") << "<dc:title>prefixed</dc:title><title> plain </title>" << "title" << "plain";
        QTest::newRow("only a prefixed child") << "<dc:title>prefixed</dc:title>" << "title" << QString();
        QTest::newRow("asked with the prefix") << "<title>plain</title><dc:title> prefixed </dc:title>" << "dc:title" << "prefixed";
    }

    void extractElementText()
    {
        QFETCH(QString, children);
        QFETCH(QString, tagName);
        QFETCH(QString, text);

        QDomDocument document;
        // The second argument turns on namespace processing, for which the dc prefix must be
        // declared on the channel element.
        QVERIFY(document.setContent(QStringLiteral("<channel xmlns:dc='http://purl.org/dc/elements/1.1/'>%1</channel>").arg(children), true));
        const QString result = Orvane::ElementWrapper(document.documentElement()).extractElementText(tagName);
        QCOMPARE(result, text);
        QCOMPARE(result.isNull(), text.isNull());
    }
};

QTEST_GUILESS_MAIN(TestElementWrapperQualified)
#include "tst_elementwrapperqualified.moc"
