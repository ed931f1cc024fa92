/*
 * Reads the Dublin Core properties of one RDF resource, such as the channel wrapped by
 * Document::dc(). The text getters look their property up in the resource on every call and return
 * the string as it is stored. Single getters go through property() and give one value;
 * contributors(), creators() and subjects() go through literalValues() and gather the value of
 * every matching statement. Dates pass from dublinCoreDate() to date(), which reduces them to
 * seconds.
 */
#include <Orvane/rdf/dublincore.h>
#include "dublincore_p.h"
#include "../../dates/datetools_p.h"

#include <Orvane/rdf/dublincorevocab.h>
#include <Orvane/rdf/property.h>
#include <Orvane/rdf/statement.h>

#include <Orvane/datetools.h>
#include "../../core/modelhelpers_p.h"

namespace Orvane {
namespace RDF {

namespace {

// Keeps the order in which properties() returns the statements, duplicates included.
QStringList literalValues(const ResourcePtr &resource, const PropertyPtr &property)
{
    QStringList values;
    const QList<StatementPtr> statements = resource->properties(property);
    for (const StatementPtr &statement : statements) {
        const QString value = statement->asString();
        // Tests for null, not for empty: of "a", an empty string and a null one, the first two are
        // kept.
        if (!value.isNull())
            values.append(value);
    }
    return values;
}

} // namespace

DublinCore::DublinCore(ResourcePtr resource)
    : ResourceWrapper(resource)
{
}

DublinCore::~DublinCore() = default;

// The result of property() is used unchecked, here and in the other single getters, so it must not
// be null even when the resource lacks the property.
QString DublinCore::contributor() const
{
    return resource()->property(DublinCoreVocab::self()->contributor())->asString();
}

QString DublinCore::coverage() const
{
    return resource()->property(DublinCoreVocab::self()->coverage())->asString();
}

QString DublinCore::creator() const
{
    return resource()->property(DublinCoreVocab::self()->creator())->asString();
}

// Gives the full QDateTime, for callers that need more than the whole seconds of date(). Unlike
// the text getters it trims the value, so that blanks or line breaks around it do not reach the
// parser.
QDateTime dublinCoreDate(const DublinCore &dc)
{
    return parseDateTime(dc.resource()->property(DublinCoreVocab::self()->date())->asString().trimmed(), ISODate);
}

time_t DublinCore::date() const
{
    return dateSeconds(dublinCoreDate(*this));
}

// Returned without the normalize() step that Document::description() applies to the channel's own
// description.
QString DublinCore::description() const
{
    return resource()->property(DublinCoreVocab::self()->description())->asString();
}

QString DublinCore::format() const
{
    return resource()->property(DublinCoreVocab::self()->format())->asString();
}

QString DublinCore::identifier() const
{
    return resource()->property(DublinCoreVocab::self()->identifier())->asString();
}

QString DublinCore::language() const
{
    return resource()->property(DublinCoreVocab::self()->language())->asString();
}

QString DublinCore::publisher() const
{
    return resource()->property(DublinCoreVocab::self()->publisher())->asString();
}

QString DublinCore::relation() const
{
    return resource()->property(DublinCoreVocab::self()->relation())->asString();
}

QString DublinCore::rights() const
{
    return resource()->property(DublinCoreVocab::self()->rights())->asString();
}

QString DublinCore::source() const
{
    return resource()->property(DublinCoreVocab::self()->source())->asString();
}

QString DublinCore::subject() const
{
    return resource()->property(DublinCoreVocab::self()->subject())->asString();
}

QString DublinCore::title() const
{
    return resource()->property(DublinCoreVocab::self()->title())->asString();
}

QString DublinCore::type() const
{
    return resource()->property(DublinCoreVocab::self()->type())->asString();
}

// Covers resources that name several contributors, where contributor() gives a single one.
QStringList DublinCore::contributors() const
{
    return literalValues(resource(), DublinCoreVocab::self()->contributor());
}

QStringList DublinCore::creators() const
{
    return literalValues(resource(), DublinCoreVocab::self()->creator());
}

QStringList DublinCore::subjects() const
{
    return literalValues(resource(), DublinCoreVocab::self()->subject());
}

// Lists the properties in alphabetical order through the single getters, so a resource with
// several creators shows just the one creator() returns. Document::debugInfo() places this text
// inside its own dump.
QString DublinCore::debugInfo() const
{
    QString dump;
    appendDumpLine(dump, "dc:contributor: #", contributor());
    appendDumpLine(dump, "dc:coverage: #", coverage());
    appendDumpLine(dump, "dc:creator: #", creator());
    appendDumpLine(dump, "dc:date: #", dateTimeToString(static_cast<unsigned int>(date())));
    appendDumpLine(dump, "dc:description: #", description());
    appendDumpLine(dump, "dc:format: #", format());
    appendDumpLine(dump, "dc:identifier: #", identifier());
    appendDumpLine(dump, "dc:language: #", language());
    appendDumpLine(dump, "dc:publisher: #", publisher());
    appendDumpLine(dump, "dc:relation: #", relation());
    appendDumpLine(dump, "dc:rights: #", rights());
    appendDumpLine(dump, "dc:source: #", source());
    appendDumpLine(dump, "dc:subject: #", subject());
    appendDumpLine(dump, "dc:title: #", title());
    appendDumpLine(dump, "dc:type: #", type());
    return dump;
}

} // namespace RDF
} // namespace Orvane
