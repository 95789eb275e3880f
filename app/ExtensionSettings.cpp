#include "app/ExtensionSettings.h"

namespace orvane {

std::optional<QString> ExtensionSettings::value(QStringView key) const
{
    for (const settingsfile::ExtensionLine& line : lines_)
        if (line.key == key)
            return line.value;
    return std::nullopt;
}

void ExtensionSettings::setValue(const QString& key, const QString& value)
{
    for (settingsfile::ExtensionLine& line : lines_)
        if (line.key == key) {
            line.value = value;
            return;
        }
    lines_.append({key, value});
}

void ExtensionSettings::remove(QStringView key)
{
    lines_.removeIf([key](const settingsfile::ExtensionLine& line) { return line.key == key; });
}

}  // namespace orvane
