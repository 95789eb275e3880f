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

    // The paths for an installed program: the settings live in
    // `userConfigDirectory` (created on the first save) and the list dialog
    // starts in `homeDirectory`.
    static ProgramPaths forInstalledProgram(const QString& exeDirectory,
                                            const QString& userConfigDirectory,
                                            const QString& homeDirectory);

    // The paths for the program running from `exeDirectory`, chosen by where
    // it lies, not by whether its folder can be written (a copy under
    // ~/.local/bin can be, and so can any folder for root). An installed
    // program, whose help pages lie in <bin>/../share/orvane, gets the paths
    // of forInstalledProgram, unless a settings file lies beside it (a
    // portable set-up). A copy run from its build or unpacked folder keeps
    // its settings beside itself.
    static ProgramPaths forProgram(const QString& exeDirectory, const QString& userConfigDirectory,
                                   const QString& homeDirectory);
};

}  // namespace orvane
