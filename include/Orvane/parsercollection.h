#ifndef ORVANE_PARSERCOLLECTION_H
#define ORVANE_PARSERCOLLECTION_H

#include "orvane_global.h"
#include "mapper.h"
#include "parseoptions.h"

#include <QString>

namespace Orvane {

class AbstractParser;
class DocumentSource;

/**
 * A registry of format parsers, each paired with a mapper under its format string. A parse
 * reports failure by a null result and lastError(); nothing throws.
 */
template <class T>
class ParserCollection
{
public:
    virtual ~ParserCollection() {}
    /// Tries the hinted parser first when the hint names one, then every parser in the order
    /// of registration. The hint may be a null string.
    virtual QSharedPointer<T> parse(const DocumentSource &source, const QString &formatHint = QString()) = 0;
    /// Outcome of the most recent parse; meaningful right after it.
    virtual ErrorCode lastError() const = 0;
    /// Takes ownership of both on success; false (ownership stays with the caller) when a
    /// parser of the same format is already registered.
    virtual bool registerParser(AbstractParser *parser, Mapper<T> *mapper) = 0;
    /// Installs a mapper for the format and takes ownership of it. The previous mapper is
    /// neither deleted nor returned.
    virtual void changeMapper(const QString &format, Mapper<T> *mapper) = 0;
};

/**
 * The process-wide collection with the built-in formats "json", "rss2", "atom" and "rdf", tried
 * in that order. It is made on the first call, once, whichever threads call at the same time, and lives
 * until the QCoreApplication is destroyed; afterwards this returns null.
 *
 * Threads: separate DocumentSources may be parsed on separate threads at once, each getting the
 * feed a serial parse gives, and lastError() tells each thread the outcome of its own last parse.
 * One document, and everything read from it (its DOM, format model and feed), is used by one
 * thread at a time: hand it over, do not share it. Register further parsers before parsing on
 * several threads.
 */
ORVANE_EXPORT ParserCollection<Feed> *parserCollection();

/// Parses through parserCollection(); read parserCollection()->lastError() on the same thread to
/// learn why a null feed came back.
ORVANE_EXPORT FeedPtr parse(const DocumentSource &source, const QString &formatHint = QString());

/// Parses as above and hands the feed out with its HTML text treated as options say:
/// parse(source, Orvane::SafeHtml) gives HTML that is safe to show, its links absolute.
ORVANE_EXPORT FeedPtr parse(const DocumentSource &source, ParseOptions options,
                            const QString &formatHint = QString());

} // namespace Orvane

#endif
