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

} // namespace JsonFeedTest

#endif
