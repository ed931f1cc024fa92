/*
 * Turns the argument list into a Request and a filled Options, or into a message that tells why it
 * can't. One table describes the options; help, usage lines, registration with Qt's parser and the
 * checks of listed values are drawn from it. parseCommandLine settles the command first, registers
 * just that command's options, reads the limits shared by the commands, then hands over to the
 * reader for show, discover, or convert and opml. Nothing is printed here: messages travel back
 * through the problem pointer, which must be empty on entry because the readers take a non-empty
 * one as failure. Options is complete only when the result is Request::Run.
 */
#include "commandline.h"

#include "console.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QUrl>
#include <QVector>

namespace {

// One bit per command, so that an option can belong to several and a single AND tells whether it
// applies. ForLoading is 1 | 4 | 8 = 13, which leaves out discover (2). A new command needs the
// next free power of two, besides its value in the Command enum.
enum CommandSet {
    ForShow = 1,
    ForDiscover = 2,
    ForConvert = 4,
    ForOpmlList = 8,
    // The commands that load feeds and take the same options for it.
    ForLoading = ForShow | ForConvert | ForOpmlList,
    // Covers show and discover alone, not convert and opml; --json uses it.
    ForBoth = ForShow | ForDiscover,
    ForAll = ForLoading | ForDiscover
};

// One row of the table: Qt's description of the option together with what the parser can't hold.
// The bits in choosesOutput must also be in commands, since outputChoice asks the parser about
// them and the parser knows only the options registered through commands.
struct OptionEntry
{
    QCommandLineOption option;
    // A combination of CommandSet bits, kept as int because OR-ing enumerators gives an int.
    int commands;
    // The commands in which the option chooses what is printed; such options exclude each other.
    int choosesOutput = 0;
    // What it chooses for show.
    View view = View::Readable;
    // The only values the option takes, when there are a few; "%1" in the description lists them.
    QStringList choices = {};
};

// Every option of the tool, once: the parser, --help, the usage lines and the checks of values
// are built from it. The options that choose the output come first, in the order of the usage.
const QVector<OptionEntry> &optionTable()
{
    // Built on the first call and kept until the program ends, so the references and pointers that
    // entryNamed and outputChoice hand out stay valid. The order of the rows is the order in help,
    // and the order of a row's choices is meaningful too: choiceOf returns positions that are
    // stored or cast to an enum.
    static const QVector<OptionEntry> table{
        {QCommandLineOption(QStringLiteral("dump"),
                            QStringLiteral("Print the library's diagnostic dump of the format-independent model.")),
         ForShow, ForShow, View::Dump},
        {QCommandLineOption(QStringLiteral("specific"),
                            QStringLiteral("Print the diagnostic dump of the document in the feed's own format.")),
         ForShow, ForShow, View::Specific},
        {QCommandLineOption(QStringLiteral("all"),
                            QStringLiteral("Print every feed link of the page, one a line: address, media type "
                                           "and title, separated by tabs.")),
         ForDiscover, ForDiscover},
        {QCommandLineOption(QStringLiteral("json"),
                            QStringLiteral("Print JSON: one object, or an array of them for several sources. "
                                           "For discover, every feed link of the page with its type and title.")),
         ForBoth, ForBoth, View::Json},
        {QCommandLineOption(QStringLiteral("jsonl"), QStringLiteral("Print JSON Lines: one object per source.")),
         ForShow, ForShow, View::JsonLines},
        {QCommandLineOption(QStringLiteral("to"), QStringLiteral("Write the feed as FORMAT (%1)."), QStringLiteral("FORMAT")),
         ForConvert, 0, View::Readable, {QStringLiteral("rss2"), QStringLiteral("atom"), QStringLiteral("json")}},
        {QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")},
                            QStringLiteral("Write to FILE instead of standard output."), QStringLiteral("FILE")),
         ForConvert | ForOpmlList},
        {QCommandLineOption(QStringLiteral("opml"),
                            QStringLiteral("Also read every feed of the OPML subscription list FILE (- for standard "
                                           "input). May be given more than once."),
                            QStringLiteral("FILE")),
         ForLoading},
        {QCommandLineOption(QStringLiteral("format"),
                            QStringLiteral("Try the parser of FORMAT (%1) first."), QStringLiteral("FORMAT")),
         ForLoading, 0, View::Readable,
         {QStringLiteral("rss2"), QStringLiteral("atom"), QStringLiteral("rdf"), QStringLiteral("json")}},
        {QCommandLineOption(QStringLiteral("strict"),
                            QStringLiteral("Read only well-formed XML. By default a document that is not well-formed "
                                           "is repaired, and what was repaired is said on standard error.")),
         ForLoading},
        {QCommandLineOption(QStringLiteral("safe-html"),
                            QStringLiteral("Make the HTML text of each feed safe to show, its relative links "
                                           "absolute, in --dump and JSON output, as Orvane::SafeHtml does. "
                                           "The readable view always shows text reduced this way.")),
         ForShow},
        {QCommandLineOption(QStringLiteral("no-follow"),
                            QStringLiteral("When a source is a web page that links to a feed, report the link "
                                           "instead of loading it.")),
         ForLoading},
        {QCommandLineOption(QStringLiteral("public-only"),
                            QStringLiteral("Fetch only from public internet addresses: refuse loopback, private, "
                                           "link-local and reserved ones, also after a redirect or a name lookup.")),
         ForAll},
        // The choices in the order of ColourMode.
        {QCommandLineOption(QStringLiteral("color"),
                            QStringLiteral("Colour the readable view: %1. Auto colours when standard output is a "
                                           "terminal and NO_COLOR is not set."),
                            QStringLiteral("WHEN"), QStringLiteral("auto")),
         ForShow, 0, View::Readable, {QStringLiteral("auto"), QStringLiteral("always"), QStringLiteral("never")}},
        {QCommandLineOption(QStringLiteral("jobs"),
                            QStringLiteral("Read at most N sources at once (1 to 64)."), QStringLiteral("N"),
                            QStringLiteral("4")),
         ForLoading},
        {QCommandLineOption(QStringLiteral("timeout"),
                            QStringLiteral("Give up a network transfer that stalls for SECONDS (1 to 86400)."),
                            QStringLiteral("SECONDS"), QStringLiteral("30")),
         ForAll},
        {QCommandLineOption(QStringLiteral("max-time"),
                            QStringLiteral("Give up a network transfer that takes longer than SECONDS in all, "
                                           "redirects included (1 to 86400)."),
                            QStringLiteral("SECONDS"), QStringLiteral("180")),
         ForAll},
        {QCommandLineOption(QStringLiteral("max-size"),
                            QStringLiteral("Refuse a document larger than SIZE bytes, counted after decompression; "
                                           "K, M or G multiply by 1024, 1024^2 or 1024^3 (1K to 1G)."),
                            QStringLiteral("SIZE"), QStringLiteral("64M")),
         ForAll},
    };
    return table;
}

// Kept out of the table because it belongs to no single command: parseCommandLine adds it for
// whichever was chosen, and helpText describes it under the other options.
const QCommandLineOption &helpOption()
{
    static const QCommandLineOption option({QStringLiteral("h"), QStringLiteral("help")},
                                           QStringLiteral("Print this help and exit."));
    return option;
}

// The table's entry of an option the code names; every such name is in the table.
const OptionEntry &entryNamed(const QString &name)
{
    // Compares with all names of an option, so "o" and "output" find the same row.
    const QVector<OptionEntry> &table = optionTable();
    for (const OptionEntry &entry : table) {
        if (entry.option.names().contains(name))
            return entry;
    }
    Q_ASSERT_X(false, "entryNamed", "an option missing from the table");
    // Reached only where the assertion is compiled out; the function returns a reference and so
    // needs some row to refer to.
    return table.first();
}

// "a, b or c"
QString listed(const QStringList &words)
{
    // An empty list gives an empty string and a single word stands alone; the line below needs at
    // least two, or it would print " or a" for one word and call last() on an empty list.
    if (words.size() < 2)
        return words.join(QString());
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + words.last();
}

// Converted with fromLatin1 in helpText, which reads one character per byte, so the text has to
// stay plain ASCII to come out as written.
const char Description[] =
    "Reads web feeds (RSS 0.9x/2.0, RSS 1.0/0.90, Atom or JSON Feed) and prints them,\n"
    "or finds the feeds a web page links to.\n"
    "\n"
    "SOURCE is a file path, - for standard input, a file: URL, or an http(s): URL.\n"
    "  show SOURCE...     print each feed, newest items first (several at once);\n"
    "                     the default command: orvane SOURCE... shows them too\n"
    "  discover SOURCE    print the feed link a page names (--all: every one)\n"
    "  convert SOURCE...  write the feed as RSS 2.0, Atom or JSON Feed; several\n"
    "                     sources (or --opml) make one feed, newest items first\n"
    "  opml SOURCE...     write an OPML subscription list of the feeds\n"
    "A page from the network or from standard input leads only to http(s) feeds.\n";

// The numbers are those of ExitCode in the header and have to change together with it.
const char ExitStatus[] =
    "Exit status: 0 success, 1 the output could not be written, 2 usage error,\n"
    "3 a source could not be retrieved, 4 a document is not a usable feed\n"
    "(for discover: names none). With several sources, that of the first that failed.\n";

// One letter takes one dash and a longer name two: "o" becomes "-o", "output" becomes "--output".
QString dashed(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// "--dump | --specific | ...": the options that choose the command's output.
QString outputChoices(int command)
{
    QStringList names;
    for (const OptionEntry &entry : optionTable()) {
        // Tests choosesOutput and not commands, so --strict, which show accepts, stays out of the
        // list. For discover the result is "--all | --json".
        if (entry.choosesOutput & command)
            names << dashed(entry.option.names().first());
    }
    return names.join(QStringLiteral(" | "));
}

// The bracketed choices of show and discover come from the table. The formats after --to are
// written out by hand, so a format added to the table has to be added here as well.
QString synopsis()
{
    return QStringLiteral("usage: orvane show [%1] [OPTIONS] SOURCE...\n"
                          "       orvane show [OPTIONS] --opml FILE [SOURCE...]\n"
                          "       orvane discover [%2] [OPTIONS] SOURCE\n"
                          "       orvane convert --to rss2|atom|json [-o FILE] [OPTIONS] SOURCE...\n"
                          "       orvane opml [-o FILE] [OPTIONS] SOURCE...\n"
                          "       orvane --help | --version\n")
        .arg(outputChoices(ForShow), outputChoices(ForDiscover));
}

QString descriptionOf(const OptionEntry &entry)
{
    QString description = entry.option.description();
    // Only rows with choices carry the "%1" marker; calling arg() on a text without one would make
    // Qt print a warning.
    if (!entry.choices.isEmpty())
        description = description.arg(listed(entry.choices));
    // The default is taken from the option itself, so help can't differ from what the parser uses:
    // --jobs ends in "(1 to 64). Default: 4."
    if (!entry.option.defaultValues().isEmpty())
        description += QStringLiteral(" Default: %1.").arg(entry.option.defaultValues().first());
    return description;
}

// Joins all names and the name of the value, as in "-o, --output FILE"; an option without a value
// ends after its names.
QString optionSyntax(const QCommandLineOption &option)
{
    QStringList names;
    for (const QString &name : option.names())
        names << dashed(name);
    QString syntax = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        syntax += QLatin1Char(' ') + option.valueName();
    return syntax;
}

// Lists the options of one command, so an option shared by several commands shows up again in the
// section of each of them.
QString optionLines(int command)
{
    QString lines;
    for (const OptionEntry &entry : optionTable()) {
        if (!(entry.commands & command))
            continue;
        lines += QStringLiteral("  %1\n").arg(optionSyntax(entry.option));
        // With the indent of six, a wrapped line takes at most 78 columns, unless a single word is
        // longer than the 72 allowed.
        for (const QString &line : wrapToWidth(descriptionOf(entry), 72))
            lines += QStringLiteral("      %1\n").arg(line);
    }
    return lines;
}

// Qt's parser errors read "Missing value after '--format'."; the tool's messages are fragments.
QString sentenceFragment(QString text)
{
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // The check is needed because an empty text has no first character to replace.
    if (!text.isEmpty())
        text[0] = text.at(0).toLower();
    return text;
}

// Reads an option as a number within low and high, both included. An option that wasn't given
// yields its default from the table, which passes through the same check. On failure the value is
// left untouched and the problem set: "--jobs 65" gives "--jobs must be a whole number from 1 to
// 64, not 65".
bool wholeNumber(const QCommandLineParser &parser, const QString &name, int low, int high, const QString &unit,
                 int *value, QString *problem)
{
    bool ok = false;
    const QString text = parser.value(name);
    // Read as 64 bits and compared before the cast to int, so a number too large for an int is
    // refused and not cut down to one that fits.
    const qlonglong number = text.toLongLong(&ok);
    if (!ok || number < low || number > high) {
        *problem = QStringLiteral("--%1 must be a whole number%2 from %3 to %4, not %5")
                       .arg(name, unit.isEmpty() ? QString() : QStringLiteral(" of ") + unit)
                       .arg(low).arg(high).arg(text);
        return false;
    }
    *value = int(number);
    return true;
}

// Accepts a plain number of bytes or one followed by K, M or G in either case. For "64M" the
// suffix is at index 1, the number is 64, and the shift by 10 * 2 bits gives 67108864.
bool byteSize(const QCommandLineParser &parser, qint64 *value, QString *problem)
{
    const QString text = parser.value(QStringLiteral("max-size"));
    static const QString suffixes = QStringLiteral("KMG");
    // Empty text is singled out because searching for an empty string finds it at index 0, which
    // would pass for the suffix K. With no suffix the index is -1, which makes the shift below 10
    // * 0, so the number counts as bytes.
    const int suffix = text.isEmpty() ? -1 : suffixes.indexOf(text.right(1).toUpper());
    bool ok = false;
    const qint64 number = (suffix < 0 ? text : text.left(text.size() - 1)).toLongLong(&ok);
    // The number is limited to 2^30 before the shift: the largest shift is 30 bits, so the result
    // is at most 2^60 and can't overflow. Unreadable text, a bare "K" and negative numbers become
    // -1 and fail the range check that follows.
    const qint64 bytes = ok && number >= 0 && number <= (qint64(1) << 30) ? number << (10 * (suffix + 1)) : -1;
    // The range applies to the product, not to the number typed: "500" is refused as below 1K, and
    // "2G" as above 1G.
    if (bytes < 1024 || bytes > (qint64(1) << 30)) {
        *problem = QStringLiteral("--max-size must be a size from 1K to 1G, such as 500K or 64M, not %1").arg(text);
        return false;
    }
    *value = bytes;
    return true;
}

// Whether a first word that is no command is a source to show: standard input, an existing
// file, or a URL of a scheme the tool reads. Anything else is taken for a mistyped command.
bool namesSource(const QString &word)
{
    // Existence is all that is asked of a path, so a misspelt file name is reported as an unknown
    // command.
    if (word == QLatin1String("-") || QFileInfo::exists(word))
        return true;
    const QUrl url(word, QUrl::StrictMode);
    const QString scheme = url.isValid() ? url.scheme().toLower() : QString();
    // The "://" is required besides the scheme, so a word such as "http:feed" isn't taken for a
    // URL.
    return word.contains(QLatin1String("://"))
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("file"));
}

// The option that chooses the command's output, null for none; a problem when several are given.
const OptionEntry *outputChoice(const QCommandLineParser &parser, int command, QString *problem)
{
    const OptionEntry *choice = nullptr;
    QStringList chosen;
    for (const OptionEntry &entry : optionTable()) {
        // The command's bit is tested first, so the parser isn't asked about an option it was
        // never given, which makes Qt print a warning.
        if ((entry.choosesOutput & command) && parser.isSet(entry.option.names().first())) {
            chosen << dashed(entry.option.names().first());
            choice = &entry;
        }
    }
    // Names all the options found: --dump with --json gives "--dump and --json exclude each
    // other". The pointer returned is then merely the last of them, so callers have to look at the
    // problem before they use it.
    if (chosen.size() > 1)
        *problem = QStringLiteral("%1 exclude each other").arg(chosen.join(QStringLiteral(" and ")));
    return choice;
}

// The index of the option's value among its choices, -1 when it is none of them.
int choiceOf(const QCommandLineParser &parser, const QString &name)
{
    // The match is exact, case included, so "RSS2" is none of the choices. An option that wasn't
    // given is looked up by its default, or by an empty string if it has none, which gives -1.
    return entryNamed(name).choices.indexOf(parser.value(name));
}

// Expects options->sources to be filled already, since the last check needs it. It stops at the
// first problem and leaves in Options what was read until then.
bool readShowOptions(const QCommandLineParser &parser, Options *options, QString *problem)
{
    const OptionEntry *output = outputChoice(parser, ForShow, problem);
    if (!problem->isEmpty())
        return false;
    // Without an output option the view is the readable one; otherwise it comes from the row, so a
    // new view needs no change here.
    options->view = output ? output->view : View::Readable;
    options->opmlLists = parser.values(QStringLiteral("opml"));
    options->noFollow = parser.isSet(QStringLiteral("no-follow"));
    options->strict = parser.isSet(QStringLiteral("strict"));
    options->safeHtml = parser.isSet(QStringLiteral("safe-html"));
    // Checked only when given, because --format has no default and its empty value would be
    // refused as unknown.
    if (parser.isSet(QStringLiteral("format"))) {
        options->format = parser.value(QStringLiteral("format"));
        if (choiceOf(parser, QStringLiteral("format")) < 0) {
            *problem = QStringLiteral("unknown format %1: use %2")
                           .arg(options->format, listed(entryNamed(QStringLiteral("format")).choices));
            return false;
        }
    }
    const int colour = choiceOf(parser, QStringLiteral("color"));
    if (colour < 0) {
        *problem = QStringLiteral("--color must be %1, not %2")
                       .arg(listed(entryNamed(QStringLiteral("color")).choices), parser.value(QStringLiteral("color")));
        return false;
    }
    // The index is cast straight to the enum, so the choices auto, always, never must keep the
    // order of ColourMode. "never" is index 2, ColourMode::Never.
    options->colour = ColourMode(colour);
    // Read here and not beside the timeouts because --jobs isn't registered for discover.
    if (!wholeNumber(parser, QStringLiteral("jobs"), 1, 64, QString(), &options->jobs, problem))
        return false;
    // An OPML list is enough on its own, so "show --opml FILE" passes without a source.
    if (options->sources.isEmpty() && options->opmlLists.isEmpty()) {
        *problem = QStringLiteral("no SOURCE given");
        return false;
    }
    return true;
}

// convert and opml load sources as show does, and write one document.
bool readWriteOptions(const QCommandLineParser &parser, Options *options, QString *problem)
{
    options->opmlLists = parser.values(QStringLiteral("opml"));
    options->noFollow = parser.isSet(QStringLiteral("no-follow"));
    options->strict = parser.isSet(QStringLiteral("strict"));
    // Stays empty when --output isn't given, which stands for standard output.
    options->output = parser.value(QStringLiteral("output"));
    if (parser.isSet(QStringLiteral("format"))) {
        options->format = parser.value(QStringLiteral("format"));
        if (choiceOf(parser, QStringLiteral("format")) < 0) {
            *problem = QStringLiteral("unknown format %1: use %2")
                           .arg(options->format, listed(entryNamed(QStringLiteral("format")).choices));
            return false;
        }
    }
    // Only convert registers --to, so for opml the parser isn't asked and writeFormat keeps its
    // -1.
    if (options->command == Command::Convert) {
        options->writeFormat = choiceOf(parser, QStringLiteral("to"));
        // The -1 covers both a missing --to and an unknown value, and isSet tells them apart for
        // the message: "convert needs --to rss2|atom|json" against "--to must be rss2, atom or
        // json, not rdf".
        if (options->writeFormat < 0) {
            *problem = parser.isSet(QStringLiteral("to"))
                ? QStringLiteral("--to must be %1, not %2").arg(listed(entryNamed(QStringLiteral("to")).choices), parser.value(QStringLiteral("to")))
                : QStringLiteral("convert needs --to %1").arg(entryNamed(QStringLiteral("to")).choices.join(QLatin1Char('|')));
            return false;
        }
    }
    if (!wholeNumber(parser, QStringLiteral("jobs"), 1, 64, QString(), &options->jobs, problem))
        return false;
    if (options->sources.isEmpty() && options->opmlLists.isEmpty()) {
        *problem = QStringLiteral("no SOURCE given");
        return false;
    }
    return true;
}

bool readDiscoverOptions(const QCommandLineParser &parser, Options *options, QString *problem)
{
    const OptionEntry *output = outputChoice(parser, ForDiscover, problem);
    if (!problem->isEmpty())
        return false;
    // At most one of json and all becomes true, since outputChoice has already refused the two
    // together. With neither given, output is null and both stay false.
    options->json = output && output->option.names().first() == QLatin1String("json");
    options->all = output && output->option.names().first() == QLatin1String("all");
    // Exactly one page is read; with more, the message names the second source, the first one too
    // many.
    if (options->sources.size() != 1) {
        *problem = options->sources.isEmpty()
            ? QStringLiteral("no SOURCE given")
            : QStringLiteral("unexpected argument %1: discover reads one SOURCE").arg(options->sources.at(1));
        return false;
    }
    return true;
}

} // namespace

QString usageText()
{
    return synopsis();
}

// Puts the synopsis, the description, one section of options per command and the exit status into
// one text. The arg() applies only to the literal right before it, so a percent sign in the
// sections added earlier can't be mistaken for its marker.
QString helpText()
{
    return synopsis() + QLatin1Char('\n') + QString::fromLatin1(Description)
        + QStringLiteral("\nOptions of show:\n") + optionLines(ForShow)
        + QStringLiteral("\nOptions of discover:\n") + optionLines(ForDiscover)
        + QStringLiteral("\nOptions of convert:\n") + optionLines(ForConvert)
        + QStringLiteral("\nOptions of opml:\n") + optionLines(ForOpmlList)
        + QStringLiteral("\nOther options:\n  -h, --help\n      %1\n  --version\n      Print the version and exit.\n\n")
              .arg(helpOption().description())
        + QString::fromLatin1(ExitStatus);
}

// Expects the program's name at index 0, as QCoreApplication::arguments() gives it. For
// Request::Usage the problem holds the message, except when there were no arguments at all: then
// it stays empty.
Request parseCommandLine(const QStringList &arguments, Options *options, QString *problem)
{
    // value() gives a null string when there is no such argument, where at() would be out of
    // range; the last branch below relies on that null.
    const QString first = arguments.value(1);
    const bool alone = arguments.size() == 2;
    // Handled before any command is looked for, and only as the sole argument. Help after a
    // command, as in "show --help", goes through the parser further down.
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("--version")) {
        if (!alone) {
            *problem = QStringLiteral("unexpected argument %1").arg(arguments.at(2));
            return Request::Usage;
        }
        return first == QLatin1String("--version") ? Request::Version : Request::Help;
    }
    int command;
    // The command itself is taken out; "--" ends the options as usual.
    QStringList rest = arguments;
    // A command's name wins over a file of the same name. Only the name is removed: index 0 has to
    // stay, because parse() skips the first entry as the program's name. Each branch sets both the
    // enum and the bit, which must agree.
    if (first == QLatin1String("show")) {
        options->command = Command::Show;
        command = ForShow;
        rest.removeAt(1);
    } else if (first == QLatin1String("discover")) {
        options->command = Command::Discover;
        command = ForDiscover;
        rest.removeAt(1);
    } else if (first == QLatin1String("convert")) {
        options->command = Command::Convert;
        command = ForConvert;
        rest.removeAt(1);
    } else if (first == QLatin1String("opml")) {
        options->command = Command::OpmlList;
        command = ForOpmlList;
        rest.removeAt(1);
    } else if (first == QLatin1String("--") || namesSource(first)) {
        // show is the default: "orvane feed.xml" shows it, "orvane -- show" the file named show.
        options->command = Command::Show;
        // Nothing is removed from rest here: the first word is itself a source, or the "--" that
        // the parser still has to see.
        command = ForShow;
    } else {
        if (!first.isNull())
            *problem = first.startsWith(QLatin1Char('-')) ? QStringLiteral("a command must come first: show or discover")
                                                          : QStringLiteral("unknown command %1").arg(first);
        return Request::Usage;
    }

    QCommandLineParser parser;
    // Makes "-json" mean --json; by default Qt would read it as the single letters j, s, o and n.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(helpOption());
    // An option of another command isn't registered, so "discover --jobs 2" fails as an unknown
    // option without a check of its own.
    for (const OptionEntry &entry : optionTable()) {
        if (entry.commands & command)
            parser.addOption(entry.option);
    }
    // parse() only reports failure, whereas process() would print the message and end the program
    // itself.
    if (!parser.parse(rest)) {
        const QStringList unknown = parser.unknownOptionNames();
        *problem = unknown.isEmpty() ? sentenceFragment(parser.errorText())
                                     : QStringLiteral("unknown option %1 for %2")
                                           .arg(dashed(unknown.first()), command == ForShow ? QStringLiteral("show")
                                                                                            : QStringLiteral("discover"));
        return Request::Usage;
    }
    // Comes after a successful parse but before the values are checked: "show --jobs 0 --help"
    // prints help, while an unknown option beside --help is still an error.
    if (parser.isSet(helpOption()))
        return Request::Help;
    // Has to precede the readers, which count the sources.
    options->sources = parser.positionalArguments();
    // The first failure ends the chain, so its message isn't overwritten by a later one. Options
    // not given yield the defaults of the table, which replace those set in the Options struct.
    if (!wholeNumber(parser, QStringLiteral("timeout"), 1, 86400, QStringLiteral("seconds"), &options->timeoutSeconds,
                     problem)
        || !wholeNumber(parser, QStringLiteral("max-time"), 1, 86400, QStringLiteral("seconds"),
                        &options->maxTimeSeconds, problem)
        || !byteSize(parser, &options->maxSize, problem))
        return Request::Usage;
    options->publicOnly = parser.isSet(QStringLiteral("public-only"));
    bool read = false;
    switch (options->command) {
    case Command::Show:
        read = readShowOptions(parser, options, problem);
        break;
    case Command::Discover:
        read = readDiscoverOptions(parser, options, problem);
        break;
    case Command::Convert:
    case Command::OpmlList:
        read = readWriteOptions(parser, options, problem);
        break;
    }
    return read ? Request::Run : Request::Usage;
}
