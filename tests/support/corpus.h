#ifndef ORVANE_TESTS_CORPUS_H
#define ORVANE_TESTS_CORPUS_H

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtTest>

/**
 * A file of the shared corpus of real-world feeds, with its row of the corpus manifest
 * (MANIFEST.tsv: tab-separated, one row per feed file, the column names in the header line).
 */
class CorpusFile
{
public:
    /// Relative to the corpus folder.
    QString path;

    /// The field of the named column; a null string when the manifest has no such column.
    QString value(const QString &column) const
    {
        const int index = m_columns.indexOf(column);
        return index < 0 ? QString() : m_fields.value(index, QStringLiteral(""));
    }

    /// Well-formed by the manifest's own reading (libxml2), which Qt's DOM does not always share.
    bool isWellFormed() const { return value(QStringLiteral("well_formed")) == QLatin1String("yes"); }

    /// The root element's namespace and local name; the manifest writes "{namespace}name".
    QString rootNamespace() const
    {
        const QString root = value(QStringLiteral("root"));
        const int close = root.indexOf(QLatin1Char('}'));
        return root.startsWith(QLatin1Char('{')) && close > 0 ? root.mid(1, close - 1) : QString();
    }
    QString rootName() const
    {
        const QString root = value(QStringLiteral("root"));
        return root.mid(root.indexOf(QLatin1Char('}')) + 1);
    }

private:
    friend class CorpusManifest;
    QStringList m_columns;
    QStringList m_fields;
};

/// The manifest of the corpus folder the build was configured with (ORVANE_CORPUS_DIR).
class CorpusManifest
{
public:
    CorpusManifest()
    {
        if (!QDir(folder()).exists())
            return;
        m_available = true;
        QFile file(QDir(folder()).filePath(QStringLiteral("MANIFEST.tsv")));
        if (!file.open(QIODevice::ReadOnly)) {
            m_error = file.fileName() + QLatin1String(": ") + file.errorString();
            return;
        }
        const QList<QByteArray> lines = file.readAll().split('\n');
        m_columns = QString::fromUtf8(lines.value(0)).split(QLatin1Char('\t'));
        for (int i = 1; i < lines.size(); ++i) {
            if (lines.at(i).isEmpty())
                continue;
            CorpusFile row;
            row.m_columns = m_columns;
            row.m_fields = QString::fromUtf8(lines.at(i)).split(QLatin1Char('\t'));
            row.path = row.value(QStringLiteral("path"));
            if (!row.path.isEmpty())
                m_files.append(row);
        }
        const QString missing = missingColumns({QStringLiteral("path")});
        if (!missing.isEmpty())
            m_error = missing;
        else if (m_files.isEmpty())
            m_error = QStringLiteral("the corpus manifest lists no file");
    }

    static QString folder() { return QStringLiteral(ORVANE_CORPUS_DIR); }
    static QString filePath(const QString &path) { return QDir(folder()).filePath(path); }

    /// False when there is no corpus folder: corpus tests skip then.
    bool isAvailable() const { return m_available; }
    /// Why a folder that exists has no usable manifest; empty when it has one.
    QString errorString() const { return m_error; }

    /// The columns of names that the manifest lacks, as a message; empty when it has them all.
    QString missingColumns(const QStringList &names) const
    {
        QStringList missing;
        for (const QString &name : names) {
            if (!m_columns.contains(name))
                missing << name;
        }
        return missing.isEmpty() ? QString()
                                 : QStringLiteral("the corpus manifest lacks the column(s) ") + missing.join(QLatin1String(", "));
    }

    /// Every file, in manifest order.
    QVector<CorpusFile> files() const { return m_files; }

    /// One data row per selected file, named by its path, in the column "path" (relative to the
    /// corpus folder). Returns the number of rows added.
    template <class Selected>
    int addRows(Selected selected) const
    {
        QTest::addColumn<QString>("path");
        int rows = 0;
        for (const CorpusFile &file : m_files) {
            if (!selected(file))
                continue;
            QTest::newRow(qPrintable(file.path)) << file.path;
            ++rows;
        }
        return rows;
    }

private:
    bool m_available = false;
    QString m_error;
    QStringList m_columns;
    QVector<CorpusFile> m_files;
};

/// What addCorpusRows() did: whether there is a corpus, and why its rows cannot be trusted.
struct CorpusRows
{
    bool available = false;
    QString problem;
};

/// One data row per manifest file that selected accepts, in the column "path"; what "what"
/// names (such as "feed with an rss root") is the problem when it accepts none. Called through
/// ORVANE_CORPUS_DATA.
template <class Selected>
CorpusRows addCorpusRows(const QStringList &columns, Selected selected, const char *what)
{
    const CorpusManifest manifest;
    CorpusRows rows;
    rows.available = manifest.isAvailable();
    if (!rows.available)
        return rows;
    rows.problem = manifest.errorString();
    if (rows.problem.isEmpty())
        rows.problem = manifest.missingColumns(columns);
    if (rows.problem.isEmpty() && manifest.addRows(selected) == 0)
        rows.problem = QStringLiteral("the corpus manifest lists no ") + QLatin1String(what);
    return rows;
}

/**
 * The start of every corpus test's _data(), with addCorpusRows()'s arguments. One rule for all:
 * without the corpus folder the test is skipped; with it, a manifest that cannot be read, lacks
 * one of the columns or selects no file fails the test, for the test would otherwise pass having
 * read nothing. A macro, because QSKIP and QVERIFY2 return from the test function itself.
 */
#define ORVANE_CORPUS_DATA(...)                                                                   \
    do {                                                                                          \
        const CorpusRows corpusRows = addCorpusRows(__VA_ARGS__);                                 \
        if (!corpusRows.available)                                                                \
            QSKIP("the shared feed corpus is not available");                                     \
        QVERIFY2(corpusRows.problem.isEmpty(), qPrintable(corpusRows.problem));                   \
    } while (false)

/// A row of tests/corpus/expected-outcomes.tsv: a corpus path, what parsing it gives, and how
/// many items.
struct ExpectedOutcome
{
    QString path;
    QString outcome;
    int items = 0;
};

/// The rows of the expected-outcomes table, in file order; empty with error set when the file
/// cannot be read or a line is not path, outcome and item count.
inline QVector<ExpectedOutcome> readExpectedOutcomes(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QVector<ExpectedOutcome> rows;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        bool ok = false;
        const int items = fields.value(2).toInt(&ok);
        if (fields.size() != 3 || !ok) {
            *error = QStringLiteral("bad line: ") + QString::fromUtf8(line);
            return {};
        }
        rows.append({QString::fromUtf8(fields.at(0)), QString::fromUtf8(fields.at(1)), items});
    }
    return rows;
}

#endif
