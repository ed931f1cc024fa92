#include <Orvane/dataretriever.h>
#include <Orvane/feed.h>
#include <Orvane/loader.h>

#include <QLoggingCategory>
#include <QPointer>
#include <QThread>
#include <QtTest>

#include <thread>

using namespace Orvane;

Q_DECLARE_METATYPE(Orvane::ErrorCode)

namespace {

// What happened to a retriever after the loader took it; it outlives the retriever itself.
struct RetrieverLog
{
    QList<QUrl> requested;
    int aborts = 0;
};

class FakeRetriever : public DataRetriever
{
    Q_OBJECT

public:
    enum Delivery { Synchronous, FromEventLoop, FromOtherThread, Never };

    FakeRetriever(RetrieverLog *log, const QByteArray &data, bool success, int code, Delivery delivery)
        : m_log(log), m_data(data), m_success(success), m_code(code), m_delivery(delivery)
    {
    }

    void retrieveData(const QUrl &url) override
    {
        m_log->requested.append(url);
        switch (m_delivery) {
        case Synchronous:
            emit dataRetrieved(m_data, m_success);
            break;
        case FromEventLoop:
            QTimer::singleShot(0, this, [this] { emit dataRetrieved(m_data, m_success); });
            break;
        case FromOtherThread: {
            // A worker that fetches elsewhere and signals from its own thread.
            std::thread worker([this] { emit dataRetrieved(m_data, m_success); });
            worker.join();
            break;
        }
        case Never:
            break;
        }
    }

    int errorCode() const override { return m_code; }
    void abort() override { ++m_log->aborts; }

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
    struct Call
    {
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
    void done(Orvane::Loader *loader, Orvane::FeedPtr feed, Orvane::ErrorCode error)
    {
        calls.append({loader, feed, error, loader->errorCode(), loader->retrieverError(),
                      loader->discoveredFeedURL(), QThread::currentThread()});
    }
};

const char *const DoneSlot = SLOT(done(Orvane::Loader *, Orvane::FeedPtr, Orvane::ErrorCode));

const QByteArray Rss2Feed("<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Notes</title>"
                          "<item><title>First</title></item></channel></rss>");
const QByteArray XhtmlPage("<html><head><link rel=\"alternate\" type=\"application/rss+xml\" title=\"t\" "
                           "href=\"/feed.rss\"/></head><body/></html>");
const QByteArray HtmlPage("<html><head><link rel=alternate type=\"application/rss+xml\" title=t "
                          "href=\"/feed.rss\"><body><p>unclosed</html>");

QStringList s_messages;

void collectMessages(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    s_messages.append(QLatin1String(context.category) + QLatin1String(": ") + message);
}

} // namespace

class tst_Loader : public QObject
{
    Q_OBJECT

private slots:
    void outcomes_data();
    void outcomes();
    void retrieverErrorDebugLine();
    void signalFromAnotherThreadIsQueued();
    void secondLoadFromIsIgnored();
    void abortBeforeAnswer();
    void abortNeverStarted();
};

void tst_Loader::outcomes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("delivery");
    QTest::addColumn<ErrorCode>("expected");
    QTest::addColumn<QUrl>("discovered");
    QTest::addColumn<bool>("domWarning");

    const QUrl noLink;
    // The page link "/feed.rss" resolved against the loaded URL: the query is the link's (none).
    const QUrl feedLink(QStringLiteral("https://example.org/feed.rss"));
    for (int delivery : {int(FakeRetriever::Synchronous), int(FakeRetriever::FromEventLoop)}) {
        const QByteArray how = delivery == FakeRetriever::Synchronous ? " (within retrieveData)" : " (from the event loop)";
        QTest::newRow("feed" + how) << Rss2Feed << true << delivery << NoError << noLink << false;
        QTest::newRow("retriever failed" + how) << Rss2Feed << false << delivery << RetrieverFailed << noLink << false;
        QTest::newRow("html page" + how) << HtmlPage << true << delivery << MalformedXml << feedLink << true;
        QTest::newRow("xhtml page" + how) << XhtmlPage << true << delivery << NoParserAccepted << feedLink << false;
        QTest::newRow("invalid rss" + how) << QByteArray("<rss version=\"2.0\"/>") << true << delivery
                                            << InvalidDocument << noLink << false;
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

    if (domWarning)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));

    Receiver receiver;
    RetrieverLog log;
    const QUrl url(QStringLiteral("https://example.org/blog?page=2"));
    QPointer<Loader> loader = Loader::create(&receiver, DoneSlot);
    QPointer<DataRetriever> retriever =
        new FakeRetriever(&log, data, success, 404, FakeRetriever::Delivery(delivery));
    loader->loadFrom(url, retriever);

    if (delivery != FakeRetriever::Synchronous) {
        QCOMPARE(receiver.calls.size(), 0);
        QTRY_COMPARE(receiver.calls.size(), 1);
    }
    QCOMPARE(receiver.calls.size(), 1);
    QCOMPARE(log.requested, QList<QUrl>{url});
    const Receiver::Call call = receiver.calls.first();
    QCOMPARE(call.error, expected);
    QCOMPARE(call.loaderError, expected);
    QCOMPARE(call.retrieverError, 404);
    QCOMPARE(call.discovered, discovered);
    QCOMPARE(call.feed.isNull(), expected != NoError);
    if (call.feed)
        QCOMPARE(call.feed->title(), QStringLiteral("Notes"));
    QVERIFY(loader.isNull());
    QVERIFY(retriever.isNull());
    QCOMPARE(log.aborts, 0);

    // Nothing more arrives later.
    QTest::qWait(10);
    QCOMPARE(receiver.calls.size(), 1);
}

void tst_Loader::retrieverErrorDebugLine()
{
    const QtMessageHandler previous = qInstallMessageHandler(collectMessages);
    RetrieverLog log;
    s_messages.clear();
    Loader::create()->loadFrom(QUrl(QStringLiteral("http://example.org/")),
                               new FakeRetriever(&log, QByteArray(), false, 503, FakeRetriever::Synchronous));
    const QStringList byDefault = s_messages;

    QLoggingCategory::setFilterRules(QStringLiteral("tessel.orvane.debug=true"));
    s_messages.clear();
    Loader::create()->loadFrom(QUrl(QStringLiteral("http://example.org/")),
                               new FakeRetriever(&log, QByteArray(), false, 503, FakeRetriever::Synchronous));
    const QStringList enabled = s_messages;
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);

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
    QCOMPARE(receiver.calls.size(), 0);
    QTRY_COMPARE(receiver.calls.size(), 1);
    QCOMPARE(receiver.calls.first().error, NoError);
    QCOMPARE(receiver.calls.first().thread, QThread::currentThread());
    QVERIFY(loader.isNull());
}

void tst_Loader::secondLoadFromIsIgnored()
{
    Receiver receiver;
    RetrieverLog firstLog, secondLog;
    QPointer<Loader> loader = Loader::create(&receiver, DoneSlot);
    auto *first = new FakeRetriever(&firstLog, Rss2Feed, true, 0, FakeRetriever::Never);
    QPointer<DataRetriever> firstGuard = first;
    auto *second = new FakeRetriever(&secondLog, QByteArray(), false, 7, FakeRetriever::Synchronous);
    QPointer<DataRetriever> secondGuard = second;

    loader->loadFrom(QUrl(QStringLiteral("http://example.org/one")), first);
    loader->loadFrom(QUrl(QStringLiteral("http://example.org/two")), second);
    QCOMPARE(secondLog.requested.size(), 0);
    QCOMPARE(receiver.calls.size(), 0);

    first->answer();
    QCOMPARE(receiver.calls.size(), 1);
    QCOMPARE(receiver.calls.first().error, NoError);
    QVERIFY(loader.isNull());
    QVERIFY(firstGuard.isNull());
    // The second retriever was never taken: it is still the caller's.
    QVERIFY(!secondGuard.isNull());
    delete second;
}

void tst_Loader::abortBeforeAnswer()
{
    Receiver receiver;
    RetrieverLog log;
    QPointer<Loader> loader = Loader::create();
    connect(loader.data(), &Loader::loadingComplete, &receiver, &Receiver::done);
    QPointer<DataRetriever> retriever = new FakeRetriever(&log, Rss2Feed, true, 42, FakeRetriever::FromEventLoop);
    loader->loadFrom(QUrl(QStringLiteral("http://example.org/")), retriever);
    loader->abort();

    QCOMPARE(log.aborts, 1);
    QCOMPARE(receiver.calls.size(), 1);
    QCOMPARE(receiver.calls.first().error, Aborted);
    QCOMPARE(receiver.calls.first().loaderError, Aborted);
    QVERIFY(receiver.calls.first().feed.isNull());
    // The retriever never answered, so its code was never asked for.
    QCOMPARE(receiver.calls.first().retrieverError, 0);
    QVERIFY(loader.isNull());
    QVERIFY(retriever.isNull());

    // The answer the retriever had queued dies with it.
    QTest::qWait(10);
    QCOMPARE(receiver.calls.size(), 1);
}

void tst_Loader::abortNeverStarted()
{
    Receiver receiver;
    QPointer<Loader> loader = Loader::create(&receiver, DoneSlot);
    loader->abort();
    QCOMPARE(receiver.calls.size(), 1);
    QCOMPARE(receiver.calls.first().error, Aborted);
    QVERIFY(receiver.calls.first().feed.isNull());
    QVERIFY(loader.isNull());
}

QTEST_GUILESS_MAIN(tst_Loader)
#include "tst_loader.moc"
