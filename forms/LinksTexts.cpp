/*
 * Turns the rotator link's status and position into the English or French lines shown in the Links
 * window and in the main window's hints. Each state has a Bilingual template whose %n markers are
 * filled with QString::arg. Degrees are rounded to a tenth, and an empty port is replaced by the
 * default rotctld address. rotatorStatusText() is the core: rotatorTroubleHint() wraps it, and
 * antennaHint() builds on rotatorRangeText().
 */
#include "forms/LinksTexts.h"

#include "geo/RotatorRange.h"
#include "links/RotatorModels.h"

#include <cmath>

namespace orvane::texts {

namespace {

using State = RotatorStatus::State;

constexpr Bilingual kDisconnected{u"Not connected", u"Non connecté"};
// %1 is the model and %2 is the port or address, as filled by rotatorStatusText().
constexpr Bilingual kConnecting{u"Connecting to %1 at %2...", u"Connexion à %1 sur %2..."};
constexpr Bilingual kConnected{u"Connected to %1 at %2", u"Connecté à %1 sur %2"};
constexpr Bilingual kMoving{u"%1 is turning", u"%1 tourne"};
// The retry's number and unit are joined by a no-break space.
constexpr Bilingual kDaemonUnreachable{u"rotctld not reachable at %1, trying again in %2\u00a0s",
                                       u"rotctld injoignable sur %1, nouvel essai dans %2\u00a0s"};
// %1 model, %2 port, %3 the error's words, %4 seconds until the next try.
constexpr Bilingual kPortUnreachable{u"Cannot open %1 at %2 (%3), trying again in %4\u00a0s",
                                     u"Impossible d'ouvrir %1 sur %2 (%3), nouvel essai dans %4\u00a0s"};
constexpr Bilingual kLost{u"Link to %1 lost (%2), trying again in %3\u00a0s",
                          u"Liaison avec %1 perdue (%2), nouvel essai dans %3\u00a0s"};
constexpr Bilingual kNotADaemon{
    u"No rotctld at %1: what answers there is not a rotator daemon (%2), trying again in %3\u00a0s",
    u"Pas de rotctld sur %1 : ce qui y répond n'est pas un démon de rotateur (%2), nouvel essai dans %3\u00a0s"};
// %1 the heading asked for, %2 the span from span(), %3 the model.
constexpr Bilingual kRefused{u"%1 is outside %2, the range of %3: not sent",
                             u"%1 est hors de %2, la plage de %3 : non envoyé"};
constexpr Bilingual kRefusedRangeUnknown{u"%1 is out of the range of %2: not sent",
                                         u"%1 est hors de la plage de %2 : non envoyé"};
constexpr Bilingual kCommandFailed{u"%1 refused the command: %2", u"%1 a refusé la commande : %2"};
constexpr Bilingual kBadPosition{u"%1 gives no usable position (it reads %2): antenna heading unknown",
                                 u"%1 ne donne pas de position utilisable (il lit %2) : cap de l'antenne inconnu"};
constexpr Bilingual kUnknownModel{u"Rotator model %1 is unknown to Hamlib: choose one in the list",
                                  u"Modèle de rotateur %1 inconnu de Hamlib : choisissez-en un dans la liste"};
// %1 the rotator's own azimuth, %2 its span.
constexpr Bilingual kOwnPosition{u"%1 of %2", u"%1 sur %2"};
constexpr Bilingual kInOverlap{u", in the overlap", u", dans le recouvrement"};
constexpr Bilingual kTroubleHint{u"Rotator: %1", u"Rotateur : %1"};
// Degrees are shown to a tenth, without trailing zeros.
constexpr double kTenths = 10.0;

// The daemon's address as the operator wrote it; Hamlib's default when empty.
QString where(const RotatorStatus& status)
{
    // Used wherever a message names the daemon, so an empty port still prints an address.
    return status.port.isEmpty() ? QString::fromUtf16(kDefaultRotctldAddress) : status.port;
}

QString degrees(double value)
{
    // Rounds to a tenth and then lets QString::number drop trailing zeros: 12.34 becomes "12.3°"
    // and 90.0 becomes "90°".
    return QString::number(std::round(value * kTenths) / kTenths) + u'°';
}

// "0°–270°"
QString span(double minAzimuth, double maxAzimuth)
{
    // The two limits are joined by an en dash, as in the header's example.
    return degrees(minAzimuth) + u'–' + degrees(maxAzimuth);
}

}  // namespace

// Picks the template that belongs to the state and fills it from the status fields that state
// uses.
QString rotatorStatusText(const RotatorStatus& status, const QString& languageCode)
{
    const QString& model = status.model;
    // The retry delay is formatted once because several cases share it.
    const QString retry = QString::number(status.retrySeconds);
    switch (status.state) {
    case State::Disconnected:
        return kDisconnected.in(languageCode);
    case State::Connecting:
        return kConnecting.in(languageCode).arg(model, where(status));
    case State::Connected:
        return kConnected.in(languageCode).arg(model, where(status));
    case State::Moving:
        return kMoving.in(languageCode).arg(model);
    case State::Unreachable:
        // A network link names only the address. A serial port also names the model and the error.
        if (status.network)
            return kDaemonUnreachable.in(languageCode).arg(where(status), retry);
        return kPortUnreachable.in(languageCode).arg(model, where(status), status.error, retry);
    case State::Lost:
        return kLost.in(languageCode).arg(model, status.error, retry);
    case State::NotADaemon:
        return kNotADaemon.in(languageCode).arg(where(status), status.error, retry);
    case State::Refused:
        // Without known limits, the message cannot quote a span.
        if (!status.rangeKnown)
            return kRefusedRangeUnknown.in(languageCode).arg(degrees(status.heading), model);
        return kRefused.in(languageCode)
            .arg(degrees(status.heading), span(status.minAzimuth, status.maxAzimuth), model);
    case State::CommandFailed:
        return kCommandFailed.in(languageCode).arg(model, status.error);
    case State::BadPosition:
        return kBadPosition.in(languageCode).arg(model, status.error);
    case State::UnknownModel:
        return kUnknownModel.in(languageCode).arg(status.error);
    }
    // This is reached only by a state value outside the listed ones, which gives an empty text.
    return {};
}

QString rotatorRangeText(double ownAzimuth, double minAzimuth, double maxAzimuth, const QString& languageCode)
{
    // For example, 393, 0 and 450 give "393° of 0°–450°". geo::InOverlap decides whether the
    // overlap words are added.
    QString text = kOwnPosition.in(languageCode).arg(degrees(ownAzimuth), span(minAzimuth, maxAzimuth));
    if (geo::InOverlap(ownAzimuth, {minAzimuth, maxAzimuth}))
        text += kInOverlap.in(languageCode);
    return text;
}

QString antennaHint(double heading, std::optional<double> ownAzimuth, const RotatorStatus& status,
                    const QString& languageCode)
{
    QString hint = kAntenna.in(languageCode) + degrees(heading);
    // The range part is added only when both the own azimuth and the limits are known; otherwise
    // the hint is just the heading.
    if (ownAzimuth && status.rangeKnown)
        hint += QStringLiteral(" (%1)").arg(
            rotatorRangeText(*ownAzimuth, status.minAzimuth, status.maxAzimuth, languageCode));
    return hint;
}

QString rotatorTroubleHint(const RotatorStatus& status, const QString& languageCode)
{
    // The status text is wrapped in "Rotator: %1".
    return kTroubleHint.in(languageCode).arg(rotatorStatusText(status, languageCode));
}

}  // namespace orvane::texts
