#include "app/HelpPages.h"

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
    // Where an installation puts the pages (set by the build).
    const QString dataDirectory = QStringLiteral(ORVANE_DATA_DIR);
    if (QFileInfo(dataDirectory).isDir())
        folders.append(dataDirectory);
    return folders;
}

}  // namespace orvane
