// The Hamlib plugin: the rotator models and the worker that drives one
// rotator, the only code that calls Hamlib.

#include "links/RotatorModels.h"
#include "links/RotatorWorker.h"
#include "plugins/RotatorBackend.h"

#include <QObject>

namespace orvane {

class HamlibPlugin : public QObject, public RotatorBackend {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVANE_ROTATOR_BACKEND_IID)
    Q_INTERFACES(orvane::RotatorBackend)
public:
    QList<RotatorModel> models() override { return AllRotatorModels(); }
    QString modelName(int number) override { return RotatorModelName(number); }

    RotatorDriver* newDriver(const RotatorSettings& settings, RotatorMailbox& mailbox) override
    {
        // Loaded here, before any worker thread calls Hamlib.
        PrepareHamlib();
        return new RotatorWorker(settings, RotatorModelName(settings.model), mailbox);
    }
};

}  // namespace orvane

#include "HamlibPlugin.moc"
