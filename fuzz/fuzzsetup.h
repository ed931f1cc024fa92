#ifndef ORVANE_FUZZSETUP_H
#define ORVANE_FUZZSETUP_H

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

// The start-up every fuzz target that parses shares: an application object for the lifetime of
// the process (the parser collection lives as long as it does), and a message handler that
// keeps the library's one warning per malformed document out of the log at fuzzing rates while
// fatal messages still abort, so that libFuzzer keeps the input.
namespace OrvaneFuzz {

inline void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

inline void initialise(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(quietHandler);
}

} // namespace OrvaneFuzz

#endif
