/*
 * Runs a feed retriever against small servers on the loopback interface and checks what it
 * reports: data, failure kind, message, final address, redirects and polling hints. Most tests run
 * once per engine, the retriever's own HTTP reader and Qt Network, by way of data rows and a
 * helper that builds the matching retriever. Servers, retrievers and tests are driven by the event
 * loop, so a test starts a retrieval, then waits on a signal spy or a QTRY macro while the answer
 * is produced. A fresh server is set up before a test or data row, and the process-wide proxy
 * settings are put back afterwards. Settings on a retriever are made before retrieveData() or
 * loadFrom(), because the request goes out with what is set by then.
 */
#include <Orvane/feed.h>
#include <Orvane/loader.h>
#include <Orvane/network/retriever.h>
#include <Orvane/pollinghint.h>

#include "compression.h"
#include "loopbackserver.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <functional>

using Orvane::Network::Retriever;
using OrvaneTest::httpResponse;
using OrvaneTest::LoopbackServer;
using Request = OrvaneTest::HttpRequest;

namespace {

// Wraps the data with a gzip header and trailer, so a body cut from the result can be recognised
// as incomplete.
QByteArray gzip(const QByteArray &data)
{
    return OrvaneTest::compressed(data, OrvaneTest::GzipBits);
}

// The bare deflate stream, as some servers send "deflate".
QByteArray rawDeflate(const QByteArray &data)
{
    return OrvaneTest::compressed(data, OrvaneTest::RawBits);
}

// The one document the tests serve and compare with, 67 bytes long. The chunked routes and the
// exact size cap are computed from its size(), so its text may change, but the title is compared
// literally in the loader tests and the text must stay longer than the 20 bytes that form the
// first chunk.
const QByteArray Feed("<rss version=\"2.0\"><channel><title>Loopback</title></channel></rss>");

// An HTTPS server on 127.0.0.1 with a certificate made for the run, answering every request
// with one response.
class TlsServer : public QTcpServer
{
public:
    // Listens on a port the system picks, since no port is passed. A failure to listen is not
    // reported from here, so the test asks isListening() before it uses url().
    TlsServer(const QSslCertificate &certificate, const QSslKey &key, const QByteArray &reply)
        : m_certificate(certificate), m_key(key), m_reply(reply)
    {
        listen(QHostAddress::LocalHost);
    }

    // The path is appended straight after the port, so it must begin with a slash: "/feed" gives
    // an address ending in ":<port>/feed". The host is written as an address because that is what
    // the certificate names.
    QUrl url(const QByteArray &path) const
    {
        return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(serverPort()) + QString::fromLatin1(path));
    }

protected:
    // Takes the raw descriptor itself, as the stock QTcpServer would make a plain QTcpSocket that
    // cannot do the TLS handshake. The sockets are children of the server, so those still open go
    // away with it.
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        // Nothing is connected to the socket yet at this point, so it can be deleted directly
        // instead of through deleteLater().
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // Certificate and key have to be in place before startServerEncryption(), because the
        // handshake presents them.
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        // Collects the request across several readyRead signals, as the header block may arrive in
        // pieces. It lives on the heap because the lambdas outlast this call, and it is freed when
        // the socket is destroyed, whichever way that comes about.
        auto *request = new QByteArray;
        connect(socket, &QObject::destroyed, [request] { delete request; });
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
            *request += socket->readAll();
            // The blank line ends the request headers. Until it has been seen nothing is written;
            // the method and path are not looked at, so any request gets the same reply.
            if (!request->contains("\r\n\r\n"))
                return;
            socket->write(m_reply);
            // Closes only after the pending reply has been written out, which is how
            // disconnectFromHost() differs from abort().
            socket->disconnectFromHost();
        });
        // Deferred deletion, since the signal is emitted by the socket itself and its own code is
        // still on the stack.
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
    QByteArray m_reply;
};

// A self-signed certificate for 127.0.0.1 and its key, made with openssl once per run; null
// with the reason when it could not be made.
struct TestCertificate
{
    // Also filled in when only the key turned out unreadable, so callers have to look at the
    // problem text and not at whether this is null.
    QSslCertificate certificate;
    QSslKey key;
    // Empty when both certificate and key can be used; otherwise the text the test fails with.
    QString problem;
};

// Lets openssl write both files into a temporary folder and reads them into memory before
// returning, because the folder is removed when dir goes out of scope. Each failing step returns
// early with its reason in problem.
TestCertificate makeTestCertificate(const QString &openssl)
{
    TestCertificate made;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        made.problem = QStringLiteral("no temporary folder");
        return made;
    }
    // Declared after dir and so destroyed before it: a process still running after the timeout is
    // ended before its output folder is removed.
    QProcess make;
    // The subjectAltName entry is what lets a client match the certificate against an address
    // instead of a host name. With -nodes the key is written without a pass phrase, which is why
    // it can be read back below without asking for one.
    make.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                         QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                         QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                         QStringLiteral("-keyout"), dir.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"),
                         dir.filePath(QStringLiteral("cert.pem"))});
    // waitForFinished() also returns false when the program could not be started at all, so that
    // case ends here too, though the error output is then empty.
    if (!make.waitForFinished(30000) || make.exitCode() != 0) {
        made.problem = QStringLiteral("openssl could not make a certificate: ") + QString::fromLocal8Bit(make.readAllStandardError());
        return made;
    }
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(dir.filePath(QStringLiteral("cert.pem")));
    QFile keyFile(dir.filePath(QStringLiteral("key.pem")));
    if (certificates.size() != 1 || !keyFile.open(QIODevice::ReadOnly)) {
        made.problem = QStringLiteral("openssl wrote no readable certificate and key");
        return made;
    }
    made.certificate = certificates.first();
    // Gives a null key if the file does not hold an RSA key in PEM form, which the next check
    // turns into a problem text.
    made.key = QSslKey(&keyFile, QSsl::Rsa);
    if (made.key.isNull())
        made.problem = QStringLiteral("the key openssl wrote does not read");
    return made;
}

// Keeps the result for the whole run, so the rows of the https test share one key generation. A
// failure is kept as well, and the path passed counts only on the first call.
const TestCertificate &testCertificate(const QString &openssl)
{
    static const TestCertificate made = makeTestCertificate(openssl);
    return made;
}

// Tells a retrieval that failed from one that never answered: arrived is false only when the wait
// ran out, and then the other two fields mean nothing.
struct Answer
{
    bool arrived = false;
    QByteArray data;
    bool success = false;
};

// Each behaviour is checked through both ways of fetching: the own HTTP/1.1 reader (no manager)
// and Qt Network (a manager of the caller's).
enum class Engine { OwnReader, QtNetwork };

// The rows of most tests are made by looping over this list, so an engine added here is exercised
// by all of them, provided rowName() and EngineRetriever know it.
const QList<Engine> BothEngines{Engine::OwnReader, Engine::QtNetwork};

// Keeps the two rows of one case apart: "gzip" becomes "gzip [own reader]" and "gzip [Qt
// Network]". The result is a temporary, so callers take constData() inside the same newRow()
// expression.
QByteArray rowName(const char *name, Engine engine)
{
    return QByteArray(name) + (engine == Engine::OwnReader ? " [own reader]" : " [Qt Network]");
}

// A retriever for the engine; the manager, when there is one, outlives it.
struct EngineRetriever
{
    // The choice of constructor is the choice of engine. For the own reader the manager member
    // still exists but is never handed over.
    explicit EngineRetriever(Engine engine)
        : retriever(engine == Engine::QtNetwork ? new Retriever(&manager) : new Retriever)
    {
    }
    // Must stay declared before retriever. Members are built in this order and destroyed in
    // reverse, so the retriever never holds a pointer to a manager that is already gone.
    QNetworkAccessManager manager;
    QScopedPointer<Retriever> retriever;
    Retriever *operator->() const { return retriever.data(); }
    Retriever *get() const { return retriever.data(); }
};

// Waits for the one dataRetrieved() of a retrieval, bounded in time.
Answer waitForAnswer(Retriever *retriever, int timeoutMs = 10000)
{
    // The spy is made after the caller has already called retrieveData(). That loses nothing only
    // because the retriever does not emit from inside that call, a promise
    // neverAnswersInsideRetrieveData() checks. The wait runs the event loop, which moves the
    // servers along as well as the retriever.
    QSignalSpy spy(retriever, &Orvane::DataRetriever::dataRetrieved);
    Answer answer;
    if (!spy.wait(timeoutMs))
        return answer;
    answer.arrived = true;
    answer.data = spy.first().at(0).toByteArray();
    answer.success = spy.first().at(1).toBool();
    return answer;
}

// An application proxy factory that sends the one host through the proxy, and everything else
// straight.
class OneHostProxyFactory : public QNetworkProxyFactory
{
public:
    OneHostProxyFactory(const QString &host, const QNetworkProxy &proxy) : m_host(host), m_proxy(proxy) {}

    // Compares the host name exactly and leaves port and scheme out of it. The list returned has
    // one entry in both cases, since Qt expects at least one; NoProxy is the way to say "connect
    // directly".
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        return {query.peerHostName() == m_host ? m_proxy : QNetworkProxy(QNetworkProxy::NoProxy)};
    }

private:
    QString m_host;
    QNetworkProxy m_proxy;
};

// The conditional-GET client of the README, as written there (plus what the test reads).
class Reader : public QObject
{
public:
    explicit Reader(const QUrl &url) : m_url(url) {}

    // Makes a new retriever for each poll and gives it the validators before loadFrom() starts the
    // request. Everything that carries over from one poll to the next is in this object's fields.
    void poll()
    {
        auto *retriever = new Orvane::Network::Retriever;
        retriever->setETag(m_eTag);                  // conditional GET: empty the first time
        retriever->setLastModified(m_lastModified);
        Orvane::Loader::create(this, &Reader::loaded)->loadFrom(m_url, retriever);
    }

    // Goes up for any finished load, good or bad, so a test can wait on it; unchanged counts only
    // the 304 answers among them.
    int polls = 0;
    int unchanged = 0;
    Orvane::FeedPtr m_feed;
    // Belong to the document in m_feed and are replaced only together with it. If they ran ahead
    // of it, a later 304 would confirm a document that is not the one held.
    QByteArray m_eTag, m_lastModified;

private:
    // Handles three cases. A 304 arrives as an error but keeps feed and validators; any other
    // result without a feed also leaves them alone, so the next poll asks with the old ones; a
    // parsed feed replaces all three.
    void loaded(Orvane::Loader *loader, Orvane::FeedPtr feed, Orvane::ErrorCode error)
    {
        ++polls;
        if (error == Orvane::RetrieverFailed && loader->retrieverError() == Orvane::Network::Retriever::NotModified) {
            ++unchanged;
            return;                                   // unchanged: the copy we hold is current
        }
        if (!feed)
            return;
        m_eTag = loader->eTag();                      // validators for the next poll
        m_lastModified = loader->lastModified();
        m_feed = feed;
    }

    QUrl m_url;
};

} // namespace

// Lets QtTest store the enum in a data column. It has to stand outside the unnamed namespace,
// because the macro specialises a Qt template, and before the first addColumn<Engine>().
Q_DECLARE_METATYPE(Engine)

class tst_NetworkRetriever : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds these slots by name through the moc data. It calls init() and cleanup() around
    // each test or data row, and a slot ending in _data fills the table for the slot it is named
    // after.
    void init();
    void cleanup();
    void outcomes_data();
    void outcomes();
    void truncatedChunkedBody_data();
    void truncatedChunkedBody();
    void requestAndResponseHeaders_data();
    void requestAndResponseHeaders();
    void ownReaderRequest();
    void conditionalGet_data();
    void conditionalGet();
    void https_data();
    void https();
    void neverAnswersInsideRetrieveData();
    void abortSilencesTheAnswer();
    void suppliedManagerIsUsedAndKept();
    void throughALoader();
    void readmeConditionalGet();
    void plainHttpThroughAProxy_data();
    void plainHttpThroughAProxy();
    void httpsThroughAProxyTunnels();
    void proxyFactoryChooses();
    void pollingHeaders_data();
    void pollingHeaders();
    void redirectKinds_data();
    void redirectKinds();
    void publicOnlyRefuses_data();
    void publicOnlyRefuses();
    void publicOnlyChecksEveryRedirect_data();
    void publicOnlyChecksEveryRedirect();
    void publicOnlyTunnelsToTheCheckedAddress();
    void publicOnlyNeedsTheOwnReader();

private:
    // Kept out of the slots section, as QtTest would otherwise run it as a test of its own.
    void addRoutes();
    // Replaced before each row, so its list of requests and its count of open connections start
    // from nothing and a test can compare them with exact numbers.
    QScopedPointer<LoopbackServer> m_server;
};

// If the server does not listen, QVERIFY returns before the routes are added and QtTest does not
// go on to run the row.
void tst_NetworkRetriever::init()
{
    m_server.reset(new LoopbackServer);
    QVERIFY(m_server->isListening());
    addRoutes();
}

// Runs after failed and skipped rows too, which is why tests may set an application proxy or a
// proxy factory and return without undoing it. Both are process-wide and would otherwise steer the
// connections of the tests that follow.
void tst_NetworkRetriever::cleanup()
{
    m_server.reset();
    // Qt owns the installed factory, so replacing it with null also deletes the one
    // proxyFactoryChooses() put in.
    QNetworkProxyFactory::setApplicationProxyFactory(nullptr);
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

// Well-formed answers are built with httpResponse(). Those whose framing is meant to be broken or
// unusual are written out byte by byte, because a helper that sets correct headers would defeat
// them.
void tst_NetworkRetriever::addRoutes()
{
    LoopbackServer &server = *m_server;
    server.answer("/feed", httpResponse("200 OK", "Content-Type: application/rss+xml\r\n", Feed));
    // Two hops with the two forms of Location: /r1 gives a bare path that must be resolved against
    // the request, /r2 a full address including the port.
    server.answer("/r1", httpResponse("302 Found", "Location: /r2\r\n", QByteArray()));
    server.answer("/r2", httpResponse("301 Moved Permanently", "Location: " + server.url("/feed").toEncoded() + "\r\n", QByteArray()));
    server.answer("/to-ftp", httpResponse("302 Found", "Location: ftp://127.0.0.1/feed\r\n", QByteArray()));
    server.answer("/to-file", httpResponse("307 Temporary Redirect", "Location: file:///etc/passwd\r\n", QByteArray()));
    // Points to itself, so only a limit on the number of hops ends it.
    server.answer("/loop", httpResponse("302 Found", "Location: /loop\r\n", QByteArray()));
    server.answer("/no-location", httpResponse("302 Found", QByteArray(), QByteArray()));
    server.answer("/gone", httpResponse("410 Gone", QByteArray(), "gone"));
    server.answer("/gzip", httpResponse("200 OK", "Content-Encoding: gzip\r\n", gzip(Feed)));
    // 2000 bytes, against the cap of 1000 its case sets.
    server.answer("/big", httpResponse("200 OK", QByteArray(), QByteArray(2000, 'x')));
    // 32 MiB of zeros in about 32 KiB, compressed once for all tests.
    static const QByteArray bomb = gzip(QByteArray(32 * 1024 * 1024, '\0'));
    server.answer("/bomb", httpResponse("200 OK", "Content-Encoding: gzip\r\n", bomb));
    // Announces 500 bytes and sends 5, then closes.
    server.answer("/short-body", "HTTP/1.1 200 OK\r\nContent-Length: 500\r\nConnection: close\r\n\r\n<rss>");
    const QByteArray ok("HTTP/1.1 200 OK\r\n");
    const QByteArray chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    // Two chunks with sizes in hexadecimal: for the 67-byte feed that is "14" for the first 20
    // bytes and "2f" for the other 47. The part after the semicolon is a chunk extension and
    // X-Checksum is a trailer after the last chunk; neither may end up in the body.
    server.answer("/chunked", chunked + QByteArray::number(20, 16) + ";name=value\r\n" + Feed.left(20) + "\r\n"
                      + QByteArray::number(Feed.size() - 20, 16) + "\r\n" + Feed.mid(20) + "\r\n0\r\nX-Checksum: 1\r\n\r\n");
    // The largest value 64 bits can hold. A reader that adds to it or keeps it in a signed type
    // would wrap round and could take the chunk for finished; here it has to go on waiting for
    // bytes until the close.
    server.answer("/huge-chunk", chunked + "FFFFFFFFFFFFFFFF\r\n" + Feed);
    // Announces 0x1000, which is 4096 bytes, and delivers only the 67 of the feed.
    server.answer("/chunk-cut", chunked + "1000\r\n" + Feed);
    // The one chunk is complete and holds the whole feed, yet the closing chunk of size 0 is
    // missing, so the reader cannot know that nothing more was to come.
    server.answer("/no-last-chunk", chunked + QByteArray::number(Feed.size(), 16) + "\r\n" + Feed + "\r\n");
    // A chunk size is bare hexadecimal digits. The "0x" prefix is something many number parsers
    // accept, which is what this route is there to catch.
    server.answer("/bad-chunk", chunked + "0x20\r\n" + Feed);
    // The first half of the compressed stream: it starts like any gzip data, and the decoder runs
    // out of input before it reaches the end marker.
    const QByteArray cutGzip = gzip(Feed).left(gzip(Feed).size() / 2);
    server.answer("/gzip-cut", httpResponse("200 OK", "Content-Encoding: gzip\r\n", cutGzip));
    server.answer("/empty-gzip", httpResponse("200 OK", "Content-Encoding: gzip\r\n", QByteArray()));
    server.answer("/deflate-raw", httpResponse("200 OK", "Content-Encoding: deflate\r\n", rawDeflate(Feed)));
    // Neither a length nor chunks, so the close of the connection is the only sign that the body
    // is complete.
    server.answer("/to-close", "HTTP/1.0 200 OK\r\nContent-Type: application/rss+xml\r\n\r\n" + Feed);
    // An interim answer with its own blank line, followed by the real one on the same connection.
    // The reader has to drop the first header block and start again with the second.
    server.answer("/interim", "HTTP/1.1 100 Continue\r\n\r\n" + httpResponse("200 OK", QByteArray(), Feed));
    // The body is 7 bytes long, so believing the first length would cut it and believing the
    // second would keep a stray byte. The reader has to refuse instead of choosing.
    server.answer("/two-lengths", ok + "Content-Length: 5\r\nContent-Length: 7\r\n\r\n<rss/>x");
    // 70 KiB is 71680 bytes of padding, past the 65536 bytes of headers the reader accepts.
    server.answer("/endless-headers", ok + "X-Padding: " + QByteArray(70 * 1024, 'p') + "\r\n\r\n");
    server.answer("/not-http", "SSH-2.0-OpenSSH_9.2\r\n");
    // Nothing is sent at all, so the client sees a connection that opens and closes.
    server.answer("/hang-up", QByteArray());
    // The body bytes play no part; the coding named in the header is enough for the refusal.
    server.answer("/brotli", httpResponse("200 OK", "Content-Encoding: br\r\n", "\x1b\x03"));
    // Headers and a little of the body, then silence with the connection open.
    server.route("/stall", [](QTcpSocket *socket, const Request &) {
        // 13 of the 1000 bytes announced. The socket is deliberately left open, so the client has
        // to end this one.
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n<rss version=");
    });
    // A byte every 50 ms: never stalled, never done.
    server.route("/dribble", [](QTcpSocket *socket, const Request &) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
        // A child of the socket, so the dripping stops when the client hangs up. At 50 ms a byte
        // the announced 100000 bytes would take 5000 seconds.
        auto *timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, [socket] { socket->write("x"); });
        timer->start(50);
    });
}

// One table for all single-request results. An empty message means the retriever must give no
// error text; otherwise the text only has to begin with it, so a case may leave off an ending that
// depends on the platform.
void tst_NetworkRetriever::outcomes_data()
{
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<qint64>("maxSize");
    QTest::addColumn<int>("stallTimeout");
    QTest::addColumn<int>("totalTimeout");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");

    struct Case
    {
        const char *name;
        QByteArray path;
        qint64 maxSize;
        int stallTimeout;
        int totalTimeout;
        // Kept as the enum here so that a case cannot name a wrong value; it becomes an int when
        // the row is written, because the column is declared as int and QFETCH needs the same
        // type.
        Retriever::Failure failure;
        QByteArray body;
        QString message;
    };
    // Zero switches the size limit off, and in the same way a total timeout of zero means there is
    // none.
    const qint64 noCap = 0;
    const QString truncated = QStringLiteral("the transfer ended before the whole body arrived");
    // Writes one row per engine. The values must be streamed in the order of the addColumn() calls
    // above.
    const auto add = [](const QList<Engine> &engines, const Case &c) {
        for (const Engine engine : engines)
            QTest::newRow(rowName(c.name, engine).constData())
                << engine << c.path << c.maxSize << c.stallTimeout << c.totalTimeout << int(c.failure) << c.body << c.message;
    };

    add(BothEngines, {"plain", "/feed", noCap, 5000, 0, Retriever::NoFailure, Feed, QString()});
    add(BothEngines, {"redirect chain, relative then absolute", "/r1", noCap, 5000, 0, Retriever::NoFailure, Feed, QString()});
    // A target with another scheme is refused by name and never opened, and the final address
    // stays that of the redirecting page.
    add(BothEngines, {"redirect to ftp", "/to-ftp", noCap, 5000, 0, Retriever::RedirectFailure, QByteArray(),
                      QStringLiteral("HTTP 302 redirects to ftp://127.0.0.1/feed, which is not an http or https address")});
    add(BothEngines, {"redirect to a file", "/to-file", noCap, 5000, 0, Retriever::RedirectFailure, QByteArray(),
                      QStringLiteral("HTTP 307 redirects to file:///etc/passwd, which is not an http or https address")});
    add(BothEngines, {"redirect loop", "/loop", noCap, 5000, 0, Retriever::RedirectFailure, QByteArray(),
                      QStringLiteral("more than 10 redirects")});
    // With nowhere to go the redirect is treated as an ordinary HTTP error, not as a failed
    // redirect.
    add(BothEngines, {"3xx without Location", "/no-location", noCap, 5000, 0, Retriever::HttpFailure, QByteArray(),
                      QStringLiteral("HTTP 302 without a Location header")});
    add(BothEngines, {"410", "/gone", noCap, 5000, 0, Retriever::HttpFailure, QByteArray(), QStringLiteral("HTTP 410 Gone")});
    // No route has this path, so it is the server's own reply to unknown paths that is tested.
    add(BothEngines, {"404", "/nowhere", noCap, 5000, 0, Retriever::HttpFailure, QByteArray(), QStringLiteral("HTTP 404 Not Found")});
    add(BothEngines, {"gzip", "/gzip", noCap, 5000, 0, Retriever::NoFailure, Feed, QString()});
    // The cap equals the decoded size, 67 bytes, and the body still passes: reaching the limit is
    // allowed, only going beyond it fails.
    add(BothEngines, {"gzip under the cap", "/gzip", qint64(Feed.size()), 5000, 0, Retriever::NoFailure, Feed, QString()});
    add(BothEngines, {"over the cap", "/big", qint64(1000), 5000, 0, Retriever::SizeFailure, QByteArray(),
                      QStringLiteral("the body is larger than the limit of 1000 bytes")});
    // About 32 KiB on the wire is far below the cap of 1 MiB, so this case fails only if the limit
    // is applied to the data after decompression.
    add(BothEngines, {"gzip bomb", "/bomb", qint64(1024 * 1024), 5000, 0, Retriever::SizeFailure, QByteArray(),
                      QStringLiteral("the body is larger than the limit of 1048576 bytes")});
    // The 100 ms appear in the message as 0.1 s, so a change to the timeout here needs a change to
    // the text.
    add(BothEngines, {"stall", "/stall", noCap, 100, 0, Retriever::TimeoutFailure, QByteArray(), QStringLiteral("no data for 0.1 s")});
    // A byte every 50 ms keeps the stall timeout far off.
    add(BothEngines, {"total timeout", "/dribble", noCap, 1000, 200, Retriever::TimeoutFailure, QByteArray(),
                      QStringLiteral("timed out after 0.2 s")});
    add(BothEngines, {"body shorter than Content-Length", "/short-body", noCap, 5000, 0, Retriever::TruncatedFailure,
                      QByteArray(), truncated});

    // What only the own reader can tell: Qt Network hides these framings from its callers.
    const QList<Engine> ownReader{Engine::OwnReader};
    add(ownReader, {"chunked, with an extension and a trailer", "/chunked", noCap, 5000, 0, Retriever::NoFailure, Feed, QString()});
    // Ends as a truncated body like the other cut chunks, with no attempt to reserve room for the
    // size announced.
    add(ownReader, {"chunk size of 2^64-1, then the close", "/huge-chunk", noCap, 5000, 0, Retriever::TruncatedFailure,
                    QByteArray(), truncated});
    add(ownReader, {"close inside a chunk, with the bytes", "/chunk-cut", noCap, 5000, 0, Retriever::TruncatedFailure,
                    QByteArray(), truncated});
    add(ownReader, {"close before the last chunk", "/no-last-chunk", noCap, 5000, 0, Retriever::TruncatedFailure,
                    QByteArray(), truncated});
    // Here the transfer itself is complete and only the decoder notices the gap, which is why the
    // message carries an addition the other truncated cases lack.
    add(ownReader, {"gzip stream cut, framing whole", "/gzip-cut", noCap, 5000, 0, Retriever::TruncatedFailure, QByteArray(),
                    QStringLiteral("the transfer ended before the whole body arrived (the gzip data stops early)")});
    // An empty body is accepted as empty data although it is not a valid gzip stream.
    add(ownReader, {"empty body labelled gzip", "/empty-gzip", noCap, 5000, 0, Retriever::NoFailure, QByteArray(), QString()});
    add(ownReader, {"raw deflate", "/deflate-raw", noCap, 5000, 0, Retriever::NoFailure, Feed, QString()});
    add(ownReader, {"no length, read to the close", "/to-close", noCap, 5000, 0, Retriever::NoFailure, Feed, QString()});
    add(ownReader, {"100 Continue before the answer", "/interim", noCap, 5000, 0, Retriever::NoFailure, Feed, QString()});
    add(ownReader, {"chunk size not a number", "/bad-chunk", noCap, 5000, 0, Retriever::NetworkFailure, QByteArray(),
                    QStringLiteral("the server sent a chunk size that is not a hexadecimal number")});
    add(ownReader, {"conflicting Content-Length", "/two-lengths", noCap, 5000, 0, Retriever::NetworkFailure, QByteArray(),
                    QStringLiteral("the server sent conflicting Content-Length values")});
    add(ownReader, {"endless headers", "/endless-headers", noCap, 5000, 0, Retriever::NetworkFailure, QByteArray(),
                    QStringLiteral("the server's headers are longer than 65536 bytes")});
    add(ownReader, {"not HTTP", "/not-http", noCap, 5000, 0, Retriever::NetworkFailure, QByteArray(),
                    QStringLiteral("the server's answer is not HTTP")});
    add(ownReader, {"closed without an answer", "/hang-up", noCap, 5000, 0, Retriever::NetworkFailure, QByteArray(),
                    QStringLiteral("the server closed the connection without an answer")});
    add(ownReader, {"unknown Content-Encoding", "/brotli", noCap, 5000, 0, Retriever::NetworkFailure, QByteArray(),
                    QStringLiteral("the server used an unsupported Content-Encoding (br)")});
}

// Sets the limits, retrieves once, then compares everything the retriever says about the result.
// The same steps serve good and bad rows; the table decides what is expected.
void tst_NetworkRetriever::outcomes()
{
    QFETCH(Engine, engine);
    QFETCH(QByteArray, path);
    QFETCH(qint64, maxSize);
    QFETCH(int, stallTimeout);
    QFETCH(int, totalTimeout);
    QFETCH(int, failure);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);

    EngineRetriever engineRetriever(engine);
    Retriever &retriever = *engineRetriever.get();
    retriever.setMaxSize(maxSize);
    retriever.setStallTimeout(stallTimeout);
    retriever.setTotalTimeout(totalTimeout);
    // Started before the request, so the time measured cannot come out shorter than the timeout
    // that is running inside it.
    QElapsedTimer clock;
    clock.start();
    retriever.retrieveData(m_server->url(path));
    const Answer answer = waitForAnswer(&retriever);
    // A redirect that is followed ends where the body came from.
    const QByteArray finalPath = path == "/r1" ? QByteArray("/feed") : path;

    QVERIFY(answer.arrived);
    // The code is compared before the data, so that a failing row first shows which kind of
    // failure came instead.
    QCOMPARE(retriever.errorCode(), failure);
    QCOMPARE(answer.success, failure == Retriever::NoFailure);
    // For failures the expected body is empty: bytes that had already arrived, as in /stall or
    // /short-body, are not handed out.
    QCOMPARE(answer.data, body);
    QCOMPARE(retriever.finalUrl(), m_server->url(finalPath));
    if (message.isEmpty())
        QVERIFY(retriever.errorString().isNull());
    else
        QVERIFY2(retriever.errorString().startsWith(message), qPrintable(retriever.errorString()));
    // Checks that a timeout did not fire early, using whichever limit is shorter. The stall row
    // has 100 ms and no total, giving 100; the dribble row has 1000 and 200, giving 200. No upper
    // bound is set, as a busy machine may be late.
    if (failure == Retriever::TimeoutFailure)
        QVERIFY(clock.elapsed() >= qMin(stallTimeout, totalTimeout ? totalTimeout : stallTimeout));

    // Exactly one answer, also once the connection is gone and what it left queued has run.
    QSignalSpy more(&retriever, &Orvane::DataRetriever::dataRetrieved);
    // For /stall and /dribble the server never closes by itself, so reaching zero also shows that
    // the retriever let go of its connection after the timeout.
    QTRY_COMPARE(m_server->openConnections(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(more.count(), 0);
}

void tst_NetworkRetriever::truncatedChunkedBody_data()
{
    QTest::addColumn<Engine>("engine");
    for (const Engine engine : BothEngines)
        QTest::newRow(rowName("cut", engine).constData()) << engine;
}

// Both engines must notice the missing rest here. The delay before the close separates it from the
// bytes, which Qt Network needs in order to report the error.
void tst_NetworkRetriever::truncatedChunkedBody()
{
    QFETCH(Engine, engine);
    // Cut off in the middle of a chunk, the close a moment after the bytes.
    m_server->route("/truncated-chunked", [](QTcpSocket *socket, const Request &) {
        // The first chunk is 0x13, or 19 bytes, and complete. The second announces 0x40, or 64
        // bytes, and brings only 16.
        socket->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                      "13\r\n<rss version=\"2.0\">\r\n40\r\n<channel><title>");
        // The socket is the timer's context, so nothing runs if the client has gone away within
        // the 300 ms.
        QTimer::singleShot(300, socket, [socket] { socket->disconnectFromHost(); });
    });
    EngineRetriever engineRetriever(engine);
    Retriever &retriever = *engineRetriever.get();
    retriever.retrieveData(m_server->url("/truncated-chunked"));
    const Answer answer = waitForAnswer(&retriever);
    QVERIFY(answer.arrived);
    // Qt 5 takes a close that it reads together with the last bytes of a chunked body (here: on
    // a machine too busy to read the bytes within the moment) for the body's end, and reports a
    // whole body; nothing above Qt Network can tell. That case says nothing about the retriever.
    if (engine == Engine::QtNetwork && answer.success && answer.data == "<rss version=\"2.0\"><channel><title>")
        QSKIP("Qt Network read the close together with the bytes and took it for the end of the body");
    QCOMPARE(retriever.errorCode(), int(Retriever::TruncatedFailure));
    QVERIFY(!answer.success);
    QVERIFY(answer.data.isEmpty());
    QVERIFY2(retriever.errorString().startsWith(QStringLiteral("the transfer ended before the whole body arrived")),
             qPrintable(retriever.errorString()));
}

void tst_NetworkRetriever::requestAndResponseHeaders_data()
{
    QTest::addColumn<Engine>("engine");
    for (const Engine engine : BothEngines)
        QTest::newRow(rowName("typed feed", engine).constData()) << engine;
}

void tst_NetworkRetriever::requestAndResponseHeaders()
{
    QFETCH(Engine, engine);
    // Mixed case and a quoted parameter on purpose, to see what is normalised and what is passed
    // on as sent.
    m_server->answer("/typed", httpResponse("200 OK",
                                        "Content-Type: Application/RSS+XML; charset=\"ISO-8859-1\"\r\n"
                                        "ETag: \"v7\"\r\nLast-Modified: Tue, 22 Dec 2026 10:00:00 GMT\r\n",
                                        Feed));
    EngineRetriever engineRetriever(engine);
    Retriever &retriever = *engineRetriever.get();
    retriever.setUserAgent("reader/2.0 (+https://example.org/)");
    retriever.retrieveData(m_server->url("/typed"));
    const Answer answer = waitForAnswer(&retriever);
    QVERIFY(answer.success);

    QCOMPARE(m_server->requests.size(), 1);
    const Request request = m_server->requests.first();
    QCOMPARE(request.headers.value("user-agent"), QByteArray("reader/2.0 (+https://example.org/)"));
    QVERIFY(request.headers.value("accept-encoding").contains("gzip"));
    // With no validators set the request has to be unconditional; an empty header sent in their
    // place would fail here too.
    QVERIFY(!request.headers.contains("if-none-match"));
    QVERIFY(!request.headers.contains("if-modified-since"));

    QCOMPARE(retriever.httpStatus(), 200);
    // The type comes back in lower case and without its parameters, so callers can compare it
    // directly.
    QCOMPARE(retriever.contentType(), QStringLiteral("application/rss+xml"));
    // The quotes around the value are removed while its spelling is kept.
    QCOMPARE(retriever.charset(), QStringLiteral("ISO-8859-1"));
    // Unlike the charset, the ETag keeps its quotes. They are part of the value and have to go
    // back to the server unchanged in If-None-Match.
    QCOMPARE(retriever.eTag(), QByteArray("\"v7\""));
    QCOMPARE(retriever.lastModified(), QByteArray("Tue, 22 Dec 2026 10:00:00 GMT"));

    // Without a parameter there is no charset.
    EngineRetriever plain(engine);
    plain->retrieveData(m_server->url("/feed"));
    QVERIFY(waitForAnswer(plain.get()).success);
    QCOMPARE(plain->contentType(), QStringLiteral("application/rss+xml"));
    QVERIFY(plain->charset().isNull());
}

void tst_NetworkRetriever::ownReaderRequest()
{
    // The request line keeps the query and drops the fragment; credentials in the URL go as
    // Basic; a caller's value that would break the header block is not sent.
    m_server->answer("/feed?format=rss&x=%C3%A9", httpResponse("200 OK", QByteArray(), Feed));
    QUrl url = m_server->url("/feed");
    url.setQuery(QStringLiteral("format=rss&x=%C3%A9"));
    url.setFragment(QStringLiteral("top"));
    url.setUserName(QStringLiteral("reader"));
    url.setPassword(QStringLiteral("s:cret"));
    Retriever retriever;
    // The line break would start a header of its own. The whole value is dropped, not cut at the
    // break, so neither If-None-Match nor the second header may reach the server.
    retriever.setETag("\"v1\"\r\nX-Injected: yes");
    retriever.retrieveData(url);
    QVERIFY(waitForAnswer(&retriever).success);

    QCOMPARE(m_server->requests.size(), 1);
    const Request request = m_server->requests.first();
    // The escapes in the query arrive as they were written, without being decoded or encoded a
    // second time.
    QCOMPARE(request.path, QByteArray("/feed?format=rss&x=%C3%A9"));
    // The port is part of the Host value because it is not the default one for http.
    QCOMPARE(request.headers.value("host"), QByteArray("127.0.0.1:") + QByteArray::number(m_server->serverPort()));
    // User and password are joined with a colon before encoding. The password holds a colon
    // itself, which is allowed, since the receiver splits at the first one.
    QCOMPARE(request.headers.value("authorization"), QByteArray("Basic ") + QByteArray("reader:s:cret").toBase64());
    // The own reader makes one connection per request, which is why the server's count of open
    // connections can fall to zero afterwards.
    QCOMPARE(request.headers.value("connection"), QByteArray("close"));
    QVERIFY(!request.headers.contains("if-none-match"));
    QVERIFY(!request.headers.contains("x-injected"));
}

void tst_NetworkRetriever::conditionalGet_data()
{
    QTest::addColumn<Engine>("engine");
    for (const Engine engine : BothEngines)
        QTest::newRow(rowName("polled", engine).constData()) << engine;
}

// The first retriever fetches the document, and a second one repeats the request with validators.
// Using two objects shows that the validators come from the setters and not from something kept
// inside.
void tst_NetworkRetriever::conditionalGet()
{
    QFETCH(Engine, engine);
    const QByteArray stamp("Tue, 22 Dec 2026 10:00:00 GMT");
    m_server->route("/polled", [stamp](QTcpSocket *socket, const Request &request) {
        // Both validators must match for a 304, so the test would get a second 200 if either
        // header were lost.
        const bool current = request.headers.value("if-none-match") == "\"v7\""
            && request.headers.value("if-modified-since") == stamp;
        socket->write(current ? QByteArray("HTTP/1.1 304 Not Modified\r\nETag: \"v7\"\r\nConnection: close\r\n\r\n")
                              : httpResponse("200 OK", "ETag: \"v7\"\r\n", Feed));
        socket->disconnectFromHost();
    });

    EngineRetriever first(engine);
    first->retrieveData(m_server->url("/polled"));
    const Answer changed = waitForAnswer(first.get());
    QVERIFY(changed.success);
    QCOMPARE(changed.data, Feed);

    EngineRetriever again(engine);
    again->setETag(first->eTag());
    // Set by hand, since the first answer carries an ETag but no Last-Modified to take it from.
    again->setLastModified(stamp);
    again->retrieveData(m_server->url("/polled"));
    const Answer unchanged = waitForAnswer(again.get());
    QVERIFY(unchanged.arrived);
    // A 304 counts as no success, because there is no data to pass on, and yet it has no error
    // text: callers must tell it from a real failure by the code NotModified.
    QVERIFY(!unchanged.success);
    QVERIFY(unchanged.data.isEmpty());
    QCOMPARE(again->errorCode(), int(Retriever::NotModified));
    QCOMPARE(again->httpStatus(), 304);
    QVERIFY(again->errorString().isNull());
    // Taken from the 304 itself, so a caller can store the validators of the latest answer whether
    // or not a body came with it.
    QCOMPARE(again->eTag(), QByteArray("\"v7\""));
    QCOMPARE(m_server->requests.last().headers.value("if-none-match"), QByteArray("\"v7\""));
}

void tst_NetworkRetriever::https_data()
{
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<bool>("trusted");
    // The second row per engine uses the same server but leaves the certificate unknown to the
    // client, so it shows that verification is really on.
    for (const Engine engine : BothEngines) {
        QTest::newRow(rowName("trusted certificate", engine).constData()) << engine << true;
        QTest::newRow(rowName("unknown certificate", engine).constData()) << engine << false;
    }
}

void tst_NetworkRetriever::https()
{
    QFETCH(Engine, engine);
    QFETCH(bool, trusted);
    if (!QSslSocket::supportsSsl())
        QSKIP("Qt Network has no TLS backend here");
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        QSKIP("no openssl command to make a certificate with");
    const TestCertificate &made = testCertificate(openssl);
    QVERIFY2(made.problem.isEmpty(), qPrintable(made.problem));

    // Process-wide state, so it is kept aside and put back as soon as the answer is in, ahead of
    // the checks on it, because a check that fails leaves the function at once.
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    if (trusted) {
        QSslConfiguration withOurs = original;
        // The certificate is self-signed and therefore its own issuer; adding it to the
        // authorities is enough for the chain to be accepted.
        withOurs.addCaCertificate(made.certificate);
        QSslConfiguration::setDefaultConfiguration(withOurs);
    }
    TlsServer server(made.certificate, made.key, httpResponse("200 OK", "Content-Type: application/rss+xml\r\n", Feed));
    QVERIFY(server.isListening());
    // Created only after the default configuration is set, since an SSL socket copies the default
    // when it is constructed.
    EngineRetriever retriever(engine);
    retriever->retrieveData(server.url("/feed"));
    const Answer answer = waitForAnswer(retriever.get());
    QSslConfiguration::setDefaultConfiguration(original);

    QVERIFY(answer.arrived);
    QCOMPARE(answer.success, trusted);
    if (trusted) {
        QCOMPARE(answer.data, Feed);
        QCOMPARE(retriever->contentType(), QStringLiteral("application/rss+xml"));
    } else {
        QCOMPARE(retriever->errorCode(), int(Retriever::NetworkFailure));
        // The own reader names the certificate problem; Qt Network says only that TLS failed.
        if (engine == Engine::OwnReader)
            QVERIFY2(retriever->errorString().contains(QStringLiteral("certificate"), Qt::CaseInsensitive),
                     qPrintable(retriever->errorString()));
    }
}

void tst_NetworkRetriever::neverAnswersInsideRetrieveData()
{
    // Also a failure known at once: the answer still comes from the event loop.
    for (const QUrl &url : {QUrl(QStringLiteral("file:///etc/hostname")), m_server->url("/feed")}) {
        // A new retriever per address, so the count below belongs to this retrieval alone. Here
        // the spy is made before retrieveData(), unlike in waitForAnswer(), so that an answer
        // given too early would be seen.
        Retriever retriever;
        QSignalSpy spy(&retriever, &Orvane::DataRetriever::dataRetrieved);
        retriever.retrieveData(url);
        QCOMPARE(spy.count(), 0);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
        // This address is refused without any connection, the case in which answering directly
        // would be most tempting and would be missed by a caller who connects afterwards.
        if (url.isLocalFile()) {
            QCOMPARE(retriever.errorCode(), int(Retriever::UnsupportedUrl));
            QCOMPARE(retriever.errorString(), QStringLiteral("file:///etc/hostname is not an http or https address"));
        }
    }
}

void tst_NetworkRetriever::abortSilencesTheAnswer()
{
    const int stallTimeout = 50;
    Retriever retriever;
    QSignalSpy spy(&retriever, &Orvane::DataRetriever::dataRetrieved);
    retriever.setStallTimeout(stallTimeout);
    retriever.retrieveData(m_server->url("/stall"));
    // Waits until the server has the request, so that abort() meets a transfer in progress and not
    // one that has yet to start.
    QTRY_COMPARE(m_server->requests.size(), 1);
    retriever.abort();
    // Neither the data nor the stall timer speaks afterwards. Silence cannot be waited for as an
    // event: wait out the moment the stall timer would have spoken, three times over.
    QTRY_COMPARE(m_server->openConnections(), 0);
    QTest::qWait(3 * stallTimeout);
    QCOMPARE(spy.count(), 0);
}

void tst_NetworkRetriever::suppliedManagerIsUsedAndKept()
{
    QNetworkAccessManager manager;
    // A guarded pointer because the retriever is deleted halfway through the test; it becomes null
    // at that moment.
    QPointer<Retriever> retriever = new Retriever(&manager);
    // A manager found among its children would mean that the retriever made one of its own instead
    // of using the caller's.
    QVERIFY(retriever->findChildren<QNetworkAccessManager *>().isEmpty());
    retriever->retrieveData(m_server->url("/feed"));
    QVERIFY(waitForAnswer(retriever).success);
    // The manager is on the stack, so a retriever that deleted it here would bring the test down,
    // and the retrieval below could not work.
    delete retriever;
    // The caller's manager serves the next retrieval too.
    Retriever next(&manager);
    next.retrieveData(m_server->url("/gzip"));
    QCOMPARE(waitForAnswer(&next).data, Feed);
}

void tst_NetworkRetriever::throughALoader()
{
    // The starting values stand for "no answer": Aborted as the error and -1, which is none of the
    // retriever's codes.
    struct Outcome
    {
        Orvane::ErrorCode error = Orvane::Aborted;
        QString title;
        int retrieverError = -1;
        QUrl discovered;
        QUrl finalUrl;
    };
    // Runs one load to its end and returns plain values, all copied inside the callback, so the
    // loader is not needed afterwards. The context object is declared last and so destroyed first,
    // before the variables the callback writes to.
    const auto load = [](const QUrl &url, Retriever *retriever) {
        Outcome outcome;
        bool done = false;
        QObject context;
        Orvane::Loader::create(&context, [&](Orvane::Loader *loader, const Orvane::FeedPtr &feed, Orvane::ErrorCode error) {
            outcome = {error, feed ? feed->title() : QString(), loader->retrieverError(), loader->discoveredFeedURL(),
                       loader->finalUrl()};
            done = true;
        })->loadFrom(url, retriever);
        if (!QTest::qWaitFor([&done] { return done; }, 10000))
            outcome.error = Orvane::Aborted;
        return outcome;
    };

    const Outcome feed = load(m_server->url("/r1"), new Retriever);
    QCOMPARE(feed.error, Orvane::NoError);
    QCOMPARE(feed.title, QStringLiteral("Loopback"));
    QCOMPARE(feed.finalUrl, m_server->url("/feed"));

    // A page reached through a redirect links relative to where it really is.
    m_server->answer("/moved", httpResponse("301 Moved Permanently", "Location: /blog/page.html\r\n", QByteArray()));
    // The link is the bare name "feed.xml". Resolved against the final address it gives
    // /blog/feed.xml; resolved against the address first asked for, /moved, it would give
    // /feed.xml.
    m_server->answer("/blog/page.html",
                     httpResponse("200 OK", "Content-Type: text/html\r\n",
                              "<html><head><link rel=\"alternate\" type=\"application/rss+xml\" href=\"feed.xml\">"));
    // The page is no feed and parsing it logs a warning. The pattern matches any text that is not
    // empty, and QtTest fails the test if no such warning comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
    const Outcome page = load(m_server->url("/moved"), new Retriever);
    QCOMPARE(page.error, Orvane::MalformedXml);
    QCOMPARE(page.discovered, m_server->url("/blog/feed.xml"));

    // 304 arrives as RetrieverFailed with its own retriever code.
    m_server->answer("/same", "HTTP/1.1 304 Not Modified\r\nConnection: close\r\n\r\n");
    auto *conditional = new Retriever;
    // Any value will do, since this route answers 304 without looking at the request.
    conditional->setETag("\"v1\"");
    const Outcome same = load(m_server->url("/same"), conditional);
    QCOMPARE(same.error, Orvane::RetrieverFailed);
    QCOMPARE(same.retrieverError, int(Retriever::NotModified));
}

// Polls twice through one object: the first answer must leave feed and validators behind, and the
// second request must carry exactly those.
void tst_NetworkRetriever::readmeConditionalGet()
{
    const QByteArray stamp("Tue, 22 Dec 2026 10:00:00 GMT");
    m_server->route("/polled", [stamp](QTcpSocket *socket, const Request &request) {
        // Requires both headers, so the second poll counts as unchanged only if the client stored
        // the two values and sent both.
        const bool current = request.headers.value("if-none-match") == "\"v7\""
            && request.headers.value("if-modified-since") == stamp;
        socket->write(current ? QByteArray("HTTP/1.1 304 Not Modified\r\nETag: \"v7\"\r\nConnection: close\r\n\r\n")
                              : httpResponse("200 OK", "ETag: \"v7\"\r\nLast-Modified: " + stamp + "\r\n", Feed));
        socket->disconnectFromHost();
    });

    Reader reader(m_server->url("/polled"));
    reader.poll();
    QTRY_COMPARE(reader.polls, 1);
    QVERIFY(reader.m_feed);
    QCOMPARE(reader.m_feed->title(), QStringLiteral("Loopback"));
    QCOMPARE(reader.m_eTag, QByteArray("\"v7\""));
    QCOMPARE(reader.m_lastModified, stamp);
    // True both for a missing header and for an empty one, as the client sets empty validators on
    // its first poll.
    QVERIFY(m_server->requests.last().headers.value("if-none-match").isEmpty());

    reader.poll();
    QTRY_COMPARE(reader.polls, 2);
    QCOMPARE(reader.unchanged, 1);
    QCOMPARE(m_server->requests.last().headers.value("if-none-match"), QByteArray("\"v7\""));
    QCOMPARE(m_server->requests.last().headers.value("if-modified-since"), stamp);
}

void tst_NetworkRetriever::plainHttpThroughAProxy_data()
{
    QTest::addColumn<Engine>("engine");
    for (const Engine engine : BothEngines)
        QTest::newRow(rowName("application proxy", engine).constData()) << engine;
}

// An HTTP proxy takes a plain http request for the whole URL; ordinary proxies refuse CONNECT to
// any port but TLS ones. The host need not resolve here: only the proxy looks it up.
void tst_NetworkRetriever::plainHttpThroughAProxy()
{
    QFETCH(Engine, engine);
    LoopbackServer proxy;
    // The route is keyed by the full address because that is what stands in the request line when
    // a client talks to a proxy about plain http.
    proxy.answer("http://feeds.example/x.xml?a=1", httpResponse("200 OK", "Content-Type: application/rss+xml\r\n", Feed));
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.serverPort(),
                                                     QStringLiteral("reader"), QStringLiteral("s3cret")));

    EngineRetriever retriever(engine);
    retriever->retrieveData(QUrl(QStringLiteral("http://feeds.example/x.xml?a=1")));
    const Answer answer = waitForAnswer(retriever.get());
    QVERIFY2(answer.success, qPrintable(retriever->errorString()));
    QCOMPARE(answer.data, Feed);
    QCOMPARE(proxy.requests.size(), 1);
    const Request &request = proxy.requests.first();
    QVERIFY2(request.raw.startsWith("GET http://feeds.example/x.xml?a=1 HTTP/1.1\r\n"), request.raw.constData());
    QCOMPARE(request.headers.value("host"), QByteArray("feeds.example"));
    // Only the own reader is held to sending the credentials with its first request.
    if (engine == Engine::OwnReader)
        QCOMPARE(request.headers.value("proxy-authorization"), "Basic " + QByteArray("reader:s3cret").toBase64());
    // The test's ordinary server must not have been contacted; the only request went to the proxy.
    QVERIFY(m_server->requests.isEmpty());
}

// TLS goes through the proxy in a CONNECT tunnel; this proxy refuses to open one.
void tst_NetworkRetriever::httpsThroughAProxyTunnels()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("Qt Network has no TLS backend here");
    LoopbackServer proxy;
    // The CONNECT target names port 443 although the address leaves it out. The 403 is the proxy's
    // refusal and not an answer from the feed's host, so the test expects NetworkFailure and not
    // HttpFailure.
    proxy.answer("feeds.example:443", "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.serverPort()));

    Retriever retriever;
    retriever.retrieveData(QUrl(QStringLiteral("https://feeds.example/x.xml")));
    const Answer answer = waitForAnswer(&retriever);
    QVERIFY(answer.arrived);
    QVERIFY(!answer.success);
    QCOMPARE(retriever.errorCode(), int(Retriever::NetworkFailure));
    QCOMPARE(proxy.requests.size(), 1);
    QVERIFY2(proxy.requests.first().raw.startsWith("CONNECT feeds.example:443 HTTP/1.1\r\n"),
             proxy.requests.first().raw.constData());
}

// The application's proxy factory (the route of the system configuration) picks per request.
void tst_NetworkRetriever::proxyFactoryChooses()
{
    LoopbackServer proxy;
    proxy.answer("http://feeds.example/x.xml", httpResponse("200 OK", QByteArray(), Feed));
    // Qt takes ownership of the factory. It stays installed after this function returns, until
    // cleanup() replaces it.
    QNetworkProxyFactory::setApplicationProxyFactory(new OneHostProxyFactory(
        QStringLiteral("feeds.example"), QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.serverPort())));

    Retriever proxied;
    proxied.retrieveData(QUrl(QStringLiteral("http://feeds.example/x.xml")));
    QVERIFY(waitForAnswer(&proxied).success);
    // Its host does not match the factory's name, so this request has to reach the test's own
    // server directly. The two counts below show that neither request took the other's route.
    Retriever direct;
    direct.retrieveData(m_server->url("/feed"));
    QVERIFY(waitForAnswer(&direct).success);

    QCOMPARE(proxy.requests.size(), 1);
    QCOMPARE(m_server->requests.size(), 1);
    QCOMPARE(m_server->requests.first().path, QByteArray("/feed"));
}

namespace {

// What a load through a Loader left for a poller.
struct Polled
{
    // Set only by the callback, so it tells a load that ran out of time from one that ended with
    // Aborted.
    bool done = false;
    Orvane::ErrorCode error = Orvane::Aborted;
    Orvane::PollingHint hint;
    Orvane::HttpHeaders headers;
    QUrl moved;
};

// Runs one load and returns what the loader says at its end. It cannot fail the test itself, as
// the QtTest checks return from a function without a value, so a timeout shows as done still being
// false.
Polled poll(const QUrl &url, Retriever *retriever)
{
    Polled polled;
    QObject context;
    Orvane::PollingLimits limits;
    // With the minimum at zero the hint can be compared with the plain value from the header or
    // the fallback.
    limits.minimumSeconds = 0;
    Orvane::Loader *loader =
        Orvane::Loader::create(&context, [&polled](Orvane::Loader *done, const Orvane::FeedPtr &, Orvane::ErrorCode error) {
            // Filled by position, so the order must follow the fields of the struct. All of it is
            // read while the loader is still in its callback.
            polled = {true, error, done->pollingHint(), done->responseHeaders(), done->movedPermanentlyTo()};
        });
    loader->setPollingLimits(limits);
    loader->loadFrom(url, retriever);
    if (!QTest::qWaitFor([&polled] { return polled.done; }, 10000))
        qWarning("the load did not finish");
    return polled;
}

// HTTP dates use English day and month names whatever the user's locale, hence the C locale, and
// the time is converted to UTC because the text says GMT. Milliseconds are dropped, which matters
// to anyone comparing the result with the original time.
QByteArray httpDate(const QDateTime &time)
{
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
}

} // namespace


// Each header and status that decides the hint, through both engines and a Loader; the hint
// counts from the answer, so it lies between the clock before and after the load.
void tst_NetworkRetriever::pollingHeaders_data()
{
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<Orvane::ErrorCode>("error");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("reason");

    // A server clock a day behind. The matching Expires is two hours after this Date and so about
    // 22 hours in the past by the local clock; the expected 7200 comes from the difference between
    // the two headers, not from comparing Expires with the present.
    const QByteArray day = httpDate(QDateTime::currentDateTimeUtc().addDays(-1));
    const QByteArray dayAndTwoHours = httpDate(QDateTime::currentDateTimeUtc().addDays(-1).addSecs(7200));
    for (const Engine engine : BothEngines) {
        QTest::newRow(rowName("Cache-Control", engine).constData())
            << engine << QByteArray("200 OK") << QByteArray("Cache-Control: max-age=5000\r\n") << Orvane::NoError << 5000
            << "max-age";
        QTest::newRow(rowName("Expires against a Date a day behind", engine).constData())
            << engine << QByteArray("200 OK") << "Date: " + day + "\r\nExpires: " + dayAndTwoHours + "\r\n" << Orvane::NoError
            << 7200 << "expires";
        QTest::newRow(rowName("429 with Retry-After in seconds", engine).constData())
            << engine << QByteArray("429 Too Many Requests") << QByteArray("Retry-After: 900\r\n") << Orvane::RetrieverFailed
            << 900 << "retry-after";
        QTest::newRow(rowName("503 with Retry-After in seconds", engine).constData())
            << engine << QByteArray("503 Service Unavailable") << QByteArray("Retry-After: 1800\r\n")
            << Orvane::RetrieverFailed << 1800 << "retry-after";
        // With no header to go by the hint falls back to an hour and says so in its reason.
        QTest::newRow(rowName("503 without Retry-After", engine).constData())
            << engine << QByteArray("503 Service Unavailable") << QByteArray() << Orvane::RetrieverFailed << 3600 << "fallback";
    }
}

void tst_NetworkRetriever::pollingHeaders()
{
    QFETCH(Engine, engine);
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, headers);
    QFETCH(Orvane::ErrorCode, error);
    QFETCH(int, offset);
    QFETCH(QString, reason);

    // The error rows carry the feed as their body too, which shows that the status decides and the
    // body is not parsed.
    m_server->answer("/polled", httpResponse(status, headers, Feed));
    QNetworkAccessManager manager;
    // A second of slack on either side, as the hint may be rounded to whole seconds. For
    // max-age=5000 it must lie between this moment plus 5000 and the moment after the load plus
    // 5000.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const Polled polled = poll(m_server->url("/polled"), engine == Engine::QtNetwork ? new Retriever(&manager) : new Retriever);
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);

    QVERIFY(polled.done);
    QCOMPARE(polled.error, error);
    QCOMPARE(polled.hint.reasonName(), reason);
    QVERIFY2(polled.hint.notBefore() >= before.addSecs(offset) && polled.hint.notBefore() <= after.addSecs(offset),
             qPrintable(polled.hint.notBefore().toString(Qt::ISODate)));
    // Header names are compared without regard to case, since they have none in HTTP and the
    // engines may report them differently.
    bool named = false;
    for (const auto &field : polled.headers)
        named = named || field.first.compare("Content-Length", Qt::CaseInsensitive) == 0;
    QVERIFY(named);

    // The date form of Retry-After, to the second.
    const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(4000);
    m_server->answer("/dated", httpResponse("429 Too Many Requests", "Retry-After: " + httpDate(later) + "\r\n", QByteArray()));
    const Polled dated = poll(m_server->url("/dated"), engine == Engine::QtNetwork ? new Retriever(&manager) : new Retriever);
    QCOMPARE(dated.hint.reason(), Orvane::PollingHint::RetryAfter);
    // The expected time goes through whole seconds because the header cannot carry the
    // milliseconds of the original.
    QCOMPARE(dated.hint.notBefore(), QDateTime::fromSecsSinceEpoch(later.toSecsSinceEpoch(), Qt::UTC));
}

void tst_NetworkRetriever::redirectKinds_data()
{
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<QList<int>>("chain");
    QTest::addColumn<int>("movedAfter"); // the number of hops up to the address to keep; 0 for none

    // A move may be remembered only as far as an unbroken run of permanent redirects from the
    // start reaches. 308, 301, 307 gives 2, so /hop2 is kept although the feed is at /hop3; 302,
    // 301 gives 0, as the permanent hop comes after a temporary one.
    const struct
    {
        const char *name;
        QList<int> chain;
        int movedAfter;
    } rows[] = {
        {"301", {301}, 1},
        {"308", {308}, 1},
        {"302", {302}, 0},
        {"303", {303}, 0},
        {"307", {307}, 0},
        {"301 then 308", {301, 308}, 2},
        {"301 then 302 stops at the temporary one", {301, 302}, 1},
        {"302 then 301 is no move", {302, 301}, 0},
        {"308, 301, then 307", {308, 301, 307}, 2},
    };
    for (const Engine engine : BothEngines) {
        for (const auto &row : rows)
            QTest::newRow(rowName(row.name, engine).constData()) << engine << row.chain << row.movedAfter;
    }
}

// Builds the chain as routes and follows it twice, once with a bare retriever and once through a
// loader. Chain 301, 302 means /hop0 to /hop1 to /hop2, with the feed at /hop2 and /hop1 as the
// address to keep.
void tst_NetworkRetriever::redirectKinds()
{
    QFETCH(Engine, engine);
    QFETCH(QList<int>, chain);
    QFETCH(int, movedAfter);

    // /hop0 -> /hop1 -> ... -> /hopN, which is the feed.
    for (int i = 0; i < chain.size(); ++i) {
        const QByteArray next = "/hop" + QByteArray::number(i + 1);
        m_server->answer("/hop" + QByteArray::number(i),
                         httpResponse(QByteArray::number(chain.at(i)) + " Redirect", "Location: " + next + "\r\n", QByteArray()));
    }
    m_server->answer("/hop" + QByteArray::number(chain.size()), httpResponse("200 OK", QByteArray(), Feed));

    EngineRetriever retriever(engine);
    retriever->retrieveData(m_server->url("/hop0"));
    QVERIFY(waitForAnswer(retriever.get()).success);
    const QList<Retriever::Redirect> redirects = retriever->redirects();
    QCOMPARE(redirects.size(), chain.size());
    for (int i = 0; i < chain.size(); ++i) {
        QCOMPARE(redirects.at(i).status, chain.at(i));
        QCOMPARE(redirects.at(i).from, m_server->url("/hop" + QByteArray::number(i)));
        QCOMPARE(redirects.at(i).to, m_server->url("/hop" + QByteArray::number(i + 1)));
        // Only 301 and 308 count as permanent, so 302, 303 and 307 must all report false.
        QCOMPARE(redirects.at(i).isPermanent(), chain.at(i) == 301 || chain.at(i) == 308);
    }
    // An empty address stands for "did not move", which is also what the retriever must return
    // then.
    const QUrl moved = movedAfter ? m_server->url("/hop" + QByteArray::number(movedAfter)) : QUrl();
    QCOMPARE(retriever->movedPermanentlyTo(), moved);

    // The loader hands on what the retriever says.
    QNetworkAccessManager manager;
    const Polled polled = poll(m_server->url("/hop0"), engine == Engine::QtNetwork ? new Retriever(&manager) : new Retriever);
    QCOMPARE(polled.error, Orvane::NoError);
    QCOMPARE(polled.moved, moved);
}

// Every spelling of a forbidden address, and names that resolve to one, are refused before
// anything is sent.
void tst_NetworkRetriever::publicOnlyRefuses_data()
{
    // The texts streamed below are plain literals; QtTest stores them as QString, which matches
    // these two columns.
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("message");

    const QString loopback = QStringLiteral("refused: loopback address");
    QTest::newRow("127.0.0.1") << "127.0.0.1" << loopback;
    // The whole address as one number: 127 × 16777216 + 1 = 2130706433.
    QTest::newRow("decimal") << "2130706433" << loopback;
    // In the short forms the last part fills all the bytes that remain, so 0x7f followed by 1 is
    // 127 and then 0, 0, 1.
    QTest::newRow("hex, short") << "0x7f.1" << loopback;
    // A leading zero means octal: 0177 is 1 × 64 + 7 × 8 + 7 = 127.
    QTest::newRow("octal") << "0177.0.0.1" << loopback;
    QTest::newRow("short") << "127.1" << loopback;
    QTest::newRow("trailing dot") << "127.0.0.1." << loopback;
    QTest::newRow("IPv4-mapped IPv6") << "[::ffff:127.0.0.1]" << loopback;
    QTest::newRow("IPv6 loopback") << "[::1]" << loopback;
    QTest::newRow("unspecified") << "0" << "refused: unspecified address";
    QTest::newRow("cloud metadata") << "169.254.169.254" << "refused: link-local address";
    QTest::newRow("a name for loopback") << "loopback.example" << loopback;
    QTest::newRow("a name for metadata") << "metadata.example" << "refused: link-local address";
    // One forbidden address in the answer is enough for a refusal, even though the list begins
    // with a public one. Otherwise the outcome would depend on which entry gets connected to.
    QTest::newRow("a name with one private address among public ones") << "mixed.example" << "refused: private address";
    QTest::newRow("localhost, as the system resolves it") << "localhost" << loopback;
}

// The names the tests resolve, without /etc/hosts.
QList<QHostAddress> testResolver(const QString &host)
{
    static const QHash<QString, QList<QHostAddress>> names{
        {QStringLiteral("loopback.example"), {QHostAddress(QStringLiteral("127.0.0.1"))}},
        {QStringLiteral("metadata.example"), {QHostAddress(QStringLiteral("169.254.169.254"))}},
        {QStringLiteral("mixed.example"),
         {QHostAddress(QStringLiteral("93.184.216.34")), QHostAddress(QStringLiteral("10.0.0.5"))}},
        {QStringLiteral("feeds.example"), {QHostAddress(QStringLiteral("93.184.216.34"))}},
    };
    // A name that is not in the table gives an empty list, as for a host that does not exist.
    return names.value(host);
}

void tst_NetworkRetriever::publicOnlyRefuses()
{
    QFETCH(QString, host);
    QFETCH(QString, message);

    Retriever retriever;
    retriever.setPublicAddressesOnly(true);
    // localhost goes to the system's resolver.
    if (host != QLatin1String("localhost"))
        retriever.setResolver(testResolver);
    // Only the host is replaced, so the port is still that of the running server. A loopback
    // spelling that slipped through would reach it and show up in its request list.
    QUrl url = m_server->url("/feed");
    url.setHost(host);
    retriever.retrieveData(url);
    const Answer answer = waitForAnswer(&retriever);
    QVERIFY(answer.arrived);
    QVERIFY(!answer.success);
    // Has a code of its own, so a refusal by policy cannot be confused with a connection that
    // failed.
    QCOMPARE(retriever.errorCode(), int(Retriever::AddressRefused));
    QCOMPARE(retriever.errorString(), message);
    QVERIFY(m_server->requests.isEmpty());
}

// A redirect is checked like the first request. The first request goes through a proxy (the
// loopback server, which the policy does not judge) in a tunnel to the public address the test
// resolver gives, and is answered inside it.
void tst_NetworkRetriever::publicOnlyChecksEveryRedirect_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("location");
    QTest::newRow("302 to 127.0.0.1") << QByteArray("302 Found") << QByteArray("http://127.0.0.1/admin");
    QTest::newRow("301 to a decimal address") << QByteArray("301 Moved Permanently") << QByteArray("http://2130706433/admin");
    QTest::newRow("307 to [::1]") << QByteArray("307 Temporary Redirect") << QByteArray("http://[::1]:8080/admin");
    QTest::newRow("308 to a name for loopback") << QByteArray("308 Permanent Redirect") << QByteArray("http://loopback.example/admin");
    QTest::newRow("302 to cloud metadata over https") << QByteArray("302 Found")
                                                      << QByteArray("https://169.254.169.254/latest/meta-data/");
}

void tst_NetworkRetriever::publicOnlyChecksEveryRedirect()
{
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, location);
    LoopbackServer proxy;
    // Keeps the socket open after the reply, because the client sends its real request over the
    // same connection. That is why the proxy later counts two requests: the CONNECT and the GET
    // inside it.
    proxy.route("93.184.216.34:80", [](QTcpSocket *socket, const Request &) {
        socket->write("HTTP/1.1 200 Connection established\r\n\r\n");
    });
    proxy.answer("/start", httpResponse(status, "Location: " + location + "\r\n", QByteArray()));
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.serverPort()));

    Retriever retriever;
    retriever.setPublicAddressesOnly(true);
    // Counts the calls of the resolver, to show that names are looked up once per hop and
    // addresses not at all.
    int lookups = 0;
    retriever.setResolver([&lookups](const QString &host) {
        ++lookups;
        return testResolver(host);
    });
    retriever.retrieveData(QUrl(QStringLiteral("http://feeds.example/start")));
    const Answer answer = waitForAnswer(&retriever);
    QVERIFY(answer.arrived);
    QCOMPARE(retriever.errorCode(), int(Retriever::AddressRefused));
    QVERIFY2(retriever.errorString().startsWith(QLatin1String("refused: ")), qPrintable(retriever.errorString()));
    // The proxy was asked for a tunnel to the checked address, and the request inside names the host.
    QCOMPARE(proxy.requests.size(), 2);
    QVERIFY2(proxy.requests.at(0).raw.startsWith("CONNECT 93.184.216.34:80 HTTP/1.1\r\n"), proxy.requests.at(0).raw.constData());
    QVERIFY2(proxy.requests.at(1).raw.startsWith("GET /start HTTP/1.1\r\n"), proxy.requests.at(1).raw.constData());
    QCOMPARE(proxy.requests.at(1).headers.value("host"), QByteArray("feeds.example"));
    // One lookup for the first host, and a second only in the row that redirects to a name; the
    // other targets are addresses already.
    QCOMPARE(lookups, location.contains("loopback.example") ? 2 : 1);
    QVERIFY(m_server->requests.isEmpty());
    // A move to where nothing may be fetched is no address to keep.
    QCOMPARE(retriever.redirects().size(), 1);
    QVERIFY(retriever.movedPermanentlyTo().isEmpty());
}

// TLS through a proxy opens its tunnel to the checked address, and verifies the name.
void tst_NetworkRetriever::publicOnlyTunnelsToTheCheckedAddress()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("Qt Network has no TLS backend here");
    LoopbackServer proxy;
    // Keyed by the address the resolver gave and not by the name, so a tunnel asked for by name
    // would miss this route.
    proxy.answer("93.184.216.34:443", "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.serverPort()));

    Retriever retriever;
    retriever.setPublicAddressesOnly(true);
    retriever.setResolver(testResolver);
    retriever.retrieveData(QUrl(QStringLiteral("https://feeds.example/x.xml")));
    QVERIFY(waitForAnswer(&retriever).arrived);
    // NetworkFailure and not AddressRefused: the address passed the check, and it was the proxy
    // that turned the connection down.
    QCOMPARE(retriever.errorCode(), int(Retriever::NetworkFailure));
    // Qt's socket may ask again when the proxy refuses; every attempt names the address.
    QVERIFY(!proxy.requests.isEmpty());
    for (const Request &request : proxy.requests)
        QVERIFY2(request.raw.startsWith("CONNECT 93.184.216.34:443 HTTP/1.1\r\n"), request.raw.constData());
}

// Qt Network resolves and connects by itself, so it cannot keep to the policy.
void tst_NetworkRetriever::publicOnlyNeedsTheOwnReader()
{
    QNetworkAccessManager manager;
    Retriever retriever(&manager);
    // The setter accepts the combination; the refusal comes with the retrieval and through the
    // usual signal, before anything is sent.
    retriever.setPublicAddressesOnly(true);
    retriever.retrieveData(m_server->url("/feed"));
    const Answer answer = waitForAnswer(&retriever);
    QVERIFY(answer.arrived);
    QCOMPARE(retriever.errorCode(), int(Retriever::AddressRefused));
    QVERIFY(retriever.errorString().startsWith(QLatin1String("refused: ")));
    QVERIFY(m_server->requests.isEmpty());
}

// Runs the slots with a QCoreApplication, which gives the event loop that sockets and timers need
// without a display. The moc include below belongs here because the class with Q_OBJECT is defined
// in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_NetworkRetriever)
#include "tst_networkretriever.moc"
