/*
 * Runs the built command-line tool as a child process and checks its output, its messages and its
 * exit code. The HTTP server lives in this same process, so run() and runOnTerminal() keep the
 * event loop turning while the child works. initTestCase() sets up the routes and a local file
 * that later tests need, and write() puts files into the temporary directory that is also the
 * child's working directory, so bare file names work as arguments. The tests expect exit code 0
 * for success, 1 for output that cannot be written, 2 for wrong usage, 3 for a source that cannot
 * be retrieved and 4 for content that cannot be used.
 */
#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/parsercollection.h>
#include <Orvane/specificdocument.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <Orvane/documentsource.h>
#include <Orvane/opml.h>

#include <QtTest>

#include "loopbackserver.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The shared sample. The tests look for its title "Served", and they rely on the item's date,
// 2026-12-14T08:30:00Z or 1797237000, and on the exact text length="1234", which json() replaces.
const QByteArray Feed("<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>Served</title>"
                      "<link>http://example.org/</link><description>d</description>"
                      "<item><title>One</title><guid>urn:one</guid><pubDate>Mon, 14 Dec 2026 08:30:00 +0000</pubDate>"
                      "<enclosure url=\"http://example.org/a.mp3\" length=\"1234\" type=\"audio/mpeg\"/></item>"
                      "</channel></rss>\n");

// Control characters reach the model as escaped HTML references, which the text tools resolve,
// as raw C1 characters, which XML allows, and as C0 references, which a lenient read drops.
const QByteArray Hostile("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss version=\"2.0\"><channel>"
                         "<title>Evil&amp;#27;]0;pwned&amp;#7; feed</title><link>http://example.org/</link>"
                         "<description>clear &amp;#27;[2J screen \xc2\x9b" "31m red</description>"
                         "<item><title>Item&amp;#x1b;]2;owned&#x9c;</title><link>http://example.org/1</link>"
                         "<description>a&#13;b&#8;c&#127;d</description><author>x&#27;[8m@example.org</author></item>"
                         "</channel></rss>\n");

// Three items out of date order (and one without a date), HTML in the text, an enclosure.
const QByteArray Readable(
    "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>Tom &amp; Jerry &lt;3</title>"
    "<link>http://example.org/</link><description>&lt;p&gt;Cat &lt;b&gt;and&lt;/b&gt; mouse.&lt;/p&gt;</description>"
    "<item><title>Middle</title><pubDate>Sat, 12 Dec 2026 08:30:00 +0000</pubDate>"
    "<itunes:duration xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\">4:05</itunes:duration></item>"
    "<item><title>Undated</title></item>"
    "<item><title>Newest</title><pubDate>Mon, 14 Dec 2026 08:30:00 +0000</pubDate>"
    "<link>http://example.org/newest</link><author>mara@example.org (Mara)</author>"
    "<description>A long summary that has to be wrapped to the width of the terminal, word by word, "
    "so that no line is wider than the columns there are.</description>"
    "<enclosure url=\"http://example.org/a.mp3\" length=\"1258291\" type=\"audio/mpeg\"/>"
    "<itunes:duration xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\">1:00:52</itunes:duration>"
    "<itunes:episode xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\">7</itunes:episode>"
    "<itunes:image xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\" href=\"http://example.org/7.jpg\"/></item>"
    "<item><title>Oldest</title><pubDate>Tue, 01 Dec 2026 08:30:00 +0000</pubDate></item>"
    "</channel></rss>\n");

// Bytes a terminal would act on: C0 controls but newline and tab, DEL, and C1 controls in UTF-8.
QByteArray controlBytes(const QByteArray &text)
{
    // Collects the bytes found as hex, so that a failed comparison with an empty array shows which
    // ones got through: ESC followed by U+009B gives "1b c29b ".
    QByteArray found;
    for (int i = 0; i < text.size(); ++i) {
        // The cast matters where char is signed: without it every byte from 0x80 up would be
        // negative, and so below 0x20.
        const uchar c = uchar(text.at(i));
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f)
            found += QByteArray::number(c, 16) + ' ';
        else if (c == 0xc2 && i + 1 < text.size() && uchar(text.at(i + 1)) >= 0x80 && uchar(text.at(i + 1)) <= 0x9f)
            found += "c2" + QByteArray::number(uchar(text.at(i + 1)), 16) + ' ';
    }
    return found;
}

// Drops the colour codes the tool writes itself (CSI digits "m"); anything else stays visible.
QByteArray withoutColour(QByteArray text)
{
    // Matches only sequences that end in "m", so "\x1b[1mServed\x1b[0m" becomes "Served", while a
    // clear-screen "\x1b[2J" stays for controlBytes() to find.
    static const QRegularExpression sgr(QStringLiteral("\x1b\\[[0-9;]*m"));
    // C1 controls survive the round trip: the bytes c2 9b become U+009B and then c2 9b again.
    return QString::fromUtf8(text).remove(sgr).toUtf8();
}

// A response written piece by piece: the head, then `chunk` every intervalMs, `count` times
// (then the connection is cut) or, with count -1, until the client gives up.
struct Stream
{
    // Written as it is, so it has to hold the status line, the headers and the empty line that
    // ends them.
    QByteArray head;
    QByteArray chunk;
    // With 0 the next step comes on the next turn of the event loop, not within the same call.
    int intervalMs = 0;
    int count = -1;
};

// Relative links resolve against feed_url, so the output does not depend on where it was read from.
const QByteArray JsonFeed("{\"version\": \"https://jsonfeed.org/version/1.1\", \"title\": \"Served as JSON\","
                          " \"home_page_url\": \"http://example.org/\", \"feed_url\": \"http://example.org/feed.json\","
                          " \"items\": [{\"id\": 7, \"url\": \"posts/7\", \"content_text\": \"Seven\\nlines\","
                          " \"date_published\": \"2026-12-14T08:30:00Z\", \"attachments\": [{\"url\": \"a.mp3\","
                          " \"mime_type\": \"audio/mpeg\", \"size_in_bytes\": 1234}]}]}");

// The parts handed to httpResponse(). The status holds the code and the reason, such as "200 OK",
// and each header line brings its own "\r\n".
struct Response
{
    QByteArray status;
    QByteArray headers;
    QByteArray body;
};

// Writes a stream's chunk every interval, for ever (until the client goes) or `count` times
// and then hangs up mid-body.
void writeStream(QTcpSocket *socket, const Stream &stream, int sent = 0)
{
    // Ends the chain of timers once the client has gone; nothing further is scheduled after this
    // return.
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    // With a count of 1 the chunk is written when sent is 0, and the next call, with sent at 1,
    // hangs up. disconnectFromHost() still sends what is waiting to be written, so the client gets
    // the whole chunk before the cut.
    if (stream.count >= 0 && sent >= stream.count) {
        socket->disconnectFromHost();
        return;
    }
    socket->write(stream.chunk);
    // The socket is the timer's context object, so the call is dropped if the socket is deleted
    // first. The stream is captured by value because the caller's copy does not live that long.
    QTimer::singleShot(stream.intervalMs, socket, [socket, stream, sent] { writeStream(socket, stream, sent + 1); });
}

// The tool's server: fixed answers, streamed ones, one that never comes, and slow ones that
// count how many were open at once.
class Server : public OrvaneTest::LoopbackServer
{
public:
    // The number of slow requests waiting for their answer now. mostOpen keeps the highest value
    // seen, and a test that reads it has to set it to 0 first.
    int open = 0;
    int mostOpen = 0;

    // As the tool is given it, so that the tests compare what it prints.
    QString url(const QString &path) const
    {
        // Uses the numeric address, so no name has to be looked up and the tool's messages can be
        // compared letter by letter.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

    // Registers everything the server answers. The routes must include "/feed.xml", because the
    // slow answers are made from it.
    void install(const QHash<QByteArray, Response> &routes, const QHash<QByteArray, Stream> &streams)
    {
        for (auto it = routes.cbegin(); it != routes.cend(); ++it)
            answer(it.key(), OrvaneTest::httpResponse(it->status, it->headers, it->body));
        for (auto it = streams.cbegin(); it != streams.cend(); ++it) {
            // A copy for each turn of the loop, which the handler then keeps; the hash passed in
            // belongs to the caller.
            const Stream stream = it.value();
            route(it.key(), [stream](QTcpSocket *socket, const OrvaneTest::HttpRequest &) {
                socket->write(stream.head);
                writeStream(socket, stream);
            });
        }
        route("/stall", [](QTcpSocket *, const OrvaneTest::HttpRequest &) {}); // the client's timeout must end it
        const Response feed = routes.value("/feed.xml");
        const QByteArray slowAnswer = OrvaneTest::httpResponse(feed.status, feed.headers, feed.body);
        // Eight separate paths, so that a test can name several slow sources that are all
        // different.
        for (int i = 0; i < 8; ++i) {
            route("/slow/" + QByteArray::number(i), [this, slowAnswer](QTcpSocket *socket, const OrvaneTest::HttpRequest &) {
                // Counts the request on arrival and records the new peak. The 300 ms before the
                // answer give requests sent together time to overlap.
                mostOpen = qMax(mostOpen, ++open);
                QTimer::singleShot(300, socket, [this, socket, slowAnswer] {
                    // Lowered before the answer is sent. Otherwise a client that starts its next
                    // request as soon as this one ends could be counted twice, and the peak would
                    // be too high.
                    --open;
                    socket->write(slowAnswer);
                    socket->disconnectFromHost();
                });
            });
        }
    }
};

// What one run of the tool left behind, with the two output streams kept apart.
struct Run
{
    // Stays -1 when the tool could not be started or was ended by a signal, so it never matches an
    // expected code.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase() before all of
// them, and calls a slot ending in _data first to fill the rows of the test it is named after.
// Helpers therefore have to stay out of the slots section, or they would run as tests.
class tst_Tool : public QObject
{
    Q_OBJECT

private slots:
    // The routes and secret.xml made here are used by many of the tests below, also when one of
    // them is run alone.
    void initTestCase();
    void showFile_data();
    void showFile();
    void json();
    void jsonDatesOutsideTheCount();
    void showJsonFeed_data();
    void showJsonFeed();
    void failures_data();
    void failures();
    void helpAndVersion();
    void overHttp_data();
    void overHttp();
    void userAgent();
    void throughHttpProxy();
    void brokenFeedIsNoPage();
    void severalSources();
    void boundedParallelism_data();
    void boundedParallelism();
    void opml_data();
    void opml();
    void jsonMatchesSchema_data();
    void jsonMatchesSchema();
    void progressLine();
    void followsOnlySafeLinks_data();
    void followsOnlySafeLinks();
    void endOfOptions();
    void showIsTheDefault_data();
    void showIsTheDefault();
    void lenientByDefault();
    void discoverAll_data();
    void discoverAll();
    void readableView();
    void safeHtml_data();
    void safeHtml();
    void noControlCharacters_data();
    void noControlCharacters();
    void onTerminal_data();
    void onTerminal();
    void writeErrors_data();
    void writeErrors();
    void crawlerKeys();
    void convert_data();
    void convert();
    void convertMerges();
    void opmlOfFeeds();
    void manPage();
    void bashCompletion();

private:
    // Runs the tool while this process keeps serving HTTP.
    Run run(const QStringList &arguments, const QByteArray &input = QByteArray(),
            const QStringList &environment = QStringList());
    // Runs the tool with standard output and/or standard error on a pseudo-terminal of the given
    // width; the other streams are pipes.
    Run runOnTerminal(const QStringList &arguments, bool outputOnTerminal, bool errorOnTerminal,
                      const QStringList &environment = QStringList(), int columns = 80);
    // Puts a file into the temporary directory and returns its path.
    QString write(const QString &name, const QByteArray &data);

    // Shared by all tests, so its list of requests and its peak count carry over; a test that
    // checks them resets them first.
    Server m_server;
    // The child's working directory as well as the place for test files. It is removed together
    // with the test object.
    QTemporaryDir m_dir;
};

// Starts the tool with pipes on all three streams, gives it the input and waits for its end. The
// environment is this process's own plus the NAME=value strings passed in.
Run tst_Tool::run(const QStringList &arguments, const QByteArray &input, const QStringList &environment)
{
    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString &variable : environment)
        variables.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(variables);
    // Lets the tests pass names such as "missing.xml" and get messages that show them just like
    // that.
    process.setWorkingDirectory(m_dir.path());
    process.start(QStringLiteral(ORVANE_TOOL), arguments);
    Run result;
    if (!process.waitForStarted())
        return result;
    process.write(input);
    // Closes the child's standard input. A source of "-" reads to the end of the input and would
    // otherwise wait for more.
    process.closeWriteChannel();
    QSignalSpy finished(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    // The spy's wait() runs an event loop, so the server can answer meanwhile.
    // QProcess::waitForFinished() would block this thread, and a tool asking the server for a page
    // would get no answer.
    if (!finished.wait(60000))
        process.kill();
    // exitCode() means something only after a normal exit; after a crash the result keeps its -1.
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// Like run(), but with a pseudo-terminal, for what the tool does only on a terminal. It uses
// fork() and a poll loop directly, because the child needs the terminal as one or both of its
// output streams.
Run tst_Tool::runOnTerminal(const QStringList &arguments, bool outputOnTerminal, bool errorOnTerminal,
                            const QStringList &environment, int columns)
{
    Run result;
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process
    // itself.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    // The other end can be opened only after both grantpt() and unlockpt() have succeeded.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        return result;
    // ptsname() returns a buffer of its own that a later call may overwrite, so the name is
    // copied.
    const QByteArray slaveName = ptsname(master);
    struct winsize size = {};
    size.ws_row = 24;
    size.ws_col = ushort(columns);
    // Set before the child exists, so the tool finds the wanted width the first time it asks.
    ioctl(master, TIOCSWINSZ, &size);
    // Both pipes are made in every case; the one whose stream goes to the terminal simply stays
    // empty.
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
        return result;

    // Everything the child needs is made before fork().
    QList<QByteArray> argumentBytes{QByteArrayLiteral(ORVANE_TOOL)};
    for (const QString &argument : arguments)
        argumentBytes << argument.toLocal8Bit();
    // Holds pointers into the byte arrays of argumentBytes, so that list must stay unchanged until
    // the child has been started.
    QVector<char *> argv;
    for (QByteArray &argument : argumentBytes)
        argv << argument.data();
    // execve() finds the end of the arguments, and of the environment below, by a null pointer.
    argv << nullptr;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // A NO_COLOR set where the tests are run would hide the colours. It is removed before the
    // test's own variables are added, so a test can still set it.
    variables.remove(QStringLiteral("NO_COLOR"));
    for (const QString &variable : environment)
        variables.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    // This list owns the strings that envp points to, just as argumentBytes does for argv.
    QList<QByteArray> environmentBytes;
    for (const QString &variable : variables.toStringList())
        environmentBytes << variable.toLocal8Bit();
    QVector<char *> envp;
    for (QByteArray &variable : environmentBytes)
        envp << variable.data();
    envp << nullptr;
    const QByteArray directory = QFile::encodeName(m_dir.path());

    // From here to execve() the child makes only plain system and C library calls on data prepared
    // above.
    const pid_t child = fork();
    if (child == 0) {
        // Starts a new session without a controlling terminal, so that the terminal opened next
        // can take that role on Linux.
        setsid();
        const int slave = open(slaveName.constData(), O_RDWR);
        struct termios mode;
        tcgetattr(slave, &mode);
        cfmakeraw(&mode);   // no newline translation: the test sees the bytes as written
        tcsetattr(slave, TCSANOW, &mode);
        // Standard input is empty, so the source "-" has nothing to read in tests that use this
        // function.
        const int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, 0);
        // Each output stream goes either to the terminal or to its pipe; the function's two flags
        // decide for each one separately.
        dup2(outputOnTerminal ? slave : outPipe[1], 1);
        dup2(errorOnTerminal ? slave : errPipe[1], 2);
        // _exit() leaves at once, without running the exit handlers or writing out the buffers
        // copied from the test process. 126 stands for a directory that could not be entered and
        // 127 for a tool that could not be started.
        if (chdir(directory.constData()) != 0)
            _exit(126);
        // Returns only on failure, so the next line is reached only when the tool did not start.
        execve(argv.first(), argv.data(), envp.data());
        _exit(127);
    }
    // The parent has to give up its copies of the write ends, or reading the pipes would never
    // come to an end of file.
    close(outPipe[1]);
    close(errPipe[1]);

    // The terminal carries whichever streams were put on it; it reads as end of file (EIO) once
    // the child and its descendants have closed it.
    struct pollfd fds[3] = {{master, POLLIN, 0}, {outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    // What arrives on the terminal counts as standard output if that was put there, and otherwise
    // as standard error. With both on the terminal they end up mixed in result.out.
    QByteArray *targets[3] = {outputOnTerminal ? &result.out : &result.err, &result.out, &result.err};
    // Counts the descriptors not yet at their end. The loop runs until all three are, or until 60
    // seconds have passed.
    int open = 3;
    QElapsedTimer clock;
    clock.start();
    while (open > 0 && clock.elapsed() < 60000) {
        // Keeps the test's own HTTP server answering while the child runs.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Waits at most 10 ms, so the server gets its turn again soon even when the child is
        // silent.
        if (poll(fds, 3, 10) <= 0)
            continue;
        for (int i = 0; i < 3; ++i) {
            // A closed descriptor is marked with -1, which poll() ignores as well. A hang-up
            // without data has to be read too, since only that read shows the end.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            // Both 0, the end of a pipe, and -1, the error a terminal gives once its other side is
            // closed, lead to the branch that closes the descriptor.
            const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                targets[i]->append(buffer, int(count));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    // Closes what is still open when the loop ended because of the time limit.
    for (const struct pollfd &fd : fds) {
        if (fd.fd >= 0)
            close(fd.fd);
    }
    int status = 0;
    // Something still open means that the time ran out. The child is killed first, because the
    // waitpid() below would otherwise go on waiting for it.
    if (open > 0)
        kill(child, SIGKILL);
    waitpid(child, &status, 0);
    // False for a child ended by a signal, whose result keeps the exit code -1.
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

// Replaces a file of the same name. Returning the full path lets the call stand inside an argument
// list.
QString tst_Tool::write(const QString &name, const QByteArray &data)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
    return path;
}

void tst_Tool::initTestCase()
{
    // Leaves out the empty line that ends the headers, so each stream below can add headers of its
    // own before it.
    const QByteArray ok("HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\n");
    // Each entry is head, chunk, interval and count. "/endless" sends comments of 64 KiB every
    // millisecond until the client leaves. "/trickle" sends one space every 200 ms towards a
    // promised 100000 bytes, so it is never silent for long and never done in time. The two cut
    // streams announce 4096 bytes, written as 1000 in hex for the chunk, and send only the much
    // shorter feed.
    const QHash<QByteArray, Stream> streams = {
        {"/endless", {ok + "\r\n" + Feed, "<!--" + QByteArray(65536, '-') + "-->", 1, -1}},
        {"/trickle", {ok + "Content-Length: 100000\r\n\r\n", " ", 200, -1}},
        // A chunk header of 2^64 - 1, then the connection is cut.
        {"/huge-chunk-cut", {ok + "Transfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFF\r\n", Feed, 10, 1}},
        // Cut inside a chunk, and short of a Content-Length, the close at once after the bytes.
        {"/chunk-cut", {ok + "Transfer-Encoding: chunked\r\n\r\n1000\r\n", Feed, 0, 1}},
        {"/length-cut", {ok + "Content-Length: 4096\r\n\r\n", Feed, 0, 1}},
    };
    // Checked before anything else, since every later test needs the directory and the server.
    QVERIFY(m_dir.isValid());
    QVERIFY(m_server.isListening());
    // A valid feed on the local disk. Two routes point to it, as does a page built in
    // followsOnlySafeLinks_data(); if the tool ever read it from such a place, its title would
    // appear in the output.
    const QByteArray secret = write(QStringLiteral("secret.xml"), Feed).toUtf8();
    const QByteArray html("Content-Type: text/html\r\n");
    // Answers by path. Several depend on each other: "/moved" and "/page.html" lead to
    // "/feed.xml", and "/to-dir" leads to "/dir/", whose link is relative. For "/bomb", mid(4)
    // drops the four length bytes qCompress() puts in front, which leaves the zlib stream that the
    // deflate encoding stands for.
    const QHash<QByteArray, Response> routes = {
        {"/feed.xml", {"200 OK", "Content-Type: application/rss+xml\r\n", Feed}},
        {"/feed.json", {"200 OK", "Content-Type: application/feed+json\r\n", JsonFeed}},
        {"/moved", {"301 Moved Permanently", "Location: /feed.xml\r\n", ""}},
        {"/loop", {"302 Found", "Location: /loop\r\n", ""}},
        {"/to-file", {"302 Found", "Location: file://" + secret + "\r\n", ""}},
        {"/page.html", {"200 OK", html, "<html><head><link rel=alternate type=\"application/rss+xml\" title=t "
                                        "href=\"/feed.xml\"><body>not xhtml</html>"}},
        {"/to-dir", {"301 Moved Permanently", "Location: /dir/\r\n", ""}},
        {"/dir/", {"200 OK", html, "<html><link rel=\"alternate\" type=\"application/atom+xml\" href=\"feed.xml\"></html>"}},
        {"/dir/feed.xml", {"200 OK", "", Feed}},
        {"/evil.html", {"200 OK", html, "<html><link rel=\"alternate\" type=\"application/atom+xml\" "
                                        "href=\"file://" + secret + "\"></html>"}},
        {"/plain", {"200 OK", "Content-Type: text/plain\r\n", "nothing to see"}},
        {"/broken.atom", {"200 OK", "Content-Type: application/atom+xml\r\n",
                          "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>t</title>"
                          "<link rel=\"alternate\" type=\"text/html\" href=\"/feed.xml\" title=\"caf&eacute;\"/></feed>"}},
        {"/big", {"200 OK", "", Feed + "<!--" + QByteArray(4096, '-') + "-->"}},
        // Small on the wire, 20 MB once inflated.
        {"/bomb", {"200 OK", "Content-Encoding: deflate\r\n", qCompress(QByteArray(20 << 20, ' '), 9).mid(4)}},
        {"/nowhere", {"302 Found", "", ""}},
        {"/not-modified", {"304 Not Modified", "", ""}},
        {"/busy", {"503 Service Unavailable", "Retry-After: 7200\r\n", ""}},
        // Not well-formed: read only leniently.
        {"/ttl.xml", {"200 OK", "Content-Type: application/rss+xml\r\n",
                      "<rss version=\"2.0\"><channel><title>Tom & Jerry</title><ttl>120</ttl></channel></rss>"}},
        // This server is the proxy too: a proxied request names the whole URL.
        {"http://feeds.example/x.xml", {"200 OK", "Content-Type: application/rss+xml\r\n", Feed}},
        {"/links.html", {"200 OK", html, "<html><head><base href=\"/sub/\"><title>t</title>"
                                          "<link rel=\"stylesheet alternate\" href=\"s.css\">"
                                          "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"Posts &amp; more\" href=\"posts.xml\">"
                                          "<link href='/comments.atom' title='Comments\x1b]0;x\x07' type=application/atom+xml rel=alternate>"
                                          "</head><body>x</body></html>"}},
    };
    m_server.install(routes, streams);
}

void tst_Tool::showFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("options");

    // Three ways to name the source times three sets of options make nine rows.
    for (const QString &how : {QStringLiteral("path"), QStringLiteral("file-url"), QStringLiteral("stdin")}) {
        QTest::newRow(qPrintable(how + QLatin1String(" model"))) << how << QStringList{QStringLiteral("--dump")};
        QTest::newRow(qPrintable(how + QLatin1String(" specific"))) << how << QStringList{QStringLiteral("--specific")};
        // The document is RSS, so this hint is wrong on purpose; the output has to be the same as
        // without it.
        QTest::newRow(qPrintable(how + QLatin1String(" format hint")))
            << how << QStringList{QStringLiteral("--dump"), QStringLiteral("--format=atom")};
    }
}

// Compares the tool's output with what the library gives for the same bytes in this process, so
// the expected text does not have to be written down here.
void tst_Tool::showFile()
{
    QFETCH(QString, how);
    QFETCH(QStringList, options);

    const QString path = write(QStringLiteral("feed.xml"), Feed);
    const QStringList arguments = QStringList{QStringLiteral("show")} + options;
    QByteArray input;
    // Kept for the stdin rows; the other two replace it with a path or a file URL.
    QString source = QStringLiteral("-");
    if (how == QLatin1String("path"))
        source = path;
    else if (how == QLatin1String("file-url"))
        source = QUrl::fromLocalFile(path).toString();
    else
        input = Feed;
    const Run result = run(arguments + QStringList{source}, input);

    // Parsed with an empty second argument: the expected text must not depend on where the tool
    // found the document.
    const Orvane::FeedPtr feed = Orvane::parse(Orvane::DocumentSource(Feed, QString()));
    QVERIFY(feed);
    const QString expected = options.contains(QStringLiteral("--specific")) ? feed->specificDocument()->debugInfo()
                                                                             : feed->debugInfo();
    // Reading a plain feed must be silent, also in the rows where the format hint does not fit.
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QString::fromUtf8(result.out), expected);
}

// The JSON dates come from the model's instants, so an archive's 1969 and a far 2200 keep theirs.
void tst_Tool::jsonDatesOutsideTheCount()
{
    const QByteArray atom("<feed xmlns='http://www.w3.org/2005/Atom'><title>a</title><id>urn:f</id>"
                          "<updated>2200-01-01T00:00:00Z</updated><entry><title>e</title><id>urn:e</id>"
                          "<published>1969-07-20T20:17:40Z</published><updated>2200-01-01T00:00:00Z</updated></entry></feed>");
    const Run result = run({QStringLiteral("show"), QStringLiteral("--json"), write(QStringLiteral("old.xml"), atom)});
    QCOMPARE(result.exitCode, 0);
    const QJsonObject feed = QJsonDocument::fromJson(result.out).object();
    QCOMPARE(feed.value(QStringLiteral("dateUpdated")).toString(), QStringLiteral("2200-01-01T00:00:00Z"));
    // Read as a double because 7258118400 is beyond the 2147483647 an int can hold; toInt() would
    // return its default.
    QCOMPARE(feed.value(QStringLiteral("dateUpdatedUnix")).toDouble(), 7258118400.0);
    const QJsonObject item = feed.value(QStringLiteral("items")).toArray().first().toObject();
    QCOMPARE(item.value(QStringLiteral("datePublished")).toString(), QStringLiteral("1969-07-20T20:17:40Z"));
    // Negative, since it lies before 1970: 164 days, 3 hours, 42 minutes and 20 seconds make
    // 14182940 seconds.
    QCOMPARE(item.value(QStringLiteral("datePublishedUnix")).toDouble(), -14182940.0);
    QCOMPARE(item.value(QStringLiteral("dateUpdatedUnix")).toDouble(), 7258118400.0);
}

void tst_Tool::json()
{
    const Run result = run({QStringLiteral("show"), QStringLiteral("--json"), write(QStringLiteral("feed.xml"), Feed)});
    QCOMPARE(result.exitCode, 0);
    QJsonParseError error;
    const QJsonObject feed = QJsonDocument::fromJson(result.out, &error).object();
    // Checked before the values, because a document that failed to parse gives an empty object and
    // misleading failures further on.
    QCOMPARE(error.error, QJsonParseError::NoError);

    QCOMPARE(feed.value(QStringLiteral("title")).toString(), QStringLiteral("Served"));
    // The key has to be there with the value null. For a missing key value() returns an undefined
    // value, and isNull() is false for that.
    QVERIFY(feed.value(QStringLiteral("copyright")).isNull());
    QVERIFY(feed.value(QStringLiteral("image")).isNull());
    // The feed names no author, yet the key holds an array and not null.
    QVERIFY(feed.value(QStringLiteral("authors")).isArray());
    const QJsonArray items = feed.value(QStringLiteral("items")).toArray();
    QCOMPARE(items.size(), 1);
    const QJsonObject item = items.first().toObject();
    QCOMPARE(item.value(QStringLiteral("id")).toString(), QStringLiteral("urn:one"));
    QCOMPARE(item.value(QStringLiteral("datePublished")).toString(), QStringLiteral("2026-12-14T08:30:00Z"));
    // The same moment as the date above in seconds: 20801 days after 1970 began, plus 8.5 hours.
    QCOMPARE(item.value(QStringLiteral("datePublishedUnix")).toDouble(), 1797237000.0);
    // The feed gives no number of comments, and that must come out as null, not as a number such
    // as -1 or 0.
    QVERIFY(item.value(QStringLiteral("commentsCount")).isNull());
    QVERIFY(item.value(QStringLiteral("content")).isNull());
    const QJsonObject enclosure = item.value(QStringLiteral("enclosures")).toArray().first().toObject();
    QCOMPARE(enclosure.value(QStringLiteral("url")).toString(), QStringLiteral("http://example.org/a.mp3"));
    QCOMPARE(enclosure.value(QStringLiteral("length")).toInt(), 1234);
    QVERIFY(enclosure.value(QStringLiteral("duration")).isNull());

    // A video over 4 GiB keeps its size, written as a whole number.
    QByteArray big = Feed;
    // 4500000000 is more than 2^32 (4294967296), so a length cut to 32 bits would come out as
    // another number.
    big.replace("length=\"1234\"", "length=\"4500000000\"");
    const Run large = run({QStringLiteral("show"), QStringLiteral("--json"), QStringLiteral("-")}, big);
    // Looks at the raw text, because a parser would also accept a form such as 4.5e+09.
    QVERIFY2(large.out.contains("\"length\": 4500000000"), large.out.constData());
}

void tst_Tool::showJsonFeed_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("option");

    // As with the XML feed, but with HTTP as the third way in; again nine rows.
    for (const QString &how : {QStringLiteral("path"), QStringLiteral("stdin"), QStringLiteral("http")}) {
        QTest::newRow(qPrintable(how + QLatin1String(" model"))) << how << QStringLiteral("--dump");
        QTest::newRow(qPrintable(how + QLatin1String(" specific"))) << how << QStringLiteral("--specific");
        QTest::newRow(qPrintable(how + QLatin1String(" json"))) << how << QStringLiteral("--json");
    }
}

// The model and specific rows compare with the library's own dumps, while the JSON rows check
// single values, since the tool alone writes that form.
void tst_Tool::showJsonFeed()
{
    QFETCH(QString, how);
    QFETCH(QString, option);

    QStringList arguments{QStringLiteral("show")};
    if (!option.isEmpty())
        arguments << option;
    QByteArray input;
    if (how == QLatin1String("path")) {
        arguments << write(QStringLiteral("feed.json"), JsonFeed);
    } else if (how == QLatin1String("stdin")) {
        // The bytes go in through standard input, with no file name or content type that could
        // tell the tool the format.
        arguments << QStringLiteral("-");
        input = JsonFeed;
    } else {
        arguments << m_server.url(QStringLiteral("/feed.json"));
    }
    const Run result = run(arguments, input);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);

    const Orvane::FeedPtr feed = Orvane::parse(Orvane::DocumentSource(JsonFeed, QString()));
    QVERIFY(feed);
    if (option == QLatin1String("--json")) {
        const QJsonObject object = QJsonDocument::fromJson(result.out).object();
        QCOMPARE(object.value(QStringLiteral("title")).toString(), QStringLiteral("Served as JSON"));
        const QJsonObject item = object.value(QStringLiteral("items")).toArray().first().toObject();
        // The document has the number 7 as the id; the model gives it as text.
        QCOMPARE(item.value(QStringLiteral("id")).toString(), QStringLiteral("7"));
        QCOMPARE(item.value(QStringLiteral("link")).toString(), QStringLiteral("http://example.org/posts/7"));
        // content_text is plain text while the model's content is HTML, so the line break becomes
        // a br element.
        QCOMPARE(item.value(QStringLiteral("content")).toString(), QStringLiteral("Seven<br/>lines"));
        QCOMPARE(item.value(QStringLiteral("datePublishedUnix")).toDouble(), 1797237000.0);
        const QJsonObject enclosure = item.value(QStringLiteral("enclosures")).toArray().first().toObject();
        QCOMPARE(enclosure.value(QStringLiteral("url")).toString(), QStringLiteral("http://example.org/a.mp3"));
    } else {
        QCOMPARE(QString::fromUtf8(result.out), option == QLatin1String("--specific")
                                                    ? feed->specificDocument()->debugInfo()
                                                    : feed->debugInfo());
    }
}

// Each row gives the arguments, the standard input, the exit code and pieces of text that must all
// appear on standard error. Rows with code 2 are refused because of the arguments, so the file
// "missing.xml" they name does not have to exist.
void tst_Tool::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("inError");

    // This file is never created. Only the first row gets as far as trying to open it.
    const QString missing = m_dir.filePath(QStringLiteral("missing.xml"));
    const QString show = QStringLiteral("show");
    const QString stdinSource = QStringLiteral("-");
    QTest::newRow("missing file") << QStringList{show, missing} << QByteArray() << 3
                                  << QStringList{QStringLiteral("cannot retrieve"), missing};
    const QString strict = QStringLiteral("--strict");
    QTest::newRow("malformed xml, strict") << QStringList{show, strict, stdinSource} << QByteArray("<rss>\n <channel>\n</rss>") << 4
                                   << QStringList{QStringLiteral("standard input"), QStringLiteral("MalformedXml"),
                                                  QStringLiteral("line 3, column")};
    QTest::newRow("undeclared entity, strict") << QStringList{show, strict, stdinSource} << QByteArray("<rss><channel><title>a&eacute;</title></channel></rss>") << 4
                                       << QStringList{QStringLiteral("MalformedXml"), QStringLiteral("undeclared entity &eacute;")};
    // Refused by the library before the DOM; the tool names the library's reason.
    QByteArray declarations;
    // 100 declarations on one element, well above the limit of 64 that the message names.
    for (int i = 0; i < 100; ++i)
        declarations += " xmlns:p" + QByteArray::number(i) + "='urn:" + QByteArray::number(i) + "'";
    QTest::newRow("too many namespaces") << QStringList{show, stdinSource}
                                         << "<rss" + declarations + "><channel><title>t</title></channel></rss>" << 4
                                         << QStringList{QStringLiteral("MalformedXml"),
                                                        QStringLiteral("more than 64 namespace declarations in scope")};
    // Far too deep for Qt's DOM: the tool must report it, not crash while locating the error.
    QTest::newRow("nested too deep") << QStringList{show, stdinSource}
                                     << QByteArray("<rss>") + QByteArray("<x>").repeated(100000) << 4
                                     << QStringList{QStringLiteral("MalformedXml"), QStringLiteral("nested deeper than 1024")};
    // The first 60 bytes end inside the title's string, so the JSON breaks off in the middle of a
    // value.
    QTest::newRow("truncated JSON Feed") << QStringList{show, stdinSource} << JsonFeed.left(60) << 4
                                         << QStringList{QStringLiteral("standard input"), QStringLiteral("MalformedXml"),
                                                        QStringLiteral("JSON not well-formed")};
    // Well-formed, but no format claims it. In the next row the root is recognised as RSS and only
    // the channel is missing, which gives a different error name.
    QTest::newRow("no parser accepts") << QStringList{show, stdinSource} << QByteArray("<html/>") << 4
                                       << QStringList{QStringLiteral("NoParserAccepted")};
    QTest::newRow("invalid document") << QStringList{show, stdinSource} << QByteArray("<rss version=\"2.0\"/>") << 4
                                      << QStringList{QStringLiteral("InvalidDocument")};
    QTest::newRow("discover without link") << QStringList{QStringLiteral("discover"), stdinSource} << QByteArray("<p>x</p>")
                                           << 4 << QStringList{QStringLiteral("no feed link")};
    QTest::newRow("no arguments") << QStringList{} << QByteArray() << 2 << QStringList{QStringLiteral("usage:")};
    QTest::newRow("unknown command") << QStringList{QStringLiteral("eat"), missing} << QByteArray() << 2
                                     << QStringList{QStringLiteral("usage:")};
    QTest::newRow("no source") << QStringList{show} << QByteArray() << 2 << QStringList{QStringLiteral("usage:")};
    // Input of no bytes, and in the next row input of nothing but white space, get the same plain
    // message instead of a parser's error.
    QTest::newRow("empty input") << QStringList{show, stdinSource} << QByteArray() << 4
                                 << QStringList{QStringLiteral("standard input is not a usable feed: empty input")};
    QTest::newRow("blank input") << QStringList{show, stdinSource} << QByteArray(" \n\t\n") << 4
                                 << QStringList{QStringLiteral("not a usable feed: empty input")};
    QTest::newRow("discover, extra argument") << QStringList{QStringLiteral("discover"), missing, QStringLiteral("extra")}
                                              << QByteArray() << 2
                                              << QStringList{QStringLiteral("unexpected argument extra"), QStringLiteral("usage:")};
    QTest::newRow("--version, extra argument") << QStringList{QStringLiteral("--version"), QStringLiteral("extra")}
                                               << QByteArray() << 2 << QStringList{QStringLiteral("unexpected argument extra")};
    // 0 lies just below the allowed range, as 65 lies just above it for --jobs. The rows also
    // cover both ways to give a value, after "=" and as the next argument.
    QTest::newRow("timeout out of range") << QStringList{show, QStringLiteral("--timeout=0"), missing} << QByteArray() << 2
                                          << QStringList{QStringLiteral("--timeout must be a whole number of seconds from 1 to 86400, not 0")};
    QTest::newRow("timeout not a number") << QStringList{show, QStringLiteral("--timeout"), QStringLiteral("5s"), missing}
                                          << QByteArray() << 2 << QStringList{QStringLiteral("from 1 to 86400, not 5s")};
    QTest::newRow("jobs out of range") << QStringList{show, QStringLiteral("--jobs=65"), missing} << QByteArray() << 2
                                       << QStringList{QStringLiteral("--jobs must be a whole number from 1 to 64, not 65")};
    QTest::newRow("unknown option") << QStringList{show, QStringLiteral("--frobnicate"), missing} << QByteArray() << 2
                                    << QStringList{QStringLiteral("unknown option --frobnicate for show")};
    QTest::newRow("bad colour") << QStringList{show, QStringLiteral("--color=sometimes"), missing} << QByteArray() << 2
                                << QStringList{QStringLiteral("--color must be auto, always or never")};
    // The first "-" would use up the input and leave nothing for the second, so this is refused as
    // wrong usage.
    QTest::newRow("standard input twice") << QStringList{show, stdinSource, stdinSource} << QByteArray() << 2
                                          << QStringList{QStringLiteral("standard input can be read only once")};
    QTest::newRow("unknown format") << QStringList{show, QStringLiteral("--format"), QStringLiteral("yaml"), missing}
                                    << QByteArray() << 2 << QStringList{QStringLiteral("unknown format yaml")};
    QTest::newRow("format without value") << QStringList{show, QStringLiteral("--format")} << QByteArray() << 2
                                          << QStringList{QStringLiteral("missing value after '--format'"), QStringLiteral("usage:")};
    QTest::newRow("specific and json") << QStringList{show, QStringLiteral("--specific"), QStringLiteral("--json"), missing}
                                       << QByteArray() << 2 << QStringList{QStringLiteral("--specific and --json exclude each other")};
    // An option that show accepts is still unknown to discover, and the message names the command.
    QTest::newRow("show option on discover") << QStringList{QStringLiteral("discover"), QStringLiteral("--dump"), missing}
                                             << QByteArray() << 2 << QStringList{QStringLiteral("unknown option --dump for discover")};
    // Refused from the address alone, which is why this is code 2 and not the 3 of a failed
    // retrieval.
    QTest::newRow("unsupported scheme") << QStringList{show, QStringLiteral("ftp://127.0.0.1/feed")} << QByteArray() << 2
                                        << QStringList{QStringLiteral("unsupported source")};
}

// Nothing reaches standard output when the tool fails.
void tst_Tool::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QStringList, inError);

    const Run result = run(arguments, input);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, QByteArray());
    // A piece that is missing makes the test print the whole error output, which shows what the
    // tool said instead.
    for (const QString &part : inError)
        QVERIFY2(result.err.contains(part.toUtf8()), result.err.constData());
}

void tst_Tool::helpAndVersion()
{
    const Run help = run({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.startsWith("usage: orvane show"));
    QVERIFY(help.out.contains("discover"));
    // Measured in characters after decoding, not in bytes, since a character can take several
    // bytes in UTF-8.
    for (const QByteArray &line : help.out.split('\n'))
        QVERIFY2(QString::fromUtf8(line).size() <= 80, line.constData());   // fits a terminal of 80 columns

    const Run version = run({QStringLiteral("--version")});
    QCOMPARE(version.exitCode, 0);
    // The expected name comes from the path of the tool under test, so the line also fits a binary
    // that was built under another name.
    QCOMPARE(version.out, QFileInfo(QStringLiteral(ORVANE_TOOL)).fileName().toUtf8() + " " ORVANE_VERSION " (Qt " + qVersion() + ")\n");
}

// Besides the exit code, a row says whether a feed is printed and which texts standard error must
// contain. Those texts are checked for successful rows too, because following a link is reported
// there.
void tst_Tool::overHttp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("printsFeed");
    QTest::addColumn<QStringList>("inError");

    const QString show = QStringLiteral("show");
    QTest::newRow("feed") << QStringList{show, m_server.url(QStringLiteral("/feed.xml"))} << 0 << true << QStringList{};
    QTest::newRow("redirect") << QStringList{show, m_server.url(QStringLiteral("/moved"))} << 0 << true << QStringList{};
    QTest::newRow("404") << QStringList{show, m_server.url(QStringLiteral("/gone"))} << 3 << false
                         << QStringList{QStringLiteral("cannot retrieve"), m_server.url(QStringLiteral("/gone")),
                                        QStringLiteral("HTTP 404")};
    // "/loop" redirects to itself, so only the limit on the number of redirects ends this.
    QTest::newRow("redirect loop") << QStringList{show, m_server.url(QStringLiteral("/loop"))} << 3 << false
                                   << QStringList{QStringLiteral("more than 10 redirects")};
    QTest::newRow("redirect to a file") << QStringList{show, m_server.url(QStringLiteral("/to-file"))} << 3 << false
                                        << QStringList{QStringLiteral("not an http or https address")};
    // The server accepts the request and never writes, so the one-second limit on silence has to
    // end it.
    QTest::newRow("stalled server") << QStringList{show, QStringLiteral("--timeout"), QStringLiteral("1"),
                                                   m_server.url(QStringLiteral("/stall"))}
                                    << 3 << false << QStringList{QStringLiteral("cannot retrieve"), QStringLiteral("no data for 1 s")};
    // A byte arrives every 200 ms, so the five-second limit on silence is never reached; the limit
    // on the whole transfer ends it after one second.
    QTest::newRow("trickle past --max-time")
        << QStringList{show, QStringLiteral("--max-time=1"), QStringLiteral("--timeout=5"), m_server.url(QStringLiteral("/trickle"))}
        << 3 << false << QStringList{QStringLiteral("timed out after 1 s")};
    // 2K means 2048 bytes. The body is over that, because it has 4096 dashes after the feed.
    QTest::newRow("body over --max-size")
        << QStringList{show, QStringLiteral("--max-size=2K"), m_server.url(QStringLiteral("/big"))} << 3 << false
        << QStringList{QStringLiteral("larger than the limit of 2048 bytes")};
    // 1M is 1048576 bytes, reached after about sixteen pieces of 64 KiB. The body has no end, so
    // the tool must stop while it is still reading.
    QTest::newRow("endless body") << QStringList{show, QStringLiteral("--max-size=1M"), m_server.url(QStringLiteral("/endless"))}
                                  << 3 << false << QStringList{QStringLiteral("larger than the limit of 1048576 bytes")};
    // The body is 20971520 spaces, which shrink to very little on the wire. Only a limit that
    // counts the inflated bytes can refuse it.
    QTest::newRow("compressed body over the cap once inflated")
        << QStringList{show, QStringLiteral("--max-size=1M"), m_server.url(QStringLiteral("/bomb"))} << 3 << false
        << QStringList{QStringLiteral("larger than the limit of 1048576 bytes")};
    // The three rows that follow cut the body in different ways and must all give this message,
    // although the part that arrives holds a complete feed.
    const QString truncated = QStringLiteral("the transfer ended before the whole body arrived");
    QTest::newRow("chunk header of 2^64-1, cut") << QStringList{show, m_server.url(QStringLiteral("/huge-chunk-cut"))}
                                                 << 3 << false << QStringList{truncated};
    QTest::newRow("cut inside a chunk") << QStringList{show, m_server.url(QStringLiteral("/chunk-cut"))} << 3 << false
                                        << QStringList{truncated};
    // Only here is the full size known from a header, so only here does the message name it.
    QTest::newRow("cut short of Content-Length") << QStringList{show, m_server.url(QStringLiteral("/length-cut"))} << 3
                                                 << false << QStringList{truncated, QStringLiteral("of 4096 bytes")};
    QTest::newRow("302 without Location") << QStringList{show, m_server.url(QStringLiteral("/nowhere"))} << 3 << false
                                          << QStringList{QStringLiteral("HTTP 302 without a Location header")};
    // The tool sent no condition that a 304 could answer, so there is no feed to show and the run
    // fails.
    QTest::newRow("304 unasked") << QStringList{show, m_server.url(QStringLiteral("/not-modified"))} << 3 << false
                                 << QStringList{m_server.url(QStringLiteral("/not-modified")) + QStringLiteral(": not modified")};
    // Succeeds, and says on standard error that the feed shown is not the document that was asked
    // for.
    QTest::newRow("page, link followed") << QStringList{show, m_server.url(QStringLiteral("/page.html"))} << 0 << true
                                         << QStringList{m_server.url(QStringLiteral("/page.html"))
                                                        + QStringLiteral(" is a web page; following its feed link ")
                                                        + m_server.url(QStringLiteral("/feed.xml"))};
    // "/to-dir" redirects to "/dir/", and the link there is just "feed.xml". Resolved against the
    // address first asked for it would be "/feed.xml"; the right answer is "/dir/feed.xml".
    QTest::newRow("redirected page, link relative to where it landed")
        << QStringList{show, m_server.url(QStringLiteral("/to-dir"))} << 0 << true
        << QStringList{m_server.url(QStringLiteral("/dir/feed.xml"))};
    // The link is still named in the message, so the user can ask for it directly.
    QTest::newRow("page, --no-follow") << QStringList{show, QStringLiteral("--no-follow"), m_server.url(QStringLiteral("/page.html"))}
                                       << 4 << false << QStringList{QStringLiteral("not followed"), m_server.url(QStringLiteral("/feed.xml"))};
    QTest::newRow("not a feed, no link") << QStringList{show, m_server.url(QStringLiteral("/plain"))} << 4 << false
                                         << QStringList{QStringLiteral("MalformedXml")};
    // The server of these tests is on the loopback address, so with this option even the plain
    // feed is refused.
    QTest::newRow("--public-only refuses loopback")
        << QStringList{show, QStringLiteral("--public-only"), m_server.url(QStringLiteral("/feed.xml"))} << 3 << false
        << QStringList{QStringLiteral("cannot retrieve ") + m_server.url(QStringLiteral("/feed.xml"))
                       + QStringLiteral(": refused: loopback address")};
    QTest::newRow("--public-only refuses a decimal address")
        << QStringList{show, QStringLiteral("--public-only"), QStringLiteral("http://2130706433:%1/feed.xml").arg(m_server.serverPort())}
        << 3 << false << QStringList{QStringLiteral("refused: loopback address")};
}

void tst_Tool::overHttp()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(bool, printsFeed);
    QFETCH(QStringList, inError);

    // Puts --dump right after the command, the first argument in every row, so that the output has
    // the fixed beginning tested below.
    const Run result = run(QStringList{arguments.first(), QStringLiteral("--dump")} + arguments.mid(1));
    // Shows the error output when the code is wrong, which QCOMPARE on the number alone would not.
    QVERIFY2(result.exitCode == exitCode, result.err.constData());
    if (exitCode == 0)
        QVERIFY2(!result.err.contains("not a usable feed"), result.err.constData());
    if (printsFeed)
        QVERIFY2(result.out.startsWith("# Feed begin") && result.out.contains("title: #Served#"), result.out.constData());
    else
        QCOMPARE(result.out, QByteArray());
    for (const QString &part : inError)
        QVERIFY2(result.err.contains(part.toUtf8()), result.err.constData());
}

// When to poll again and where the feed moved, on feed records and on the failure of a 503.
void tst_Tool::crawlerKeys()
{
    // One second of margin on each side, here and after the run, allows for times that are written
    // in whole seconds.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const Run result = run({QStringLiteral("show"), QStringLiteral("--jsonl"), m_server.url(QStringLiteral("/moved")),
                            m_server.url(QStringLiteral("/busy")), m_server.url(QStringLiteral("/feed.xml"))});
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
    // The busy source failed to load, and that sets the code for the whole run although the other
    // two succeeded.
    QCOMPARE(result.exitCode, 3);
    const QList<QByteArray> lines = result.out.trimmed().split('\n');
    // One line for each source in the order given, with the failed one among them.
    QCOMPARE(lines.size(), 3);
    const QJsonObject moved = QJsonDocument::fromJson(lines.at(0)).object();
    const QJsonObject busy = QJsonDocument::fromJson(lines.at(1)).object();
    const QJsonObject direct = QJsonDocument::fromJson(lines.at(2)).object();

    QCOMPARE(moved.value(QStringLiteral("movedPermanentlyTo")).toString(), m_server.url(QStringLiteral("/feed.xml")));
    // The key is left out for a feed that did not move; it is not written as null.
    QVERIFY(!direct.contains(QStringLiteral("movedPermanentlyTo")));
    // Reads the time from the nested nextPoll object. If that object is missing the text is empty
    // and the date invalid.
    const auto notBefore = [](const QJsonObject &record) {
        return QDateTime::fromString(record.value(QStringLiteral("nextPoll")).toObject().value(QStringLiteral("notBefore")).toString(),
                                     Qt::ISODate);
    };
    const auto reason = [](const QJsonObject &record) {
        return record.value(QStringLiteral("nextPoll")).toObject().value(QStringLiteral("reason")).toString();
    };
    QCOMPARE(reason(direct), QStringLiteral("fallback"));
    // Nothing in this feed or its answer says when to return, so the tool's default of one hour
    // applies, counted from some moment during the run.
    QVERIFY(notBefore(direct) >= before.addSecs(3600) && notBefore(direct) <= after.addSecs(3600));
    QVERIFY(busy.contains(QStringLiteral("error")));
    QCOMPARE(reason(busy), QStringLiteral("retry-after"));
    // 7200 is the Retry-After value that "/busy" sends.
    QVERIFY(notBefore(busy) >= before.addSecs(7200) && notBefore(busy) <= after.addSecs(7200));

    // A document the tool reads again (here for a format to try first) gives its own schedule.
    const Run hinted = run({QStringLiteral("show"), QStringLiteral("--jsonl"), QStringLiteral("--format=rss2"),
                            m_server.url(QStringLiteral("/ttl.xml"))});
    // The sample is not well-formed, as it has a bare "&" in the title, so this also needs the
    // lenient reading that is the default.
    QVERIFY2(hinted.exitCode == 0, hinted.err.constData());
    QCOMPARE(reason(QJsonDocument::fromJson(hinted.out).object()), QStringLiteral("ttl"));

    // Other failures say nothing about when to come back.
    const Run gone = run({QStringLiteral("show"), QStringLiteral("--jsonl"), m_server.url(QStringLiteral("/gone"))});
    QVERIFY(gone.out.contains("\"error\""));
    QVERIFY(!gone.out.contains("nextPoll"));
}

// http_proxy reaches the tool through Qt's system proxy configuration; a plain http request goes
// to the proxy in absolute form, which ordinary proxies serve (they refuse CONNECT to port 80).
void tst_Tool::throughHttpProxy()
{
    // The server remembers the requests of earlier tests; without clearing them the count below
    // would be wrong.
    m_server.requests.clear();
    // The host in this address is reached only through the proxy. The empty no_proxy replaces a
    // value inherited from the surroundings that might bypass it.
    const Run result = run({QStringLiteral("show"), QStringLiteral("--dump"), QStringLiteral("http://feeds.example/x.xml")},
                           QByteArray(), {QStringLiteral("http_proxy=http://127.0.0.1:%1").arg(m_server.serverPort()),
                                          QStringLiteral("no_proxy=")});
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QVERIFY(result.out.contains("title: #Served#"));
    QCOMPARE(m_server.requests.size(), 1);
    // An absolute address in the request line is how a proxy is asked; a direct request names only
    // the path, as checked further down.
    QVERIFY2(m_server.requests.first().raw.startsWith("GET http://feeds.example/x.xml HTTP/1.1\r\n"),
             m_server.requests.first().raw.constData());

    // no_proxy names the hosts reached directly.
    m_server.requests.clear();
    // The same proxy setting, but now the host is on the list of exceptions, so the request must
    // arrive in its direct form.
    const Run direct = run({QStringLiteral("show"), QStringLiteral("--dump"), m_server.url(QStringLiteral("/feed.xml"))},
                           QByteArray(), {QStringLiteral("http_proxy=http://127.0.0.1:%1").arg(m_server.serverPort()),
                                          QStringLiteral("no_proxy=127.0.0.1")});
    QVERIFY2(direct.exitCode == 0, direct.err.constData());
    QCOMPARE(m_server.requests.size(), 1);
    QVERIFY2(m_server.requests.first().raw.startsWith("GET /feed.xml HTTP/1.1\r\n"), m_server.requests.first().raw.constData());
}

void tst_Tool::userAgent()
{
    // The request count below is only right when the list starts empty.
    m_server.requests.clear();
    // discover prints the link it found and nothing else. The single request counted afterwards
    // shows that it does not fetch the feed behind the link.
    QCOMPARE(run({QStringLiteral("discover"), m_server.url(QStringLiteral("/page.html"))}).out,
             m_server.url(QStringLiteral("/feed.xml")).toUtf8() + '\n');
    QCOMPARE(m_server.requests.size(), 1);
    QVERIFY2(m_server.requests.first().raw.contains("User-Agent: orvane/" ORVANE_VERSION "\r\n"),
             m_server.requests.first().raw.constData());
}

// A feed that does not read strictly is malformed, not a page to follow a link of.
void tst_Tool::brokenFeedIsNoPage()
{
    m_server.requests.clear();
    // The document is Atom with an undeclared entity, and it also holds an alternate link to
    // "/feed.xml". Taken for a web page, it would lead the tool to that feed and to an apparent
    // success.
    const Run strict = run({QStringLiteral("show"), QStringLiteral("--strict"), m_server.url(QStringLiteral("/broken.atom"))});
    QCOMPARE(strict.exitCode, 4);
    QCOMPARE(strict.out, QByteArray());
    QVERIFY2(strict.err.contains("is not a usable feed: MalformedXml"), strict.err.constData());
    QVERIFY2(!strict.err.contains("web page"), strict.err.constData());
    // Exactly one request: the link was not fetched.
    QCOMPARE(m_server.requests.size(), 1);
}

void tst_Tool::followsOnlySafeLinks_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");

    // A page whose only feed link is the file URL of the feed that initTestCase() wrote.
    const QByteArray toSecret = "<html><link rel=\"alternate\" type=\"application/atom+xml\" href=\""
                                + QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("secret.xml"))).toEncoded() + "\"></html>";
    QTest::newRow("network page to a file") << m_server.url(QStringLiteral("/evil.html")) << QByteArray() << 4;
    QTest::newRow("standard input to a file") << QStringLiteral("-") << toSecret << 4;
    // A page that is itself a local file may lead to another local file, so this is the one row
    // that succeeds.
    QTest::newRow("local page to a file") << write(QStringLiteral("page.html"), toSecret) << QByteArray() << 0;
}

// A page from the network (or from standard input) must never make the tool read a local file.
void tst_Tool::followsOnlySafeLinks()
{
    QFETCH(QString, source);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);

    const Run result = run({QStringLiteral("show"), QStringLiteral("--dump"), source}, input);
    QCOMPARE(result.exitCode, exitCode);
    // The successful row must show the file's title; the others must print nothing and say that
    // the link was not followed.
    if (exitCode == 0) {
        QVERIFY(result.out.contains("title: #Served#"));
    } else {
        QCOMPARE(result.out, QByteArray());
        QVERIFY2(result.err.contains("which is not followed"), result.err.constData());
        // The message may name the address of the file but must not contain anything from inside
        // it.
        QVERIFY(!result.err.contains("Served"));
    }

    // What discover prints is what show would follow.
    const Run discover = run({QStringLiteral("discover"), source}, input);
    // discover and discover --all end with the same code as show for each source, so a link that
    // show refuses is not offered by them either.
    QCOMPARE(discover.exitCode, exitCode);
    const Run all = run({QStringLiteral("discover"), QStringLiteral("--all"), source}, input);
    QCOMPARE(all.exitCode, exitCode);
    if (exitCode == 0) {
        QVERIFY(discover.out.startsWith("file://"));
        QVERIFY(all.out.startsWith("file://"));
    } else {
        // Joined, so one comparison checks that both outputs are empty.
        QCOMPARE(discover.out + all.out, QByteArray());
        QVERIFY2(discover.err.contains("which is not shown: a page from"), discover.err.constData());
        QVERIFY2(all.err.contains("which is not shown"), all.err.constData());
    }
}

// One failure does not stop the others; the output keeps the order of the sources.
void tst_Tool::severalSources()
{
    // A feed, a missing file, a page that links to a feed, and a text that is no feed: two
    // successes and two failures of different kinds, mixed so that the order can be checked.
    const QStringList sources{m_server.url(QStringLiteral("/feed.xml")), m_dir.filePath(QStringLiteral("missing.xml")),
                              m_server.url(QStringLiteral("/page.html")), m_server.url(QStringLiteral("/plain"))};
    const Run json = run(QStringList{QStringLiteral("show"), QStringLiteral("--json")} + sources);
    // The two failures have the codes 3 and 4; the missing file comes first in the list.
    QCOMPARE(json.exitCode, 3);   // the first failure's
    const QJsonArray records = QJsonDocument::fromJson(json.out).array();
    QCOMPARE(records.size(), 4);
    // The third source needs a second request, yet its record must stay in third place.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(records.at(i)[QStringLiteral("source")].toString(), sources.at(i));
    QCOMPARE(records.at(0)[QStringLiteral("title")].toString(), QStringLiteral("Served"));
    QCOMPARE(records.at(1)[QStringLiteral("error")][QStringLiteral("kind")].toString(), QStringLiteral("retrieval"));
    // The record keeps the page as its source and names the feed it led to under a key of its own.
    QCOMPARE(records.at(2)[QStringLiteral("followedUrl")].toString(), m_server.url(QStringLiteral("/feed.xml")));
    QCOMPARE(records.at(2)[QStringLiteral("finalUrl")].toString(), m_server.url(QStringLiteral("/feed.xml")));
    QCOMPARE(records.at(3)[QStringLiteral("error")][QStringLiteral("exitCode")].toInt(), 4);
    QVERIFY(json.err.contains("cannot retrieve " + sources.at(1).toUtf8()));
    QVERIFY(json.err.contains(sources.at(3).toUtf8() + " is not a usable feed"));

    const Run lines = run(QStringList{QStringLiteral("show"), QStringLiteral("--jsonl")} + sources);
    // trimmed() removes the newline at the end, which would otherwise give an empty fifth part.
    const QList<QByteArray> split = lines.out.trimmed().split('\n');
    QCOMPARE(split.size(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(QJsonDocument::fromJson(split.at(i)).object()[QStringLiteral("source")].toString(), sources.at(i));

    const Run readable = run(QStringList{QStringLiteral("show")} + sources);
    QCOMPARE(readable.exitCode, 3);
    // Counts the lines that are just the title. The first feed's title may open the output with no
    // newline before it, so that case is added as 0 or 1. Two feeds were read, so the sum is 2.
    QCOMPARE(readable.out.count("\nServed\n") + readable.out.startsWith("Served\n"), 2);

    // The same two good sources alone give code 0, so the 3 above came from the failures.
    const Run allGood = run({QStringLiteral("show"), sources.at(0), sources.at(2)});
    QCOMPARE(allGood.exitCode, 0);
}

void tst_Tool::boundedParallelism_data()
{
    QTest::addColumn<int>("jobs");
    QTest::newRow("one at a time") << 1;
    QTest::newRow("three at once") << 3;
}

void tst_Tool::boundedParallelism()
{
    QFETCH(int, jobs);
    QStringList arguments{QStringLiteral("show"), QStringLiteral("--jsonl"), QStringLiteral("--jobs=%1").arg(jobs)};
    // Six sources, each answered after 300 ms. With one job they are read one by one; with three
    // there is always another waiting to fill a free place.
    for (int i = 0; i < 6; ++i)
        arguments << m_server.url(QStringLiteral("/slow/%1").arg(i));
    // The peak belongs to the shared server, so the row before would otherwise still show in it.
    m_server.mostOpen = 0;
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out.count('\n'), 6);
    // Equal, not just at most: the limit has to be kept and also used to the full.
    QCOMPARE(m_server.mostOpen, jobs);
}

void tst_Tool::opml_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("fromStandardInput");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("feeds");
    QTest::addColumn<QString>("inError");

    const QByteArray web = m_server.url(QStringLiteral("/feed.xml")).toUtf8();
    // Four outlines, two of them with an address. One lies inside a folder and the other names a
    // file relative to the list, while the outline without an address must not count as a feed.
    const QByteArray nested = "<?xml version=\"1.0\"?><opml version=\"2.0\"><head><title>subs</title></head><body>"
                              "<outline text=\"News\"><outline text=\"a\" type=\"rss\" xmlUrl=\"" + web + "\"/></outline>"
                              "<outline text=\"folder only\"/><outline text=\"b\" xmlUrl=\"feed.xml\"/></body></opml>";
    QTest::newRow("nested outlines, web and relative file") << nested << false << 0 << 2 << QString();
    QTest::newRow("from standard input, web only") << "<opml><body><outline xmlUrl=\"" + web + "\"/></body></opml>" << true
                                                   << 0 << 1 << QString();
    // The same list from standard input has no folder to start from, and it may name only web
    // addresses. The whole list is refused, including the web feed in it.
    QTest::newRow("from standard input, a file named") << nested << true << 4 << 0
                                                       << QStringLiteral("names feed.xml, which is not an http or https address");
    // Well-formed XML with another root is told apart from text that is no XML at all; the latter
    // also gets a line number.
    QTest::newRow("not OPML") << QByteArray("<rss/>") << false << 4 << 0 << QStringLiteral("is not an OPML list");
    QTest::newRow("not XML") << QByteArray("plain text, no markup") << false << 4 << 0 << QStringLiteral("is not an OPML list: line 1");
    // A valid list without a single address is a failure and not an empty result.
    QTest::newRow("no feeds") << QByteArray("<opml><body><outline text=\"x\"/></body></opml>") << false << 4 << 0
                              << QStringLiteral("names no feeds");
}

void tst_Tool::opml()
{
    QFETCH(QByteArray, list);
    QFETCH(bool, fromStandardInput);
    QFETCH(int, exitCode);
    QFETCH(int, feeds);
    QFETCH(QString, inError);

    // Placed next to the list, where the relative name in it has to lead.
    write(QStringLiteral("feed.xml"), Feed);
    const QString path = write(QStringLiteral("subscriptions.opml"), list);
    const Run result = run({QStringLiteral("show"), QStringLiteral("--json"), QStringLiteral("--opml"),
                            fromStandardInput ? QStringLiteral("-") : path},
                           fromStandardInput ? list : QByteArray());
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(inError.toUtf8()), result.err.constData());
    // A list that is refused must leave standard output empty, and there are no records to check.
    if (exitCode != 0) {
        QCOMPARE(result.out, QByteArray());
        return;
    }
    const QJsonArray records = QJsonDocument::fromJson(result.out).array();
    QCOMPARE(records.size(), feeds);
    for (const QJsonValue &record : records)
        QCOMPARE(record[QStringLiteral("title")].toString(), QStringLiteral("Served"));
}

void tst_Tool::jsonMatchesSchema_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("lines");
    QTest::addColumn<QString>("schemaName");

    const QDir examples(QFINDTESTDATA("../../examples"));
    QStringList all;
    // Each example gets a row of its own and also goes into the long list used by the two rows
    // with failures.
    for (const QString &name : examples.entryList({QStringLiteral("*.xml"), QStringLiteral("*.json")})) {
        all << examples.filePath(name);
        QTest::newRow(qPrintable(name)) << QStringList{QStringLiteral("show"), QStringLiteral("--json"), examples.filePath(name)}
                                        << false << QStringLiteral("orvane-feed-1");
    }
    // Feeds full of extensions: every extension key the tool prints.
    const QDir extensionFeeds(QFINDTESTDATA("../extensions/testdata"));
    for (const QString &name : extensionFeeds.entryList({QStringLiteral("*.xml"), QStringLiteral("jsonfeed.json")}))
        QTest::newRow(qPrintable(QStringLiteral("extensions ") + name))
            << QStringList{QStringLiteral("show"), QStringLiteral("--json"), extensionFeeds.filePath(name)} << false
            << QStringLiteral("orvane-feed-1");
    // Only names are given here and in the JSON Feed rows. The test body writes the files before
    // the tool runs in the same directory.
    QTest::newRow("control characters") << QStringList{QStringLiteral("show"), QStringLiteral("--json"), QStringLiteral("hostile.xml")}
                                        << false << QStringLiteral("orvane-feed-1");
    QTest::newRow("JSON Feed") << QStringList{QStringLiteral("show"), QStringLiteral("--json"), QStringLiteral("feed.json")}
                               << false << QStringLiteral("orvane-feed-1");
    QTest::newRow("discover, page") << QStringList{QStringLiteral("discover"), QStringLiteral("--json"),
                                                   m_server.url(QStringLiteral("/links.html"))}
                                    << false << QStringLiteral("orvane-links-1");
    QTest::newRow("discover, feed") << QStringList{QStringLiteral("discover"), QStringLiteral("--json"), QStringLiteral("feed.json")}
                                    << false << QStringLiteral("orvane-links-1");
    // Covers a page that is followed, a missing file, a text that is no feed, standard input, a
    // permanent redirect and a busy server, so that each kind of record is checked against the
    // schema.
    const QStringList mixed{m_server.url(QStringLiteral("/page.html")), QStringLiteral("missing.xml"),
                            m_server.url(QStringLiteral("/plain")), QStringLiteral("-"),
                            m_server.url(QStringLiteral("/moved")), m_server.url(QStringLiteral("/busy"))};
    QTest::newRow("array with failures") << QStringList{QStringLiteral("show"), QStringLiteral("--json")} + mixed + all
                                         << false << QStringLiteral("orvane-feed-1");
    QTest::newRow("lines with failures") << QStringList{QStringLiteral("show"), QStringLiteral("--jsonl")} + mixed + all
                                         << true << QStringLiteral("orvane-feed-1");
}

// What the tool prints is what the committed schema says, checked by a real validator.
void tst_Tool::jsonMatchesSchema()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, lines);
    QFETCH(QString, schemaName);
    write(QStringLiteral("hostile.xml"), Hostile);
    write(QStringLiteral("feed.json"), JsonFeed);
    // The feed is offered on standard input in every row, though only a row with "-" reads it. The
    // exit code is not compared, since some rows contain failures on purpose.
    const Run result = run(arguments, Feed);
    // Nothing at all would be no proof of anything, and the error output then says why.
    QVERIFY2(!result.out.isEmpty(), result.err.constData());

    const QString script = QFINDTESTDATA("validate-json.py");
    const QString schema = QFINDTESTDATA(QStringLiteral("../../tools/%1.schema.json").arg(schemaName));
    QVERIFY(!script.isEmpty() && !schema.isEmpty());
    // The validator's exit code and what it said, for bytes read as one document or as lines.
    const auto validate = [&script, &schema](const QByteArray &bytes, bool asLines, QByteArray *said) {
        QProcess validator;
        validator.start(QStringLiteral(ORVANE_PYTHON3),
                        {script, schema, asLines ? QStringLiteral("--lines") : QStringLiteral("--document")});
        // -1 cannot be mistaken for the validator's own answers, which are 0 for a match and 1 for
        // a record that does not fit.
        if (!validator.waitForStarted())
            return -1;
        validator.write(bytes);
        // The input has to be closed for the validator to reach its end.
        validator.closeWriteChannel();
        if (!validator.waitForFinished(60000))
            return -1;
        *said = validator.readAll();
        return validator.exitCode();
    };
    QByteArray said;
    QVERIFY2(validate(result.out, lines, &said) == 0, said.constData());

    // The validator is live: a record with a key the schema does not know fails.
    if (!lines && result.out.startsWith('{')) {
        // Tried only with a single object; arrays and line output are left out. One extra key must
        // turn the answer from 0 into 1, which shows that the first check could have failed.
        QJsonObject bent = QJsonDocument::fromJson(result.out).object();
        bent.insert(QStringLiteral("unexpected"), 1);
        QCOMPARE(validate(QJsonDocument(bent).toJson(), false, &said), 1);
    }
}

// A status line on standard error while several sources are read, only when that is a terminal.
void tst_Tool::progressLine()
{
    const QString feed = write(QStringLiteral("feed.xml"), Feed);
    // The slow source is in the middle: the first is done at once, and for 300 ms the tool can
    // only report that it is reading the second.
    const QStringList arguments{QStringLiteral("show"), QStringLiteral("--json"), feed,
                                m_server.url(QStringLiteral("/slow/1")), QStringLiteral("missing.xml")};
    // Only standard error is on the terminal. Standard output stays a pipe, so the JSON can be
    // read without any status text in it.
    const Run onTerminal = runOnTerminal(arguments, false, true);
    QCOMPARE(onTerminal.exitCode, 3);
    // "\r" goes back to the start of the line and "\x1b[K" erases it, so each status replaces the
    // one before.
    QVERIFY2(onTerminal.err.contains("\r\x1b[K1 of 3 sources read; reading " + m_server.url(QStringLiteral("/slow/1")).toUtf8()),
             onTerminal.err.constData());
    // Cleared before each message and at the end.
    QVERIFY(onTerminal.err.contains("\r\x1b[Korvane: cannot retrieve missing.xml"));
    // What follows the last newline is either nothing or a status line that was erased again, so
    // the shell's prompt does not land on leftovers.
    const QByteArray lastLine = onTerminal.err.mid(onTerminal.err.lastIndexOf('\n') + 1);
    QVERIFY2(lastLine.isEmpty() || lastLine.endsWith("\r\x1b[K"), lastLine.constData());
    QCOMPARE(QJsonDocument::fromJson(onTerminal.out).array().size(), 3);

    const Run piped = run(arguments);
    QCOMPARE(piped.exitCode, 3);
    // Without a terminal there is no carriage return and no status, only the messages.
    QVERIFY2(!piped.err.contains('\r') && !piped.err.contains("sources read"), piped.err.constData());
}

void tst_Tool::discoverAll_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");

    // The page's base is "/sub/", so "posts.xml" becomes "/sub/posts.xml", while "/comments.atom"
    // starts at the root and ignores it. The stylesheet link is also marked alternate but has no
    // feed type, so it is not listed. The two control characters in the second title come out as
    // U+FFFD.
    QTest::newRow("several links, base, any attribute order")
        << QStringLiteral("/links.html") << 0
        << QStringList{m_server.url(QStringLiteral("/sub/posts.xml")) + QStringLiteral("\tapplication/rss+xml\tPosts & more"),
                       m_server.url(QStringLiteral("/comments.atom")) + QStringLiteral("\tapplication/atom+xml\tComments\ufffd]0;x\ufffd")};
    // The link has no title, so the line ends with an empty third column.
    QTest::newRow("redirected page: relative to where it landed")
        << QStringLiteral("/to-dir") << 0
        << QStringList{m_server.url(QStringLiteral("/dir/feed.xml")) + QStringLiteral("\tapplication/atom+xml\t")};
    QTest::newRow("no feed link") << QStringLiteral("/plain") << 4 << QStringList{};
}

// --all lists every feed link of a page, tab-separated, terminal-safe; --json the same as JSON.
void tst_Tool::discoverAll()
{
    QFETCH(QString, path);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);

    const Run all = run({QStringLiteral("discover"), QStringLiteral("--all"), m_server.url(path)});
    QCOMPARE(all.exitCode, exitCode);
    QCOMPARE(controlBytes(all.out), QByteArray());
    // Drops the empty part after the last newline, so the number of parts is the number of links.
    const QStringList printed = QString::fromUtf8(all.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Compared before the loop, which would read past the end of a shorter list.
    QCOMPARE(printed.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(printed.at(i).trimmed(), lines.at(i).trimmed());
    // With no link there is nothing to compare in the JSON form either.
    if (exitCode != 0) {
        QVERIFY2(all.err.contains("no feed link found"), all.err.constData());
        return;
    }

    const Run json = run({QStringLiteral("discover"), QStringLiteral("--json"), m_server.url(path)});
    QCOMPARE(json.exitCode, 0);
    const QJsonObject record = QJsonDocument::fromJson(json.out).object();
    QCOMPARE(record.value(QStringLiteral("schema")).toString(), QStringLiteral("orvane-links-1"));
    // The source is a page that points to feeds, not a feed itself.
    QCOMPARE(record.value(QStringLiteral("isFeed")).toBool(), false);
    const QJsonArray links = record.value(QStringLiteral("links")).toArray();
    QCOMPARE(links.size(), lines.size());
    // The columns are separated by tabs: part 0 is the address and part 1 the type, which must
    // match the JSON keys.
    QCOMPARE(links.first()[QStringLiteral("url")].toString(), lines.first().section(QLatin1Char('\t'), 0, 0));
    QCOMPARE(links.first()[QStringLiteral("type")].toString(), lines.first().section(QLatin1Char('\t'), 1, 1));
}

// A document that is not well-formed is shown after repair, which is said; --strict refuses it.
void tst_Tool::lenientByDefault()
{
    // Well-formed except for "&eacute;", which XML does not know without a declaration. "&amp;" is
    // fine, so exactly one repair is expected.
    const QByteArray broken("<rss version=\"2.0\"><channel><title>Caf&eacute; &amp; more</title>"
                            "<link>http://example.org/</link><description>d</description>"
                            "<item><title>One</title></item></channel></rss>");
    const Run readable = run({QStringLiteral("show"), QStringLiteral("-")}, broken);
    QCOMPARE(readable.exitCode, 0);
    // "\xc3\xa9" is the letter é in UTF-8: the entity was replaced by its character and not
    // dropped.
    QVERIFY2(readable.out.startsWith("Caf\xc3\xa9 & more\n"), readable.out.constData());
    QVERIFY2(readable.err.contains("orvane: repaired: undeclared entity &eacute; read as U+00E9 (1 time)\n"),
             readable.err.constData());

    const Run json = run({QStringLiteral("show"), QStringLiteral("--json"), QStringLiteral("-")}, broken);
    const QJsonArray repairs = QJsonDocument::fromJson(json.out).object().value(QStringLiteral("repairs")).toArray();
    // One repair for one entity, given as text in an array.
    QCOMPARE(repairs.size(), 1);
    QVERIFY(repairs.first().toString().startsWith(QStringLiteral("undeclared entity &eacute;")));
    // A well-formed feed has no repairs key at all.
    const Run clean = run({QStringLiteral("show"), QStringLiteral("--json"), QStringLiteral("-")}, Feed);
    QVERIFY(!QJsonDocument::fromJson(clean.out).object().contains(QStringLiteral("repairs")));
    // The sample reads without repair, so nothing may be said on standard error.
    QCOMPARE(clean.err, QByteArray());

    const Run strict = run({QStringLiteral("show"), QStringLiteral("--strict"), QStringLiteral("-")}, broken);
    QCOMPARE(strict.exitCode, 4);
    QCOMPARE(strict.out, QByteArray());
}

// "--" ends the options: a file whose name looks like one can still be read.
void tst_Tool::endOfOptions()
{
    // A file whose name begins with two dashes, written to the working directory so that it can be
    // given by that name alone.
    write(QStringLiteral("--odd.xml"), Feed);
    const Run result = run({QStringLiteral("show"), QStringLiteral("--dump"), QStringLiteral("--"), QStringLiteral("--odd.xml")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains("title: #Served#"), result.err.constData());
    // The same name without the separator is taken for an unknown option, which is wrong usage.
    QCOMPARE(run({QStringLiteral("show"), QStringLiteral("--odd.xml")}).exitCode, 2);
}

void tst_Tool::readableView()
{
    // The zone string used below counts westward, as POSIX does, so "-5:30" lies east of Greenwich
    // and is printed as +05:30. The newest item, at 08:30 UTC, is therefore shown as 14:00.
    const QString path = write(QStringLiteral("readable.xml"), Readable);
    // A zone without daylight saving time, so that the expected offset is fixed.
    const Run result = run({QStringLiteral("show"), path}, QByteArray(), {QStringLiteral("TZ=IST-5:30"), QStringLiteral("COLUMNS=40")});
    QCOMPARE(result.exitCode, 0);
    const QString out = QString::fromUtf8(result.out);

    // The channel title is text (its "<" stays); the description is HTML, shown as plain text.
    QVERIFY2(out.startsWith(QStringLiteral("Tom & Jerry <3\nhttp://example.org/\nCat and mouse.\n")), qPrintable(out));
    // In the document the order is Middle, Undated, Newest, Oldest. The view sorts by date with
    // the newest first and puts the item without a date last.
    const QStringList order{QStringLiteral("Newest"), QStringLiteral("Middle"), QStringLiteral("Oldest"),
                            QStringLiteral("Undated")};
    // Starts at -1 so that a title that is not found, where indexOf() also gives -1, fails the
    // "greater than" test just like one in the wrong place.
    int previous = -1;
    for (const QString &title : order) {
        const int at = out.indexOf(QLatin1Char('\n') + title + QLatin1Char('\n'));
        QVERIFY2(at > previous, qPrintable(title));
        previous = at;
    }
    QVERIFY2(out.contains(QStringLiteral("2026-12-14T14:00:00+05:30")), qPrintable(out));
    QVERIFY(out.contains(QStringLiteral("by Mara <mara@example.org>")));
    // 1258291 bytes divided by 1048576 are 1.2.
    QVERIFY(out.contains(QStringLiteral("1.2 MiB")));
    QVERIFY(out.contains(QStringLiteral("1:00:52")));
    // The episode and its picture; its duration once, on the enclosure, or alone without one.
    QVERIFY2(out.contains(QStringLiteral("\n  episode 7\n  image http://example.org/7.jpg\n")), qPrintable(out));
    // The document gives this item both an enclosure and an episode duration; the time must not be
    // printed for each of them.
    QCOMPARE(out.count(QStringLiteral("1:00:52")), 1);
    // This item has a duration but no enclosure, so the time gets a line to itself.
    QVERIFY(out.contains(QStringLiteral("\n  4:05\n")));
    QVERIFY(out.contains(QStringLiteral("http://example.org/newest")));
    QVERIFY(out.contains(QStringLiteral("4 items")));
    // Wrapped to $COLUMNS when standard output is not a terminal, and never coloured then.
    for (const QString &line : out.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= 40, qPrintable(line));
    QVERIFY(!result.out.contains('\x1b'));
}

void tst_Tool::safeHtml_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("unexpected");
    // The expected markup: the script and the onerror attribute are gone, the image address is
    // resolved against the channel's link, and the tag is closed as in XML.
    const QString safe = QStringLiteral("<p>Hi <img src=\"http://example.org/a.png\"/></p>");
    // Without --safe-html the description is printed as the feed has it, which also shows that the
    // sample really contains what the other rows expect to be removed.
    QTest::newRow("dump as written") << QStringList{QStringLiteral("--dump")} << QStringLiteral("onerror")
                                     << safe;
    QTest::newRow("dump") << QStringList{QStringLiteral("--dump"), QStringLiteral("--safe-html")} << safe
                          << QStringLiteral("onerror");
    // The same markup with its quotes escaped, as they stand inside a JSON string.
    QTest::newRow("json") << QStringList{QStringLiteral("--json"), QStringLiteral("--safe-html")}
                          << QStringLiteral("<p>Hi <img src=\\\"http://example.org/a.png\\\"/></p>")
                          << QStringLiteral("alert");
    // The readable view reads what is left once sanitised: no script text.
    QTest::newRow("readable") << QStringList{} << QStringLiteral("Hi bye") << QStringLiteral("alert");
    // --specific shows the document's own content, so the option changes nothing there.
    QTest::newRow("specific as written") << QStringList{QStringLiteral("--specific"), QStringLiteral("--safe-html")}
                                         << QStringLiteral("onerror") << safe;
}

void tst_Tool::safeHtml()
{
    QFETCH(QStringList, options);
    QFETCH(QString, expected);
    QFETCH(QString, unexpected);
    // The description is HTML escaped into XML text. It holds an image with a relative address and
    // a script, followed by a plain word outside the paragraph.
    const QString path = write(QStringLiteral("safe.xml"),
                               "<rss version=\"2.0\"><channel><title>T</title><link>http://example.org/</link><item>"
                               "<title>I</title><description>&lt;p&gt;Hi &lt;img src=\"a.png\" onerror=\"x()\"&gt;"
                               "&lt;script&gt;alert(1)&lt;/script&gt;&lt;/p&gt; bye</description></item></channel></rss>");
    const Run result = run(QStringList{QStringLiteral("show")} + options + QStringList{path});
    QCOMPARE(result.exitCode, 0);
    const QString out = QString::fromUtf8(result.out);
    // One text has to be there and the other not, so a description that was dropped altogether
    // would fail as well.
    QVERIFY2(out.contains(expected), qPrintable(out));
    QVERIFY2(!out.contains(unexpected), qPrintable(out));
}

void tst_Tool::noControlCharacters_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("readable") << QStringList{};
    QTest::newRow("dump") << QStringList{QStringLiteral("--dump")};
    QTest::newRow("specific") << QStringList{QStringLiteral("--specific")};
    QTest::newRow("json") << QStringList{QStringLiteral("--json")};
    QTest::newRow("json lines") << QStringList{QStringLiteral("--jsonl")};
    // Here the tool writes colour codes of its own into a pipe, and they are removed before the
    // check.
    QTest::newRow("readable, colour forced") << QStringList{QStringLiteral("--color=always")};
}

// Feed text never reaches the terminal as a control character, in any view or message.
void tst_Tool::noControlCharacters()
{
    QFETCH(QStringList, options);
    const QString path = write(QStringLiteral("hostile.xml"), Hostile);
    const Run result = run(QStringList{QStringLiteral("show")} + options + QStringList{path});
    QCOMPARE(result.exitCode, 0);
    // The harmless part of the title must be shown; an output that had lost the whole title would
    // pass the next check for the wrong reason.
    QVERIFY(result.out.contains("pwned"));
    // Only the tool's own colour codes are taken out first. Any other sequence, such as one that
    // sets the window title, still counts.
    QCOMPARE(controlBytes(withoutColour(result.out)), QByteArray());
    // Matches --json and --jsonl. With one source the line form is a single object too, so both
    // can be parsed the same way; without options value(0) is an empty string.
    if (options.value(0).startsWith(QLatin1String("--json"))) {
        // Escaped, not lost: a script still gets the text as the feed has it.
        const QJsonObject feed = QJsonDocument::fromJson(result.out).object();
        QVERIFY(feed.value(QStringLiteral("description")).toString().contains(QChar(0x9b)));
    }

    // A message naming a hostile link is as safe as the output.
    const QByteArray page = "<html><link rel=\"alternate\" type=\"application/rss+xml\" href=\"http://127.0.0.1:1/\x1b]0;x\x07\"></html>";
    // With --no-follow the tool does not open the link but names it in its message, which brings
    // the page's text to standard error.
    const Run followed = run({QStringLiteral("show"), QStringLiteral("--no-follow"), QStringLiteral("-")}, page);
    QCOMPARE(followed.exitCode, 4);
    QCOMPARE(controlBytes(followed.err), QByteArray());
}

void tst_Tool::onTerminal_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("coloured");
    QTest::newRow("terminal") << QStringList{} << true;
    QTest::newRow("NO_COLOR") << QStringList{QStringLiteral("NO_COLOR=1")} << false;
    // An empty NO_COLOR counts as not set, so the colours stay.
    QTest::newRow("empty NO_COLOR") << QStringList{QStringLiteral("NO_COLOR=")} << true;
    QTest::newRow("dumb terminal") << QStringList{QStringLiteral("TERM=dumb")} << false;
}

// On a real terminal: colour unless NO_COLOR says otherwise, the terminal's own width rather
// than $COLUMNS, and still no control character of the feed's.
void tst_Tool::onTerminal()
{
    QFETCH(QStringList, environment);
    QFETCH(bool, coloured);
    const QString hostile = write(QStringLiteral("hostile.xml"), Hostile);
    const QString readable = write(QStringLiteral("readable.xml"), Readable);
    // COLUMNS contradicts the terminal's real width of 44 on purpose. The row's variables are
    // added after these, so TERM=dumb replaces the value given here.
    const QStringList terminal{QStringLiteral("COLUMNS=200"), QStringLiteral("TERM=xterm")};
    const Run result = runOnTerminal({QStringLiteral("show"), hostile, readable}, true, false, terminal + environment, 44);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains("Tom & Jerry"), result.out.constData());
    // "\x1b[1m" switches to bold; the output must contain it exactly when colour is expected.
    QCOMPARE(result.out.contains("\x1b[1m"), coloured);
    QCOMPARE(controlBytes(withoutColour(result.out)), QByteArray());
    // The colour codes are taken out before measuring, as they use no columns on the screen.
    for (const QString &line : QString::fromUtf8(withoutColour(result.out)).split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= 44, qPrintable(line));
}

// One row for each way the tool produces output, since every one of them has to notice a failed
// write.
void tst_Tool::writeErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QString feed = QStringLiteral("feed.xml");
    QTest::newRow("readable") << QStringList{QStringLiteral("show"), feed};
    QTest::newRow("dump") << QStringList{QStringLiteral("show"), QStringLiteral("--dump"), feed};
    QTest::newRow("json") << QStringList{QStringLiteral("show"), QStringLiteral("--json"), feed};
    // Two sources make an array, which is a different form of output from the single object above.
    QTest::newRow("json array") << QStringList{QStringLiteral("show"), QStringLiteral("--json"), feed, feed};
    QTest::newRow("discover") << QStringList{QStringLiteral("discover"), feed};
    QTest::newRow("help") << QStringList{QStringLiteral("--help")};
}

// Output that cannot be written is a failure, said so, never a silent success.
void tst_Tool::writeErrors()
{
    QFETCH(QStringList, arguments);
    write(QStringLiteral("feed.xml"), Feed);
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    // On Linux each write to this device fails as if the disk were full. QProcess opens it
    // directly as the child's output, which run() with its pipes cannot do.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(ORVANE_TOOL), arguments);
    // Blocking is fine here, because no row asks the test's server for anything.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // Code 1 belongs to output errors alone; the feed itself was read without trouble.
    QCOMPARE(process.exitCode(), 1);
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(err.contains("orvane: cannot write to standard output: No space left on device\n"), err.constData());
}

namespace {

// The long options --help lists under a heading such as "Options of show:".
QStringList helpOptions(const QByteArray &help, const QByteArray &heading)
{
    QStringList options;
    // An empty heading selects the options of all sections; otherwise nothing counts until the
    // wanted heading has been seen.
    bool inside = heading.isEmpty();
    for (const QByteArray &line : help.split('\n')) {
        // Every heading sets the flag anew, so the next section also ends the one before it.
        if (line.startsWith("Options of ") || line.startsWith("Other options"))
            inside = heading.isEmpty() || line == heading;
        // An option line has two leading spaces, perhaps a short form such as "-x, ", and then the
        // long name, which is captured. Lines with deeper indentation are descriptions and do not
        // match.
        static const QRegularExpression option(QStringLiteral("^  (?:-\\w, )?(--[a-z-]+)"));
        const QRegularExpressionMatch match = option.match(QString::fromUtf8(line));
        if (inside && match.hasMatch())
            options << match.captured(1);
    }
    return options;
}

// The values --help lists for an option that takes a few ("a, b or c" in its description), sorted.
QStringList helpChoices(const QByteArray &help, const QString &option)
{
    QString description;
    bool inside = false;
    for (const QByteArray &line : help.split('\n')) {
        const QString text = QString::fromUtf8(line);
        // A line that begins an option switches collecting on for the wanted option and off for
        // any other. The option's own line is not added, so only the description below it is
        // searched.
        if (text.startsWith(QLatin1String("  -")))
            inside = text.startsWith(QLatin1String("  ") + option + QLatin1Char(' '));
        else if (inside)
            description += text.trimmed() + QLatin1Char(' ');
    }
    // Finds lists such as "auto, always or never", which give "always", "auto" and "never" after
    // splitting and sorting. Without a match the result is one empty string, and that is why the
    // callers ask for more than one choice.
    static const QRegularExpression listed(QStringLiteral("[a-z0-9]+(?:, [a-z0-9]+)* or [a-z0-9]+"));
    QStringList choices = listed.match(description).captured().split(QRegularExpression(QStringLiteral(", | or ")));
    choices.sort();
    return choices;
}

} // namespace

// The marker is a piece of text that only the wanted format has, so output in another format
// cannot pass.
void tst_Tool::convert_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QByteArray>("marker");
    QTest::newRow("rss2") << QStringLiteral("rss2") << QByteArray("<rss version=\"2.0\"");
    QTest::newRow("atom") << QStringLiteral("atom") << QByteArray("<feed xmlns=\"http://www.w3.org/2005/Atom\"");
    QTest::newRow("json") << QStringLiteral("json") << QByteArray("\"https://jsonfeed.org/version/1.1\"");
}

// One source is written as it is, in the format asked for; the output reads as the same feed.
void tst_Tool::convert()
{
    QFETCH(QString, to);
    QFETCH(QByteArray, marker);
    // A podcast, so the conversion has more to carry over than titles and text.
    const QString source = QFINDTESTDATA("../../examples/podcast-rss2.xml");
    const Run converted = run({QStringLiteral("convert"), QStringLiteral("--to"), to, source});
    QCOMPARE(converted.exitCode, 0);
    QVERIFY2(converted.out.contains(marker), converted.out.constData());
    // Reads the result back with the tool itself. The file name has no extension, so the format
    // has to be recognised from the content.
    const Run shown = run({QStringLiteral("show"), QStringLiteral("--json"), write(QStringLiteral("converted"), converted.out)});
    QCOMPARE(shown.exitCode, 0);
    const QJsonObject feed = QJsonDocument::fromJson(shown.out).object();
    QCOMPARE(feed.value(QStringLiteral("title")).toString(), QStringLiteral("Workbench Radio"));
    QCOMPARE(feed.value(QStringLiteral("items")).toArray().size(), 3);

    // To a file, and nothing on standard output.
    const QString file = m_dir.filePath(QStringLiteral("out-") + to);
    // The same conversion again, written to a file by the tool; the bytes must equal what it sent
    // to standard output before.
    const Run toFile = run({QStringLiteral("convert"), QStringLiteral("--to"), to, QStringLiteral("-o"), file, source});
    QCOMPARE(toFile.exitCode, 0);
    QCOMPARE(toFile.out, QByteArray());
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), converted.out);
}

// Several sources make one feed, newest items first, each with the feed it came from; a source
// that fails is left out and sets the exit status.
void tst_Tool::convertMerges()
{
    const QString blog = QFINDTESTDATA("../../examples/blog-rss2.xml");
    const QString podcast = QFINDTESTDATA("../../examples/podcast-rss2.xml");
    // The third source does not exist. The other two must still be merged, and only the exit code
    // and a message tell of it.
    const Run merged = run({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("json"), blog, podcast,
                            m_dir.filePath(QStringLiteral("missing.xml"))});
    QCOMPARE(merged.exitCode, 3);
    const QJsonObject feed = QJsonDocument::fromJson(merged.out).object();
    // The merged feed takes its title from both sources, in the order they were given.
    QCOMPARE(feed.value(QStringLiteral("title")).toString(), QStringLiteral("Field Notes on Small Software · Workbench Radio"));
    const QJsonArray items = feed.value(QStringLiteral("items")).toArray();
    // Three episodes from the podcast, as convert() counts them, and two posts from the blog.
    QCOMPARE(items.size(), 5);
    // Greater as text than any date with a four-digit year below 9999, so the first item always
    // passes.
    QString previous = QStringLiteral("9999");
    for (const QJsonValue &item : items) {
        // An item without a modified date falls back to its published date.
        const QString date = item[QStringLiteral("date_modified")].toString(item[QStringLiteral("date_published")].toString());
        // The dates are compared as text. That follows time as long as all are written in the same
        // ISO form and zone.
        QVERIFY2(date <= previous, qPrintable(date + QStringLiteral(" after ") + previous));
        previous = date;
        const QJsonObject source = item[QStringLiteral("_source")].toObject();
        QVERIFY(source.value(QStringLiteral("url")).toString() == blog || source.value(QStringLiteral("url")).toString() == podcast);
    }
    QCOMPARE(items.first()[QStringLiteral("_source")][QStringLiteral("title")].toString(), QStringLiteral("Workbench Radio"));

    const Run rss = run({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("rss2"), blog, podcast});
    QCOMPARE(rss.exitCode, 0);
    // Each of the five items must name the feed it came from, now as an RSS element.
    QCOMPARE(rss.out.count("<source url="), 5);

    // The format has no default, so leaving it out is wrong usage.
    const Run noFormat = run({QStringLiteral("convert"), blog});
    QCOMPARE(noFormat.exitCode, 2);
    QVERIFY2(noFormat.err.contains("convert needs --to rss2|atom|json"), noFormat.err.constData());
}

// An OPML list of the feeds given, with their titles and sites, that the library reads back.
void tst_Tool::opmlOfFeeds()
{
    const QString blog = QFINDTESTDATA("../../examples/blog-rss2.xml");
    const QString news = QFINDTESTDATA("../../examples/news-rss10.xml");
    const Run list = run({QStringLiteral("opml"), blog, news});
    QCOMPARE(list.exitCode, 0);
    // Read back with the library's own OPML reader, which checks the structure and not just some
    // text in it.
    const Orvane::Opml::Document opml = Orvane::Opml::Document::read(Orvane::DocumentSource(list.out, QString()));
    QVERIFY2(opml.isValid(), qPrintable(opml.errorString()));
    const QList<Orvane::Opml::Outline> feeds = opml.feeds();
    QCOMPARE(feeds.size(), 2);
    QCOMPARE(feeds.at(0).title(), QStringLiteral("Field Notes on Small Software"));
    // The sources were local files, and the list names them by the path that was given.
    QCOMPARE(feeds.at(0).xmlUrl(), blog);
    // The address of the site comes from the feed's content, not from where it was read.
    QCOMPARE(feeds.at(0).htmlUrl(), QStringLiteral("https://notes.example.org/"));
    QCOMPARE(feeds.at(1).title(), QStringLiteral("Harbourtown Gazette"));

    // The list it writes is one show --opml reads.
    const Run shown = run({QStringLiteral("show"), QStringLiteral("--json"), QStringLiteral("--opml"),
                           write(QStringLiteral("written.opml"), list.out)});
    QCOMPARE(shown.exitCode, 0);
    QCOMPARE(QJsonDocument::fromJson(shown.out).array().size(), 2);
}

// The man page documents every option the tool has, and renders without a warning.
void tst_Tool::manPage()
{
    const QString page = QFINDTESTDATA("../../tools/orvane.1");
    QVERIFY(!page.isEmpty());
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray roff = file.readAll();
    // The empty heading asks for the options of all commands together.
    const QStringList options = helpOptions(run({QStringLiteral("--help")}).out, QByteArray());
    // If the pattern stopped fitting the help text, the list would be empty and the loop below
    // would prove nothing.
    QVERIFY(options.size() > 10);
    // The page writes each dash as "\-", so "--json" is looked for as "\-\-json".
    for (const QString &option : options)
        QVERIFY2(roff.contains(QString(option).replace(QLatin1Char('-'), QLatin1String("\\-")).toUtf8()), qPrintable(option));

    QProcess groff;
    // -ww turns on all warnings and -z suppresses the formatted page, so groff only checks it.
    groff.start(QStringLiteral("groff"), {QStringLiteral("-man"), QStringLiteral("-ww"), QStringLiteral("-z"), page});
    QVERIFY2(groff.waitForFinished(30000), "groff (groff-base) is needed: scripts/install-deps.sh installs it");
    QCOMPARE(groff.exitCode(), 0);
    // groff can warn and still exit with 0, so its messages must be empty too.
    QCOMPARE(groff.readAllStandardError(), QByteArray());
}

void tst_Tool::showIsTheDefault_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("inError");

    // A valid feed in a file called "show", in the directory where the tool runs. The last rows
    // need it to tell a command name from a file name.
    write(QStringLiteral("show"), Feed);
    // This row also writes the file that the next one opens by its relative name.
    QTest::newRow("a file") << QStringList{write(QStringLiteral("plain.xml"), Feed)} << 0 << QByteArray();
    QTest::newRow("a relative path") << QStringList{QStringLiteral("plain.xml"), QStringLiteral("--dump")} << 0 << QByteArray();
    QTest::newRow("standard input") << QStringList{QStringLiteral("-")} << 0 << QByteArray();
    QTest::newRow("a URL") << QStringList{m_server.url(QStringLiteral("/feed.xml"))} << 0 << QByteArray();
    QTest::newRow("-- makes a command name a source") << QStringList{QStringLiteral("--"), QStringLiteral("show")} << 0
                                                      << QByteArray();
    // The file exists, yet the word is taken as the command, which then lacks a source.
    QTest::newRow("a command name wins over a file") << QStringList{QStringLiteral("show")} << 2
                                                     << QByteArray("no SOURCE given");
    // A word that is neither a command nor a source that can be read is reported as a mistyped
    // command.
    QTest::newRow("neither command nor source") << QStringList{QStringLiteral("shwo"), QStringLiteral("plain.xml")} << 2
                                                << QByteArray("unknown command shwo");
}

// "orvane FILE" is "orvane show FILE".
void tst_Tool::showIsTheDefault()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, inError);

    // The feed is passed on standard input in every row, but only the row with "-" uses it.
    const Run result = run(arguments, Feed);
    QVERIFY2(result.exitCode == exitCode, result.err.constData());
    if (exitCode == 0)
        QVERIFY2(result.out.contains("Served"), result.out.constData());
    else
        QVERIFY2(result.err.contains(inError), result.err.constData());
}

// The completion offers exactly the options --help lists for each command, and their values.
void tst_Tool::bashCompletion()
{
    const QString script = QFINDTESTDATA("../../tools/orvane.bash-completion");
    QVERIFY(!script.isEmpty());
    // Does what bash does when Tab is pressed: it loads the script, puts the words into COMP_WORDS
    // with the last as the current one, calls the function and prints the replies line by line.
    const auto complete = [&script](const QStringList &words) {
        QProcess bash;
        QStringList quoted;
        for (const QString &word : words)
            quoted << QLatin1Char('\'') + word + QLatin1Char('\'');
        bash.start(QStringLiteral("bash"),
                   {QStringLiteral("-c"), QStringLiteral("source '%1'; COMP_WORDS=(%2); COMP_CWORD=%3; _orvane; "
                                                         "printf '%s\\n' \"${COMPREPLY[@]}\"")
                                              .arg(script, quoted.join(QLatin1Char(' ')))
                                              .arg(words.size() - 1)});
        bash.waitForFinished(30000);
        QStringList replies = QString::fromUtf8(bash.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Sorted because the order of replies does not matter; the expected lists are sorted in
        // the same way.
        replies.sort();
        return replies;
    };
    const QByteArray help = run({QStringLiteral("--help")}).out;
    for (const QByteArray &command : {QByteArray("show"), QByteArray("discover"), QByteArray("convert"), QByteArray("opml")}) {
        // --help is not listed under the headings of the single commands but is offered for each
        // of them, so it is added by hand.
        QStringList expected = helpOptions(help, "Options of " + command + ":") << QStringLiteral("--help");
        expected.sort();
        QCOMPARE(complete({QStringLiteral("orvane"), QString::fromLatin1(command), QStringLiteral("--")}), expected);
    }
    // The first word is completed to a command; only one begins with "di".
    QCOMPARE(complete({QStringLiteral("orvane"), QStringLiteral("di")}), QStringList{QStringLiteral("discover")});
    // The values of --format and --color, as --help lists them.
    const QStringList formats = helpChoices(help, QStringLiteral("--format"));
    // Guards against a help text the pattern no longer fits, where two empty results might be
    // compared.
    QVERIFY2(formats.size() > 1, qPrintable(formats.join(QLatin1Char(' '))));
    // The empty last word stands for a cursor after a space, where all values have to be offered.
    QCOMPARE(complete({QStringLiteral("orvane"), QStringLiteral("show"), QStringLiteral("--format"), QString()}), formats);
    const QStringList colours = helpChoices(help, QStringLiteral("--color"));
    QVERIFY2(colours.size() > 1, qPrintable(colours.join(QLatin1Char(' '))));
    QCOMPARE(complete({QStringLiteral("orvane"), QStringLiteral("show"), QStringLiteral("--color"), QString()}), colours);
    // Bash treats "=" as a word of its own, so "--color=n" reaches the function as three words;
    // only "never" begins with "n".
    QCOMPARE(complete({QStringLiteral("orvane"), QStringLiteral("show"), QStringLiteral("--color"), QStringLiteral("="),
                       QStringLiteral("n")}),
             QStringList{QStringLiteral("never")});

    // After --opml: directories and the files an OPML list is kept in.
    const QString lists = m_dir.filePath(QStringLiteral("lists"));
    // mkpath() creates the parent as well, so "lists" exists before the files are written into it.
    QVERIFY(QDir().mkpath(lists + QStringLiteral("/older")));
    // Expected are names ending in .opml in upper or lower case and in .xml; the .txt and .json
    // files must not be offered.
    for (const char *name : {"news.opml", "Export.OPML", "feeds.xml", "notes.txt", "feed.json"})
        write(QStringLiteral("lists/") + QLatin1String(name), QByteArray());
    // The list is in the order sort() gives, where capitals come before small letters, so
    // Export.OPML is first. The directory is offered too, since a list may lie deeper.
    QCOMPARE(complete({QStringLiteral("orvane"), QStringLiteral("show"), QStringLiteral("--opml"), lists + QLatin1Char('/')}),
             (QStringList{lists + QStringLiteral("/Export.OPML"), lists + QStringLiteral("/feeds.xml"),
                          lists + QStringLiteral("/news.opml"), lists + QStringLiteral("/older")}));
}

// Runs without a GUI, so no display is needed, but with an application object whose event loop
// drives the server.
QTEST_GUILESS_MAIN(tst_Tool)
#include "tst_tool.moc"
