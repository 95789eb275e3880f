#pragma once
// Where the program keeps its files, worked out once before any window exists.

#include <QString>

namespace orvane {

struct ProgramPaths {
    QString ExeDirectory;     // folder of the running program, no trailing '/'
    QString ConfigPath;       // the settings file
    QString ConfigTempPath;   // its temporary twin, written first and renamed
    bool ConfigExists = false;   // whether the settings file existed at start
    // Where the open dialog of list files starts.
    QString ListDialogDirectory;

    // The paths for a program living in `exeDirectory`: the settings file
    // beside the program, and whether it exists there now.
    static ProgramPaths forDirectory(const QString& exeDirectory);

    // The paths for a program installed in a folder its user cannot write
    // (under /usr): the settings live in `userConfigDirectory` (created on
    // the first save) and the list dialog starts in `homeDirectory`.
    static ProgramPaths forInstalledProgram(const QString& exeDirectory,
                                            const QString& userConfigDirectory,
                                            const QString& homeDirectory);
};

}  // namespace orvane
