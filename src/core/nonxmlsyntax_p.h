#ifndef ORVANE_NONXMLSYNTAX_P_H
#define ORVANE_NONXMLSYNTAX_P_H

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Orvane {

/// What a syntax other than XML made of a source's bytes. A source keeps it on the record all
/// its copies share, so the bytes are read once whoever asks.
class SyntaxReading
{
public:
    virtual ~SyntaxReading();

    /// What lenient reading changed, one line each; the source adds them to its repairs.
    QStringList repairs;
};

/// Why bytes of another syntax give no XML DOM, for the source's error and its one warning.
struct SyntaxProblem
{
    QString message;
    /// The byte at which the reading stopped; -1 when the problem is the whole document's.
    int offset = -1;
};

/**
 * A syntax other than XML that feeds come in. The XML layer knows none by name: the layer that
 * reads one hands it down (addNonXmlSyntax), and from then on no source runs the XML reader over
 * bytes the syntax claims, and no XML format parser looks at them.
 */
class NonXmlSyntax
{
public:
    virtual ~NonXmlSyntax();
    /// Whether the bytes are in this syntax, judged from their first bytes alone; no XML
    /// document may pass.
    virtual bool claims(const QByteArray &bytes) const = 0;
    /// The bytes read in this syntax, leniently when lenient is set; owned by the caller, never null.
    virtual SyntaxReading *read(const QByteArray &bytes, bool lenient) const = 0;
    /// Why the claimed bytes of the reading give no XML DOM.
    virtual SyntaxProblem whyNoDom(const SyntaxReading &reading) const = 0;
};

/// Makes the syntax known to every source. Called as the library loads, before any source is
/// read; the syntax must outlive the library.
void addNonXmlSyntax(const NonXmlSyntax *syntax);

/// The syntax that claims the bytes; null for bytes that may be XML.
const NonXmlSyntax *nonXmlSyntaxClaiming(const QByteArray &bytes);

} // namespace Orvane

#endif
