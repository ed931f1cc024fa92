#ifndef ORVANE_SPECIFICDOCUMENT_H
#define ORVANE_SPECIFICDOCUMENT_H

#include "orvane_global.h"

#include <QString>
#include <QUrl>

namespace Orvane {

class DocumentVisitor;

/// Base of the format-specific documents a parser builds.
class ORVANE_EXPORT SpecificDocument
{
public:
    virtual ~SpecificDocument();
    /// Calls the one visit operation of the visitor that matches the document's class.
    virtual bool accept(DocumentVisitor *visitor) = 0;
    /// Whether the document holds a usable feed.
    virtual bool isValid() const = 0;
    virtual QString debugInfo() const = 0;

    /// The URL the document was read from (a Loader's finalUrl()), set by the parser collection:
    /// relative links without a nearer base resolve against it.
    QUrl documentUrl() const { return m_documentUrl; }
    void setDocumentUrl(const QUrl &url) { m_documentUrl = url; }

private:
    QUrl m_documentUrl;
};

} // namespace Orvane

#endif
