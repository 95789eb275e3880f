#include "app/ProgramPaths.h"

#include "app/HelpPages.h"

#include <QFileInfo>

namespace orvane {

namespace {

const QString kConfigFileName = QStringLiteral("Orvane.ini");
const QString kConfigTempFileName = QStringLiteral("Orvane.~in");

QString withoutTrailingSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

// Both settings files in `folder`.
void placeSettings(ProgramPaths& paths, const QString& folder)
{
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    paths.ConfigPath = prefix + kConfigFileName;
    paths.ConfigTempPath = prefix + kConfigTempFileName;
    paths.ConfigExists = QFileInfo::exists(paths.ConfigPath);
}

}  // namespace

ProgramPaths ProgramPaths::forDirectory(const QString& exeDirectory)
{
    ProgramPaths paths;
    paths.ExeDirectory = withoutTrailingSlash(exeDirectory);
    paths.ListDialogDirectory = paths.ExeDirectory;
    placeSettings(paths, paths.ExeDirectory);
    return paths;
}

ProgramPaths ProgramPaths::forInstalledProgram(const QString& exeDirectory,
                                               const QString& userConfigDirectory,
                                               const QString& homeDirectory)
{
    ProgramPaths paths;
    paths.ExeDirectory = withoutTrailingSlash(exeDirectory);
    placeSettings(paths, withoutTrailingSlash(userConfigDirectory));
    paths.ListDialogDirectory = homeDirectory;
    return paths;
}

ProgramPaths ProgramPaths::forProgram(const QString& exeDirectory, const QString& userConfigDirectory,
                                      const QString& homeDirectory)
{
    if (!IsInstalledProgram(exeDirectory))
        return forDirectory(exeDirectory);
    ProgramPaths besideProgram = forDirectory(exeDirectory);
    if (besideProgram.ConfigExists) {
        besideProgram.ListDialogDirectory = homeDirectory;
        return besideProgram;
    }
    return forInstalledProgram(exeDirectory, userConfigDirectory, homeDirectory);
}

}  // namespace orvane
