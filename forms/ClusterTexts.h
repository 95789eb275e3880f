#pragma once
// The DX cluster window's texts in English and French.

#include "lists/Bilingual.h"

namespace orvane::cluster::texts {

using orvane::texts::Bilingual;

inline constexpr Bilingual kWindowTitle{u"Orvane - DX cluster", u"Orvane - Cluster DX"};
inline constexpr Bilingual kMenuItem{u"&DX cluster", u"Cluster &DX"};
inline constexpr Bilingual kNode{u"Node (host:port)", u"Nœud (hôte:port)"};
inline constexpr Bilingual kCall{u"Your call", u"Votre indicatif"};
inline constexpr Bilingual kLink{u"Connect", u"Connecter"};
inline constexpr Bilingual kTime{u"UTC", u"UTC"};
inline constexpr Bilingual kFrequency{u"kHz", u"kHz"};
inline constexpr Bilingual kBand{u"Band", u"Bande"};
inline constexpr Bilingual kMode{u"Mode", u"Mode"};
inline constexpr Bilingual kDxCall{u"DX", u"DX"};
inline constexpr Bilingual kCountry{u"Country", u"Pays"};
inline constexpr Bilingual kAzimuth{u"Azimuth", u"Azimut"};
inline constexpr Bilingual kDistance{u"Distance", u"Distance"};
// The same columns while the main window's long-path switch is on.
inline constexpr Bilingual kAzimuthLongPath{u"Azimuth LP", u"Azimut LP"};
inline constexpr Bilingual kDistanceLongPath{u"Distance LP", u"Distance LP"};
inline constexpr Bilingual kHint{u"Double-click or Enter on a spot: aim there.",
                                 u"Double-clic ou Entrée sur un spot : viser ce point."};

// The band and mode filters' choices; the bands' names are the same in
// both languages.
inline constexpr Bilingual kOnMap{u"Spots on the map", u"Spots sur la carte"};
inline constexpr Bilingual kAllBands{u"All bands", u"Toutes bandes"};
inline constexpr Bilingual kAllModes{u"All modes", u"Tous modes"};
inline constexpr Bilingual kCw{u"CW", u"CW"};
inline constexpr Bilingual kPhone{u"Phone", u"Phonie"};
inline constexpr Bilingual kDigital{u"Digital", u"Num\u00e9rique"};

// The link's state under the spots; %1 the node, %2 why it was lost (the
// system's words).
inline constexpr Bilingual kConnecting{u"Connecting to %1\u2026", u"Connexion \u00e0 %1\u2026"};
inline constexpr Bilingual kWaitingForPrompt{u"Connected to %1, waiting for the node to ask for the call.",
                                             u"Connect\u00e9 \u00e0 %1, en attente de la demande d'indicatif."};
inline constexpr Bilingual kLoggedIn{u"Connected to %1.", u"Connect\u00e9 \u00e0 %1."};
inline constexpr Bilingual kRetrying{u"No connection to %1 (%2); trying again.",
                                     u"Pas de connexion \u00e0 %1 (%2) ; nouvel essai."};

}  // namespace orvane::cluster::texts
