#ifndef ORVANE_RDF_TEXTINPUT_H
#define ORVANE_RDF_TEXTINPUT_H

#include "resourcewrapper.h"

#include <QString>

namespace Orvane {
namespace RDF {

/**
 * The text input (a search box, as a rule) a channel points to. Texts are handed out as the
 * feed wrote them.
 *
 * Copies share the wrapped resource.
 */
class ORVANE_EXPORT TextInput : public ResourceWrapper
{
public:
    /// The null text input.
    TextInput();
    explicit TextInput(ResourcePtr resource);
    ~TextInput() override;

    QString title() const;
    QString description() const;
    QString link() const;
    /// The name of the form field the query goes in.
    QString name() const;

    QString debugInfo() const;
};

} // namespace RDF
} // namespace Orvane

#endif
