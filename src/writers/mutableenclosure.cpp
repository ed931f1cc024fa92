#include <Orvane/mutableenclosure.h>

namespace Orvane {

class MutableEnclosurePrivate
{
public:
    QString url;
    QString title;
    QString type;
    int length = 0;
    unsigned int duration = 0;
};

MutableEnclosure::MutableEnclosure() : d(new MutableEnclosurePrivate) {}
MutableEnclosure::~MutableEnclosure() = default;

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
int MutableEnclosure::length() const { return d->length; }
void MutableEnclosure::setLength(int length) { d->length = length; }
unsigned int MutableEnclosure::duration() const { return d->duration; }
void MutableEnclosure::setDuration(unsigned int duration) { d->duration = duration; }

} // namespace Orvane
