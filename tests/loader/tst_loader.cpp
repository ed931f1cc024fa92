/*
 * Drives Orvane::Loader with scripted retrievers and checks what it announces, how often, in which
 * thread, and when it and its retriever are released. A typical test creates a loader, connects a
 * listener, hands a heap-allocated retriever to loadFrom(), which takes it over, and then spins
 * the event loop with QTRY macros until the outcome arrives. Retrievers write to a log that stays
 * behind after they are destroyed, and listeners copy what they see inside the slot, because the
 * loader deletes itself after its one announcement. That is also why many tests hold loaders and
 * retrievers in a QPointer, which turns null on deletion.
 */
#include <Orvane/dataretriever.h>
#include <Orvane/feed.h>
#include <Orvane/item.h>
#include <Orvane/loader.h>

#include <QLoggingCategory>
#include <QPointer>
#include <QThread>
#include <QtTest>

#include <thread>

using namespace Orvane;


namespace {

// What happened to a retriever after the loader took it; it outlives the retriever itself.
struct RetrieverLog
{
    // Filled when retrieveData() is entered, so an empty list means that the retriever was never
    // started.
    QList<QUrl> requested;
    int aborts = 0;
    int destroyed = 0;
    // Counts the returns from a synchronous emit into retrieveData(). The other kinds of delivery
    // leave it at 0.
    int touchedAfterAnswer = 0;
};

// A retriever whose answer, timing and response facts are fixed by the test. It borrows the log,
// and its destructor still writes there, so the log has to live longer than the retriever.
class FakeRetriever : public DataRetriever
{
    Q_OBJECT

public:
    // Decides when retrieveData() answers: before it returns, on a later turn of the event loop,
    // from a second thread that ends before it returns, or not at all until the test calls
    // answer().
    enum Delivery { Synchronous, FromEventLoop, FromOtherThread, Never };
    // Ways of answering that a careless retriever has: from abort(), from its destructor.
    bool emitsFromAbort = false;
    // The public fields are set by a test between construction and loadFrom(), since a synchronous
    // retriever answers within that call.
    bool emitsFromDestructor = false;
    // Left empty, it stands for a retriever that knows of no redirect, and the loader then reports
    // the requested address as the final one.
    QUrl reportedFinalUrl;
    QString reportedError;
    QByteArray reportedCharset;
    QByteArray reportedETag;
    QByteArray reportedLastModified;
    int reportedStatus = 0;
    QString reportedType;

    // The code is independent of success: errorCode() returns it in either case, which lets
    // outcomes() expect 404 even after a good answer.
    FakeRetriever(RetrieverLog *log, const QByteArray &data, bool success, int code, Delivery delivery)
        : m_log(log), m_data(data), m_success(success), m_code(code), m_delivery(delivery)
    {
    }

    void retrieveData(const QUrl &url) override
    {
        // Recorded before any answer is sent, so the entry is there even if the answer leads
        // straight into the loader.
        m_log->requested.append(url);
        switch (m_delivery) {
        case Synchronous:
            // The answer reaches the loader while its loadFrom() is still on the stack, the case
            // in which an immediate announcement or deletion would do harm.
            emit dataRetrieved(m_data, m_success);
            // Still alive: the loader releases it from the event loop (ASan would see otherwise).
            ++m_log->touchedAfterAnswer;
            break;
        case FromEventLoop:
            // With this object as its context the timer is dropped when the retriever is
            // destroyed. abortBeforeAnswer() relies on that.
            QTimer::singleShot(0, this, [this] { emit dataRetrieved(m_data, m_success); });
            break;
        case FromOtherThread: {
            // A worker that fetches elsewhere and signals from its own thread.
            std::thread worker([this] { emit dataRetrieved(m_data, m_success); });
            // Waiting here keeps the captured object valid for the whole emit. It also means that
            // the signal has been sent by the time retrieveData() returns, so what is still
            // outstanding is only the loader's queued handling of it.
            worker.join();
            break;
        }
        case Never:
            break;
        }
    }

    ~FakeRetriever() override
    {
        ++m_log->destroyed;
        // Emitting here still works because connections are cut later, in the QObject destructor.
        // The loader must not take this for a second answer.
        if (emitsFromDestructor)
            emit dataRetrieved(m_data, m_success);
    }

    int errorCode() const override { return m_code; }
    QString errorString() const override { return reportedError; }
    QUrl finalUrl() const override { return reportedFinalUrl; }
    QByteArray declaredCharset() const override { return reportedCharset; }
    QByteArray eTag() const override { return reportedETag; }
    QByteArray lastModified() const override { return reportedLastModified; }
    int httpStatus() const override { return reportedStatus; }
    QString contentType() const override { return reportedType; }
    void abort() override
    {
        // Counted before the optional emit, so the log is right even when the signal reenters the
        // loader.
        ++m_log->aborts;
        if (emitsFromAbort)
            emit dataRetrieved(m_data, m_success);
    }

    // Sends the prepared answer by hand, for retrievers created with Never.
    void answer() { emit dataRetrieved(m_data, m_success); }

private:
    RetrieverLog *m_log;
    QByteArray m_data;
    bool m_success;
    int m_code;
    Delivery m_delivery;
};

// Records each announcement together with what the loader reports from inside the slot.
class Receiver : public QObject
{
    Q_OBJECT

public:
    // One announcement, copied. The error is kept twice, as the signal's argument and as
    // errorCode() gave it inside the slot, so that a test can check that the two agree.
    struct Call
    {
        // Compared only as an address later on, since the loader has usually deleted itself by
        // then.
        Loader *loader;
        FeedPtr feed;
        ErrorCode error;
        ErrorCode loaderError;
        int retrieverError;
        QUrl discovered;
        QThread *thread;
    };
    QList<Call> calls;

public Q_SLOTS:
    // The parameter types carry their namespace because SLOT() connections compare signatures as
    // text, and moc records them as they are written here.
    void done(Orvane::Loader *loader, Orvane::FeedPtr feed, Orvane::ErrorCode error)
    {
        // The getters have to be called now: after the slot returns, the loader may go at any turn
        // of the event loop.
        calls.append({loader, feed, error, loader->errorCode(), loader->retrieverError(),
                      loader->discoveredFeedURL(), QThread::currentThread()});
    }
};

// Takes the outcome in another thread, through a queued connection: only the feed and the error,
// since the loader may be gone by then.
class FeedCatcher : public QObject
{
    Q_OBJECT

public:
    QString title;
    // Starts with a value the test does not expect, so NoError can only come from the slot.
    ErrorCode error = Aborted;

    // Polled by the test's thread while the worker may be writing, hence the lock.
    QThread *caughtIn() const
    {
        QMutexLocker lock(&m_mutex);
        return m_thread;
    }

public Q_SLOTS:
    void caught(Orvane::Loader *, Orvane::FeedPtr feed, Orvane::ErrorCode code)
    {
        // The lock spans all three writes, so a caller who sees a thread in caughtIn() knows that
        // title and error are filled in too.
        QMutexLocker lock(&m_mutex);
        title = feed ? feed->title() : QString();
        error = code;
        m_thread = QThread::currentThread();
    }

private:
    // Mutable so that the const getter can lock it.
    mutable QMutex m_mutex;
    QThread *m_thread = nullptr;
};

// The text form of Receiver::done(), with the namespaces spelled out as in its declaration.
// slotWithoutNamespaceIsReported() shows what happens without them.
const char *const DoneSlot = SLOT(done(Orvane::Loader *, Orvane::FeedPtr, Orvane::ErrorCode));

// The smallest good answer used here; tests recognise the loaded feed by its title, Notes.
const QByteArray Rss2Feed("<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Notes</title>"
                          "<item><title>First</title></item></channel></rss>");
// Well-formed XML, so it gets as far as the choice of a parser and ends in NoParserAccepted.
// HtmlPage below leaves tags open and fails earlier, with MalformedXml. Both hold the same link,
// and it has to be discovered on either path.
const QByteArray XhtmlPage("<html><head><link rel=\"alternate\" type=\"application/rss+xml\" title=\"t\" "
                           "href=\"/feed.rss\"/></head><body/></html>");
const QByteArray HtmlPage("<html><head><link rel=alternate type=\"application/rss+xml\" title=t "
                          "href=\"/feed.rss\"><body><p>unclosed</html>");

// Only what a retriever must implement: every response fact has an empty default.
class MinimalRetriever : public DataRetriever
{
    Q_OBJECT

public:
    // Answers within loadFrom(), like FakeRetriever with Synchronous.
    void retrieveData(const QUrl &) override { emit dataRetrieved(Rss2Feed, true); }
    int errorCode() const override { return 0; }
    void abort() override {}
};

// Kept outside any object because a Qt message handler is a plain function and cannot capture
// anything. Users clear it before each part they measure.
QStringList s_messages;

void collectMessages(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // The category goes in front, so a test can check which category a line was logged under as
    // well as its text.
    s_messages.append(QLatin1String(context.category) + QLatin1String(": ") + message);
}

} // namespace

// Each slot sets up its own loader, log and receiver, so the tests do not depend on their order.
class tst_Loader : public QObject
{
    Q_OBJECT

private slots:
    void outcomes_data();
    void outcomes();
    void finalUrlAndErrorText();
    void feedLinksResolveAgainstFinalUrl();
    void retrieverErrorDebugLine();
    void signalFromAnotherThreadIsQueued();
    void queuedConnectionCarriesTheFeedAcrossThreads();
    void secondLoadFromIsRefused();
    void abortBeforeAnswer();
    void abortNeverStarted();
    void abortInsideTheAnnouncement();
    void carelessRetrievers_data();
    void carelessRetrievers();
    void receiverDestroyedMidLoad_data();
    void receiverDestroyedMidLoad();
    void functorForm();
    void retrieverLivesThroughTheAnnouncement_data();
    void retrieverLivesThroughTheAnnouncement();
    void responseFactsDefaultToEmpty();
    void lenientLoadReportsRepairs_data();
    void lenientLoadReportsRepairs();
    void declaredCharsetIsTheEncodingHint();
    void slotWithoutNamespaceIsReported();
};

void tst_Loader::outcomes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("success");
    // The kind of delivery travels as an int and is turned back into the enum in outcomes().
    QTest::addColumn<int>("delivery");
    QTest::addColumn<ErrorCode>("expected");
    QTest::addColumn<QUrl>("discovered");
    // Says whether parsing the data is expected to log a warning. In these rows that goes together
    // with MalformedXml.
    QTest::addColumn<bool>("domWarning");

    const QUrl noLink;
    const QUrl feedLink(QStringLiteral("https://example.org/feed.rss"));
    // Each case runs with both kinds of delivery, eight cases times two, and the outcome must not
    // depend on which it is. The suffix keeps the row names unique.
    for (int delivery : {int(FakeRetriever::Synchronous), int(FakeRetriever::FromEventLoop)}) {
        const QByteArray how = delivery == FakeRetriever::Synchronous ? " (within retrieveData)" : " (from the event loop)";
        QTest::newRow("feed" + how) << Rss2Feed << true << delivery << NoError << noLink << false;
        // The bytes are a perfectly good feed, which shows that they are not parsed into one when
        // the retriever reports failure.
        QTest::newRow("retriever failed" + how) << Rss2Feed << false << delivery << RetrieverFailed << noLink << false;
        QTest::newRow("html page" + how) << HtmlPage << true << delivery << MalformedXml << feedLink << true;
        QTest::newRow("xhtml page" + how) << XhtmlPage << true << delivery << NoParserAccepted << feedLink << false;
        // Well-formed and recognised as RSS by its root, but without a channel, so the fault is
        // InvalidDocument and not NoParserAccepted.
        QTest::newRow("invalid rss" + how) << QByteArray("<rss version=\"2.0\"/>") << true << delivery
                                            << InvalidDocument << noLink << false;
        // Broken feeds are no pages, whatever links they hold.
        QTest::newRow("atom not well-formed" + how)
            << QByteArray("<feed xmlns=\"http://www.w3.org/2005/Atom\"><link rel=\"alternate\" type=\"application/rss+xml\" "
                          "href=\"/feed.rss\" title=\"caf&eacute;\"/></feed>")
            << true << delivery << MalformedXml << noLink << true;
        QTest::newRow("invalid rss holding a link" + how)
            << QByteArray("<rss version=\"2.0\"><link rel=\"alternate\" type=\"application/rss+xml\" href=\"/feed.rss\"/></rss>")
            << true << delivery << InvalidDocument << noLink << false;
        QTest::newRow("not xml, no link" + how) << QByteArray("plain text") << true << delivery << MalformedXml
                                                 << noLink << true;
    }
}

void tst_Loader::outcomes()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, success);
    QFETCH(int, delivery);
    QFETCH(ErrorCode, expected);
    QFETCH(QUrl, discovered);
    QFETCH(bool, domWarning);

    // The pattern matches any warning text. QtTest also fails a test whose announced message never
    // comes, so this line demands the warning as well as hiding it.
    if (domWarning)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));

    Receiver receiver;
    RetrieverLog log;
    const QUrl url(QStringLiteral("https://example.org/blog?page=2"));
    // The plain pointer is kept beside the QPointer because the latter will be null later, and the
    // receiver's copy still has to be compared with something.
    Loader *const created = Loader::create(&receiver, DoneSlot);
    QPointer<Loader> loader = created;
    QPointer<DataRetriever> retriever =
        new FakeRetriever(&log, data, success, 404, FakeRetriever::Delivery(delivery));
    // From here on the loader owns the retriever, and the test must not delete it.
    loader->loadFrom(url, retriever);

    // Never inside loadFrom(), however the retriever answers.
    QCOMPARE(receiver.calls.size(), 0);
    QTRY_COMPARE(receiver.calls.size(), 1);
    QCOMPARE(log.requested, QList<QUrl>{url});
    // A value of 1 shows that control came back into the retriever after it had answered.
    QCOMPARE(log.touchedAfterAnswer, delivery == FakeRetriever::Synchronous ? 1 : 0);
    const Receiver::Call call = receiver.calls.first();
    QCOMPARE(call.loader, created);
    QCOMPARE(call.error, expected);
    QCOMPARE(call.loaderError, expected);
    // The code is passed on whether or not the load succeeded; here it is 404 in each row.
    QCOMPARE(call.retrieverError, 404);
    QCOMPARE(call.discovered, discovered);
    // A feed comes with NoError and with no other outcome.
    QCOMPARE(call.feed.isNull(), expected != NoError);
    if (call.feed)
        QCOMPARE(call.feed->title(), QStringLiteral("Notes"));
    QCOMPARE(log.aborts, 0);
    // Both are released from the event loop.
    QTRY_VERIFY(loader.isNull());
    // Not a waiting check: once the loader is gone its retriever has to be gone too.
    QVERIFY(retriever.isNull());

    // Nothing more arrives later.
    QTest::qWait(10);
    // The short wait before this gives a stray second announcement time to show up.
    QCOMPARE(receiver.calls.size(), 1);
}

// The same broken feed runs through both modes: strict refuses it, lenient loads it and lists what
// it mended.
void tst_Loader::lenientLoadReportsRepairs_data()
{
    QTest::addColumn<bool>("lenient");
    QTest::addColumn<int>("error");
    QTest::newRow("strict") << false << int(Orvane::MalformedXml);
    QTest::newRow("lenient") << true << int(Orvane::NoError);
}

void tst_Loader::lenientLoadReportsRepairs()
{
    QFETCH(bool, lenient);
    QFETCH(int, error);
    RetrieverLog log;
    // &eacute; is an HTML entity that XML does not know without a declaration, so a strict parser
    // has to stop at it.
    const QByteArray broken = "<rss version=\"2.0\"><channel><title>Caf&eacute;</title></channel></rss>";
    auto *retriever = new FakeRetriever(&log, broken, true, 0, FakeRetriever::FromEventLoop);
    Loader *loader = Loader::create();
    // Set before loadFrom(), so the mode is in place when the answer is parsed.
    loader->setLenient(lenient);
    QCOMPARE(loader->isLenient(), lenient);
    FeedPtr feed;
    ErrorCode code = Orvane::NoError;
    QStringList repairs;
    bool announced = false;
    connect(loader, &Loader::loadingComplete, [&](Loader *done, FeedPtr loaded, ErrorCode outcome) {
        feed = loaded;
        code = outcome;
        // Copied inside the slot, as the loader does not last beyond the announcement.
        repairs = done->repairs();
        announced = true;
    });
    // Only the strict row announces a warning, and that row fails if the warning does not come.
    if (!lenient)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("undeclared entity")));
    loader->loadFrom(QUrl(QStringLiteral("http://example.org/feed")), retriever);
    QTRY_VERIFY(announced);
    QCOMPARE(int(code), error);
    // Strict expects an empty list and lenient expects at least one entry; their wording is not
    // checked.
    QCOMPARE(repairs.isEmpty(), !lenient);
    if (lenient)
        QCOMPARE(feed->title(), QStringLiteral("Caf\u00E9"));
}

void tst_Loader::declaredCharsetIsTheEncodingHint()
{
    RetrieverLog log;
    // The byte E9 is "é" in Latin-1 and invalid as UTF-8 at this place. The document declares no
    // encoding of its own, so the charset from the retriever has to decide.
    auto *retriever = new FakeRetriever(&log, "<rss version=\"2.0\"><channel><title>caf\xE9</title></channel></rss>", true,
                                        0, FakeRetriever::FromEventLoop);
    retriever->reportedCharset = "ISO-8859-1";
    Loader *loader = Loader::create();
    FeedPtr feed;
    connect(loader, &Loader::loadingComplete, [&](Loader *, FeedPtr loaded, ErrorCode) { feed = loaded; });
    loader->loadFrom(QUrl(QStringLiteral("http://example.org/feed")), retriever);
    // Also serves as the check for success, since a failed load would leave the pointer null until
    // the wait runs out.
    QTRY_VERIFY(feed);
    QCOMPARE(feed->title(), QStringLiteral("caf\u00E9"));
}

void tst_Loader::finalUrlAndErrorText()
{
    Receiver receiver;
    RetrieverLog log;
    const QUrl requested(QStringLiteral("http://example.org/old/index.html"));
    const QUrl moved(QStringLiteral("https://www.example.org/new/blog/index.html"));

    auto *page = new FakeRetriever(&log, HtmlPage, true, 0, FakeRetriever::FromEventLoop);
    page->reportedFinalUrl = moved;
    QPointer<Loader> loader = Loader::create(&receiver, DoneSlot);
    QUrl insideUrl, insideFinal;
    // A functor may take fewer arguments than the signal has; this one needs only the loader.
    connect(loader.data(), &Loader::loadingComplete, [&](Loader *done) {
        insideUrl = done->url();
        insideFinal = done->finalUrl();
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
    loader->loadFrom(requested, page);
    QTRY_COMPARE(receiver.calls.size(), 1);
    // url() keeps what was asked for even after a redirect, and finalUrl() tells where the answer
    // came from.
    QCOMPARE(insideUrl, requested);
    QCOMPARE(insideFinal, moved);
    // The page's links are relative to where it really was.
    QCOMPARE(receiver.calls.first().discovered, QUrl(QStringLiteral("https://www.example.org/feed.rss")));

    // A failure with no data, to check that the error text and the fallback for the final address
    // are both available inside the slot.
    auto *failing = new FakeRetriever(&log, QByteArray(), false, 503, FakeRetriever::Synchronous);
    failing->reportedError = QStringLiteral("HTTP 503 Service Unavailable");
    Loader *second = Loader::create();
    QString text;
    QUrl finalOfFailure;
    connect(second, &Loader::loadingComplete, [&](Loader *done) {
        text = done->retrieverErrorString();
        finalOfFailure = done->finalUrl();
    });
    second->loadFrom(requested, failing);
    QTRY_COMPARE(text, QStringLiteral("HTTP 503 Service Unavailable"));
    // A retriever that reports no final URL leaves the requested one.
    QCOMPARE(finalOfFailure, requested);
}

// A feed reached through redirects has its relative links completed from where it was found,
// in JSON Feed as in XML.
void tst_Loader::feedLinksResolveAgainstFinalUrl()
{
    RetrieverLog log;
    const QByteArray json("{\"version\": \"https://jsonfeed.org/version/1.1\", \"title\": \"j\","
                          " \"items\": [{\"id\": \"1\", \"url\": \"posts/1\"}]}");
    const QByteArray rss("<rss version='2.0'><channel><title>r</title><item><link>../posts/1</link></item></channel></rss>");
    // Both formats run through the same steps, with a fresh loader and an empty feed pointer each
    // time, so the wait below cannot be satisfied by the round before.
    for (const QByteArray &data : {json, rss}) {
        auto *retriever = new FakeRetriever(&log, data, true, 0, FakeRetriever::FromEventLoop);
        // From /feeds/main the JSON link "posts/1" gives /feeds/posts/1, and the RSS link
        // "../posts/1" climbs one level to /posts/1. Resolved against the requested address
        // /a/b/feed, both would end up below /a/.
        retriever->reportedFinalUrl = QUrl(QStringLiteral("https://new.example/feeds/main"));
        FeedPtr feed;
        Loader *loader = Loader::create();
        connect(loader, &Loader::loadingComplete, [&](Loader *, FeedPtr loaded, ErrorCode) { feed = loaded; });
        loader->loadFrom(QUrl(QStringLiteral("http://old.example/a/b/feed")), retriever);
        QTRY_VERIFY(feed);
        const QString expected = data == json ? QStringLiteral("https://new.example/feeds/posts/1")
                                              : QStringLiteral("https://new.example/posts/1");
        QCOMPARE(feed->items().value(0)->link(), expected);
        // The item's base is the full final address, file name included, and not just its
        // directory.
        QCOMPARE(feed->items().value(0)->baseUrl(), QUrl(QStringLiteral("https://new.example/feeds/main")));
    }
}

void tst_Loader::retrieverErrorDebugLine()
{
    // Replaces the message handler for the whole process, so the previous one is kept and put back
    // further down.
    const QtMessageHandler previous = qInstallMessageHandler(collectMessages);
    RetrieverLog log;
    s_messages.clear();
    QPointer<Loader> first = Loader::create();
    first->loadFrom(QUrl(QStringLiteral("http://example.org/")),
                    new FakeRetriever(&log, QByteArray(), false, 503, FakeRetriever::Synchronous));
    QTRY_VERIFY(first.isNull());
    // A copy, because the list is cleared for the second half.
    const QStringList byDefault = s_messages;

    // The same failure is loaded again, now with debug output switched on for the category;
    // nothing else differs between the two halves.
    QLoggingCategory::setFilterRules(QStringLiteral("tessel.orvane.debug=true"));
    s_messages.clear();
    QPointer<Loader> second = Loader::create();
    second->loadFrom(QUrl(QStringLiteral("http://example.org/")),
                     new FakeRetriever(&log, QByteArray(), false, 503, FakeRetriever::Synchronous));
    QTRY_VERIFY(second.isNull());
    const QStringList enabled = s_messages;
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);

    // Compared only after the handler and the filter rules are reset, since a failing QCOMPARE
    // returns at once and would skip the reset.
    QCOMPARE(byDefault, QStringList());
    QCOMPARE(enabled, QStringList{QStringLiteral("tessel.orvane: Retriever error: 503")});
}

void tst_Loader::signalFromAnotherThreadIsQueued()
{
    Receiver receiver;
    RetrieverLog log;
    QPointer<Loader> loader = Loader::create(&receiver, DoneSlot);
    loader->loadFrom(QUrl(QStringLiteral("http://example.org/")),
                     new FakeRetriever(&log, Rss2Feed, true, 0, FakeRetriever::FromOtherThread));
    // The worker thread has already emitted and ended here, but its signal waits in the event
    // queue of this thread, so nothing has been announced yet.
    QCOMPARE(receiver.calls.size(), 0);
    QTRY_COMPARE(receiver.calls.size(), 1);
    QCOMPARE(receiver.calls.first().error, NoError);
    // The slot ran in the thread of the test and not in the one that emitted.
    QCOMPARE(receiver.calls.first().thread, QThread::currentThread());
    QTRY_VERIFY(loader.isNull());
}

void tst_Loader::queuedConnectionCarriesTheFeedAcrossThreads()
{
    QThread worker;
    worker.start();
    FeedCatcher catcher;
    // Queued calls to the catcher now run in the worker's event loop. An object can only be moved
    // like this from the thread it lives in, and without a parent.
    catcher.moveToThread(&worker);

    RetrieverLog log;
    Loader *loader = Loader::create();
    // A queued connection copies FeedPtr and ErrorCode into the worker's event queue, which only
    // registered meta-types allow, found by the names the signal is written with.
    QVERIFY(connect(loader, SIGNAL(loadingComplete(Orvane::Loader *, Orvane::FeedPtr, Orvane::ErrorCode)), &catcher,
                    SLOT(caught(Orvane::Loader *, Orvane::FeedPtr, Orvane::ErrorCode)), Qt::QueuedConnection));
    loader->loadFrom(QUrl(QStringLiteral("http://example.org/")),
                     new FakeRetriever(&log, Rss2Feed, true, 0, FakeRetriever::FromEventLoop));
    QTRY_VERIFY(catcher.caughtIn() != nullptr);
    // The thread has to end before title and error are read, as they are read without the lock,
    // and before the catcher and the QThread leave scope, since destroying a running QThread is
    // fatal.
    worker.quit();
    worker.wait();
    QCOMPARE(catcher.caughtIn(), &worker);
    QCOMPARE(catcher.error, NoError);
    QCOMPARE(catcher.title, QStringLiteral("Notes"));
}

void tst_Loader::secondLoadFromIsRefused()
{
    Receiver receiver;
    RetrieverLog firstLog, secondLog;
    QPointer<Loader> loader = Loader::create(&receiver, DoneSlot);
    auto *first = new FakeRetriever(&firstLog, Rss2Feed, true, 0, FakeRetriever::Never);
    QPointer<DataRetriever> firstGuard = first;
    // This one would answer at once if it were asked, so an empty log shows that it was never
    // started.
    QPointer<DataRetriever> second = new FakeRetriever(&secondLog, QByteArray(), false, 7, FakeRetriever::Synchronous);

    loader->loadFrom(QUrl(QStringLiteral("http://example.org/one")), first);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("serves one load")));
    loader->loadFrom(QUrl(QStringLiteral("http://example.org/two")), second);
    QCOMPARE(secondLog.requested.size(), 0);
    // Taken and released, not leaked.
    QTRY_VERIFY(second.isNull());
    // Refusing the second retriever is not an outcome of the load, so the receiver hears nothing
    // of it.
    QCOMPARE(receiver.calls.size(), 0);
    QCOMPARE(loader->url(), QUrl(QStringLiteral("http://example.org/one")));

    // The first load is still open and finishes normally, as if the second call had not been made.
    first->answer();
    QTRY_COMPARE(receiver.calls.size(), 1);
    QCOMPARE(receiver.calls.first().error, NoError);
    QTRY_VERIFY(loader.isNull());
    QVERIFY(firstGuard.isNull());
}

void tst_Loader::abortBeforeAnswer()
{
    Receiver receiver;
    RetrieverLog log;
    QPointer<Loader> loader = Loader::create();
    connect(loader.data(), &Loader::loadingComplete, &receiver, &Receiver::done);
    // The code 42 differs from the default of 0, so the check below can tell whether it was
    // fetched.
    QPointer<DataRetriever> retriever = new FakeRetriever(&log, Rss2Feed, true, 42, FakeRetriever::FromEventLoop);
    loader->loadFrom(QUrl(QStringLiteral("http://example.org/")), retriever);
    // The event loop has not run since loadFrom(), so the retriever's timer is still pending.
    loader->abort();

    // Announced at once.
    QCOMPARE(log.aborts, 1);
    // A plain comparison without waiting: abort() announces before it returns, unlike an answer,
    // which waits for the event loop.
    QCOMPARE(receiver.calls.size(), 1);
    QCOMPARE(receiver.calls.first().error, Aborted);
    QCOMPARE(receiver.calls.first().loaderError, Aborted);
    QVERIFY(receiver.calls.first().feed.isNull());
    // The retriever never answered, so its code was never asked for.
    QCOMPARE(receiver.calls.first().retrieverError, 0);
    QTRY_VERIFY(loader.isNull());
    QVERIFY(retriever.isNull());

    // The answer the retriever had queued dies with it.
    QTest::qWait(10);
    QCOMPARE(receiver.calls.size(), 1);
}

// Without loadFrom() there is no retriever to stop, but the loader still owes its one announcement
// and still releases itself.
void tst_Loader::abortNeverStarted()
{
    Receiver receiver;
    QPointer<Loader> loader = Loader::create(&receiver, DoneSlot);
    loader->abort();
    QCOMPARE(receiver.calls.size(), 1);
    QCOMPARE(receiver.calls.first().error, Aborted);
    QVERIFY(receiver.calls.first().feed.isNull());
    QTRY_VERIFY(loader.isNull());
}

void tst_Loader::abortInsideTheAnnouncement()
{
    // One round ends with the retriever's answer and one with an abort from outside. In the second
    // the nested abort() runs while the outer one is still announcing, and must not announce
    // again.
    for (const bool fromAbort : {false, true}) {
        Receiver receiver;
        RetrieverLog log;
        QPointer<Loader> loader = Loader::create(&receiver, DoneSlot);
        // Inside its own announcement, abort() has nothing left to do.
        connect(loader.data(), &Loader::loadingComplete, [](Loader *done) { done->abort(); });
        loader->loadFrom(QUrl(QStringLiteral("http://example.org/")),
                         new FakeRetriever(&log, Rss2Feed, true, 0, FakeRetriever::FromEventLoop));
        if (fromAbort)
            loader->abort();
        QTRY_VERIFY(loader.isNull());
        QCOMPARE(receiver.calls.size(), 1);
        QCOMPARE(receiver.calls.first().error, fromAbort ? Aborted : NoError);
        QTest::qWait(10);
        QCOMPARE(receiver.calls.size(), 1);
        // Either way the retriever is destroyed exactly once.
        QCOMPARE(log.destroyed, 1);
    }
}

void tst_Loader::carelessRetrievers_data()
{
    QTest::addColumn<bool>("emitsFromAbort");
    QTest::addColumn<bool>("emitsFromDestructor");
    QTest::addColumn<bool>("abortFirst");
    QTest::addColumn<ErrorCode>("expected");

    // With abortFirst the retriever never answers by itself, so what it emits from abort() or from
    // its destructor is its only signal. In the second row that signal comes on top of a proper
    // answer. The outcome has to stay what was decided first.
    QTest::newRow("emits from abort") << true << false << true << Aborted;
    QTest::newRow("emits from its destructor, after answering") << false << true << false << NoError;
    QTest::newRow("emits from its destructor, after an abort") << false << true << true << Aborted;
    QTest::newRow("emits from both") << true << true << true << Aborted;
}

void tst_Loader::carelessRetrievers()
{
    QFETCH(bool, emitsFromAbort);
    QFETCH(bool, emitsFromDestructor);
    QFETCH(bool, abortFirst);
    QFETCH(ErrorCode, expected);

    Receiver receiver;
    RetrieverLog log;
    QPointer<Loader> loader = Loader::create(&receiver, DoneSlot);
    auto *retriever = new FakeRetriever(&log, Rss2Feed, true, 0,
                                        abortFirst ? FakeRetriever::Never : FakeRetriever::Synchronous);
    retriever->emitsFromAbort = emitsFromAbort;
    retriever->emitsFromDestructor = emitsFromDestructor;
    loader->loadFrom(QUrl(QStringLiteral("http://example.org/")), retriever);
    if (abortFirst)
        loader->abort();
    QTRY_VERIFY(loader.isNull());
    QTRY_COMPARE(log.destroyed, 1);
    QTest::qWait(10);
    // The late signals carry a good feed and success, so one taken by mistake would appear as a
    // second call or as NoError.
    QCOMPARE(receiver.calls.size(), 1);
    QCOMPARE(receiver.calls.first().error, expected);
}

void tst_Loader::receiverDestroyedMidLoad_data()
{
    QTest::addColumn<bool>("functorForm");
    QTest::newRow("SLOT() form") << false;
    QTest::newRow("functor form") << true;
}

void tst_Loader::receiverDestroyedMidLoad()
{
    QFETCH(bool, functorForm);

    auto *receiver = new Receiver;
    RetrieverLog log;
    // Both ways of naming the receiver have to notice its death: a pointer to member and a SLOT()
    // text.
    QPointer<Loader> loader = functorForm ? Loader::create(receiver, &Receiver::done) : Loader::create(receiver, DoneSlot);
    int othersHeard = 0;
    ErrorCode othersGot = NoError;
    // A listener that does not depend on the receiver. It outlasts the deletion and can tell that
    // the load ended, and how.
    connect(loader.data(), &Loader::loadingComplete, [&](Loader *, FeedPtr, ErrorCode error) {
        ++othersHeard;
        othersGot = error;
    });
    auto *retriever = new FakeRetriever(&log, Rss2Feed, true, 0, FakeRetriever::Never);
    loader->loadFrom(QUrl(QStringLiteral("http://example.org/")), retriever);
    // The retriever would never answer, so whatever is announced from here on comes from this
    // deletion.
    delete receiver;

    // The load is aborted with the receiver, which is not called on its way out.
    QCOMPARE(log.aborts, 1);
    QCOMPARE(othersHeard, 1);
    QCOMPARE(othersGot, Aborted);
    QTRY_VERIFY(loader.isNull());
    QCOMPARE(log.destroyed, 1);
}

void tst_Loader::functorForm()
{
    Receiver receiver;
    RetrieverLog log;
    QPointer<Loader> loader = Loader::create(&receiver, &Receiver::done);
    loader->loadFrom(QUrl(QStringLiteral("http://example.org/")),
                     new FakeRetriever(&log, Rss2Feed, true, 0, FakeRetriever::Synchronous));
    QTRY_COMPARE(receiver.calls.size(), 1);
    QCOMPARE(receiver.calls.first().error, NoError);

    // A lambda with a context object.
    QString title;
    // The loader's address is not kept, as it deletes itself after the announcement. The context
    // object ties the lambda's life to the receiver.
    Loader::create(&receiver, [&title](Loader *, const FeedPtr &feed, ErrorCode) { title = feed->title(); })
        ->loadFrom(QUrl(QStringLiteral("http://example.org/")),
                   new FakeRetriever(&log, Rss2Feed, true, 0, FakeRetriever::FromEventLoop));
    QTRY_COMPARE(title, QStringLiteral("Notes"));
}

// The rows cover each way an answer can arrive, plus a failure, since each takes its own path to
// the announcement.
void tst_Loader::retrieverLivesThroughTheAnnouncement_data()
{
    QTest::addColumn<int>("delivery");
    QTest::addColumn<bool>("success");
    QTest::newRow("answered within retrieveData") << int(FakeRetriever::Synchronous) << true;
    QTest::newRow("answered from the event loop") << int(FakeRetriever::FromEventLoop) << true;
    QTest::newRow("answered from another thread") << int(FakeRetriever::FromOtherThread) << true;
    QTest::newRow("failed") << int(FakeRetriever::FromEventLoop) << false;
}

// A reader saves the validators of each answer for its next conditional request, in the slot;
// under ASan a retriever released too early is a use after free here.
void tst_Loader::retrieverLivesThroughTheAnnouncement()
{
    QFETCH(int, delivery);
    QFETCH(bool, success);

    RetrieverLog log;
    auto *fake = new FakeRetriever(&log, Rss2Feed, success, 7, FakeRetriever::Delivery(delivery));
    fake->reportedETag = "\"v2\"";
    fake->reportedLastModified = "Mon, 14 Dec 2026 08:30:00 GMT";
    // A failed load has a status too, and the loader has to pass it on just like that of a good
    // one.
    fake->reportedStatus = success ? 200 : 500;
    fake->reportedType = QStringLiteral("application/rss+xml");
    QPointer<DataRetriever> retriever = fake;

    QObject context;
    // Everything is copied out inside the slot, because neither the loader nor the retriever can
    // be asked afterwards. The status starts at -1, so that a slot that never ran is not taken for
    // one that read 0.
    struct Seen
    {
        bool retrieverAlive = false;
        QByteArray retrieverETag, eTag, lastModified, data;
        int status = -1;
        QString type;
    } seen;
    int calls = 0;
    Loader::create(&context, [&](Loader *loader, const FeedPtr &, ErrorCode) {
        ++calls;
        // Noted first, so that a retriever released too early fails the check below instead of
        // being called through a null pointer.
        seen.retrieverAlive = !retriever.isNull();
        if (retriever)
            seen.retrieverETag = retriever->eTag();
        seen.eTag = loader->eTag();
        seen.lastModified = loader->lastModified();
        seen.status = loader->httpStatus();
        seen.type = loader->contentType();
        seen.data = loader->data();
    })->loadFrom(QUrl(QStringLiteral("http://example.org/feed")), fake);

    QTRY_COMPARE(calls, 1);
    QVERIFY(seen.retrieverAlive);
    QCOMPARE(seen.retrieverETag, QByteArray("\"v2\""));
    QCOMPARE(seen.eTag, QByteArray("\"v2\""));
    QCOMPARE(seen.lastModified, QByteArray("Mon, 14 Dec 2026 08:30:00 GMT"));
    QCOMPARE(seen.status, success ? 200 : 500);
    QCOMPARE(seen.type, QStringLiteral("application/rss+xml"));
    // The bytes are available in the failed row as well, where no feed is made from them.
    QCOMPARE(seen.data, Rss2Feed);
    // Released once the announcement is over.
    QTRY_VERIFY(retriever.isNull());
    QCOMPARE(log.destroyed, 1);
    QCOMPARE(log.aborts, 0);
}

void tst_Loader::responseFactsDefaultToEmpty()
{
    QObject context;
    bool checked = false;
    // All conditions go into one flag, so the wait runs out if any of them is false. The facts
    // have to be null and not merely empty, which separates "not reported" from "reported as
    // empty".
    Loader::create(&context, [&checked](Loader *loader, const FeedPtr &feed, ErrorCode) {
        checked = feed && loader->eTag().isNull() && loader->lastModified().isNull() && loader->httpStatus() == 0
            && loader->contentType().isNull() && loader->data() == Rss2Feed;
    })->loadFrom(QUrl(QStringLiteral("http://example.org/feed")), new MinimalRetriever);
    QTRY_VERIFY(checked);
}

void tst_Loader::slotWithoutNamespaceIsReported()
{
    Receiver receiver;
    // Two warnings are demanded, one from Qt's failed connect and one from the loader. The anchors
    // at the start keep the first pattern from matching the second message.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QObject::connect")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Orvane::Loader::create: cannot connect")));
    // What a client writes under "using namespace Orvane": Qt matches the names as written.
    Loader *loader = Loader::create(&receiver, SLOT(done(Loader *, FeedPtr, ErrorCode)));
    // A failed connection still yields a usable loader, so a caller gets no null pointer to check
    // for.
    QVERIFY(loader);
    // The announcement goes out with nobody connected. Aborting also lets the loader release
    // itself, as no load was ever started.
    loader->abort();
    QCOMPARE(receiver.calls.size(), 0);
}

QTEST_GUILESS_MAIN(tst_Loader)
#include "tst_loader.moc"
