#ifndef ORVANE_GLOBAL_H
#define ORVANE_GLOBAL_H

#include "orvane_export.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>

// Forward declarations and the shared-pointer names used across the library. A null pointer
// always means "none".
namespace Orvane {

class Feed;
class Item;
class Category;
class Enclosure;
class Image;
class Person;
class SpecificDocument;
class SpecificItem;

typedef QSharedPointer<Feed> FeedPtr;
typedef QSharedPointer<Item> ItemPtr;
typedef QSharedPointer<Category> CategoryPtr;
typedef QSharedPointer<Enclosure> EnclosurePtr;
typedef QSharedPointer<Image> ImagePtr;
typedef QSharedPointer<Person> PersonPtr;
typedef QSharedPointer<SpecificDocument> SpecificDocumentPtr;
typedef QSharedPointer<SpecificItem> SpecificItemPtr;

// The namespace's meta-object names the ErrorCode values: QMetaEnum::fromType<Orvane::ErrorCode>().
Q_NAMESPACE_EXPORT(ORVANE_EXPORT)

/// Outcome of a parse or a load. The values are fixed; 2 to 4 are reserved and never produced.
enum ErrorCode {
    NoError = 0,
    Aborted = 1,
    RetrieverFailed = 5,
    MalformedXml = 6,
    NoParserAccepted = 7,
    InvalidDocument = 8
};
Q_ENUM_NS(ErrorCode)

/// One sentence saying what a code means, for messages to users.
ORVANE_EXPORT QString errorString(ErrorCode code);

} // namespace Orvane

#endif
