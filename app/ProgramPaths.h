#pragma once
// Where the program keeps its files, worked out once before any window exists.

#include <QString>

namespace orvane {

struct ProgramPaths {
    QString ExeDirectory;     // folder of the running program, no trailing '/'
    QString ConfigPath;       // the settings file
    QString ConfigTempPath;   // its temporary twin, written first and renamed
    bool ConfigExists = false;   // whether the settings file existed at start

    // The paths for a program living in `exeDirectory`, and whether the
    // settings file exists there now.
    static ProgramPaths forDirectory(const QString& exeDirectory);
};

}  // namespace orvane
