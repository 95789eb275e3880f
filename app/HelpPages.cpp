#include "app/HelpPages.h"

#include "map/WorldData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orvane {

QString HelpPageTarget(const QString& fileName, const QStringList& folders)
{
    if (QFileInfo(QDir::current(), fileName).isFile())
        return fileName;
    for (const QString& folder : folders) {
        const QFileInfo page(QDir(folder), fileName);
        if (page.isFile())
            return page.absoluteFilePath();
    }
    return fileName;
}

QStringList HelpPageFolders(const QString& exeDirectory)
{
    QStringList folders{exeDirectory};
    // Where an installation put the pages, then where the build meant to.
    for (const QString& dataDirectory : {InstalledDataFolder(exeDirectory), QStringLiteral(ORVANE_DATA_DIR)})
        if (QFileInfo(dataDirectory).isDir() && !folders.contains(dataDirectory))
            folders.append(dataDirectory);
    return folders;
}

QString DataFilePath(const QString& fileName, const QString& exeDirectory)
{
    for (const QString& folder : HelpPageFolders(exeDirectory)) {
        const QFileInfo file(QDir(folder), fileName);
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return {};
}

QString WorldDataFile()
{
    return DataFilePath(QLatin1String(map::kWorldDataFileName), QCoreApplication::applicationDirPath());
}

QString InstalledDataFolder(const QString& exeDirectory)
{
    return QDir::cleanPath(exeDirectory + QStringLiteral("/../share/orvane"));
}

bool IsInstalledProgram(const QString& exeDirectory)
{
    const QDir dataFolder(InstalledDataFolder(exeDirectory));
    return QFileInfo(dataFolder, kHelpPageEnglish).isFile() || QFileInfo(dataFolder, kHelpPageFrench).isFile();
}

}  // namespace orvane
