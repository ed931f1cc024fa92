#include <Orvane/documentsource.h>

#include "core/qtcompat_p.h"
#include "domdump.h"

#include <QCryptographicHash>
#include <QtTest>

using Orvane::DocumentSource;

namespace {

QByteArray digest(const QStringList &dump)
{
    return QCryptographicHash::hash(dump.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Md5).toHex();
}

} // namespace

// What Qt 6's own classes do differently from Qt 5's, read by the library as Qt 5 reads it on
// either version (docs/qt6.md). The pinned values are Qt 5's; on Qt 5 its own reading is checked
// against them too, so they stay Qt 5's.
class tst_QtVersions : public QObject
{
    Q_OBJECT

private slots:
    // Qt 6's DOM reader refuses undeclared prefixes, XML 1.1 and legacy charsets, all of which
    // Qt 5's reads; the library's reader builds Qt 5's tree for each.
    void documentsReadAsQt5_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QByteArray>("treeDigest");
        QTest::newRow("xml 1.1 declared") << QByteArray("<?xml version='1.1'?><r>x</r>") << QByteArray("99e92b8c932b1a5fa57cbafbb7297e7a");
        QTest::newRow("koi8-r declared")
            << QByteArray("<?xml version='1.0' encoding='KOI8-R'?><r a='\xF0\xD2\xC9'>\xD7\xC5\xD4</r>") << QByteArray("b4f41f47d44e8358603194919174d90d");
        QTest::newRow("big5 declared") << QByteArray("<?xml version='1.0' encoding='Big5'?><r>\xA4\xA4\xA4\xE5</r>")
                                       << QByteArray("5e02924568a3ae79b0fe57ee6c62af09");
        QTest::newRow("euc-jp declared") << QByteArray("<?xml version='1.0' encoding='EUC-JP'?><r>\xC6\xFC\xCB\xDC</r>")
                                         << QByteArray("d45ba5d3583ac954ce2963b99453f890");
        QTest::newRow("windows-1255 declared")
            << QByteArray("<?xml version='1.0' encoding='windows-1255'?><r>\xF9\xEC\xE5\xED</r>") << QByteArray("4f1690f58929a0f66f7b5e6e8162f593");
        QTest::newRow("white-space-only text")
            << QByteArray("<r>\n <a>  </a><b> x </b><c><![CDATA[ ]]></c>\n</r>") << QByteArray("4bd417851697d6cfeb14ab4e5e58f49b");
        QTest::newRow("internal entities")
            << QByteArray("<!DOCTYPE r [<!ENTITY e 'x<b>y</b>z'>]><r a='&amp;'>&e; &lt;&#233;</r>") << QByteArray("78db2b7667b63e878fad03f92ee5e17f");
        // The document type goes through Qt's own reader as a skeleton.
        QTest::newRow("document type with entities and notations")
            << QByteArray("<!DOCTYPE r PUBLIC \"-//X//Y\" 'http://x/y.dtd' [<!NOTATION n SYSTEM 'n'>"
                          "<!NOTATION m PUBLIC 'm'><!ENTITY u SYSTEM 'u' NDATA n><!ENTITY e SYSTEM 'e.xml'>"
                          "<!ENTITY i 'internal'><!ENTITY % p 'x'><!ATTLIST r d CDATA 'default'>]><r>&i;</r>")
            << QByteArray("944485dd5e0faafe545605ab5a8fbf47");
    }

    void documentsReadAsQt5()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QByteArray, treeDigest);
        const QDomDocument ours = DocumentSource(xml, QString()).asDomDocument();
        QVERIFY(!ours.isNull());
        const QStringList dump = OrvaneTest::domDump(ours);
        // Qt 6's DOM gives a document type its entities and notations only together with the
        // internal subset as text, which Qt 5's has not; the reader keeps the doctype bare there.
        if (QT_VERSION_MAJOR >= 6)
            QEXPECT_FAIL("document type with entities and notations", "no entities or notations on Qt 6", Continue);
        QVERIFY2(digest(dump) == treeDigest, qPrintable(dump.join(QLatin1Char('\n'))));
        if (QT_VERSION_MAJOR == 5) {
            QDomDocument qt;
            QVERIFY(Orvane::QtCompat::setDomContent(qt, xml));
            QCOMPARE(digest(OrvaneTest::domDump(qt)), treeDigest);
        }
    }
};

QTEST_GUILESS_MAIN(tst_QtVersions)
#include "tst_qtversions.moc"
