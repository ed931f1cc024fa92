#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/parsercollection.h>
#include <Orvane/specificdocument.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray Feed("<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>Served</title>"
                      "<link>http://example.org/</link><description>d</description>"
                      "<item><title>One</title><guid>urn:one</guid><pubDate>Mon, 14 Dec 2026 08:30:00 +0000</pubDate>"
                      "<enclosure url=\"http://example.org/a.mp3\" length=\"1234\" type=\"audio/mpeg\"/></item>"
                      "</channel></rss>\n");

// Relative links resolve against feed_url, so the output does not depend on where it was read from.
const QByteArray JsonFeed("{\"version\": \"https://jsonfeed.org/version/1.1\", \"title\": \"Served as JSON\","
                          " \"home_page_url\": \"http://example.org/\", \"feed_url\": \"http://example.org/feed.json\","
                          " \"items\": [{\"id\": 7, \"url\": \"posts/7\", \"content_text\": \"Seven\\nlines\","
                          " \"date_published\": \"2026-12-14T08:30:00Z\", \"attachments\": [{\"url\": \"a.mp3\","
                          " \"mime_type\": \"audio/mpeg\", \"size_in_bytes\": 1234}]}]}");

struct Response
{
    QByteArray status;
    QByteArray headers;
    QByteArray body;
};

// A tiny HTTP server on 127.0.0.1 answering from a fixed table; it records the requests.
class Server : public QObject
{
    Q_OBJECT

public:
    QHash<QByteArray, Response> routes;
    QList<QByteArray> requests;

    bool listen()
    {
        connect(&m_server, &QTcpServer::newConnection, this, &Server::accept);
        return m_server.listen(QHostAddress::LocalHost);
    }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    }

    void answer(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        requests.append(buffer);
        const QByteArray path = buffer.split(' ').value(1);
        m_buffers.remove(socket);
        if (path == "/stall")
            return;   // never answers: the client's timeout must end it
        const Response response = routes.value(path, Response{"404 Not Found", "", "no such page"});
        socket->write("HTTP/1.1 " + response.status + "\r\n" + response.headers + "Content-Length: "
                      + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n" + response.body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

class tst_Tool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showFile_data();
    void showFile();
    void json();
    void showJsonFeed_data();
    void showJsonFeed();
    void failures_data();
    void failures();
    void helpAndVersion();
    void overHttp_data();
    void overHttp();
    void userAgent();
    void followsOnlySafeLinks_data();
    void followsOnlySafeLinks();

private:
    // Runs the tool while this process keeps serving HTTP.
    Run run(const QStringList &arguments, const QByteArray &input = QByteArray());
    QString write(const QString &name, const QByteArray &data);

    Server m_server;
    QTemporaryDir m_dir;
};

Run tst_Tool::run(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(QStringLiteral(ORVANE_TOOL), arguments);
    Run result;
    if (!process.waitForStarted())
        return result;
    process.write(input);
    process.closeWriteChannel();
    QSignalSpy finished(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    if (!finished.wait(60000))
        process.kill();
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QString tst_Tool::write(const QString &name, const QByteArray &data)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
    return path;
}

void tst_Tool::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_server.listen());
    const QByteArray secret = write(QStringLiteral("secret.xml"), Feed).toUtf8();
    const QByteArray html("Content-Type: text/html\r\n");
    m_server.routes = {
        {"/feed.xml", {"200 OK", "Content-Type: application/rss+xml\r\n", Feed}},
        {"/feed.json", {"200 OK", "Content-Type: application/feed+json\r\n", JsonFeed}},
        {"/moved", {"301 Moved Permanently", "Location: /feed.xml\r\n", ""}},
        {"/loop", {"302 Found", "Location: /loop\r\n", ""}},
        {"/to-file", {"302 Found", "Location: file://" + secret + "\r\n", ""}},
        {"/page.html", {"200 OK", html, "<html><head><link rel=alternate type=\"application/rss+xml\" title=t "
                                        "href=\"/feed.xml\"><body>not xhtml</html>"}},
        {"/to-dir", {"301 Moved Permanently", "Location: /dir/\r\n", ""}},
        {"/dir/", {"200 OK", html, "<html><link rel=\"alternate\" type=\"application/atom+xml\" href=\"feed.xml\"></html>"}},
        {"/dir/feed.xml", {"200 OK", "", Feed}},
        {"/evil.html", {"200 OK", html, "<html><link rel=\"alternate\" type=\"application/atom+xml\" "
                                        "href=\"file://" + secret + "\"></html>"}},
        {"/plain", {"200 OK", "Content-Type: text/plain\r\n", "nothing to see"}},
    };
}

void tst_Tool::showFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("option");

    for (const QString &how : {QStringLiteral("path"), QStringLiteral("file-url"), QStringLiteral("stdin")}) {
        QTest::newRow(qPrintable(how + QLatin1String(" model"))) << how << QString();
        QTest::newRow(qPrintable(how + QLatin1String(" specific"))) << how << QStringLiteral("--specific");
        QTest::newRow(qPrintable(how + QLatin1String(" format hint"))) << how << QStringLiteral("--format=atom");
    }
}

void tst_Tool::showFile()
{
    QFETCH(QString, how);
    QFETCH(QString, option);

    const QString path = write(QStringLiteral("feed.xml"), Feed);
    QStringList arguments{QStringLiteral("show")};
    if (!option.isEmpty())
        arguments << option;
    QByteArray input;
    if (how == QLatin1String("path"))
        arguments << path;
    else if (how == QLatin1String("file-url"))
        arguments << QUrl::fromLocalFile(path).toString();
    else {
        arguments << QStringLiteral("-");
        input = Feed;
    }
    const Run result = run(arguments, input);

    const Orvane::FeedPtr feed = Orvane::parse(Orvane::DocumentSource(Feed, QString()));
    QVERIFY(feed);
    const QString expected = option == QLatin1String("--specific") ? feed->specificDocument()->debugInfo()
                                                                   : feed->debugInfo();
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QString::fromUtf8(result.out), expected);
}

void tst_Tool::json()
{
    const Run result = run({QStringLiteral("show"), QStringLiteral("--json"), write(QStringLiteral("feed.xml"), Feed)});
    QCOMPARE(result.exitCode, 0);
    QJsonParseError error;
    const QJsonObject feed = QJsonDocument::fromJson(result.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);

    QCOMPARE(feed.value(QStringLiteral("title")).toString(), QStringLiteral("Served"));
    QVERIFY(feed.value(QStringLiteral("copyright")).isNull());
    QVERIFY(feed.value(QStringLiteral("image")).isNull());
    QVERIFY(feed.value(QStringLiteral("authors")).isArray());
    const QJsonArray items = feed.value(QStringLiteral("items")).toArray();
    QCOMPARE(items.size(), 1);
    const QJsonObject item = items.first().toObject();
    QCOMPARE(item.value(QStringLiteral("id")).toString(), QStringLiteral("urn:one"));
    QCOMPARE(item.value(QStringLiteral("datePublished")).toString(), QStringLiteral("2026-12-14T08:30:00Z"));
    QCOMPARE(item.value(QStringLiteral("datePublishedUnix")).toDouble(), 1797237000.0);
    QVERIFY(item.value(QStringLiteral("commentsCount")).isNull());
    QVERIFY(item.value(QStringLiteral("content")).isNull());
    const QJsonObject enclosure = item.value(QStringLiteral("enclosures")).toArray().first().toObject();
    QCOMPARE(enclosure.value(QStringLiteral("url")).toString(), QStringLiteral("http://example.org/a.mp3"));
    QCOMPARE(enclosure.value(QStringLiteral("length")).toInt(), 1234);
    QVERIFY(enclosure.value(QStringLiteral("duration")).isNull());
}

void tst_Tool::showJsonFeed_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("option");

    for (const QString &how : {QStringLiteral("path"), QStringLiteral("stdin"), QStringLiteral("http")}) {
        QTest::newRow(qPrintable(how + QLatin1String(" model"))) << how << QString();
        QTest::newRow(qPrintable(how + QLatin1String(" specific"))) << how << QStringLiteral("--specific");
        QTest::newRow(qPrintable(how + QLatin1String(" json"))) << how << QStringLiteral("--json");
    }
}

void tst_Tool::showJsonFeed()
{
    QFETCH(QString, how);
    QFETCH(QString, option);

    QStringList arguments{QStringLiteral("show")};
    if (!option.isEmpty())
        arguments << option;
    QByteArray input;
    if (how == QLatin1String("path")) {
        arguments << write(QStringLiteral("feed.json"), JsonFeed);
    } else if (how == QLatin1String("stdin")) {
        arguments << QStringLiteral("-");
        input = JsonFeed;
    } else {
        arguments << m_server.url(QStringLiteral("/feed.json"));
    }
    const Run result = run(arguments, input);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);

    const Orvane::FeedPtr feed = Orvane::parse(Orvane::DocumentSource(JsonFeed, QString()));
    QVERIFY(feed);
    if (option == QLatin1String("--json")) {
        const QJsonObject object = QJsonDocument::fromJson(result.out).object();
        QCOMPARE(object.value(QStringLiteral("title")).toString(), QStringLiteral("Served as JSON"));
        const QJsonObject item = object.value(QStringLiteral("items")).toArray().first().toObject();
        QCOMPARE(item.value(QStringLiteral("id")).toString(), QStringLiteral("7"));
        QCOMPARE(item.value(QStringLiteral("link")).toString(), QStringLiteral("http://example.org/posts/7"));
        QCOMPARE(item.value(QStringLiteral("content")).toString(), QStringLiteral("Seven<br/>lines"));
        QCOMPARE(item.value(QStringLiteral("datePublishedUnix")).toDouble(), 1797237000.0);
        const QJsonObject enclosure = item.value(QStringLiteral("enclosures")).toArray().first().toObject();
        QCOMPARE(enclosure.value(QStringLiteral("url")).toString(), QStringLiteral("http://example.org/a.mp3"));
    } else {
        QCOMPARE(QString::fromUtf8(result.out), option == QLatin1String("--specific")
                                                    ? feed->specificDocument()->debugInfo()
                                                    : feed->debugInfo());
    }
}

void tst_Tool::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("inError");

    const QString missing = m_dir.filePath(QStringLiteral("missing.xml"));
    const QString show = QStringLiteral("show");
    const QString stdinSource = QStringLiteral("-");
    QTest::newRow("missing file") << QStringList{show, missing} << QByteArray() << 3
                                  << QStringList{QStringLiteral("cannot retrieve"), missing};
    QTest::newRow("malformed xml") << QStringList{show, stdinSource} << QByteArray("<rss>\n <channel>\n</rss>") << 4
                                   << QStringList{QStringLiteral("standard input"), QStringLiteral("MalformedXml"),
                                                  QStringLiteral("line 3, column")};
    QTest::newRow("undeclared entity") << QStringList{show, stdinSource} << QByteArray("<rss><channel><title>a&eacute;</title></channel></rss>") << 4
                                       << QStringList{QStringLiteral("MalformedXml"), QStringLiteral("undeclared entity &eacute;")};
    // Refused by the library before the DOM; the tool names the library's reason.
    QByteArray declarations;
    for (int i = 0; i < 100; ++i)
        declarations += " xmlns:p" + QByteArray::number(i) + "='urn:" + QByteArray::number(i) + "'";
    QTest::newRow("too many namespaces") << QStringList{show, stdinSource}
                                         << "<rss" + declarations + "><channel><title>t</title></channel></rss>" << 4
                                         << QStringList{QStringLiteral("MalformedXml"),
                                                        QStringLiteral("more than 64 namespace declarations in scope")};
    // Far too deep for Qt's DOM: the tool must report it, not crash while locating the error.
    QTest::newRow("nested too deep") << QStringList{show, stdinSource}
                                     << QByteArray("<rss>") + QByteArray("<x>").repeated(100000) << 4
                                     << QStringList{QStringLiteral("MalformedXml"), QStringLiteral("nested deeper than 1024")};
    QTest::newRow("truncated JSON Feed") << QStringList{show, stdinSource} << JsonFeed.left(60) << 4
                                         << QStringList{QStringLiteral("standard input"), QStringLiteral("MalformedXml"),
                                                        QStringLiteral("JSON not well-formed at byte")};
    QTest::newRow("no parser accepts") << QStringList{show, stdinSource} << QByteArray("<html/>") << 4
                                       << QStringList{QStringLiteral("NoParserAccepted")};
    QTest::newRow("invalid document") << QStringList{show, stdinSource} << QByteArray("<rss version=\"2.0\"/>") << 4
                                      << QStringList{QStringLiteral("InvalidDocument")};
    QTest::newRow("discover without link") << QStringList{QStringLiteral("discover"), stdinSource} << QByteArray("<p>x</p>")
                                           << 4 << QStringList{QStringLiteral("no feed link")};
    QTest::newRow("no arguments") << QStringList{} << QByteArray() << 2 << QStringList{QStringLiteral("usage:")};
    QTest::newRow("unknown command") << QStringList{QStringLiteral("eat"), missing} << QByteArray() << 2
                                     << QStringList{QStringLiteral("usage:")};
    QTest::newRow("no source") << QStringList{show} << QByteArray() << 2 << QStringList{QStringLiteral("usage:")};
    QTest::newRow("two sources") << QStringList{show, missing, missing} << QByteArray() << 2
                                 << QStringList{QStringLiteral("usage:")};
    QTest::newRow("unknown format") << QStringList{show, QStringLiteral("--format"), QStringLiteral("json"), missing}
                                    << QByteArray() << 2 << QStringList{QStringLiteral("unknown format json")};
    QTest::newRow("format without value") << QStringList{show, QStringLiteral("--format")} << QByteArray() << 2
                                          << QStringList{QStringLiteral("usage:")};
    QTest::newRow("specific and json") << QStringList{show, QStringLiteral("--specific"), QStringLiteral("--json"), missing}
                                       << QByteArray() << 2 << QStringList{QStringLiteral("usage:")};
    QTest::newRow("show option on discover") << QStringList{QStringLiteral("discover"), QStringLiteral("--json"), missing}
                                             << QByteArray() << 2 << QStringList{QStringLiteral("usage:")};
    QTest::newRow("unsupported scheme") << QStringList{show, QStringLiteral("ftp://127.0.0.1/feed")} << QByteArray() << 2
                                        << QStringList{QStringLiteral("unsupported source")};
}

// Nothing reaches standard output when the tool fails.
void tst_Tool::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QStringList, inError);

    const Run result = run(arguments, input);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, QByteArray());
    for (const QString &part : inError)
        QVERIFY2(result.err.contains(part.toUtf8()), result.err.constData());
}

void tst_Tool::helpAndVersion()
{
    const Run help = run({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.startsWith("usage: orvane show"));
    QVERIFY(help.out.contains("discover"));

    const Run version = run({QStringLiteral("--version")});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QByteArray("orvane " ORVANE_VERSION "\n"));
}

void tst_Tool::overHttp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("printsFeed");
    QTest::addColumn<QStringList>("inError");

    const QString show = QStringLiteral("show");
    QTest::newRow("feed") << QStringList{show, m_server.url(QStringLiteral("/feed.xml"))} << 0 << true << QStringList{};
    QTest::newRow("redirect") << QStringList{show, m_server.url(QStringLiteral("/moved"))} << 0 << true << QStringList{};
    QTest::newRow("404") << QStringList{show, m_server.url(QStringLiteral("/gone"))} << 3 << false
                         << QStringList{QStringLiteral("cannot retrieve"), m_server.url(QStringLiteral("/gone")),
                                        QStringLiteral("HTTP 404")};
    QTest::newRow("redirect loop") << QStringList{show, m_server.url(QStringLiteral("/loop"))} << 3 << false
                                   << QStringList{QStringLiteral("more than 10 redirects")};
    QTest::newRow("redirect to a file") << QStringList{show, m_server.url(QStringLiteral("/to-file"))} << 3 << false
                                        << QStringList{QStringLiteral("not an http or https address")};
    QTest::newRow("stalled server") << QStringList{show, QStringLiteral("--timeout"), QStringLiteral("1"),
                                                   m_server.url(QStringLiteral("/stall"))}
                                    << 3 << false << QStringList{QStringLiteral("cannot retrieve")};
    QTest::newRow("page, link followed") << QStringList{show, m_server.url(QStringLiteral("/page.html"))} << 0 << true
                                         << QStringList{QStringLiteral("MalformedXml"),
                                                        QStringLiteral("following its feed link ") + m_server.url(QStringLiteral("/feed.xml"))};
    QTest::newRow("redirected page, link relative to where it landed")
        << QStringList{show, m_server.url(QStringLiteral("/to-dir"))} << 0 << true
        << QStringList{m_server.url(QStringLiteral("/dir/feed.xml"))};
    QTest::newRow("page, --no-follow") << QStringList{show, QStringLiteral("--no-follow"), m_server.url(QStringLiteral("/page.html"))}
                                       << 4 << false << QStringList{QStringLiteral("not followed"), m_server.url(QStringLiteral("/feed.xml"))};
    QTest::newRow("not a feed, no link") << QStringList{show, m_server.url(QStringLiteral("/plain"))} << 4 << false
                                         << QStringList{QStringLiteral("MalformedXml")};
}

void tst_Tool::overHttp()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(bool, printsFeed);
    QFETCH(QStringList, inError);

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    if (printsFeed)
        QVERIFY2(result.out.startsWith("# Feed begin") && result.out.contains("title: #Served#"), result.out.constData());
    else
        QCOMPARE(result.out, QByteArray());
    for (const QString &part : inError)
        QVERIFY2(result.err.contains(part.toUtf8()), result.err.constData());
}

void tst_Tool::userAgent()
{
    m_server.requests.clear();
    QCOMPARE(run({QStringLiteral("discover"), m_server.url(QStringLiteral("/page.html"))}).out,
             m_server.url(QStringLiteral("/feed.xml")).toUtf8() + '\n');
    QCOMPARE(m_server.requests.size(), 1);
    QVERIFY2(m_server.requests.first().contains("User-Agent: orvane/" ORVANE_VERSION "\r\n"),
             m_server.requests.first().constData());
}

void tst_Tool::followsOnlySafeLinks_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");

    const QByteArray toSecret = "<html><link rel=\"alternate\" type=\"application/atom+xml\" href=\""
                                + QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("secret.xml"))).toEncoded() + "\"></html>";
    QTest::newRow("network page to a file") << m_server.url(QStringLiteral("/evil.html")) << QByteArray() << 4;
    QTest::newRow("standard input to a file") << QStringLiteral("-") << toSecret << 4;
    QTest::newRow("local page to a file") << write(QStringLiteral("page.html"), toSecret) << QByteArray() << 0;
}

// A page from the network (or from standard input) must never make the tool read a local file.
void tst_Tool::followsOnlySafeLinks()
{
    QFETCH(QString, source);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);

    const Run result = run({QStringLiteral("show"), source}, input);
    QCOMPARE(result.exitCode, exitCode);
    if (exitCode == 0) {
        QVERIFY(result.out.contains("title: #Served#"));
    } else {
        QCOMPARE(result.out, QByteArray());
        QVERIFY2(result.err.contains("which is not followed"), result.err.constData());
        QVERIFY(!result.err.contains("Served"));
    }

    const Run discover = run({QStringLiteral("discover"), source}, input);
    QCOMPARE(discover.exitCode, 0);
    QVERIFY(discover.out.startsWith("file://"));
}

QTEST_GUILESS_MAIN(tst_Tool)
#include "tst_tool.moc"
