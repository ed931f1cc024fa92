#ifndef ORVANE_TESTS_JSONFEEDTESTUTIL_H
#define ORVANE_TESTS_JSONFEEDTESTUTIL_H

#include <QFile>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace JsonFeedTest {

inline QByteArray fixture(const QString &name)
{
    QFile file(QFINDTESTDATA(QStringLiteral("testdata/") + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// Null strings show as <null>, so that a table row tells them from empty ones.
inline QString show(const QString &value)
{
    return value.isNull() ? QStringLiteral("<null>") : value;
}

inline QString joined(const QStringList &parts)
{
    return parts.join(QLatin1Char('|'));
}

// Where the fixtures are said to come from: the 1.1 one from a mirror, so that its relative URLs
// show they resolve against its feed_url; the 1.0 one, without feed_url, from its site.
const QString MirrorUrl = QStringLiteral("http://mirror.example.net/copy/tides.json");
const QString SiteUrl = QStringLiteral("https://workshop.example.com/feeds/log.json");

inline QString sourceUrlOf(const QString &file)
{
    return file.contains(QLatin1String("1.0")) ? SiteUrl : MirrorUrl;
}

// Tables of accessor results over the fixtures: one row per fixture and accessor, or per
// fixture, item and accessor.
inline void addAccessorColumns()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QString>("expected");
}

inline void accessorRow(const char *file, const char *accessor, const QString &expected)
{
    QTest::addRow("%s %s", file, accessor) << QString::fromLatin1(file) << QString::fromLatin1(accessor) << expected;
}

inline void addItemAccessorColumns()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QString>("expected");
}

inline void itemAccessorRow(const char *file, int index, const char *accessor, const QString &expected)
{
    QTest::addRow("%s item %d %s", file, index, accessor)
        << QString::fromLatin1(file) << index << QString::fromLatin1(accessor) << expected;
}

} // namespace JsonFeedTest

#endif
