#ifndef ORVANE_QMLFEEDMODEL_H
#define ORVANE_QMLFEEDMODEL_H

#include <Orvane/feedmodel.h>
#include <Orvane/loader.h>

#include <QPointer>
#include <QUrl>
#include <QtQml/qqml.h>

namespace Orvane {

/**
 * FeedModel for QML: the items of the feed at source, loaded through a Loader (the network
 * retriever for http and https, the file itself for file URLs and paths). reload() asks the
 * server again with the validators of the last answer, so an unchanged feed costs a 304 and
 * keeps its rows.
 */
class QmlFeedModel : public FeedModel
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FeedModel)
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool lenient READ isLenient WRITE setLenient NOTIFY lenientChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY statusChanged)
    Q_PROPERTY(QString title READ title NOTIFY feedChanged)

public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit QmlFeedModel(QObject *parent = nullptr);
    ~QmlFeedModel() override;

    QUrl source() const;
    void setSource(const QUrl &source);
    bool isLenient() const;
    void setLenient(bool lenient);
    Status status() const;
    QString errorString() const;
    /// The feed's title as plain text.
    QString title() const;

    Q_INVOKABLE void reload();

Q_SIGNALS:
    void sourceChanged();
    void lenientChanged();
    void statusChanged();

private:
    void load(bool conditional);
    void loaded(Orvane::Loader *loader, Orvane::FeedPtr feed, Orvane::ErrorCode error);
    void setStatus(Status status, const QString &errorString = QString());

    QUrl m_source;
    bool m_lenient = true;
    Status m_status = Null;
    QString m_errorString;
    QByteArray m_eTag;
    QByteArray m_lastModified;
    QPointer<Loader> m_loader;
};

} // namespace Orvane

#endif
