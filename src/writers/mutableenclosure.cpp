/*
 * Stores the values of one attached file as they are given, unchecked, for the feed writers to
 * read later.
 */
#include <Orvane/mutableenclosure.h>

namespace Orvane {

class MutableEnclosurePrivate
{
public:
    QString url;
    QString title;
    QString type;
    // Zero stands for an unknown size: the JSON writer then omits it, and the RSS writer writes 0.
    qint64 length = 0;
    // In seconds; zero means not known.
    unsigned int duration = 0;
};

MutableEnclosure::MutableEnclosure() : d(new MutableEnclosurePrivate) {}
MutableEnclosure::~MutableEnclosure() = default;

// Null means no URL, whatever else is set.
bool MutableEnclosure::isNull() const
{
    return d->url.isEmpty();
}

QString MutableEnclosure::url() const { return d->url; }
void MutableEnclosure::setUrl(const QString &url) { d->url = url; }
QString MutableEnclosure::title() const { return d->title; }
void MutableEnclosure::setTitle(const QString &title) { d->title = title; }
QString MutableEnclosure::type() const { return d->type; }
void MutableEnclosure::setType(const QString &type) { d->type = type; }
qint64 MutableEnclosure::length() const { return d->length; }
void MutableEnclosure::setLength(qint64 length) { d->length = length; }
unsigned int MutableEnclosure::duration() const { return d->duration; }
void MutableEnclosure::setDuration(unsigned int duration) { d->duration = duration; }

} // namespace Orvane
