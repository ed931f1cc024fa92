#ifndef ORVANE_XMLACCEPT_P_H
#define ORVANE_XMLACCEPT_P_H

#include <Orvane/documentsource.h>

#include <QDomDocument>

namespace Orvane {

/// The DOM that an XML format's parser looks at in accept(): the source's own, or a null one
/// for bytes another syntax claims (see NonXmlSyntax). Those are never XML, so they are spared
/// the DOM and the "not well-formed" warning, even when a format hint puts an XML parser first.
QDomDocument domForXmlAccept(const DocumentSource &source);

} // namespace Orvane

#endif
