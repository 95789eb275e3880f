#pragma once
// Passing window texts to the arithmetic of geo/ (UTF-16 both sides) and back:
// the one bridge between QString and std::u16string.

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace orvane {

inline std::u16string_view geoText(QStringView text)
{
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

inline QString windowText(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace orvane
