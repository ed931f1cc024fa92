#ifndef ORVANE_JSONFEED_DUPLICATEKEYS_P_H
#define ORVANE_JSONFEED_DUPLICATEKEYS_P_H

#include "../core/autotest_p.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace Orvane {
namespace JSONFeed {

/// A member whose key an earlier member of the same object already has.
struct RepeatedMember
{
    QString key;
    /// The byte at which its key starts.
    int offset = -1;
};

/// Bytes with their repeated members cut out, and which they were.
struct FirstMembers
{
    QByteArray bytes;
    QVector<RepeatedMember> repeated;
};

/**
 * The bytes without every object member whose key an earlier member of the same object has
 * (keys compared with their escapes decoded), so that the first of equal keys is the one read;
 * Qt's reader would keep the last. Cut out before Qt reads them, repeated keys also never reach
 * Qt 5.15, which leaks an array or object that a later equal key replaces. The bytes themselves
 * when no key repeats. Bytes that are not valid JSON are scanned as far as their brackets go
 * (and no deeper than Qt's reader goes), which is at least as far as Qt's reader gets.
 */
ORVANE_AUTOTEST_EXPORT FirstMembers keepingFirstMembers(const QByteArray &bytes);

} // namespace JSONFeed
} // namespace Orvane

#endif
