#include "qmlfeedmodel.h"

#include <QQmlExtensionPlugin>

// Qt 5 registers the types here; Qt 6 generates its plugin from the QML_NAMED_ELEMENT macros.
class OrvaneQmlPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlExtensionInterface_iid)

public:
    void registerTypes(const char *uri) override
    {
        qmlRegisterType<Orvane::QmlFeedModel>(uri, 1, 0, "FeedModel");
    }
};

#include "plugin.moc"
