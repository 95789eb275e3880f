#include "forms/LinksTexts.h"

#include "links/RotatorModels.h"

namespace orvane::texts {

namespace {

using State = RotatorStatus::State;

constexpr Bilingual kDisconnected{u"Not connected", u"Non connecté"};
constexpr Bilingual kConnecting{u"Connecting to %1 at %2...", u"Connexion à %1 sur %2..."};
constexpr Bilingual kConnected{u"Connected to %1 at %2", u"Connecté à %1 sur %2"};
constexpr Bilingual kMoving{u"%1 is turning", u"%1 tourne"};
constexpr Bilingual kDaemonUnreachable{u"rotctld not reachable at %1, trying again in %2 s",
                                       u"rotctld injoignable sur %1, nouvel essai dans %2 s"};
constexpr Bilingual kPortUnreachable{u"Cannot open %1 at %2 (%3), trying again in %4 s",
                                     u"Impossible d'ouvrir %1 sur %2 (%3), nouvel essai dans %4 s"};
constexpr Bilingual kLost{u"Link to %1 lost (%2), trying again in %3 s",
                          u"Liaison avec %1 perdue (%2), nouvel essai dans %3 s"};
constexpr Bilingual kRefused{u"%1° is out of the range of %2: not sent",
                             u"%1° est hors de la plage de %2 : non envoyé"};
constexpr Bilingual kCommandFailed{u"%1 refused the command: %2", u"%1 a refusé la commande : %2"};

// The daemon's address as the operator wrote it; Hamlib's default when empty.
QString where(const RotatorStatus& status)
{
    return status.port.isEmpty() ? QString::fromUtf16(kDefaultRotctldAddress) : status.port;
}

}  // namespace

QString rotatorStatusText(const RotatorStatus& status, const QString& languageCode)
{
    const QString& model = status.model;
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
        if (status.network)
            return kDaemonUnreachable.in(languageCode).arg(where(status), retry);
        return kPortUnreachable.in(languageCode).arg(model, where(status), status.error, retry);
    case State::Lost:
        return kLost.in(languageCode).arg(model, status.error, retry);
    case State::Refused:
        return kRefused.in(languageCode).arg(QString::number(status.heading), model);
    case State::CommandFailed:
        return kCommandFailed.in(languageCode).arg(model, status.error);
    }
    return {};
}

}  // namespace orvane::texts
