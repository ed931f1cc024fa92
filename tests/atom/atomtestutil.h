#ifndef ORVANE_TESTS_ATOMTESTUTIL_H
#define ORVANE_TESTS_ATOMTESTUTIL_H

#include "core/qtcompat_p.h"

#include <QDomDocument>
#include <QString>
#include <QTest>

// Small inline fixtures: a namespace-aware DOM from literal markup, and an Atom 1.0 feed
// around some children.
namespace AtomTest {

inline QDomDocument dom(const QString &xml)
{
    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    if (!Orvane::QtCompat::setDomContent(document, xml, &error, &line, &column))
        qWarning() << "fixture is not well-formed:" << error << line << column;
    return document;
}

inline QString feed(const QString &children, const QString &rootAttributes = QString())
{
    return QStringLiteral("<feed xmlns='http://www.w3.org/2005/Atom' %1>%2</feed>").arg(rootAttributes, children);
}

inline QDomElement firstChild(const QDomDocument &document)
{
    return document.documentElement().firstChildElement();
}

} // namespace AtomTest

#endif
