/*
 * Checks how a parser collection picks a parser, maps the result and reports errors, using fakes
 * in place of real feed formats. FakeParser accepts a document by the name of its root element and
 * counts its calls, and FakeMapper writes its own name into the feed title, so a test can see
 * which parser was asked and which mapper ran. Parsers and mappers are registered in pairs and
 * tried in that order unless a format hint picks one first. Ownership matters throughout: a
 * successful registration hands the objects over, a refused one leaves them with the caller. The
 * last test uses the collection shared by the whole process.
 */
#include <Orvane/orvane.h>

#include <QtTest>

using namespace Orvane;

namespace {

// A document of the fake format: valid unless its root says valid="no".
class FakeDocument : public SpecificDocument
{
public:
    FakeDocument(const QString &format, bool valid) : format(format), valid(valid) {}
    bool accept(DocumentVisitor *) override { return false; }
    bool isValid() const override { return valid; }
    QString debugInfo() const override { return format; }
    QString format;
    bool valid;
};

// Accepts documents whose root element is named after its format, and counts its calls.
class FakeParser : public AbstractParser
{
public:
    explicit FakeParser(const QString &format) : m_format(format) {}
    bool accept(const DocumentSource &source) const override
    {
        ++acceptCalls;
        return source.asDomDocument().documentElement().tagName() == m_format;
    }
    SpecificDocumentPtr parse(const DocumentSource &source) const override
    {
        ++parseCalls;
        // A missing attribute reads as an empty string, which is not "no", so documents are valid
        // by default. An invalid one is still returned as an object, and the caller finds out
        // through isValid().
        const bool valid = source.asDomDocument().documentElement().attribute(QStringLiteral("valid")) != QLatin1String("no");
        return SpecificDocumentPtr(new FakeDocument(m_format, valid));
    }
    QString format() const override { return m_format; }

    // Mutable because accept() and parse() are const, yet have to count. Tests read the counters
    // through raw pointers kept after registration, which are good as long as the collection
    // lives.
    mutable int acceptCalls = 0;
    mutable int parseCalls = 0;

private:
    QString m_format;
};

// Carries the document and the mapper's name out to the test through specificDocument() and
// title(); the rest returns empty values.
class FakeFeed : public Feed
{
public:
    FakeFeed(SpecificDocumentPtr document, const QString &mappedBy) : document(document), mappedBy(mappedBy) {}
    SpecificDocumentPtr specificDocument() const override { return document; }
    QList<ItemPtr> items() const override { return {}; }
    QList<CategoryPtr> categories() const override { return {}; }
    QString title() const override { return mappedBy; }
    QString link() const override { return QString(); }
    QString description() const override { return QString(); }
    ImagePtr image() const override { return ImagePtr(); }
    ImagePtr icon() const override { return ImagePtr(); }
    QList<PersonPtr> authors() const override { return {}; }
    QString language() const override { return QString(); }
    QString copyright() const override { return QString(); }
    QMultiMap<QString, QDomElement> additionalElements() const override { return {}; }

    SpecificDocumentPtr document;
    QString mappedBy;
};

// Maps into a feed whose title names the mapper, so a test can tell which one ran.
class FakeMapper : public Mapper<Feed>
{
public:
    // When deletions is given, the destructor increments it, so the counter must outlive the
    // mapper.
    explicit FakeMapper(const QString &name, int *deletions = nullptr) : name(name), deletions(deletions) {}
    ~FakeMapper() override
    {
        if (deletions)
            ++*deletions;
    }
    FeedPtr map(SpecificDocumentPtr document) override { return FeedPtr(new FakeFeed(document, name)); }
    QString name;
    int *deletions;
};

DocumentSource xml(const char *text)
{
    return DocumentSource(QByteArray(text), QString());
}

} // namespace

class tst_ParserCollection : public QObject
{
    Q_OBJECT

private slots:
    void parsesThroughTheAcceptingParser()
    {
        ParserCollectionImpl<Feed> collection;
        QCOMPARE(collection.lastError(), NoError);
        QVERIFY(collection.registerParser(new FakeParser(QStringLiteral("alpha")), new FakeMapper(QStringLiteral("A"))));
        QVERIFY(collection.registerParser(new FakeParser(QStringLiteral("beta")), new FakeMapper(QStringLiteral("B"))));

        // alpha is registered first and declines, so this also shows that the trial goes on to the
        // next parser.
        const FeedPtr feed = collection.parse(xml("<beta/>"));
        QVERIFY(feed);
        QCOMPARE(feed->title(), QStringLiteral("B"));
        QCOMPARE(feed->specificDocument()->debugInfo(), QStringLiteral("beta"));
        QCOMPARE(collection.lastError(), NoError);
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error");
        QTest::newRow("not xml") << QByteArray("this is not xml <") << int(MalformedXml);
        // Empty input counts as malformed XML, not as an unknown format.
        QTest::newRow("empty") << QByteArray() << int(MalformedXml);
        QTest::newRow("unknown format") << QByteArray("<html xmlns='http://www.w3.org/1999/xhtml'/>") << int(NoParserAccepted);
        // alpha accepts this by its root name and parses it, and the result then reports itself
        // invalid.
        QTest::newRow("invalid document") << QByteArray("<alpha valid='no'/>") << int(InvalidDocument);
    }

    void failures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        ParserCollectionImpl<Feed> collection;
        auto *alpha = new FakeParser(QStringLiteral("alpha"));
        auto *beta = new FakeParser(QStringLiteral("beta"));
        collection.registerParser(alpha, new FakeMapper(QStringLiteral("A")));
        collection.registerParser(beta, new FakeMapper(QStringLiteral("B")));

        // The malformed rows are expected to warn. An announced message that does not arrive fails
        // the test, so this also checks that the warning names a line.
        if (error == MalformedXml)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("on line")));
        QVERIFY(!collection.parse(DocumentSource(bytes, QString())));
        QCOMPARE(int(collection.lastError()), error);
        if (error == InvalidDocument)
            QCOMPARE(beta->acceptCalls, 0); // an invalid document ends the trial
    }

    void successResetsLastError()
    {
        ParserCollectionImpl<Feed> collection;
        collection.registerParser(new FakeParser(QStringLiteral("alpha")), new FakeMapper(QStringLiteral("A")));
        // Fails first on purpose, so that there is an error for the second parse to clear.
        QVERIFY(!collection.parse(xml("<other/>")));
        QCOMPARE(collection.lastError(), NoParserAccepted);
        QVERIFY(collection.parse(xml("<alpha/>")));
        QCOMPARE(collection.lastError(), NoError);
    }

    void duplicateFormatIsRefused()
    {
        ParserCollectionImpl<Feed> collection;
        QVERIFY(collection.registerParser(new FakeParser(QStringLiteral("alpha")), new FakeMapper(QStringLiteral("first"))));
        // On the stack because the refusal must leave ownership here: a collection that took these
        // over would later delete objects it may not delete.
        FakeParser duplicate(QStringLiteral("alpha"));
        FakeMapper duplicateMapper(QStringLiteral("second"));
        QVERIFY(!collection.registerParser(&duplicate, &duplicateMapper)); // caller keeps ownership
        const FeedPtr feed = collection.parse(xml("<alpha/>"));
        QVERIFY(feed);
        QCOMPARE(feed->title(), QStringLiteral("first"));
        QCOMPARE(duplicate.acceptCalls, 0);
    }

    void hints_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("betaAccepts");
        QTest::newRow("no hint") << QString() << 0;
        // The hinted parser declines; the trial runs and asks it again in its turn.
        QTest::newRow("declining hint") << QStringLiteral("beta") << 1;
        QTest::newRow("unknown hint") << QStringLiteral("gamma") << 0;
        // Empty but not null, unlike the first row; both must behave as no hint.
        QTest::newRow("empty hint") << QStringLiteral("") << 0;
        QTest::newRow("accepting hint") << QStringLiteral("alpha") << 0;
    }

    // Whatever the hint, the document is alpha's: alpha is asked once and parses once.
    void hints()
    {
        QFETCH(QString, hint);
        QFETCH(int, betaAccepts);
        ParserCollectionImpl<Feed> collection;
        auto *alpha = new FakeParser(QStringLiteral("alpha"));
        auto *beta = new FakeParser(QStringLiteral("beta"));
        collection.registerParser(alpha, new FakeMapper(QStringLiteral("A")));
        collection.registerParser(beta, new FakeMapper(QStringLiteral("B")));
        const FeedPtr feed = collection.parse(xml("<alpha/>"), hint);
        QVERIFY(feed);
        QCOMPARE(feed->title(), QStringLiteral("A"));
        // With the hint "alpha" this also shows that accepting through the hint is not followed by
        // a second question in the trial.
        QCOMPARE(alpha->acceptCalls, 1);
        QCOMPARE(alpha->parseCalls, 1);
        QCOMPARE(beta->acceptCalls, betaAccepts);
    }

    void hintSkipsEarlierParsers()
    {
        ParserCollectionImpl<Feed> collection;
        auto *alpha = new FakeParser(QStringLiteral("alpha"));
        collection.registerParser(alpha, new FakeMapper(QStringLiteral("A")));
        collection.registerParser(new FakeParser(QStringLiteral("beta")), new FakeMapper(QStringLiteral("B")));
        // alpha stands first in the trial order, so its count stays at zero just because the hint
        // is followed before the trial starts.
        QVERIFY(collection.parse(xml("<beta/>"), QStringLiteral("beta")));
        QCOMPARE(alpha->acceptCalls, 0);
    }

    void changeMapperTakesEffect()
    {
        int originalDeletions = 0;
        int newDeletions = 0;
        int unusedDeletions = 0;
        auto *original = new FakeMapper(QStringLiteral("original"), &originalDeletions);
        // On the heap so that the test can destroy it midway and then look at the counters.
        auto *collection = new ParserCollectionImpl<Feed>;
        collection->registerParser(new FakeParser(QStringLiteral("alpha")), original);
        collection->changeMapper(QStringLiteral("alpha"), new FakeMapper(QStringLiteral("new"), &newDeletions));
        // No parser has this format, so the mapper is never used, but the collection takes
        // ownership all the same and must delete it.
        collection->changeMapper(QStringLiteral("nobody"), new FakeMapper(QStringLiteral("unused"), &unusedDeletions));
        QCOMPARE(collection->parse(xml("<alpha/>"))->title(), QStringLiteral("new"));
        delete collection; // deletes both mappers it owns, but not the replaced one
        QCOMPARE(newDeletions, 1);
        QCOMPARE(unusedDeletions, 1);
        QCOMPARE(originalDeletions, 0);
        // Replacing a mapper gives it back to the caller, so it has to be deleted here.
        delete original;
    }

    void processWideCollection()
    {
        ParserCollection<Feed> *collection = parserCollection();
        QVERIFY(collection);
        QCOMPARE(parserCollection(), collection);
        // Any text will do, since the exact message is not what this test is about.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
        QVERIFY(!parse(xml("not xml")));
        // The free parse() function works through the shared collection, so its errors show up in
        // the pointer obtained above. That state is common to the whole process and stays until
        // the next parse.
        QCOMPARE(collection->lastError(), MalformedXml);
        QVERIFY(!parse(xml("<unknown-root/>")));
        QCOMPARE(collection->lastError(), NoParserAccepted);
    }
};

QTEST_GUILESS_MAIN(tst_ParserCollection)
#include "tst_parsercollection.moc"
