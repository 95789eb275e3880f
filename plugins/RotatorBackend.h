#pragma once
// What the program asks of Hamlib, which a plugin of its own brings in on
// the first connection or the first look at the model list (see
// PluginLoader.h).

#include "links/RotatorModels.h"
#include "links/RotatorStatus.h"

#include <QList>
#include <QObject>
#include <QtPlugin>

namespace orvane {

struct RotatorMailbox;

// The object that calls Hamlib for one open link, on the link's worker
// thread; its slots run there.
class RotatorDriver : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void drain() = 0;
    // Closes the port and ends the thread.
    virtual void shutdown() = 0;

signals:
    // A sane reading: the compass heading 0 <= h < 360 and the azimuth in
    // the rotator's own count.
    void positionChanged(double heading, double ownAzimuth);
    // The rotator's reading is no position: where it points is unknown.
    void positionUnknown();
    void statusChanged(const orvane::RotatorStatus& status);
    void connectedChanged(bool connected);
    void targetSent(double heading);
};

class RotatorBackend {
public:
    virtual ~RotatorBackend() = default;
    // Every model Hamlib knows, by maker then name.
    virtual QList<RotatorModel> models() = 0;
    // Maker and name of one model; empty for a number Hamlib does not know.
    virtual QString modelName(int number) = 0;
    // A driver for one link, to be moved to its thread and started there.
    virtual RotatorDriver* newDriver(const RotatorSettings& settings, RotatorMailbox& mailbox) = 0;
};

// The Hamlib plugin, loaded on the first call; nullptr, with the reason in
// `error`, when it cannot be.
RotatorBackend* LoadRotatorBackend(QString* error = nullptr);

// Every model, by maker then name; none when Hamlib cannot be loaded.
QList<RotatorModel> KnownRotatorModels();
// Maker and name of one model; empty for a number Hamlib does not know or
// when Hamlib cannot be loaded.
QString KnownRotatorModelName(int number);

}  // namespace orvane

#define ORVANE_ROTATOR_BACKEND_IID "org.orvane.RotatorBackend/1"
Q_DECLARE_INTERFACE(orvane::RotatorBackend, ORVANE_ROTATOR_BACKEND_IID)
