#ifndef ORVANE_TOOL_COMMANDLINE_H
#define ORVANE_TOOL_COMMANDLINE_H

#include <QString>
#include <QStringList>

// The help text spells out these numbers, and callers' scripts see them.
enum ExitCode { Success = 0, OutputFailed = 1, UsageError = 2, RetrievalFailed = 3, NotAFeed = 4 };

enum class Command { Show, Discover, Convert, OpmlList };
enum class View { Readable, Dump, Specific, Json, JsonLines };
enum class ColourMode { Auto, Always, Never };

struct Options
{
    Command command = Command::Show;
    View view = View::Readable;
    ColourMode colour = ColourMode::Auto;
    QStringList sources;
    QStringList opmlLists;
    QString format;
    bool noFollow = false;
    bool publicOnly = false;
    bool strict = false;
    bool safeHtml = false;
    bool json = false;   // discover
    bool all = false;    // discover
    int writeFormat = -1; // convert: rss2, atom or json, in the order of --to's choices
    QString output;       // convert and opml: the file to write, empty for standard output
    int timeoutSeconds = 30;
    int maxTimeSeconds = 180;
    // 64 << 20 is 67108864 bytes, the same as the option's default "64M".
    qint64 maxSize = qint64(64) << 20;
    int jobs = 4;
};

// What the command line asks for. Problem carries the message of a usage error.
enum class Request { Run, Help, Version, Usage };
Request parseCommandLine(const QStringList &arguments, Options *options, QString *problem);

QString usageText();
QString helpText();

#endif
