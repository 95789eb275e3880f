#pragma once
// What the rotator link is doing, as facts; the Links window words them in
// the language of the moment.

#include <QMetaType>
#include <QString>
#include <optional>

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
        NotADaemon,     // something answers at host:port, but not as rotctld does
        BadPosition,    // the rotator's reading is no position (not a number, far out)
        UnknownModel,   // Hamlib knows no rotator of the stored model number
    };
    State state = State::Disconnected;
    QString model;        // maker and name of the rotator model
    QString port;         // device path or host:port
    QString error;        // Hamlib's own words, where it gave some; the
                          // reading for BadPosition; the number for UnknownModel
    double heading = 0;   // the refused heading, degrees
    int retrySeconds = 0; // for Unreachable, Lost and NotADaemon
    bool network = false; // the port is host:port of a daemon
    // The azimuth range the rotator is driven in (Hamlib's, or the
    // operator's where set), degrees in the rotator's own count; known once
    // the port is open.
    bool rangeKnown = false;
    double minAzimuth = 0;
    double maxAzimuth = 0;

    bool operator==(const RotatorStatus&) const = default;

    // The rotator is wanted but does not follow: the link is down, a target
    // was refused, or its readings make no sense.
    bool isTrouble() const
    {
        return state != State::Disconnected && state != State::Connecting && state != State::Connected
               && state != State::Moving;
    }
};

// A serial or network rotator as Hamlib opens it.
struct RotatorSettings {
    int model = 0;
    QString port;   // device path, or host:port for a network model
    int speed = 0;  // serial speed in baud; 0 leaves the model's own
    // The operator's azimuth limits (degrees, the rotator's own count), for
    // daemons that report wrong ones; nothing keeps Hamlib's.
    std::optional<double> minAzimuth;
    std::optional<double> maxAzimuth;

    bool operator==(const RotatorSettings&) const = default;
};

}  // namespace orvane

Q_DECLARE_METATYPE(orvane::RotatorStatus)
