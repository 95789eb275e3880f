// Program entry: the command line, the paths, the application's title, the four windows in
// their order, and the event loop.

#include "app/CommandLine.h"
#include "app/ProgramPaths.h"
#include "app/QuitAfterFirstPaint.h"
#include "app/Unit1.h"
#include "controls/DesignScale.h"
#include "forms/UnitConv.h"
#include "forms/UnitInfo.h"
#include "forms/UnitInit.h"
#include "platform/FileModes.h"
#include "platform/RealPlatform.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

int main(int argc, char* argv[])
{
    // Read before the application object, which would need a display.
    const orvane::commandline::Parsed commandLine =
        orvane::commandline::Parse(orvane::commandline::ArgumentsOf(argc, argv));
    if (const std::optional<int> status = orvane::commandline::AnswerEarly(commandLine))
        return *status;

    QApplication app(argc, argv);
    // A copy run from its build or unpacked folder keeps its settings beside
    // itself; an installed one cannot write there and would lose them at every
    // exit, so it keeps them where the desktop keeps a user's settings.
    const QString exeDirectory = QCoreApplication::applicationDirPath();
    const orvane::ProgramPaths paths =
        orvane::filemodes::isWritableFolder(exeDirectory)
            ? orvane::ProgramPaths::forDirectory(exeDirectory)
            : orvane::ProgramPaths::forInstalledProgram(
                  exeDirectory,
                  QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Orvane"),
                  QDir::homePath());
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    // Text in the default font (every edit is laid out in it once before its
    // window's font reaches it; menus and hints) is in the design's face at
    // the default size, so that no face of its own is loaded for it.
    QFont defaultFont = QApplication::font();
    defaultFont.setFamily(orvane::DesignScale::installedFamily(orvane::kDesignFamily));
    QApplication::setFont(defaultFont);

    orvane::RealPlatform platform;
    // The main window is created first, so it is the application's main window.
    orvane::TForm1 form1(platform, paths);
    orvane::TFormInit formInit(platform);
    orvane::TFormConv formConv(platform);
    orvane::TFormInfo formInfo(platform);
    form1.setSecondaryWindows({&formInit, &formConv, &formInfo});

    // Closing the main window ends the program, whatever else is open.
    QObject::connect(&form1, &orvane::TForm1::closed, &app, &QCoreApplication::quit);

    // For measurement only: ORVANE_QUIT_AFTER_FIRST_PAINT=1 ends the program
    // once the main window has been painted, without closing it (so the
    // settings file is not rewritten). bench/startup uses it to time start-up
    // and peak memory against a bare Qt window.
    if (qEnvironmentVariableIntValue("ORVANE_QUIT_AFTER_FIRST_PAINT") == 1)
        new orvane::QuitAfterFirstPaint(form1);
    form1.show();
    return QApplication::exec();
}
