#include "plugins/RotatorBackend.h"

#include "plugins/PluginLoader.h"

namespace orvane {

namespace {
constexpr char kPluginFile[] = "orvane_hamlib";
}

RotatorBackend* LoadRotatorBackend(QString* error)
{
    return plugins::Load<RotatorBackend>(QString::fromLatin1(kPluginFile), error);
}

QList<RotatorModel> KnownRotatorModels()
{
    RotatorBackend* backend = LoadRotatorBackend();
    return backend ? backend->models() : QList<RotatorModel>();
}

QString KnownRotatorModelName(int number)
{
    RotatorBackend* backend = LoadRotatorBackend();
    return backend ? backend->modelName(number) : QString();
}

}  // namespace orvane
