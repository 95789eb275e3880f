#pragma once
// Addresses of the maker's web pages opened by the link labels.

#include <QString>

namespace orvane::web {

// The page from which the pointing program can be downloaded.
inline const QString kPointingProgramPageEnglish = QStringLiteral("http://www.quennet.example/en/rotaview.html");
inline const QString kPointingProgramPageFrench = QStringLiteral("http://www.quennet.example/fr/rotaview.html");

}  // namespace orvane::web
