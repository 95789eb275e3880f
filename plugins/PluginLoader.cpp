#include "plugins/PluginLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPluginLoader>

namespace orvane::plugins {

namespace {

// From the program's folder to where the package installs the plugins;
// given by the build, which knows the installed layout.
#ifndef ORVANE_PLUGIN_RELATIVE_DIR
#define ORVANE_PLUGIN_RELATIVE_DIR "../lib/orvane"
#endif
constexpr char kInstalledFolder[] = ORVANE_PLUGIN_RELATIVE_DIR;
constexpr char kPlainInstalledFolder[] = "../lib/orvane";

QObject* StaticInstance(const char* iid)
{
    for (QObject* candidate : QPluginLoader::staticInstances()) {
        if (candidate->qt_metacast(iid) != nullptr)
            return candidate;
    }
    return nullptr;
}

}  // namespace

QStringList PluginFolders()
{
    const QDir program(QCoreApplication::applicationDirPath());
    QStringList folders{program.absolutePath()};
    for (const char* relative : {kInstalledFolder, kPlainInstalledFolder}) {
        const QString folder = QDir::cleanPath(program.absoluteFilePath(QString::fromUtf8(relative)));
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

LoadResult LoadPlugin(const char* iid, const QString& fileBase)
{
    // Only the window's thread loads, and a plugin once.
    static QHash<QString, LoadResult> loaded;
    const auto known = loaded.constFind(fileBase);
    if (known != loaded.constEnd())
        return *known;

    LoadResult result;
    result.instance = StaticInstance(iid);
    QStringList tried;
    for (const QString& folder : result.instance ? QStringList() : PluginFolders()) {
        const QString path = folder + u'/' + fileBase + QStringLiteral(".so");
        if (!QFileInfo::exists(path)) {
            tried.append(path);
            continue;
        }
        QPluginLoader loader(path);
        QObject* instance = loader.instance();
        if (instance != nullptr && instance->qt_metacast(iid) != nullptr) {
            result.instance = instance;
            break;
        }
        tried.append(path + QStringLiteral(" (") + loader.errorString() + u')');
    }
    if (result.instance == nullptr)
        result.error = QStringLiteral("%1.so not usable; tried %2").arg(fileBase, tried.join(QStringLiteral(", ")));
    loaded.insert(fileBase, result);
    return result;
}

}  // namespace orvane::plugins
