#include "app/ExtensionSettings.h"

namespace orvane {

std::optional<QString> ExtensionSettings::value(QStringView key) const
{
    for (const settingsfile::ExtensionLine& line : lines_)
        if (line.key == key)
            return line.value;
    return std::nullopt;
}

void ExtensionSettings::setValue(QStringView key, const QString& value)
{
    for (settingsfile::ExtensionLine& line : lines_)
        if (line.key == key) {
            line.value = value;
            return;
        }
    lines_.append({key.toString(), value});
}

std::optional<bool> ExtensionSettings::flag(QStringView key) const
{
    const std::optional<QString> text = value(key);
    if (text == QStringView(settingsfile::kSwitchOn))
        return true;
    if (text == QStringView(settingsfile::kSwitchOff))
        return false;
    return std::nullopt;
}

void ExtensionSettings::setFlag(QStringView key, bool on)
{
    setValue(key, QString::fromUtf16(on ? settingsfile::kSwitchOn : settingsfile::kSwitchOff));
}

void ExtensionSettings::remove(QStringView key)
{
    lines_.removeIf([key](const settingsfile::ExtensionLine& line) { return line.key == key; });
}

}  // namespace orvane
