#include "duplicatekeys_p.h"

#include <QSet>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QVector>

#include <algorithm>

namespace Orvane {
namespace JSONFeed {

namespace {

// Qt's JSON reader refuses to nest deeper than this; deeper bytes are left to it.
constexpr int NestingLimit = 1024;

struct Span
{
    int begin;
    int end;
};

// One open object or array. In an object, a member runs from the comma before its key (the
// start of the object for the first) to the comma or brace that ends it.
struct Frame
{
    bool isObject = false;
    bool expectingKey = false;
    QString key;
    int keyOffset = -1;
    int memberBegin = -1;
    int previousEnd = -1;
    QSet<QString> keys;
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
// reader asked, over an array, which no repeated key can be in.
QString decodedKey(const QByteArray &quoted)
{
    const QByteArray inner = quoted.mid(1, quoted.size() - 2);
    if (!inner.contains('\\'))
        return QString::fromUtf8(inner);
    return QJsonDocument::fromJson('[' + quoted + ']').array().at(0).toString();
}

// Ends the member under way in an object at end, the comma or brace after its value. A key the
// object already has marks the member, with the comma before it, to be cut out.
void endMember(Frame &frame, int end, QVector<Span> &cut, QVector<RepeatedMember> &repeated)
{
    if (frame.memberBegin < 0)
        return;
    if (frame.keys.contains(frame.key)) {
        cut.append(Span{frame.previousEnd, end});
        repeated.append(RepeatedMember{frame.key, frame.keyOffset});
    } else {
        frame.keys.insert(frame.key);
    }
    frame.previousEnd = end;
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

FirstMembers cutOut(const QByteArray &bytes, const QVector<Span> &cut, const QVector<RepeatedMember> &repeated)
{
    return FirstMembers{cut.isEmpty() ? bytes : withoutSpans(bytes, cut), repeated};
}

} // namespace

FirstMembers keepingFirstMembers(const QByteArray &bytes)
{
    QVector<Frame> stack;
    QVector<Span> cut;
    QVector<RepeatedMember> repeated;
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        Frame *top = stack.isEmpty() ? nullptr : &stack.last();
        switch (c) {
        case '"': {
            const int end = stringEnd(bytes, i);
            if (top && top->isObject && top->expectingKey) {
                top->key = decodedKey(bytes.mid(i, end - i));
                top->keyOffset = i;
                top->memberBegin = i;
                top->expectingKey = false;
            }
            i = end - 1;
            break;
        }
        case '{':
        case '[': {
            if (stack.size() >= NestingLimit)
                return FirstMembers{bytes, {}};
            Frame frame;
            frame.isObject = c == '{';
            frame.expectingKey = frame.isObject;
            frame.previousEnd = i + 1;
            stack.append(frame);
            break;
        }
        case '}':
        case ']':
            if (!top || top->isObject != (c == '}'))
                return cutOut(bytes, cut, repeated);
            if (top->isObject)
                endMember(*top, i, cut, repeated);
            stack.removeLast();
            break;
        case ',':
            if (top && top->isObject) {
                endMember(*top, i, cut, repeated);
                top->expectingKey = true;
            }
            break;
        default:
            break;
        }
    }
    return cutOut(bytes, cut, repeated);
}

} // namespace JSONFeed
} // namespace Orvane
