#ifndef ORVANE_MUTABLEENCLOSURE_H
#define ORVANE_MUTABLEENCLOSURE_H

#include "enclosure.h"
#include "orvane_global.h"

#include <QScopedPointer>

namespace Orvane {

class MutableEnclosurePrivate;

/// An enclosure built in code, for feeds an application writes itself: length in bytes,
/// duration in seconds. Null while its url is empty.
class ORVANE_EXPORT MutableEnclosure : public Enclosure
{
public:
    MutableEnclosure();
    ~MutableEnclosure() override;

    bool isNull() const override;
    QString url() const override;
    void setUrl(const QString &url);
    QString title() const override;
    void setTitle(const QString &title);
    QString type() const override;
    void setType(const QString &type);
    qint64 length() const override;
    void setLength(qint64 length);
    unsigned int duration() const override;
    void setDuration(unsigned int duration);

private:
    Q_DISABLE_COPY(MutableEnclosure)
    QScopedPointer<MutableEnclosurePrivate> d;
};

} // namespace Orvane

#endif
