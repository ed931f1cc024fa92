#ifndef ORVANE_RSS2_CLOUD_H
#define ORVANE_RSS2_CLOUD_H

#include "../elementwrapper.h"

#include <QString>

namespace Orvane {
namespace RSS2 {

/**
 * The channel's cloud: where to register for update notifications (rssCloud).
 * A view over the DOM element that reads it afresh on every call; copies share the
 * element, as ElementWrapper copies do. The default-constructed view is null.
 */
class ORVANE_EXPORT Cloud : public ElementWrapper
{
public:
    Cloud();
    explicit Cloud(const QDomElement &element);

    QString domain() const;
    /// -1 when absent or not a number.
    int port() const;
    QString path() const;
    QString registerProcedure() const;
    QString protocol() const;

    QString debugInfo() const;
};

} // namespace RSS2
} // namespace Orvane

#endif
