#pragma once
// The texts of the Links window and of its menu item, in English and French.

#include "lists/Bilingual.h"
#include "links/RotatorStatus.h"

namespace orvane::texts {

inline constexpr Bilingual kLinksCaption{u"Orvane - Links", u"Orvane - Liaisons"};
inline constexpr Bilingual kMenuLinks{u"Links", u"Liaisons"};
inline constexpr Bilingual kRotatorGroup{u"Rotator", u"Rotateur"};
inline constexpr Bilingual kModelSearch{u"Model", u"Modèle"};
inline constexpr Bilingual kModelSearchHint{u"Type part of a maker or model name",
                                            u"Tapez une partie du nom du fabricant ou du modèle"};
inline constexpr Bilingual kPort{u"Port", u"Port"};
inline constexpr Bilingual kSpeed{u"Speed", u"Vitesse"};
inline constexpr Bilingual kConnect{u"Connect", u"Connecter"};
inline constexpr Bilingual kDisconnect{u"Disconnect", u"Déconnecter"};
inline constexpr Bilingual kFollow{u"Follow the beam", u"Suivre le faisceau"};
inline constexpr Bilingual kTurn{u"Turn", u"Tourner"};
inline constexpr Bilingual kStop{u"Stop", u"Arrêter"};
inline constexpr Bilingual kPark{u"Park", u"Parquer"};
inline constexpr Bilingual kSettle{u"Settle time (s)", u"Temps de stabilisation (s)"};
inline constexpr Bilingual kDeadBand{u"Dead band (°)", u"Bande morte (°)"};
inline constexpr Bilingual kAntenna{u"Antenna: ", u"Antenne : "};
inline constexpr Bilingual kTarget{u"Target: ", u"Cible : "};
inline constexpr Bilingual kNone{u"-", u"-"};

// The status line: what the link is doing, in plain words.
QString rotatorStatusText(const RotatorStatus& status, const QString& languageCode);

}  // namespace orvane::texts
