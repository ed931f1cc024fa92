/*
 * Retrieves one URL over http or https and emits dataRetrieved() once with the body or a failure,
 * unless it is aborted first. Each hop is a separate fetch: get() creates it, fetchFinished()
 * detaches it, and judgeAnswer() either ends the retrieval or calls get() again for a redirect.
 * Every ending passes through finish(), which stops both timers and queues the signal. The flags
 * started, finished and aborted keep a retriever to a single use and stop late timeouts or queued
 * answers from getting through.
 */
#include <Orvane/network/retriever.h>

#include "network/fetch_p.h"

#include <QTimer>

namespace Orvane {
namespace Network {

namespace {

constexpr int DefaultMaxRedirects = 10;
constexpr int DefaultStallTimeout = 30000;
constexpr qint64 DefaultMaxSize = 64 * 1024 * 1024;

bool isHttp(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// "30", or "0.5" for times under a second, as a user would write them.
QString seconds(int milliseconds)
{
    // Dividing by 1000.0 keeps the fraction: 1500 gives "1.5", where integer division would give
    // 1.
    return QString::number(milliseconds / 1000.0);
}

// The value of one parameter of a header such as Content-Type, unquoted; null when absent.
QString headerParameter(const QString &header, QLatin1String name)
{
    const QStringList parts = header.split(QLatin1Char(';'));
    // Part 0 is the header's main value, such as the media type, so the search begins at 1.
    for (int i = 1; i < parts.size(); ++i) {
        const QString part = parts.at(i).trimmed();
        const int equals = part.indexOf(QLatin1Char('='));
        if (equals < 0 || part.left(equals).trimmed().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QString value = part.mid(equals + 1).trimmed();
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QString();
}

} // namespace

class RetrieverPrivate
{
public:
    explicit RetrieverPrivate(Retriever *retriever) : q(retriever) {}

    void start(const QUrl &url);
    void get(const QUrl &url);
    void fetchFinished();
    void judgeAnswer(const Fetch &answer);
    void readResponseHead(const Fetch &answer);
    void succeed(const QByteArray &data);
    void fail(Retriever::Failure failure, const QString &message);
    void finish(bool success);
    void dropFetch();

    Retriever *q;
    // Null selects HttpFetch; otherwise requests go through this manager.
    QNetworkAccessManager *manager = nullptr;
    // The fetch in progress, or null. Only get() sets it and only dropFetch() clears it, so a
    // non-null value means a transfer whose callbacks are still wanted.
    Fetch *fetch = nullptr;
    QTimer *stallTimer = nullptr;
    QTimer *totalTimer = nullptr;

    int maxRedirects = DefaultMaxRedirects;
    int stallTimeout = DefaultStallTimeout;
    // 0 means no overall limit.
    int totalTimeout = 0;
    qint64 maxSize = DefaultMaxSize;
    QByteArray userAgent = QByteArrayLiteral("Orvane");
    QByteArray requestETag;
    QByteArray requestLastModified;
    bool publicOnly = false;
    Retriever::Resolver resolver;

    bool started = false;
    bool finished = false;
    bool aborted = false;
    int redirects = 0;
    QByteArray body;
    Retriever::Failure failure = Retriever::NoFailure;
    QString errorString;
    QUrl finalUrl;
    // Stays 0 until a response head has been read, which movedPermanentlyTo() relies on.
    int httpStatus = 0;
    QString contentType;
    QString charset;
    QByteArray eTag;
    QByteArray lastModified;
    HttpHeaders headers;
    QList<Retriever::Redirect> redirectsFollowed;
};

void RetrieverPrivate::start(const QUrl &url)
{
    started = true;
    finalUrl = url;
    if (!isHttp(url)) {
        fail(Retriever::UnsupportedUrl,
             QStringLiteral("%1 is not an http or https address").arg(url.toDisplayString()));
        return;
    }
    // Started once per retrieval, so this limit spans all redirects together, while get() restarts
    // the stall timer for each hop.
    if (totalTimeout > 0)
        totalTimer->start(totalTimeout);
    get(url);
}

void RetrieverPrivate::get(const QUrl &url)
{
    finalUrl = url;
    Fetch::Request request;
    request.url = url;
    request.userAgent = userAgent;
    request.eTag = requestETag;
    request.lastModified = requestLastModified;
    request.maxSize = maxSize;
    request.publicOnly = publicOnly;
    request.resolver = resolver;
    // With a manager the connection is not made by HttpFetch, which is what checks and pins the
    // address, so the combination is rejected before any fetch exists.
    if (publicOnly && manager)
        return fail(Retriever::AddressRefused,
                    QStringLiteral("refused: public addresses only, which a QNetworkAccessManager cannot keep to"));
    fetch = manager ? static_cast<Fetch *>(new QtNetworkFetch(manager, request))
                    : static_cast<Fetch *>(new HttpFetch(request));
    fetch->setParent(q);
    // Setting the callbacks after construction loses nothing with HttpFetch, which starts from a
    // zero timer in the event loop.
    fetch->onProgress = [this] {
        // The timer is inactive when the stall timeout is 0. Calling start() regardless would
        // switch on a limit the caller had disabled.
        if (stallTimer->isActive())
            stallTimer->start();
    };
    fetch->onFinished = [this] { fetchFinished(); };
    if (stallTimeout > 0)
        stallTimer->start(stallTimeout);
}

void RetrieverPrivate::fetchFinished()
{
    if (!fetch || finished)
        return;
    // dropFetch() releases it with deleteLater(): this runs inside its own socket or reply signal.
    Fetch *answer = fetch;
    // The member must be cleared before judging, because a redirect makes judgeAnswer() install
    // the next fetch in it. The old object stays readable through answer until control returns to
    // the event loop.
    dropFetch();
    judgeAnswer(*answer);
}

void RetrieverPrivate::readResponseHead(const Fetch &answer)
{
    // Runs for failed fetches too, replacing what the previous hop left. If a 301 leads to a host
    // that cannot be reached, the status goes back to 0 rather than staying 301.
    httpStatus = answer.status();
    const QString type = QString::fromLatin1(answer.header(QByteArrayLiteral("Content-Type")));
    // "Text/XML; charset=utf-8" becomes "text/xml".
    contentType = type.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    charset = headerParameter(type, QLatin1String("charset"));
    eTag = answer.header(QByteArrayLiteral("ETag"));
    lastModified = answer.header(QByteArrayLiteral("Last-Modified"));
    headers = answer.headers();
}

void RetrieverPrivate::judgeAnswer(const Fetch &answer)
{
    readResponseHead(answer);
    switch (answer.outcome()) {
    case Fetch::Pending:
    case Fetch::Answered:
        break;
    case Fetch::TooLarge:
        return fail(Retriever::SizeFailure, answer.message());
    case Fetch::Truncated:
        return fail(Retriever::TruncatedFailure, answer.message());
    case Fetch::Failed:
        return fail(Retriever::NetworkFailure, answer.message());
    case Fetch::Refused:
        return fail(Retriever::AddressRefused, answer.message());
    }

    // Tested before the redirect range, since a 304 carries no redirect and would otherwise be
    // reported as lacking a Location. It arrives as a failure with an empty message.
    if (httpStatus == 304)
        return fail(Retriever::NotModified, QString());
    if (httpStatus >= 300 && httpStatus < 400) {
        const QByteArray location = answer.header(QByteArrayLiteral("Location")).trimmed();
        if (location.isEmpty())
            return fail(Retriever::HttpFailure, QStringLiteral("HTTP %1 without a Location header").arg(httpStatus));
        // A relative Location is resolved against the current hop, not the first URL: "new"
        // received at path /a/feed leads to /a/new.
        const QUrl target = finalUrl.resolved(QUrl::fromEncoded(location));
        if (!isHttp(target))
            return fail(Retriever::RedirectFailure,
                        QStringLiteral("HTTP %1 redirects to %2, which is not an http or https address")
                            .arg(httpStatus)
                            .arg(target.toDisplayString()));
        // Counts before comparing: with a limit of 10 the tenth redirect is followed and the
        // eleventh fails, and with 0 the first one fails. This is also what ends a redirect loop.
        if (++redirects > maxRedirects)
            return fail(Retriever::RedirectFailure, QStringLiteral("more than %1 redirects").arg(maxRedirects));
        Retriever::Redirect redirect;
        // Must be recorded before get(), which overwrites finalUrl with the target.
        redirect.from = finalUrl;
        redirect.to = target;
        redirect.status = httpStatus;
        redirectsFollowed.append(redirect);
        get(target);
        return;
    }
    // An empty reason phrase would leave a trailing space, which trimmed() removes: "HTTP 404".
    if (httpStatus >= 400)
        return fail(Retriever::HttpFailure,
                    QStringLiteral("HTTP %1 %2").arg(httpStatus).arg(QString::fromLatin1(answer.reason())).trimmed());
    succeed(answer.body());
}

void RetrieverPrivate::succeed(const QByteArray &data)
{
    body = data;
    failure = Retriever::NoFailure;
    errorString.clear();
    finish(true);
}

void RetrieverPrivate::fail(Retriever::Failure reason, const QString &message)
{
    // The first result stands: a later failure cannot replace one already queued.
    if (finished)
        return;
    // Stops a transfer still running when a timer brought us here; after fetchFinished() there is
    // nothing left to drop.
    dropFetch();
    body.clear();
    failure = reason;
    errorString = message;
    finish(false);
}

// The answer always leaves through the event loop: never inside retrieveData(), and never inside
// a signal of a socket or reply, which a receiver that deletes this retriever (and its manager)
// would otherwise destroy in mid-emission.
void RetrieverPrivate::finish(bool success)
{
    finished = true;
    stallTimer->stop();
    totalTimer->stop();
    // With q as the context object, Qt discards the queued call if the retriever is destroyed
    // first.
    QMetaObject::invokeMethod(
        q,
        [this, success] {
            if (aborted)
                return; // aborted after the answer was queued
            // The local copy keeps the data intact for receivers if one of them calls abort(),
            // which clears body, during the emission.
            const QByteArray data = body;
            emit q->dataRetrieved(data, success);
        },
        Qt::QueuedConnection);
}

void RetrieverPrivate::dropFetch()
{
    if (!fetch)
        return;
    Fetch *old = fetch;
    fetch = nullptr;
    // Callbacks are cleared before abort() so that nothing from the old fetch can reach this
    // object again.
    old->onProgress = nullptr;
    old->onFinished = nullptr;
    old->abort();
    old->deleteLater();
}

Retriever::Retriever(QNetworkAccessManager *manager)
    : d(new RetrieverPrivate(this))
{
    d->manager = manager;
    d->stallTimer = new QTimer(this);
    d->stallTimer->setSingleShot(true);
    // Qt's default coarse timers may be off by 5 percent, which is 1.5 s on the default 30 s.
    d->stallTimer->setTimerType(Qt::PreciseTimer);
    d->totalTimer = new QTimer(this);
    d->totalTimer->setSingleShot(true);
    d->totalTimer->setTimerType(Qt::PreciseTimer);
    connect(d->stallTimer, &QTimer::timeout, this, [this] {
        d->fail(TimeoutFailure, QStringLiteral("no data for %1 s").arg(seconds(d->stallTimeout)));
    });
    connect(d->totalTimer, &QTimer::timeout, this, [this] {
        d->fail(TimeoutFailure, QStringLiteral("timed out after %1 s").arg(seconds(d->totalTimeout)));
    });
}

Retriever::~Retriever()
{
    // The fetch's callbacks capture the private object, so they are detached while it still
    // exists.
    d->dropFetch();
}

void Retriever::setMaxRedirects(int count)
{
    d->maxRedirects = qMax(0, count);
}

int Retriever::maxRedirects() const
{
    return d->maxRedirects;
}

void Retriever::setStallTimeout(int milliseconds)
{
    // 0 turns the stall limit off. The value is read at each hop, so a change made in mid-transfer
    // takes effect at the next redirect.
    d->stallTimeout = qMax(0, milliseconds);
}

int Retriever::stallTimeout() const
{
    return d->stallTimeout;
}

void Retriever::setTotalTimeout(int milliseconds)
{
    d->totalTimeout = qMax(0, milliseconds);
}

int Retriever::totalTimeout() const
{
    return d->totalTimeout;
}

void Retriever::setMaxSize(qint64 bytes)
{
    d->maxSize = qMax<qint64>(0, bytes);
}

qint64 Retriever::maxSize() const
{
    return d->maxSize;
}

void Retriever::setUserAgent(const QByteArray &userAgent)
{
    d->userAgent = userAgent;
}

QByteArray Retriever::userAgent() const
{
    return d->userAgent;
}

void Retriever::setETag(const QByteArray &eTag)
{
    // Goes out on every hop, redirects included; HttpFetch sends it as If-None-Match and omits it
    // when empty.
    d->requestETag = eTag;
}

void Retriever::setLastModified(const QByteArray &lastModified)
{
    d->requestLastModified = lastModified;
}

void Retriever::setPublicAddressesOnly(bool publicOnly)
{
    d->publicOnly = publicOnly;
}

bool Retriever::publicAddressesOnly() const
{
    return d->publicOnly;
}

void Retriever::setResolver(const Resolver &resolver)
{
    // HttpFetch consults it only when public addresses are required and the host is not a literal
    // address.
    d->resolver = resolver;
}

void Retriever::retrieveData(const QUrl &url)
{
    // Also true after abort(), so an aborted retriever cannot be started again.
    if (d->started) {
        qWarning("Orvane::Network::Retriever: retrieveData() called twice; the second call is ignored");
        return;
    }
    d->start(url);
}

int Retriever::errorCode() const
{
    return d->failure;
}

void Retriever::abort()
{
    // No signal follows an abort, and errorCode() and errorString() keep their earlier values.
    d->dropFetch();
    d->stallTimer->stop();
    d->totalTimer->stop();
    d->body.clear();
    d->started = true;
    d->finished = true;
    // An answer queued before the abort must not arrive either.
    d->aborted = true;
}

QString Retriever::errorString() const
{
    return d->errorString;
}

QUrl Retriever::finalUrl() const
{
    return d->finalUrl;
}

int Retriever::httpStatus() const
{
    return d->httpStatus;
}

QString Retriever::contentType() const
{
    return d->contentType;
}

QByteArray Retriever::declaredCharset() const
{
    return d->charset.toLatin1();
}

QString Retriever::charset() const
{
    return d->charset;
}

QByteArray Retriever::eTag() const
{
    return d->eTag;
}

QByteArray Retriever::lastModified() const
{
    return d->lastModified;
}

HttpHeaders Retriever::responseHeaders() const
{
    return d->headers;
}

QList<Retriever::Redirect> Retriever::redirects() const
{
    return d->redirectsFollowed;
}

// Only an address where a server answered is worth storing: not one that was refused, could not
// be reached, or led on past the redirect limit.
QUrl Retriever::movedPermanentlyTo() const
{
    // Status 0 means that the last fetch brought no response head.
    if (d->httpStatus == 0 || d->failure == RedirectFailure)
        return QUrl();
    QUrl moved;
    // Only the unbroken run of permanent redirects from the start counts: permanent to B,
    // temporary to C, permanent to D yields B. If the first is temporary, or there are none, the
    // result is an empty URL.
    for (const Redirect &redirect : d->redirectsFollowed) {
        if (!redirect.isPermanent())
            break;
        moved = redirect.to;
    }
    return moved;
}

} // namespace Network
} // namespace Orvane
