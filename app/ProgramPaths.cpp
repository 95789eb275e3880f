#include "app/ProgramPaths.h"

#include <QFileInfo>

namespace orvane {

namespace {
const QString kConfigFileName = QStringLiteral("Orvane.ini");
const QString kConfigTempFileName = QStringLiteral("Orvane.~in");
}  // namespace

ProgramPaths ProgramPaths::forDirectory(const QString& exeDirectory)
{
    ProgramPaths paths;
    paths.ExeDirectory = exeDirectory;
    while (paths.ExeDirectory.size() > 1 && paths.ExeDirectory.endsWith(u'/'))
        paths.ExeDirectory.chop(1);
    const QString folder = paths.ExeDirectory.endsWith(u'/') ? paths.ExeDirectory
                                                             : paths.ExeDirectory + u'/';
    paths.ConfigPath = folder + kConfigFileName;
    paths.ConfigTempPath = folder + kConfigTempFileName;
    paths.ConfigExists = QFileInfo::exists(paths.ConfigPath);
    return paths;
}

}  // namespace orvane
