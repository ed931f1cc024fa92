#include "duplicatekeys_p.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QVector>

#include <algorithm>

namespace Orvane {
namespace JSONFeed {

namespace {

struct Span
{
    int begin;
    int end;
};

// One open object or array. In an object, a member runs from its key to just past the comma
// that ends it.
struct Frame
{
    bool isObject = false;
    bool expectingKey = false;
    QString key;
    int memberBegin = -1;
    QHash<QString, Span> members;
};

// The index just past the string that starts with the quote at begin; the size when unclosed.
int stringEnd(const QByteArray &bytes, int begin)
{
    for (int i = begin + 1; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\\')
            ++i;
        else if (bytes.at(i) == '"')
            return i + 1;
    }
    return bytes.size();
}

// A key as Qt compares it: with its escapes decoded. Escapes are rare in keys, so only then is a
// reader asked, over an array, which no duplicate key can be in.
QString decodedKey(const QByteArray &quoted)
{
    const QByteArray inner = quoted.mid(1, quoted.size() - 2);
    if (!inner.contains('\\'))
        return QString::fromUtf8(inner);
    return QJsonDocument::fromJson('[' + quoted + ']').array().at(0).toString();
}

// Ends the member under way in an object; the member an equal earlier key started is overridden.
void endMember(Frame &frame, int end, QVector<Span> &overridden)
{
    if (frame.memberBegin < 0)
        return;
    const auto earlier = frame.members.constFind(frame.key);
    if (earlier != frame.members.constEnd())
        overridden.append(earlier.value());
    frame.members.insert(frame.key, Span{frame.memberBegin, end});
    frame.memberBegin = -1;
}

QByteArray withoutSpans(const QByteArray &bytes, QVector<Span> spans)
{
    std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.begin < b.begin; });
    QByteArray result;
    result.reserve(bytes.size());
    int copied = 0;
    for (const Span &span : qAsConst(spans)) {
        // A span inside one already cut went with it.
        if (span.begin < copied)
            continue;
        result.append(bytes.constData() + copied, span.begin - copied);
        copied = span.end;
    }
    result.append(bytes.constData() + copied, bytes.size() - copied);
    return result;
}

} // namespace

QByteArray withoutOverriddenMembers(const QByteArray &bytes)
{
    QVector<Frame> stack;
    QVector<Span> overridden;
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        Frame *top = stack.isEmpty() ? nullptr : &stack.last();
        switch (c) {
        case '"': {
            const int end = stringEnd(bytes, i);
            if (top && top->isObject && top->expectingKey) {
                top->key = decodedKey(bytes.mid(i, end - i));
                top->memberBegin = i;
                top->expectingKey = false;
            }
            i = end - 1;
            break;
        }
        case '{':
        case '[': {
            Frame frame;
            frame.isObject = c == '{';
            frame.expectingKey = frame.isObject;
            stack.append(frame);
            break;
        }
        case '}':
        case ']':
            if (!top || top->isObject != (c == '}'))
                return overridden.isEmpty() ? bytes : withoutSpans(bytes, overridden);
            if (top->isObject)
                endMember(*top, i, overridden);
            stack.removeLast();
            break;
        case ',':
            if (top && top->isObject) {
                endMember(*top, i + 1, overridden);
                top->expectingKey = true;
            }
            break;
        default:
            break;
        }
    }
    return overridden.isEmpty() ? bytes : withoutSpans(bytes, overridden);
}

} // namespace JSONFeed
} // namespace Orvane
