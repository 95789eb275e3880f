/*
 * Lists and names the rotator models that Hamlib knows. PrepareHamlib loads every backend and
 * silences debug output once per process, through std::call_once, so concurrent first callers wait
 * for the one load. Both lookups call it first, so the backends are registered before the list is
 * walked or a model is looked up.
 */
#include "links/RotatorModels.h"

#include <hamlib/rotator.h>

#include <algorithm>
#include <mutex>

namespace orvane {

void PrepareHamlib()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Hamlib writes its traces to standard error by default.
        rig_set_debug(RIG_DEBUG_NONE);
        rot_load_all_backends();
    });
}

namespace {

RotatorModel modelOf(const rot_caps& caps)
{
    RotatorModel model;
    model.number = static_cast<int>(caps.rot_model);
    model.maker = QString::fromUtf8(caps.mfg_name).trimmed();
    model.name = QString::fromUtf8(caps.model_name).trimmed();
    model.network = caps.port_type == RIG_PORT_NETWORK;
    return model;
}

int collect(const rot_caps* caps, void* data)
{
    static_cast<QList<RotatorModel>*>(data)->append(modelOf(*caps));
    return 1;   // go on
}

}  // namespace

QList<RotatorModel> AllRotatorModels()
{
    PrepareHamlib();
    QList<RotatorModel> models;
    rot_list_foreach(collect, &models);
    // Sorts case-insensitively by maker, then by name, with the model number breaking ties so that
    // equal names still get a fixed order.
    std::sort(models.begin(), models.end(), [](const RotatorModel& a, const RotatorModel& b) {
        const int maker = QString::compare(a.maker, b.maker, Qt::CaseInsensitive);
        if (maker != 0)
            return maker < 0;
        const int name = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        return name != 0 ? name < 0 : a.number < b.number;
    });
    return models;
}

QString RotatorModelName(int number)
{
    PrepareHamlib();
    const rot_caps* caps = rot_get_caps(static_cast<rot_model_t>(number));
    // An unknown model number gives an empty string rather than a name.
    if (caps == nullptr)
        return {};
    const RotatorModel model = modelOf(*caps);
    return model.maker + u' ' + model.name;
}

}  // namespace orvane
