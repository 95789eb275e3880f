#pragma once
// The texts of the Links window, of its menu item and of the rotator's marks
// in the main window, in English and French.

#include "lists/Bilingual.h"
#include "links/RotatorStatus.h"

namespace orvane::texts {

inline constexpr Bilingual kLinksCaption{u"Orvane - Links", u"Orvane - Liaisons"};
// The letter after & is one no other item of the menu bar takes.
inline constexpr Bilingual kMenuLinks{u"Lin&ks", u"Liai&sons"};
inline constexpr Bilingual kRotatorGroup{u"Rotator", u"Rotateur"};
inline constexpr Bilingual kModelSearch{u"Model", u"Modèle"};
inline constexpr Bilingual kModelSearchHint{u"Maker or model name", u"Fabricant ou modèle"};
inline constexpr Bilingual kPort{u"Port", u"Port"};
inline constexpr Bilingual kSpeed{u"Speed", u"Vitesse"};
inline constexpr Bilingual kConnect{u"Connect", u"Connecter"};
inline constexpr Bilingual kDisconnect{u"Disconnect", u"Déconnecter"};
inline constexpr Bilingual kFollow{u"Follow the beam", u"Suivre le faisceau"};
inline constexpr Bilingual kTurn{u"Turn", u"Tourner"};
inline constexpr Bilingual kStop{u"Stop", u"Arrêter"};
inline constexpr Bilingual kPark{u"Park", u"Parquer"};
inline constexpr Bilingual kCounterClockwise{u"◀ CCW", u"◀ Anti-horaire"};
inline constexpr Bilingual kClockwise{u"CW ▶", u"Horaire ▶"};
inline constexpr Bilingual kTurnHint{u"Turns while held down", u"Tourne tant que le bouton est enfoncé"};
inline constexpr Bilingual kSettle{u"Settle time (s)", u"Temps de stabilisation (s)"};
inline constexpr Bilingual kDeadBand{u"Dead band (°)", u"Bande morte (°)"};
inline constexpr Bilingual kLimits{u"Azimuth limits (°)", u"Limites d'azimut (°)"};
inline constexpr Bilingual kLimitFromHamlib{u"from Hamlib", u"selon Hamlib"};
inline constexpr Bilingual kAntenna{u"Antenna: ", u"Antenne : "};
inline constexpr Bilingual kTarget{u"Target: ", u"Cible : "};
inline constexpr Bilingual kNone{u"-", u"-"};

// The status line: what the link is doing, in plain words.
QString rotatorStatusText(const RotatorStatus& status, const QString& languageCode);

// "393° of 0°–450°, in the overlap": the rotator's own position against its
// limits.
QString rotatorRangeText(double ownAzimuth, double minAzimuth, double maxAzimuth, const QString& languageCode);
// The hint of the antenna's needle: its heading, and where the rotator
// stands in its own range when that is known.
QString antennaHint(double heading, std::optional<double> ownAzimuth, const RotatorStatus& status,
                    const QString& languageCode);
// The hint of the main window's mark while the rotator does not follow.
QString rotatorTroubleHint(const RotatorStatus& status, const QString& languageCode);

}  // namespace orvane::texts
