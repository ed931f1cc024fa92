#ifndef ORVANE_QML_FILERETRIEVER_H
#define ORVANE_QML_FILERETRIEVER_H

#include <Orvane/dataretriever.h>

namespace Orvane {

// Reads a local file (a file: or qrc: URL, or a path) for a model whose source is one.
class FileRetriever : public DataRetriever
{
    Q_OBJECT

public:
    void retrieveData(const QUrl &url) override;
    int errorCode() const override;
    void abort() override;
    QString errorString() const override;
    QUrl finalUrl() const override;

private:
    QUrl m_url;
    int m_error = 0;
    QString m_errorString;
};

} // namespace Orvane

#endif
