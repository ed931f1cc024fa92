/*
 * Drives QmlFeedModel against a loopback HTTP server with canned responses and checks what a
 * reload does to status, rows and model signals. One case answers the reload with a 304 and
 * expects untouched rows; the other changes the body between two loads, then makes the server
 * fail. The signal spies are created after the first load is done, so they count only what the
 * later reloads cause.
 */
#include "qmlfeedmodel.h"

#include "loopbackserver.h"

#include <QtTest>

using namespace Orvane;
using OrvaneTest::httpResponse;
using OrvaneTest::LoopbackServer;

namespace {

// The second case edits this text by searching for the start of the first item, so that markup
// must stay the same in both places.
const QByteArray feedBody = "<rss version=\"2.0\"><channel><title>Polled</title><link>http://e.org/</link>"
                            "<description>D</description><item><title>One</title><guid>1</guid></item>"
                            "<item><title>Two</title><guid>2</guid></item></channel></rss>";

} // namespace

class tst_QmlReload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reloadIsAConditionalGet();
    void reloadTakesNewItemsWithoutAReset();
};

void tst_QmlReload::reloadIsAConditionalGet()
{
    LoopbackServer server;
    // The first request carries no If-None-Match and gets the 200 with its ETag; the reload sends
    // "v1" back and gets a 304 without a body.
    server.route("/feed.xml", [](QTcpSocket *socket, const OrvaneTest::HttpRequest &request) {
        if (request.headers.value("if-none-match") == "\"v1\"")
            socket->write("HTTP/1.1 304 Not Modified\r\nETag: \"v1\"\r\nConnection: close\r\n\r\n");
        else
            socket->write(httpResponse("200 OK", "ETag: \"v1\"\r\nContent-Type: application/rss+xml\r\n", feedBody));
        socket->disconnectFromHost();
    });

    QmlFeedModel model;
    model.setSource(server.url("/feed.xml"));
    QCOMPARE(model.status(), QmlFeedModel::Loading);
    QTRY_COMPARE(model.status(), QmlFeedModel::Ready);
    QCOMPARE(model.title(), QStringLiteral("Polled"));
    QCOMPARE(model.rowCount(), 2);

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.reload();
    // The status must leave Ready before reload() returns; otherwise the wait on the next line
    // would pass at once on the state left by the first load.
    QCOMPARE(model.status(), QmlFeedModel::Loading);
    QTRY_COMPARE(model.status(), QmlFeedModel::Ready);
    QCOMPARE(server.requests.size(), 2);
    QCOMPARE(server.requests.at(0).headers.value("if-none-match"), QByteArray());
    QCOMPARE(server.requests.at(1).headers.value("if-none-match"), QByteArray("\"v1\""));
    // Not modified: the rows stay as they were.
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(model.errorString(), QString());
}

void tst_QmlReload::reloadTakesNewItemsWithoutAReset()
{
    LoopbackServer server;
    QByteArray body = feedBody;
    // The body is captured by reference, so editing it below changes what the next request
    // receives without a new route.
    server.route("/feed.xml", [&body](QTcpSocket *socket, const OrvaneTest::HttpRequest &) {
        socket->write(httpResponse("200 OK", QByteArray(), body));
        socket->disconnectFromHost();
    });

    QmlFeedModel model;
    model.setSource(server.url("/feed.xml"));
    QTRY_COMPARE(model.status(), QmlFeedModel::Ready);
    // A persistent index follows its row through insertions, but a model reset would invalidate
    // it. Zero goes in front of One, so Two moves from row 1 to row 2.
    const QPersistentModelIndex two = model.index(1);

    body.replace("<item><title>One</title>", "<item><title>Zero</title><guid>0</guid></item><item><title>One</title>");
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.reload();
    QTRY_COMPARE(model.status(), QmlFeedModel::Ready);
    QTRY_COMPARE(model.rowCount(), 3);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(two.row(), 2);
    QCOMPARE(two.data().toString(), QStringLiteral("Two"));

    // A server that fails is an error the model reports, and the rows stay.
    server.route("/feed.xml", [](QTcpSocket *socket, const OrvaneTest::HttpRequest &) {
        socket->write(httpResponse("500 Internal Server Error", QByteArray(), "down"));
        socket->disconnectFromHost();
    });
    model.reload();
    QTRY_COMPARE(model.status(), QmlFeedModel::Error);
    QVERIFY2(model.errorString().contains(QLatin1String("500")), qPrintable(model.errorString()));
    QCOMPARE(model.rowCount(), 3);
}

QTEST_GUILESS_MAIN(tst_QmlReload)
#include "tst_qmlreload.moc"
