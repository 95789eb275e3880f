#pragma once
// What the rotator link is doing, as facts; the Links window words them in
// the language of the moment.

#include <QMetaType>
#include <QString>

namespace orvane {

struct RotatorStatus {
    enum class State {
        Disconnected,   // no rotator chosen, or the operator disconnected
        Connecting,     // opening the port
        Connected,      // open and still
        Moving,         // open and turning
        Unreachable,    // the port could not be opened; tried again later
        Lost,           // the open link failed; opened again later
        Refused,        // a target no equivalent of which the rotator can reach
        CommandFailed,  // the rotator answered a command with an error
    };
    State state = State::Disconnected;
    QString model;        // maker and name of the rotator model
    QString port;         // device path or host:port
    QString error;        // Hamlib's own words, where it gave some
    double heading = 0;   // the refused heading, degrees
    int retrySeconds = 0; // for Unreachable and Lost
    bool network = false; // the port is host:port of a daemon

    bool operator==(const RotatorStatus&) const = default;
};

// A serial or network rotator as Hamlib opens it.
struct RotatorSettings {
    int model = 0;
    QString port;   // device path, or host:port for a network model
    int speed = 0;  // serial speed in baud; 0 leaves the model's own
};

}  // namespace orvane

Q_DECLARE_METATYPE(orvane::RotatorStatus)
