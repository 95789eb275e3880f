#include "plugins/OperatingProgramListener.h"

#include "plugins/PluginLoader.h"

namespace orvane::links {

namespace {

constexpr char kPluginFile[] = "orvane_network";

class IdleListener final : public OperatingProgramListener {
public:
    IdleListener(const QString& why, QObject* parent) : OperatingProgramListener(parent), why_(why) {}

    bool listen(const QString&) override
    {
        emit stateChanged();
        return false;
    }
    void stop() override {}
    bool isListening() const override { return false; }
    quint16 port() const override { return 0; }
    QString errorText() const override { return why_; }
    bool isHeard() const override { return false; }
    QDateTime lastHeard() const override { return {}; }
    bool isRetrying() const override { return false; }
    QString dxCall() const override { return {}; }
    QString dxGrid() const override { return {}; }
    QString dxSender() const override { return {}; }
    quint64 datagramsRead() const override { return 0; }
    void setRemoteSendersAllowed(bool) override {}

private:
    const QString why_;
};

}  // namespace

OperatingProgramListener* NewIdleListener(const QString& why, QObject* parent)
{
    return new IdleListener(why, parent);
}

NetworkLinks* LoadNetworkLinks(QString* error)
{
    return plugins::Load<NetworkLinks>(QString::fromLatin1(kPluginFile), error);
}

}  // namespace orvane::links
