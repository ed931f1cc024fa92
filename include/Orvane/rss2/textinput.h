#ifndef ORVANE_RSS2_TEXTINPUT_H
#define ORVANE_RSS2_TEXTINPUT_H

#include "../elementwrapper.h"

#include <QString>

namespace Orvane {
namespace RSS2 {

/**
 * The channel's text input box, written textInput or textinput.
 * A view over the DOM element that reads it afresh on every call; copies share the
 * element, as ElementWrapper copies do. The default-constructed view is null.
 */
class ORVANE_EXPORT TextInput : public ElementWrapper
{
public:
    TextInput();
    explicit TextInput(const QDomElement &element);

    QString title() const;
    QString name() const;
    QString description() const;
    QString link() const;

    QString debugInfo() const;
};

} // namespace RSS2
} // namespace Orvane

#endif
