#ifndef ORVANE_SPECIFICDOCUMENT_H
#define ORVANE_SPECIFICDOCUMENT_H

#include "orvane_global.h"

#include <QString>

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
};

} // namespace Orvane

#endif
