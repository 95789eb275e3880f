// The network plugin: the links that talk over IP, the only code that uses
// QtNetwork.

#include "links/ClusterLink.h"
#include "links/OperatingProgramLink.h"
#include "plugins/OperatingProgramListener.h"

#include <QObject>

namespace orvane::links {

class NetworkPlugin : public QObject, public NetworkLinks {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVANE_NETWORK_LINKS_IID)
    Q_INTERFACES(orvane::links::NetworkLinks)
public:
    OperatingProgramListener* newOperatingProgramListener(QObject* parent) override
    {
        return new OperatingProgramLink(parent);
    }

    ClusterConnection* newClusterConnection(QObject* parent) override { return new ClusterLink(parent); }

    bool readsLinkAddress(const QString& address) const override { return ReadLinkAddress(address).has_value(); }
};

}  // namespace orvane::links

#include "NetworkPlugin.moc"
