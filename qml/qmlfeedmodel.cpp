/*
 * Turns a source URL into the rows of a feed model. Setting a source and reloading both go through
 * load(), which picks a retriever by scheme and hands it to a Loader; loaded() then turns the
 * outcome into a feed and a status. The stored validators belong to the current source: a
 * successful network answer fills them and a new source clears them. A load that fails leaves the
 * previous feed in place.
 */
#include "qmlfeedmodel.h"

#include "fileretriever.h"

#include <Orvane/orvane_global.h>
#include <Orvane/network/retriever.h>
#include <Orvane/texttools.h>

namespace Orvane {

QmlFeedModel::QmlFeedModel(QObject *parent) : FeedModel(parent) {}

QmlFeedModel::~QmlFeedModel()
{
    // m_loader is a QPointer and turns null once the loader is deleted, so a finished load needs
    // no abort.
    if (m_loader)
        m_loader->abort();
}

QUrl QmlFeedModel::source() const
{
    return m_source;
}

void QmlFeedModel::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    // load(false) sends no validators, but if it fails, a later reload() would send those of the
    // old source.
    m_eTag.clear();
    m_lastModified.clear();
    Q_EMIT sourceChanged();
    load(false);
}

bool QmlFeedModel::isLenient() const
{
    return m_lenient;
}

// Takes effect with the next load; the current feed is not read again.
void QmlFeedModel::setLenient(bool lenient)
{
    if (lenient == m_lenient)
        return;
    m_lenient = lenient;
    Q_EMIT lenientChanged();
}

QmlFeedModel::Status QmlFeedModel::status() const
{
    return m_status;
}

QString QmlFeedModel::errorString() const
{
    return m_errorString;
}

QString QmlFeedModel::title() const
{
    return feed() ? htmlToPlainText(feed()->title()) : QString();
}

void QmlFeedModel::reload()
{
    load(true);
}

void QmlFeedModel::setStatus(Status status, const QString &errorString)
{
    // Both properties share one signal, so going from one error to another with a different
    // message still notifies.
    if (status == m_status && errorString == m_errorString)
        return;
    m_status = status;
    m_errorString = errorString;
    Q_EMIT statusChanged();
}

void QmlFeedModel::load(bool conditional)
{
    if (m_loader)
        m_loader->abort();
    if (m_source.isEmpty()) {
        setFeed(FeedPtr());
        setStatus(Null);
        return;
    }
    DataRetriever *retriever = nullptr;
    const QString scheme = m_source.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        auto *network = new Network::Retriever;
        if (conditional) {
            network->setETag(m_eTag);
            network->setLastModified(m_lastModified);
        }
        // Read before the loader releases the retriever, which it does as soon as it answered.
        connect(network, &DataRetriever::dataRetrieved, this, [this, network](const QByteArray &, bool success) {
            if (success) {
                m_eTag = network->eTag();
                m_lastModified = network->lastModified();
            }
        });
        retriever = network;
    } else if (m_source.isLocalFile() || scheme.isEmpty() || scheme == QLatin1String("qrc")) {
        // An empty scheme is a plain path, which FileRetriever opens as written.
        retriever = new FileRetriever;
    } else {
        setStatus(Error, QStringLiteral("unsupported source %1: use a file or an http(s) URL").arg(m_source.toString()));
        return;
    }
    // Set before the load starts: FileRetriever answers within its call, so a later Loading could
    // overwrite the Ready or Error of that answer.
    setStatus(Loading);
    m_loader = Loader::create(this, &QmlFeedModel::loaded);
    m_loader->setLenient(m_lenient);
    m_loader->loadFrom(m_source, retriever);
}

void QmlFeedModel::loaded(Loader *loader, FeedPtr feed, ErrorCode error)
{
    if (error == NoError) {
        // The feed goes in before the status, so a handler of Ready already finds the new rows.
        setFeed(feed);
        setStatus(Ready);
    } else if (error == RetrieverFailed && loader->retrieverError() == Network::Retriever::NotModified
               && !m_source.isLocalFile()) {
        setStatus(Ready);   // what the model shows is still current
    } else if (error == RetrieverFailed) {
        setStatus(Error, loader->retrieverErrorString());
    } else {
        setStatus(Error, Orvane::errorString(error));
    }
}

} // namespace Orvane
