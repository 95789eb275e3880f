#pragma once
// The texts of the operating program's group, in English and French.

#include "lists/Bilingual.h"

namespace orvane::texts::operating {

inline constexpr Bilingual kTitle{u"Operating program", u"Programme de trafic"};
inline constexpr Bilingual kFollow{u"Follow the DX of WSJT-X, JTDX or JS8Call",
                                   u"Suivre le DX de WSJT-X, JTDX ou JS8Call"};
inline constexpr Bilingual kAddress{u"UDP server (address:port)", u"Serveur UDP (adresse:port)"};
inline constexpr Bilingual kOff{u"Not listening", u"N'écoute pas"};
inline constexpr Bilingual kUnreadableAddress{u"Not an address and port", u"Adresse et port illisibles"};
// Followed by the system's reason.
inline constexpr Bilingual kCannotListen{u"Cannot listen: ", u"Écoute impossible : "};
// After the reason when the address is taken by another program.
inline constexpr Bilingual kRetrying{
    u". Trying again every 5 s. To share the port with another program, give both a multicast group "
    u"(239.255.0.1:2237).",
    u". Nouvel essai toutes les 5 s. Pour partager le port avec un autre programme, donnez aux deux un "
    u"groupe multicast (239.255.0.1:2237)."};
inline constexpr Bilingual kNotHeard{u"Listening, program not heard", u"À l'écoute, programme non entendu"};
// Followed by the time of the last message, "hh:mm:ss UTC".
inline constexpr Bilingual kHeardAt{u"Program heard at ", u"Programme entendu à "};
inline constexpr Bilingual kSilentSince{u"Program silent, last heard at ", u"Programme muet, entendu à "};
inline constexpr Bilingual kLastDx{u"Last DX: ", u"Dernier DX : "};
inline constexpr Bilingual kNoDx{u"none", u"aucun"};
// Before the Id of the instance that sent the last DX ("WSJT-X - IC7300").
inline constexpr Bilingual kFrom{u" from ", u" de "};
inline constexpr Bilingual kCountryFile{u"Country file (cty.dat)", u"Fichier des pays (cty.dat)"};
inline constexpr Bilingual kBrowse{u"Browse...", u"Parcourir..."};
inline constexpr Bilingual kBrowseTitle{u"Country file", u"Fichier des pays"};
inline constexpr Bilingual kBrowseFilters{u"Country files (*.dat);;All files (*)",
                                          u"Fichiers des pays (*.dat);;Tous les fichiers (*)"};
// Shown in the empty path field: the file used without a setting.
inline constexpr Bilingual kNoCountryFile{u"no cty.dat found", u"aucun cty.dat trouvé"};

}  // namespace orvane::texts::operating
