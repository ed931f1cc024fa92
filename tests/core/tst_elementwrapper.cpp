/*
 * Parses small XML strings into DOM trees, wraps single elements in ElementWrapper and compares
 * what the wrapper returns with literals. The checks cover child lookups by written name and by
 * namespace, attributes, the inherited xml:base and xml:lang values, and children turned back into
 * markup. Most tests get their tree from parseXml(). The data-driven ones take their rows from the
 * slot of the same name ending in _data, which Qt Test runs first. Each test builds its own
 * documents, so the tests can run in any order.
 */
#include <Orvane/constants.h>
#include <Orvane/elementwrapper.h>

#include "core/qtcompat_p.h"

#include <QtTest>

using Orvane::ElementWrapper;

namespace {

// Meant for markup known to be well formed, since a parse failure trips the assertion instead of
// being reported as a test failure. QDomDocument is a handle with shared contents, so returning it
// by value hands over the same tree and copies no nodes.
QDomDocument parseXml(const QString &text)
{
    QDomDocument document;
    const bool ok = Orvane::QtCompat::setDomContent(document, text);
    Q_ASSERT(ok);
    return document;
}

} // namespace

// The slots need no init or cleanup step, because wrappers and documents are locals of each test.
class tst_ElementWrapper : public QObject
{
    Q_OBJECT

private slots:
    // A default-constructed wrapper has no element behind it, and every query here must still
    // answer with an empty or null result. The comparison at the end also requires two such
    // wrappers to be equal.
    void nullWrapper()
    {
        const ElementWrapper wrapper;
        QVERIFY(wrapper.isNull());
        QVERIFY(wrapper.text().isEmpty());
        QVERIFY(wrapper.extractElementText(QStringLiteral("title")).isEmpty());
        QVERIFY(wrapper.extractElementTextNS(QString(), QStringLiteral("title")).isEmpty());
        QVERIFY(wrapper.elementsByTagName(QStringLiteral("title")).isEmpty());
        QVERIFY(wrapper.elementsByTagNameNS(QString(), QStringLiteral("title")).isEmpty());
        QVERIFY(wrapper.firstElementByTagNameNS(QString(), QStringLiteral("title")).isNull());
        QVERIFY(wrapper.xmlBase().isEmpty());
        QVERIFY(wrapper.xmlLang().isEmpty());
        QVERIFY(wrapper.childNodesAsXML().isNull());
        QVERIFY(wrapper == ElementWrapper());
    }

    // Equality goes by DOM node, not by content. The two b elements look the same, yet their
    // wrappers must differ, while two wrappers built separately over the first one are equal.
    void identity()
    {
        const QDomDocument document = parseXml(QStringLiteral("<a><b/><b/></a>"));
        const QDomElement first = document.documentElement().firstChildElement();
        const ElementWrapper one(first);
        QVERIFY(one == ElementWrapper(first));
        QVERIFY(!(one == ElementWrapper(first.nextSiblingElement())));
        QVERIFY(!(one == ElementWrapper()));
    }

    // The inner block destroys the document handle before the lookup runs. Without that block the
    // local handle would itself keep the tree alive, and the test would pass whatever the wrapper
    // holds.
    void keepsItsDocumentAlive()
    {
        ElementWrapper wrapper;
        {
            const QDomDocument document = parseXml(QStringLiteral("<a><title>kept</title></a>"));
            wrapper = ElementWrapper(document.documentElement());
        }
        QCOMPARE(wrapper.extractElementText(QStringLiteral("title")), QStringLiteral("kept"));
    }

    void childLookups()
    {
        // The prefixes dc and x are bound to the same namespace URI, so the fixture can tell a
        // match by prefix from a match by namespace. The title inside group sits between the
        // direct title children in document order, so a search that descends too far would change
        // both the count and the second entry.
        const QDomDocument document = parseXml(QStringLiteral(
            "<channel xmlns:dc='http://purl.org/dc/elements/1.1/' xmlns:x='http://purl.org/dc/elements/1.1/'>"
            "<dc:title>prefixed</dc:title><title>  plain words  </title><x:title>other prefix</x:title>"
            "<group><title>grandchild</title></group><title>second</title></channel>"));
        const ElementWrapper channel(document.documentElement());
        // This must equal the URI written in the fixture, or the namespace lookups below would
        // find nothing.
        const QString dc = Orvane::dublinCoreNamespace();

        // Qualified names as written: the prefixed elements do not match "title".
        QCOMPARE(channel.extractElementText(QStringLiteral("title")), QStringLiteral("plain words"));
        QCOMPARE(channel.extractElementText(QStringLiteral("dc:title")), QStringLiteral("prefixed"));
        // A missing child must give a null string, which is a stricter demand than an empty one.
        QVERIFY(channel.extractElementText(QStringLiteral("missing")).isNull());
        // By namespace, whatever the prefix.
        QCOMPARE(channel.extractElementTextNS(dc, QStringLiteral("title")), QStringLiteral("prefixed"));
        // The count is 2 because dc:title and x:title share the namespace. The extract call above
        // returns the first of them in document order.
        QCOMPARE(channel.elementsByTagNameNS(dc, QStringLiteral("title")).size(), 2);
        QVERIFY(channel.extractElementTextNS(QString(), QStringLiteral("missing")).isNull());

        // Direct children only.
        const QList<QDomElement> titles = channel.elementsByTagName(QStringLiteral("title"));
        QCOMPARE(titles.size(), 2);
        QCOMPARE(titles.at(1).text(), QStringLiteral("second"));
        // A null namespace selects the elements that have none: "plain words" and "second". The
        // two prefixed titles are left out by namespace and the grandchild by depth.
        QCOMPARE(channel.elementsByTagNameNS(QString(), QStringLiteral("title")).size(), 2);

        // text() keeps the blanks that the extract operations trim.
        QCOMPARE(ElementWrapper(titles.first()).text(), QStringLiteral("  plain words  "));
    }

    // Children are looked up by the name as written, prefix included.
    void extractElementText_data()
    {
        QTest::addColumn<QString>("children");
        QTest::addColumn<QString>("tagName");
        QTest::addColumn<QString>("text");

        QTest::newRow("prefixed child first") << "<dc:title>prefixed</dc:title><title> plain </title>" << "title" << "plain";
        // The expected value is a null QString, not an empty one, and the test checks that
        // difference separately.
        QTest::newRow("only a prefixed child") << "<dc:title>prefixed</dc:title>" << "title" << QString();
        QTest::newRow("asked with the prefix") << "<title>plain</title><dc:title> prefixed </dc:title>" << "dc:title" << "prefixed";
    }

    void extractElementText()
    {
        QFETCH(QString, children);
        QFETCH(QString, tagName);
        QFETCH(QString, text);

        QDomDocument document;
        // The rows hold bare fragments, so the surrounding channel element declares the dc prefix
        // for them. A parse failure here is reported against the current row.
        QVERIFY(Orvane::QtCompat::setDomContent(document, QStringLiteral("<channel xmlns:dc='http://purl.org/dc/elements/1.1/'>%1</channel>").arg(children)));
        const QString result = ElementWrapper(document.documentElement()).extractElementText(tagName);
        QCOMPARE(result, text);
        // QString treats null and empty as equal, so the comparison above cannot tell a missing
        // child from an empty one. This line does.
        QCOMPARE(result.isNull(), text.isNull());
    }

    void attributes()
    {
        const QDomDocument document = parseXml(QStringLiteral(
            "<e xmlns:p='urn:p' plain='1' empty='' p:ns='2'/>"));
        const ElementWrapper e(document.documentElement());
        QCOMPARE(e.attribute(QStringLiteral("plain")), QStringLiteral("1"));
        // The default stands in only for an absent attribute. The one written as empty='' is
        // present, so its empty value wins over "default".
        QCOMPARE(e.attribute(QStringLiteral("empty"), QStringLiteral("default")), QStringLiteral(""));
        QCOMPARE(e.attribute(QStringLiteral("missing"), QStringLiteral("default")), QStringLiteral("default"));
        QVERIFY(e.attribute(QStringLiteral("missing")).isNull());
        QCOMPARE(e.attributeNS(QStringLiteral("urn:p"), QStringLiteral("ns")), QStringLiteral("2"));
        QVERIFY(e.hasAttribute(QStringLiteral("empty")));
        QVERIFY(!e.hasAttribute(QStringLiteral("missing")));
        QVERIFY(e.hasAttributeNS(QStringLiteral("urn:p"), QStringLiteral("ns")));
        // The attribute p:ns belongs to urn:p, so asking for the same local name without a
        // namespace must not find it.
        QVERIFY(!e.hasAttributeNS(QString(), QStringLiteral("ns")));
    }

    // Each xml value contains one c element, which is the one wrapped. The base column is the base
    // in force at c, and completed is "rel/x.html" resolved against it. With no xml:base on the
    // path, the base is empty and the relative link comes back unchanged.
    void xmlBase_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("completed");
        QTest::newRow("no base") << QStringLiteral("<a><b><c/></b></a>") << QString() << QStringLiteral("rel/x.html");
        QTest::newRow("relative on child")
            << QStringLiteral("<a xml:base='http://example.org/feed/'><b xml:base='items/'><c/></b></a>")
            << QStringLiteral("http://example.org/feed/items/") << QStringLiteral("http://example.org/feed/items/rel/x.html");
        // The base on c is a full URL, so nothing of the ancestor's base remains in the result.
        QTest::newRow("absolute overrides")
            << QStringLiteral("<a xml:base='http://example.org/'><b><c xml:base='https://other.example/dir/'/></b></a>")
            << QStringLiteral("https://other.example/dir/") << QStringLiteral("https://other.example/dir/rel/x.html");
        QTest::newRow("parent relative path")
            << QStringLiteral("<a xml:base='http://example.org/one/two/'><b xml:base='../three/'><c/></b></a>")
            << QStringLiteral("http://example.org/one/three/") << QStringLiteral("http://example.org/one/three/rel/x.html");
    }

    void xmlBase()
    {
        QFETCH(QString, xml);
        QFETCH(QString, base);
        QFETCH(QString, completed);
        const QDomDocument document = parseXml(xml);
        // Called on the document, elementsByTagName() searches the whole tree, so c is found at
        // whatever depth the row puts it.
        const QDomElement c = document.elementsByTagName(QStringLiteral("c")).at(0).toElement();
        const ElementWrapper wrapper(c);
        QCOMPARE(wrapper.xmlBase(), base);
        QCOMPARE(wrapper.completeURI(QStringLiteral("rel/x.html")), completed);
        // An absolute URI must come back as it is in every row, whether or not a base is in force.
        QCOMPARE(wrapper.completeURI(QStringLiteral("https://absolute.example/")), QStringLiteral("https://absolute.example/"));
    }

    // With neither a base nor a link there is nothing to resolve, and the result must stay empty.
    void completeWithoutBase()
    {
        const QDomDocument document = parseXml(QStringLiteral("<a/>"));
        const ElementWrapper wrapper(document.documentElement());
        QVERIFY(wrapper.completeURI(QString()).isEmpty());
    }

    void cachesAreSharedByCopies()
    {
        QDomDocument document = parseXml(QStringLiteral("<a xml:base='http://example.org/' xml:lang='de'><b/></a>"));
        const ElementWrapper wrapper(document.documentElement().firstChildElement());
        // The copy is taken before any base or language has been asked for. Values computed later
        // through the first wrapper can therefore reach the copy only through state that both
        // share.
        const ElementWrapper copy = wrapper;
        // These two calls fill the cache and must come before the edits below. Otherwise the copy
        // would be the first to compute the values and would see the changed attributes.
        QCOMPARE(wrapper.xmlBase(), QStringLiteral("http://example.org/"));
        QCOMPARE(wrapper.xmlLang(), QStringLiteral("de"));
        // The edit goes to the parent, from which the wrapped b inherits both values. Existing
        // wrappers are expected to keep the old answers, so a change to the DOM does not refresh a
        // cache already filled.
        document.documentElement().setAttributeNS(Orvane::xmlNamespace(), QStringLiteral("xml:base"), QStringLiteral("http://changed.example/"));
        document.documentElement().setAttributeNS(Orvane::xmlNamespace(), QStringLiteral("xml:lang"), QStringLiteral("fr"));
        QCOMPARE(copy.xmlBase(), QStringLiteral("http://example.org/"));
        QCOMPARE(copy.xmlLang(), QStringLiteral("de"));
        // A wrapper built afresh over the same element has its own cache.
        QCOMPARE(ElementWrapper(document.documentElement().firstChildElement()).xmlBase(), QStringLiteral("http://changed.example/"));
    }

    // The nearest declaration wins. The first title has none on its entry and inherits en-GB from
    // the feed, while the second takes fr from its own entry. With no declaration on the path the
    // language is empty.
    void xmlLang()
    {
        const QDomDocument document = parseXml(QStringLiteral(
            "<feed xml:lang='en-GB'><entry><title/></entry><entry xml:lang='fr'><title/></entry></feed>"));
        const QDomNodeList titles = document.elementsByTagName(QStringLiteral("title"));
        QCOMPARE(ElementWrapper(document.documentElement()).xmlLang(), QStringLiteral("en-GB"));
        QCOMPARE(ElementWrapper(titles.at(0).toElement()).xmlLang(), QStringLiteral("en-GB"));
        QCOMPARE(ElementWrapper(titles.at(1).toElement()).xmlLang(), QStringLiteral("fr"));
        const QDomDocument bare = parseXml(QStringLiteral("<feed><entry/></feed>"));
        QVERIFY(ElementWrapper(bare.documentElement().firstChildElement()).xmlLang().isEmpty());
    }

    // Only the blanks at the outer ends are trimmed. Those between text and inline elements stay,
    // the comment is kept, and the div's own tags are not part of the result.
    void childNodesAsXmlMixedContent()
    {
        const QDomDocument document = parseXml(QStringLiteral(
            "<div>  Hello <b>bold</b> and <!--note-->, <i>italic</i> tail  </div>"));
        QCOMPARE(ElementWrapper(document.documentElement()).childNodesAsXML(),
                 QStringLiteral("Hello <b>bold</b> and <!--note-->, <i>italic</i> tail"));
    }

    void childNodesAsXmlCarriesTheBase()
    {
        // The first p has no xml:base of its own, so a base found on it later must have been put
        // there by the call. The second p has one that must survive, and the final text node
        // cannot carry an attribute.
        const QDomDocument document = parseXml(QStringLiteral(
            "<feed xml:base='http://example.org/blog/'><content>"
            "<p>See <a href='post.html'>this</a></p><p xml:base='http://own.example/'>own</p>text"
            "</content></feed>"));
        const QDomElement content = document.documentElement().firstChildElement();
        const QString markup = ElementWrapper::childNodesAsXML(content);

        // The markup must parse again on its own and still resolve relative links.
        QDomDocument reparsed;
        QString error;
        // The markup is a run of sibling nodes ending in text, which is no XML document by itself,
        // so a root element is put around it. On failure the message shows the parser's error
        // together with the markup.
        QVERIFY2(Orvane::QtCompat::setDomContent(reparsed, QStringLiteral("<root>") + markup + QStringLiteral("</root>"), &error),
                 qPrintable(error + QStringLiteral(": ") + markup));
        const QDomElement first = reparsed.documentElement().firstChildElement();
        QCOMPARE(first.attributeNS(Orvane::xmlNamespace(), QStringLiteral("base")), QStringLiteral("http://example.org/blog/"));
        QCOMPARE(first.nextSiblingElement().attributeNS(Orvane::xmlNamespace(), QStringLiteral("base")),
                 QStringLiteral("http://own.example/"));
        QVERIFY(markup.endsWith(QLatin1String("text")));

        // The base stays on the children in the shared DOM.
        QVERIFY(content.firstChildElement().hasAttributeNS(Orvane::xmlNamespace(), QStringLiteral("base")));
    }
};

QTEST_GUILESS_MAIN(tst_ElementWrapper)
#include "tst_elementwrapper.moc"
