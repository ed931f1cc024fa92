/*
 * Prepares text for a terminal, measures and wraps it by display columns, and does the tool's
 * writing to both standard streams. Console is one shared object holding two pieces of state: the
 * first output error, which makes later writes return false at once, and whether a progress line
 * is showing, which note() erases before it prints. Buffered output can fail late, so finish()
 * must be called after the last write to learn whether everything got out.
 */
#include "console.h"

#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// C0 controls, DEL and the C1 range 0x80 to 0x9f, which some terminals obey like escape sequences.
bool isControl(char32_t c)
{
    return c < 0x20 || c == 0x7f || (c >= 0x80 && c <= 0x9f);
}

} // namespace

QString terminalSafe(const QString &text, Layout layout)
{
    QString safe;
    safe.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Works on UTF-16 units; surrogates lie far above 0x9f, so pairs pass through intact.
        if (!isControl(c.unicode())) {
            safe += c;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\t')) {
            safe += layout == Layout::KeepLines ? c : QLatin1Char(' ');
        } else if (c == QLatin1Char('\r')) {
            // A line end written CRLF is one line end; a lone CR would move the cursor back.
            const bool crlf = i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n');
            // The CR of a CRLF is dropped and the next round handles the LF, so "a\r\nb" gives one
            // line break or one space, not two.
            if (!crlf)
                safe += layout == Layout::KeepLines ? QLatin1Char('\n') : QLatin1Char(' ');
        } else {
            // A visible replacement character shows that something was removed; an escape byte
            // ends up here.
            safe += QChar(0xfffd);
        }
    }
    return safe;
}

namespace {

// East Asian wide and fullwidth characters (the blocks terminals draw two columns wide). A table
// of our own rather than wcwidth(), which depends on the locale the tool happens to run in.
bool isWide(uint c)
{
    return (c >= 0x1100 && c <= 0x115f) || (c >= 0x2e80 && c <= 0xa4cf && c != 0x303f)
        || (c >= 0xac00 && c <= 0xd7a3) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xfe30 && c <= 0xfe4f)
        || (c >= 0xff00 && c <= 0xff60) || (c >= 0xffe0 && c <= 0xffe6) || (c >= 0x1f300 && c <= 0x1f64f)
        || (c >= 0x1f900 && c <= 0x1f9ff) || (c >= 0x20000 && c <= 0x3fffd);
}

} // namespace

int displayWidth(const QString &text)
{
    int width = 0;
    // UCS-4 joins surrogate pairs, so an emoji is measured once rather than as two halves.
    for (const uint c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing || category == QChar::Other_Format)
            continue;
        width += isWide(c) ? 2 : 1;
    }
    return width;
}

QStringList wrapToWidth(const QString &paragraph, int width)
{
    QStringList lines;
    QString line;
    int lineWidth = 0;
    // Runs of blanks collapse here, and an empty or blank paragraph gives an empty list.
    for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int wordWidth = displayWidth(word);
        // The 1 is the blank before the word: with width 10, a line of 5 takes a word of 4 (5 + 1
        // + 4 = 10) but not one of 5. An empty line accepts a word of whatever width, which avoids
        // emitting empty lines.
        if (!line.isEmpty() && lineWidth + 1 + wordWidth > width) {
            lines << line;
            line.clear();
            lineWidth = 0;
        }
        if (!line.isEmpty()) {
            line += QLatin1Char(' ');
            ++lineWidth;
        }
        line += word;
        lineWidth += wordWidth;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

bool standardOutputIsTerminal()
{
    return isatty(STDOUT_FILENO);
}

bool standardErrorIsTerminal()
{
    return isatty(STDERR_FILENO);
}

int outputWidth()
{
    struct winsize size;
    // Some terminals report 0 columns, which counts as unknown.
    if (isatty(STDOUT_FILENO) && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    bool ok = false;
    const int columns = qEnvironmentVariableIntValue("COLUMNS", &ok);
    return ok && columns > 0 ? columns : 80;
}

Console &Console::instance()
{
    static Console console;
    return console;
}

bool Console::write(const QByteArray &bytes)
{
    if (failed())
        return false;
    if (bytes.isEmpty())
        return true;
    // Success here may only mean the bytes reached the stdio buffer.
    if (fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()))
        recordError(errno);
    return !failed();
}

bool Console::finish()
{
    // Flushing brings out errors of buffered data. An earlier recorded error is kept, being closer
    // to the cause.
    if (!failed() && (fflush(stdout) != 0 || ferror(stdout)))
        recordError(errno);
    return !failed();
}

void Console::recordError(int error)
{
    // failed() tests this string for emptiness, so it needs text even when errno is 0.
    m_writeError = error ? QString::fromLocal8Bit(strerror(error)) : QStringLiteral("write error");
}

void Console::raw(const QByteArray &bytes)
{
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

void Console::note(const QString &message)
{
    // Otherwise the message would be appended to the status line.
    clearProgress();
    raw((QStringLiteral("orvane: ") + terminalSafe(message, Layout::KeepLines) + QLatin1Char('\n')).toUtf8());
}

void Console::showProgress(const QString &line)
{
    if (!m_progressEnabled)
        return;
    // Carriage return and erase-line redraw the status in place.
    raw("\r\033[K" + terminalSafe(line, Layout::SingleLine).toUtf8());
    m_progressShown = true;
}

void Console::clearProgress()
{
    // Keeps the escape sequence off standard error when no status was drawn.
    if (!m_progressShown)
        return;
    raw("\r\033[K");
    m_progressShown = false;
}
