#ifndef ORVANE_TOOL_CONSOLE_H
#define ORVANE_TOOL_CONSOLE_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text from a feed made safe for a terminal: no C0 or C1 control character survives (an item
// title must not be able to set the window title or move the cursor). KeepLines keeps newlines
// and tabs for text laid out over several lines; SingleLine turns them into spaces.
enum class Layout { KeepLines, SingleLine };
QString terminalSafe(const QString &text, Layout layout);

// Columns the text takes on a terminal: wide characters count twice, combining marks not at all.
int displayWidth(const QString &text);

// Splits at blanks so that no line is wider than `width` columns; a word wider than that (a long
// address) keeps its own line rather than being cut.
QStringList wrapToWidth(const QString &paragraph, int width);

bool standardOutputIsTerminal();
bool standardErrorIsTerminal();
// The width of the terminal on standard output, else $COLUMNS, else 80.
int outputWidth();

// Standard output and standard error of the tool. Output goes out as UTF-8 and remembers the
// first write error, so that a full disk or a closed pipe fails the run instead of passing
// unnoticed. Notes go to standard error, made terminal-safe, after clearing the progress line.
class Console
{
public:
    static Console &instance();

    bool write(const QByteArray &bytes);
    bool write(const QString &text) { return write(text.toUtf8()); }
    // Flushes standard output; false (and writeError() set) when anything written was lost.
    bool finish();
    bool failed() const { return !m_writeError.isEmpty(); }
    QString writeError() const { return m_writeError; }

    void note(const QString &message);
    void raw(const QByteArray &bytes);   // standard error, as is

    // A status line on standard error, redrawn in place; shown only when enabled.
    void setProgressEnabled(bool enabled) { m_progressEnabled = enabled; }
    void showProgress(const QString &line);
    void clearProgress();

private:
    void recordError(int error);

    QString m_writeError;
    bool m_progressEnabled = false;
    bool m_progressShown = false;
};

#endif
