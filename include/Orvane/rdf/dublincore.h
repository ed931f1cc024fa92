#ifndef ORVANE_RDF_DUBLINCORE_H
#define ORVANE_RDF_DUBLINCORE_H

#include "resourcewrapper.h"

#include <QString>
#include <QStringList>

#include <ctime>

namespace Orvane {
namespace RDF {

/**
 * The Dublin Core elements 1.1 of one resource (a channel or an item). Each singular accessor
 * gives the first literal value in document order, or a null string; values given as resource
 * references are not text and are skipped.
 *
 * Copies share the wrapped resource.
 */
class ORVANE_EXPORT DublinCore : public ResourceWrapper
{
public:
    explicit DublinCore(ResourcePtr resource);
    ~DublinCore() override;

    QString contributor() const;
    QString coverage() const;
    QString creator() const;
    /// ISO 8601 first, RFC 822 as fallback; 0 when absent or unparsable.
    time_t date() const;
    QString description() const;
    QString format() const;
    QString identifier() const;
    QString language() const;
    QString publisher() const;
    QString relation() const;
    QString rights() const;
    QString source() const;
    QString subject() const;
    QString title() const;
    QString type() const;

    /// Every literal value, in document order.
    QStringList contributors() const;
    QStringList creators() const;
    QStringList subjects() const;

    /// One line per present singular value; the null string when there is none.
    QString debugInfo() const;
};

} // namespace RDF
} // namespace Orvane

#endif
