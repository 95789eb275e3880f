#pragma once
// Passing window texts to the arithmetic (UTF-16 both sides) and back.

#include <QString>
#include <string>
#include <string_view>

namespace orvane {

inline std::u16string_view geoText(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

inline QString windowText(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

}  // namespace orvane
