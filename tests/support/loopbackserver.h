#ifndef ORVANE_TEST_LOOPBACKSERVER_H
#define ORVANE_TEST_LOOPBACKSERVER_H

// A scripted HTTP/1.1 server on 127.0.0.1 for the tests that fetch (link Qt Network).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>

namespace OrvaneTest {

struct HttpRequest
{
    QByteArray raw;                          // the request line and headers as they came
    QByteArray path;                         // with its query
    QHash<QByteArray, QByteArray> headers;   // names in lower case
};

/// A whole response with its Content-Length, on a connection that closes after it.
inline QByteArray httpResponse(const QByteArray &status, const QByteArray &headers, const QByteArray &body)
{
    return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

/**
 * Each path answers through a handler that writes to the socket whatever the case needs (a
 * whole response, half of one, nothing at all); a path without one is a 404. Every request is
 * recorded.
 */
class LoopbackServer : public QTcpServer
{
public:
    using Handler = std::function<void(QTcpSocket *, const HttpRequest &)>;

    LoopbackServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                serve(socket);
        });
        listen(QHostAddress::LocalHost);
    }

    QUrl url(const QByteArray &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(serverPort()) + QString::fromLatin1(path));
    }

    void route(const QByteArray &path, const Handler &handler) { m_routes.insert(path, handler); }
    /// Answers the path with these bytes, then closes.
    void answer(const QByteArray &path, const QByteArray &raw)
    {
        route(path, [raw](QTcpSocket *socket, const HttpRequest &) {
            socket->write(raw);
            socket->disconnectFromHost();
        });
    }

    QList<HttpRequest> requests;

    /// Connections that are not closed yet, from either end.
    int openConnections() const { return m_open; }

private:
    void serve(QTcpSocket *socket)
    {
        ++m_open;
        connect(socket, &QTcpSocket::disconnected, this, [this] { --m_open; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto *buffer = new QByteArray;
        connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            const int end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            HttpRequest request;
            request.raw = buffer->left(end + 4);
            buffer->clear();
            const QList<QByteArray> lines = request.raw.split('\n');
            request.path = lines.value(0).split(' ').value(1);
            for (int i = 1; i < lines.size(); ++i) {
                const int colon = lines.at(i).indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
            }
            requests.append(request);
            const Handler handler = m_routes.value(request.path);
            if (handler) {
                handler(socket, request);
                return;
            }
            socket->write(httpResponse("404 Not Found", QByteArray(), "no such path"));
            socket->disconnectFromHost();
        });
    }

    QHash<QByteArray, Handler> m_routes;
    int m_open = 0;
};

} // namespace OrvaneTest

#endif
