#pragma once
// The map window's texts in English and French.

#include "lists/Bilingual.h"

namespace orvane::map::texts {

using orvane::texts::Bilingual;

inline constexpr Bilingual kWindowTitle{u"Orvane - Map", u"Orvane - Carte"};
// M is taken by the lists in English: P is the access key there.
inline constexpr Bilingual kMenuItem{u"Ma&p", u"&Carte"};
inline constexpr Bilingual kGreyLine{u"Grey line", u"Ligne grise"};
inline constexpr Bilingual kGraticule{u"Grid", u"Grille"};
inline constexpr Bilingual kFieldGrid{u"Locator fields", u"Champs locator"};
inline constexpr Bilingual kExport{u"Export...", u"Exporter..."};
inline constexpr Bilingual kExportDialogTitle{u"Export the map", u"Exporter la carte"};
inline constexpr Bilingual kExportFilters{
    u"PNG picture (*.png);;SVG drawing (*.svg);;PDF, A4 page (*.pdf);;PDF, A3 page (*.pdf)",
    u"Image PNG (*.png);;Dessin SVG (*.svg);;PDF, page A4 (*.pdf);;PDF, page A3 (*.pdf)"};
inline constexpr Bilingual kExportFailed{u"The map could not be saved in %1", u"La carte n'a pas pu être enregistrée dans %1"};
// Status line: position, locator, then azimuth and distance from the station.
inline constexpr Bilingual kAzimuthWord{u"azimuth", u"azimut"};
inline constexpr Bilingual kDistanceWord{u"range", u"distance"};
inline constexpr Bilingual kOffTheEarth{u"Outside the Earth", u"Hors de la Terre"};
inline constexpr Bilingual kNoLocalStation{u"Local station not initialized: the map is centred on 0, 0",
                                           u"Station locale non initialisée : la carte est centrée sur 0, 0"};
inline constexpr Bilingual kNoWorldData{u"World data not found: %1", u"Données du monde introuvables : %1"};
inline constexpr Bilingual kHint{u"Click: aim there. Wheel or +/-: zoom. Drag: move.",
                                 u"Clic : viser ce point. Molette ou +/- : zoom. Glisser : déplacer."};
// The heading of an exported page.
inline constexpr Bilingual kPageTitle{u"Azimuthal map centred on %1", u"Carte azimutale centrée sur %1"};
inline constexpr Bilingual kPageScale{u"Distance rings every %1; azimuth in degrees from true north",
                                      u"Cercles de distance tous les %1 ; azimut en degrés depuis le nord vrai"};

}  // namespace orvane::map::texts
