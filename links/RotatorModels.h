#pragma once
// The rotator models that Hamlib knows, for the operator to pick from.

#include <QList>
#include <QString>

namespace orvane {

struct RotatorModel {
    int number = 0;   // Hamlib's model number
    QString maker;
    QString name;
    bool network = false;   // opened through host:port, not a serial device
};

// Every model, by maker then name.
QList<RotatorModel> AllRotatorModels();
// Maker and name of one model; empty for a number Hamlib does not know.
QString RotatorModelName(int number);

// The network daemon's model and its usual address.
inline constexpr int kNetRotctlModel = 2;
inline constexpr const char16_t* kDefaultRotctldAddress = u"localhost:4533";

// Hamlib loaded and quiet; every caller of Hamlib goes through it first.
void PrepareHamlib();

}  // namespace orvane
