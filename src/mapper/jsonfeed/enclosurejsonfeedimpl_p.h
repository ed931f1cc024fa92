#ifndef ORVANE_ENCLOSUREJSONFEEDIMPL_P_H
#define ORVANE_ENCLOSUREJSONFEEDIMPL_P_H

#include <Orvane/enclosure.h>
#include <Orvane/jsonfeed/attachment.h>

#include <QUrl>

namespace Orvane {

/// The format-independent enclosure over a JSON Feed attachment, its URL resolved against the
/// feed's base.
class EnclosureJSONFeedImpl : public Enclosure
{
public:
    EnclosureJSONFeedImpl(const JSONFeed::Attachment &attachment, const QUrl &base);

    /// Null when the attachment has no URL.
    bool isNull() const override;
    QString url() const override;
    QString title() const override;
    QString type() const override;
    /// 0 when the size is not given, negative, or beyond an int.
    qint64 length() const override;
    /// Whole seconds; 0 when not given, negative, or beyond an unsigned int.
    unsigned int duration() const override;

private:
    JSONFeed::Attachment m_attachment;
    QUrl m_base;
};

} // namespace Orvane

#endif
