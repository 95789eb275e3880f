#pragma once
// The settings of the program's later parts (the rotator, the map, the
// operating program's link) between the settings file and those parts. The
// main window fills it when it reads the file and writes it out at exit; each
// part reads its values once it exists and writes them whenever they change.

#include "app/SettingsFile.h"

#include <QList>
#include <QString>
#include <optional>

namespace orvane {

class ExtensionSettings {
public:
    // The value of a key of settingsfile::kExtensionKeys; nothing when the
    // file did not hold it and no part has set it.
    std::optional<QString> value(QStringView key) const;
    void setValue(QStringView key, const QString& value);
    // A switch, written Y or N; nothing when the file holds neither.
    std::optional<bool> flag(QStringView key) const;
    void setFlag(QStringView key, bool on);
    // The key is no longer written.
    void remove(QStringView key);

    const QList<settingsfile::ExtensionLine>& lines() const { return lines_; }

private:
    QList<settingsfile::ExtensionLine> lines_;
};

}  // namespace orvane
