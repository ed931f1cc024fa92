#ifndef ORVANE_JSONFEEDMAPPERTOOLS_P_H
#define ORVANE_JSONFEEDMAPPERTOOLS_P_H

#include <Orvane/jsonfeed/author.h>
#include <Orvane/orvane_global.h>
#include "../../core/urlresolution_p.h"

#include <QList>
#include <QDomElement>
#include <QJsonValue>
#include <QMultiMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Conversions the JSON Feed feed, item and enclosure mappings share.
namespace Orvane {

/// The authors that name someone (a name or a URL) as persons: a "mailto:" URL becomes the
/// e-mail address, any other the URI, resolved against base. An avatar alone names nobody.
QList<PersonPtr> toPersons(const QList<JSONFeed::Author> &authors, const QUrl &base);

/**
 * Each extension object ("_" key) as an element in no namespace named after its key, so that
 * additionalElements() serves JSON Feed as it serves the XML families: an object's members
 * become child elements named after their keys (an array member one element per entry), an
 * array's entries children named "item", and other values text ("true", "false", the number
 * as JSON writes it, nothing for null). Keyed by the name alone.
 */
QMultiMap<QString, QDomElement> extensionElements(const QStringList &keys,
                                                  const std::function<QJsonValue(const QString &)> &valueOf);

} // namespace Orvane

#endif
