#ifndef ORVANE_THREADING_H
#define ORVANE_THREADING_H

#include "orvane_global.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace Orvane {

/// The resource an item answers (thr:in-reply-to): its identifier and, when given, where it is.
class ORVANE_EXPORT ThreadReference
{
public:
    ThreadReference() = default;
    ThreadReference(const QString &ref, const QString &href, const QString &type)
        : m_ref(ref), m_href(href), m_type(type)
    {
    }

    bool isNull() const { return m_ref.isEmpty(); }
    QString ref() const { return m_ref; }
    QString href() const { return m_href; }
    QString type() const { return m_type; }

private:
    QString m_ref;
    QString m_href;
    QString m_type;
};

/// Where the answers to an item are (link rel="replies"), with their number (thr:count, -1 when not given).
class ORVANE_EXPORT ThreadReplies
{
public:
    ThreadReplies() = default;
    ThreadReplies(const QString &url, const QString &type, int count)
        : m_url(url), m_type(type), m_count(count)
    {
    }

    bool isNull() const { return m_url.isEmpty(); }
    QString url() const { return m_url; }
    QString type() const { return m_type; }
    int count() const { return m_count; }

private:
    QString m_url;
    QString m_type;
    int m_count = -1;
};

/// An item's place in a conversation, from the Atom threading extension (RFC 4685).
class ORVANE_EXPORT Threading
{
public:
    Threading() = default;
    Threading(int total, const QList<ThreadReference> &inReplyTo, const QList<ThreadReplies> &replies)
        : m_total(total), m_inReplyTo(inReplyTo), m_replies(replies)
    {
    }

    bool isNull() const { return m_total < 0 && m_inReplyTo.isEmpty() && m_replies.isEmpty(); }
    /// The number of answers (thr:total); -1 when not given.
    int total() const { return m_total; }
    QList<ThreadReference> inReplyTo() const { return m_inReplyTo; }
    QList<ThreadReplies> replies() const { return m_replies; }

private:
    int m_total = -1;
    QList<ThreadReference> m_inReplyTo;
    QList<ThreadReplies> m_replies;
};

typedef QSharedPointer<const Threading> ThreadingPtr;

} // namespace Orvane

Q_DECLARE_METATYPE(Orvane::ThreadingPtr)

#endif
