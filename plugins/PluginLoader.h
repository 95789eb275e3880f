#pragma once
// Loading the parts that pull a large library in (Hamlib, QtNetwork, QtSvg)
// only when they are first used, so that a start that uses none of them
// stays as quick and small as the main window alone. Each part is a Qt
// plugin found beside the program, then in the installed plugin folder
// (<bin>/../lib/orvane, or the multiarch library folder the build names);
// a program that links a part in (the tests) gets it without loading a file.

#include <QObject>
#include <QString>

namespace orvane::plugins {

struct LoadResult {
    QObject* instance = nullptr;   // the plugin's root object, kept loaded for good
    QString error;                 // why nothing was found, in English
};

// The plugin whose interface is `iid`, from the file `fileBase` (no folder,
// no suffix) in the first folder that holds one. Loaded once; later calls
// give the same instance or the same error.
LoadResult LoadPlugin(const char* iid, const QString& fileBase);

// The folders searched, in order.
QStringList PluginFolders();

// The plugin as its interface, or nullptr with the reason in `error`.
template <class Interface>
Interface* Load(const QString& fileBase, QString* error = nullptr)
{
    const LoadResult loaded = LoadPlugin(qobject_interface_iid<Interface*>(), fileBase);
    if (error)
        *error = loaded.error;
    return qobject_cast<Interface*>(loaded.instance);
}

}  // namespace orvane::plugins
