#pragma once
// Where the help pages and the other data files of the program are found.

#include <QString>
#include <QStringList>

namespace orvane {

inline const QString kHelpPageEnglish = QStringLiteral("Orvane_EN.htm");
inline const QString kHelpPageFrench = QStringLiteral("Orvane_FR.htm");

// What to hand to the shell for a help page: its bare name when it lies in
// the current directory (the directory the program was started from);
// otherwise its full path in the first of `folders` that holds it, so that a
// program started from a desktop launcher finds its pages too; the bare name
// again when no folder holds it (the shell then opens nothing).
QString HelpPageTarget(const QString& fileName, const QStringList& folders);

// The folders looked in after the current directory: the program's own
// folder, then the data folder of an installation, found beside the program
// (<bin>/../share/orvane, wherever the installation was put), then the one
// the build was configured to install into; each only when it exists.
QStringList HelpPageFolders(const QString& exeDirectory);

// The full path of a data file of the program (the map's world data) in the
// first of HelpPageFolders(exeDirectory) that holds it; empty when none does.
QString DataFilePath(const QString& fileName, const QString& exeDirectory);

// The map's world data for the running program, found as above.
QString WorldDataFile();

// The data folder of an installation of the program in `exeDirectory`:
// <bin>/../share/orvane.
QString InstalledDataFolder(const QString& exeDirectory);

// Whether the program in `exeDirectory` is installed: its help pages lie in
// InstalledDataFolder().
bool IsInstalledProgram(const QString& exeDirectory);

}  // namespace orvane
