#pragma once
// Where the help pages are found.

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
// folder, then the installed data folder when it exists.
QStringList HelpPageFolders(const QString& exeDirectory);

}  // namespace orvane
