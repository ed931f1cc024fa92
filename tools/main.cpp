// orvane: shows feeds or finds the feed a page links to, from files, standard input or the web.
#include "commandline.h"
#include "console.h"
#include "feedjob.h"
#include "jsondump.h"
#include "readableview.h"

#include <Orvane/feed.h>
#include <Orvane/feedwriter.h>
#include <Orvane/mutablefeed.h>
#include <Orvane/mutableitem.h>
#include <Orvane/opml.h>
#include <Orvane/specificdocument.h>
#include <Orvane/texttools.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QSaveFile>

#include <algorithm>

using namespace Orvane;

namespace {

// Prints the problem, if there is one, and then the usage text. It returns UsageError, so that a
// caller can leave with return usage(problem). An empty problem prints the usage text alone.
int usage(const QString &problem)
{
    if (!problem.isEmpty())
        Console::instance().note(problem);
    Console::instance().raw(usageText().toUtf8());
    return UsageError;
}

// An explicit mode decides by itself and overrides the environment. Auto needs three things
// together: standard output is a terminal, NO_COLOR is unset or empty, and TERM is not dumb.
// Output piped into another program therefore stays uncoloured.
bool colourWanted(ColourMode mode)
{
    if (mode != ColourMode::Auto)
        return mode == ColourMode::Always;
    // https://no-color.org: any non-empty value switches colour off.
    return standardOutputIsTerminal() && qEnvironmentVariableIsEmpty("NO_COLOR")
        && qgetenv("TERM") != "dumb";
}

// Collects the sources of the command line and of the OPML lists; a problem ends the run.
int gatherSources(const Options &options, QList<Source> *sources)
{
    // Sources from arguments come first, in the order given, and those from lists follow. A bad
    // argument ends the command at once and may leave the list partly filled, so callers must test
    // the returned code before using it.
    for (const QString &argument : options.sources) {
        Source source;
        QString problem;
        if (!sourceFromArgument(argument, &source, &problem))
            return usage(problem);
        sources->append(source);
    }
    for (const QString &list : options.opmlLists) {
        QString problem;
        const OpmlResult read = sourcesFromOpml(list, !options.strict, sources, &problem);
        // An unreadable list counts as a failed retrieval and whatever else is not Read as
        // NotAFeed, so that the exit code tells the two cases apart.
        if (read != OpmlResult::Read) {
            Console::instance().note(problem);
            return read == OpmlResult::Unreadable ? RetrievalFailed : NotAFeed;
        }
    }
    int fromStandardInput = 0;
    for (const Source &source : *sources)
        fromStandardInput += source.origin == Origin::StandardInput;
    // Feeds and lists draw on the same standard input, so both are counted: one source and one
    // list reading it make 1 + 1 = 2, which is refused, while either alone gives 1 and passes.
    if (fromStandardInput + options.opmlLists.count(QStringLiteral("-")) > 1)
        return usage(QStringLiteral("standard input can be read only once"));
    return Success;
}

// Reads result.feed without a test, so the caller must have checked that the feed loaded. A feed
// without a specific document gives an empty dump.
QByteArray dumpOf(const Result &result, View view)
{
    QString dump;
    if (view == View::Specific) {
        const SpecificDocumentPtr document = result.feed->specificDocument();
        dump = document ? document->debugInfo() : QString();
    } else {
        dump = result.feed->debugInfo();
    }
    return terminalSafe(dump, Layout::KeepLines).toUtf8();
}

// Call this after the last write. A failed write outranks the status passed in: even a run that
// would return Success ends with OutputFailed, so that a script does not take cut-off output for
// complete.
int finish(int status)
{
    Console &console = Console::instance();
    if (!console.finish()) {
        console.note(QStringLiteral("cannot write to standard output: %1").arg(console.writeError()));
        return OutputFailed;
    }
    return status;
}

// The limits of a retrieval, the same for both commands.
LoadSettings settingsFor(const Options &options)
{
    LoadSettings settings;
    // The options count in seconds, the settings in milliseconds: 30 becomes 30000.
    settings.stallTimeoutMs = options.timeoutSeconds * 1000;
    settings.totalTimeoutMs = options.maxTimeSeconds * 1000;
    settings.maxSize = options.maxSize;
    settings.publicOnly = options.publicOnly;
    return settings;
}

// Prints results as they arrive, except that several sources in the Json view are collected and
// written as one array after the run. A failed source leaves its notes and its exit code, and the
// callback still lets the run go on.
int show(const Options &options)
{
    QList<Source> sources;
    const int gathered = gatherSources(options, &sources);
    if (gathered != Success)
        return gathered;

    // One source prints one object, as it always has; a list prints one record per source.
    const bool several = sources.size() > 1 || !options.opmlLists.isEmpty();
    const ViewStyle style{outputWidth(), colourWanted(options.colour)};
    Console &console = Console::instance();
    // Progress needs a terminal on standard error, so that redirected error output stays free of
    // it.
    console.setProgressEnabled(several && standardErrorIsTerminal());

    LoadSettings settings = settingsFor(options);
    settings.formatHint = options.format;
    settings.lenient = !options.strict;
    if (options.safeHtml)
        settings.parseOptions = SafeHtml;
    settings.nameSources = several;
    settings.follow = !options.noFollow;

    int status = Success;
    int shown = 0;
    QJsonArray records;
    SourceRunner runner(sources, settings, options.jobs, [&](const Result &result) {
        for (const QString &note : result.notes)
            console.note(note);
        // Keeps the first failure: if one source ends with NotAFeed and a later one with
        // RetrievalFailed, the command returns NotAFeed. A later success does not reset it.
        if (result.exitCode != Success && status == Success)
            status = result.exitCode;
        switch (options.view) {
        case View::Json:
            // In an array a failed source still gets its record; a single failed source prints no
            // JSON, just its notes.
            if (several)
                records.append(resultToJson(result));
            else if (result.feed)
                console.write(jsonText(resultToJson(result), false));
            break;
        case View::JsonLines:
            // The newline ends the record. Failed sources get a line too, so the lines can be
            // matched to the sources.
            console.write(jsonText(resultToJson(result), true) + '\n');
            break;
        case View::Dump:
        case View::Specific:
            if (result.feed)
                console.write(dumpOf(result, options.view));
            break;
        case View::Readable:
            // The counter goes up per feed printed, not per source. If the first of three sources
            // fails, the second prints without a blank line before it and the third with one.
            if (result.feed)
                console.write((shown++ ? QStringLiteral("\n") : QString()) + readableFeed(result.feed, style));
            break;
        }
        // Turns false once a write has failed, for instance because the reader of a pipe has gone;
        // loading more sources would then serve nothing.
        return !console.failed();
    });
    runner.run();
    // The array is complete only after run() has returned. An OPML list with a single entry also
    // ends here, as an array of one.
    if (options.view == View::Json && several)
        console.write(jsonText(records, false));
    return finish(status);
}

// Looks at the first source alone and relies on options.sources not being empty, because first()
// requires an element.
int discover(const Options &options)
{
    Source source;
    QString problem;
    if (!sourceFromArgument(options.sources.first(), &source, &problem))
        return usage(problem);

    LoadSettings settings = settingsFor(options);
    // Discovery reports links instead of going to them, so following is off here whatever the
    // options say. JSON asks for the full list of links even without the all option.
    settings.follow = false;
    settings.discoverOnly = true;
    settings.allLinks = options.all || options.json;

    Console &console = Console::instance();
    int status = Success;
    SourceRunner runner({source}, settings, 1, [&](const Result &result) {
        for (const QString &note : result.notes)
            console.note(note);
        // With one source there is no earlier failure to keep, so its code is taken as it is. On
        // failure nothing but the notes is printed.
        status = result.exitCode;
        if (status != Success)
            return true;
        // The order of the branches matters: JSON wins over the plain forms, and a source that is
        // itself a feed is reported as such even when all links were asked for.
        if (options.json) {
            console.write(jsonText(linksToJson(result), false));
        } else if (result.feed) {
            // The remark is a note while the address is written as output, so a script reading the
            // output gets an address alone, just as it does for a link found on a page.
            console.note(QStringLiteral("%1 is itself a feed").arg(source.name));
            console.write((source.url.isEmpty() ? source.name : source.url.toString()).toUtf8() + '\n');
        } else if (options.all) {
            // One link a line, its fields between tabs: a title cannot break the columns.
            for (const FeedLink &link : result.links) {
                // The fields are cleaned one by one before they are joined, so that the separating
                // tabs do not go through terminalSafe themselves.
                QStringList fields{link.url.toString(), link.type, link.title};
                for (QString &field : fields)
                    field = terminalSafe(field, Layout::SingleLine);
                console.write(fields.join(QLatin1Char('\t')) + QLatin1Char('\n'));
            }
        } else {
            console.write(result.discovered.toString().toUtf8() + '\n');
        }
        return !console.failed();
    });
    runner.run();
    return finish(status);
}

// Loads every source as show does and hands each feed that loaded to take, in the order of the
// sources; returns the exit code of the first that failed.
int loadAll(const Options &options, const std::function<void(const Result &)> &take)
{
    // Leaves finish to the callers, which still have output to write. A failed source is skipped,
    // not fatal: take may run fewer times than there are sources, or not at all, and the code
    // returned still tells of the failure.
    QList<Source> sources;
    const int gathered = gatherSources(options, &sources);
    if (gathered != Success)
        return gathered;
    LoadSettings settings = settingsFor(options);
    settings.formatHint = options.format;
    settings.lenient = !options.strict;
    settings.nameSources = sources.size() > 1 || !options.opmlLists.isEmpty();
    settings.follow = !options.noFollow;
    Console &console = Console::instance();
    console.setProgressEnabled(settings.nameSources && standardErrorIsTerminal());
    int status = Success;
    SourceRunner runner(sources, settings, options.jobs, [&](const Result &result) {
        for (const QString &note : result.notes)
            console.note(note);
        if (result.exitCode != Success && status == Success)
            status = result.exitCode;
        if (result.feed)
            take(result);
        // The callbacks given to loadAll gather results and write nothing, so there is no output
        // failure to stop for, unlike in show.
        return true;
    });
    runner.run();
    return status;
}

// Writes the document to the --output file, whole or not at all, or to standard output.
int writeOut(const Options &options, const QByteArray &document, int status)
{
    if (options.output.isEmpty()) {
        Console::instance().write(document);
        return finish(status);
    }
    QSaveFile file(options.output);
    // The tests run from left to right, so commit() is reached only when the whole document was
    // accepted. QSaveFile writes to a temporary file and moves it into place at commit(); before
    // that, a file of the same name keeps its content.
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size() || !file.commit()) {
        Console::instance().note(QStringLiteral("cannot write %1: %2").arg(options.output, file.errorString()));
        return finish(OutputFailed);
    }
    return finish(status);
}

// Where a source's feed came from, as a subscriber would name it.
QString addressOf(const Result &result)
{
    // The address closest to the feed wins: the one followed from a page, then the one the
    // retrieval ended at, then the one given. A local file goes by the source's name instead of a
    // file URL.
    const QUrl url = result.followedUrl.isValid() ? result.followedUrl
                                                  : (result.finalUrl.isValid() ? result.finalUrl : result.source.url);
    return url.isLocalFile() ? result.source.name : url.toString();
}

// Several feeds as one: every item, newest first (items without a date last, in source order),
// each with the feed it came from.
FeedPtr mergedFeed(const QList<Result> &results)
{
    auto merged = QSharedPointer<MutableFeed>::create();
    QStringList titles;
    QList<QSharedPointer<MutableItem>> items;
    for (const Result &result : results) {
        const QString title = htmlToPlainText(result.feed->title()).trimmed();
        titles << title;
        for (const ItemPtr &item : result.feed->items()) {
            // The source is set on a copy, which leaves the items of the loaded feed as they were.
            auto copy = MutableItem::copyOf(item);
            copy->setSource(title, addressOf(result));
            items << copy;
        }
    }
    // Ranks by the update date and falls back to publication, the reverse of itemDate in the
    // readable view, so the two can order the same items differently.
    auto newest = [](const QSharedPointer<MutableItem> &item) {
        return item->updated().isValid() ? item->updated() : item->published();
    };
    std::stable_sort(items.begin(), items.end(), [&](const auto &a, const auto &b) {
        // A dated item goes before an undated one. Two undated items compare false both ways,
        // which makes them equal, and the stable sort then keeps their source order.
        const QDateTime first = newest(a), second = newest(b);
        return first.isValid() && (!second.isValid() || first > second);
    });
    // The titles were reduced to plain text above, so they are escaped again for a field that
    // holds HTML: an ampersand becomes &amp;.
    merged->setTitle(escapeSpecialCharacters(titles.join(QStringLiteral(" · "))));
    merged->setDescription(escapeSpecialCharacters(QStringLiteral("Items of %1 feeds, newest first").arg(results.size())));
    for (const auto &item : items)
        merged->appendItem(item);
    return merged;
}

int convert(const Options &options)
{
    QList<Result> loaded;
    const int status = loadAll(options, [&](const Result &result) { loaded << result; });
    // With no feed loaded nothing is written, so an existing output file stays untouched.
    if (loaded.isEmpty())
        return finish(status);
    // Decided by what was asked for, not by what loaded: two sources of which one failed still
    // give a merged feed, so the shape of the output does not depend on a failure.
    const bool several = options.sources.size() + options.opmlLists.size() > 1 || !options.opmlLists.isEmpty();
    const FeedPtr feed = several ? mergedFeed(loaded) : loaded.first().feed;
    // Indexed by options.writeFormat, so the order must match its values: 0 is RSS2, 1 Atom and 2
    // JSONFeed. A new format needs its place in both.
    static const FeedFormat formats[] = {FeedFormat::RSS2, FeedFormat::Atom, FeedFormat::JSONFeed};
    return writeOut(options, writeFeed(feed, formats[options.writeFormat]), status);
}

// An OPML list of the feeds that loaded: their titles, addresses and sites.
int opmlList(const Options &options)
{
    Opml::Document list;
    list.setTitle(QStringLiteral("Subscriptions"));
    list.setDateCreated(QDateTime::currentDateTimeUtc().addMSecs(-QDateTime::currentDateTimeUtc().time().msec()));
    const int status = loadAll(options, [&](const Result &result) {
        Opml::Outline outline;
        const QString title = htmlToPlainText(result.feed->title()).trimmed();
        // An untitled feed shows its address as text, so that the entry is not blank in a reader;
        // the title itself stays empty.
        outline.setText(title.isEmpty() ? addressOf(result) : title);
        outline.setTitle(title);
        // The type is rss for Atom and JSON feeds as well, as is usual for subscription lists.
        outline.setType(QStringLiteral("rss"));
        outline.setXmlUrl(addressOf(result));
        outline.setHtmlUrl(result.feed->link());
        list.appendOutline(outline);
    });
    if (list.outlines().isEmpty())
        return finish(status);
    return writeOut(options, list.toXml(), status);
}

} // namespace

int main(int argc, char **argv)
{
    // Installed before the application object, so that messages Qt emits while that is being built
    // go through the handler too.
    installMessageHandler();
    QCoreApplication app(argc, argv);
    Options options;
    QString problem;
    switch (parseCommandLine(app.arguments(), &options, &problem)) {
    case Request::Usage:
        return usage(problem);
    case Request::Help:
        Console::instance().write(helpText());
        return finish(Success);
    case Request::Version:
        // The Qt it runs with, which may be newer than the one it was built against.
        Console::instance().write(QByteArray(ORVANE_TOOL_NAME " " ORVANE_TOOL_VERSION " (Qt ") + qVersion() + ")\n");
        return finish(Success);
    case Request::Run:
        break;
    }
    // Each command returns its own exit code; the return after the switch is reached only by a
    // value without a case.
    switch (options.command) {
    case Command::Show:
        return show(options);
    case Command::Discover:
        return discover(options);
    case Command::Convert:
        return convert(options);
    case Command::OpmlList:
        return opmlList(options);
    }
    return UsageError;
}
