#include <Orvane/orvane_global.h>

#include <QMetaType>

namespace Orvane {

QString errorString(ErrorCode code)
{
    switch (code) {
    case NoError:
        return QStringLiteral("The feed was read without error.");
    case Aborted:
        return QStringLiteral("The load was aborted before it finished.");
    case RetrieverFailed:
        return QStringLiteral("The document could not be retrieved.");
    case MalformedXml:
        return QStringLiteral("The document is not well-formed XML, or it breaks one of the limits on markup.");
    case NoParserAccepted:
        return QStringLiteral("The document is XML, but not a feed of any known format.");
    case InvalidDocument:
        return QStringLiteral("The document has the shape of a feed but holds no usable feed.");
    }
    return QStringLiteral("Unknown error code %1.").arg(int(code));
}

namespace {

// Queued connections find argument types by the names the signals are written with, so the
// name is registered as the library loads, before any signal can be queued. The model's
// pointers are registered beside the model.
void registerErrorCodeMetaType()
{
    qRegisterMetaType<Orvane::ErrorCode>("Orvane::ErrorCode");
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerErrorCodeMetaType)

} // namespace Orvane
