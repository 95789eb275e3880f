// Program entry: the command line, the paths, the application's title, the four windows in
// their order, and the event loop.

#include "app/CommandLine.h"
#include "app/MapImageCommand.h"
#include "app/ClusterHookup.h"
#include "app/OperatingProgramHookup.h"
#include "app/ProgramPaths.h"
#include "app/QuitAfterFirstPaint.h"
#include "app/RotatorPart.h"
#include "app/Unit1.h"
#include "controls/DesignScale.h"
#include "controls/DrawnIconStyle.h"
#include "forms/UnitConv.h"
#include "forms/UnitInfo.h"
#include "forms/UnitInit.h"
#include "platform/RealPlatform.h"
#include "platform/TerminationSignals.h"
#include "platform/ToolkitTranslations.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QStandardPaths>

namespace {

// A copy run from its build or unpacked folder keeps its settings beside
// itself; an installed one keeps them where the desktop keeps a user's
// settings, unless a settings file lies beside it.
orvane::ProgramPaths ThisCopysPaths()
{
    return orvane::ProgramPaths::forProgram(
        QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Orvane"),
        QDir::homePath());
}

}  // namespace

int main(int argc, char* argv[])
{
    // Read before the application object, which would need a display.
    const orvane::commandline::Parsed commandLine =
        orvane::commandline::Parse(orvane::commandline::ArgumentsOf(argc, argv));
    if (const std::optional<int> status = orvane::commandline::AnswerEarly(commandLine))
        return *status;
    // The map picture is drawn without a window: it runs over SSH and from
    // cron, where there is no display, on the platform made for that.
    if (orvane::WantsMapImage(commandLine)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return orvane::RunMapImageCommand(commandLine, ThisCopysPaths());
    }

    QApplication app(argc, argv);
    // From here a request to end (the session ending, kill, a hang-up,
    // Ctrl+C) waits in whichever event loop runs and then ends the program,
    // saving as the Quit menu item does.
    orvane::TerminationSignals termination;
    const orvane::ProgramPaths paths = ThisCopysPaths();
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    orvane::installToolkitTranslations(app, QLocale::system());
    // Text in the default font (every edit is laid out in it once before its
    // window's font reaches it; menus and hints) is in the design's face at
    // the default size, so that no face of its own is loaded for it.
    QFont defaultFont = QApplication::font();
    defaultFont.setFamily(orvane::DesignScale::installedFamily(orvane::kDesignFamily));
    QApplication::setFont(defaultFont);
    // The menu bar's extension icon drawn, so that building the menu bar
    // loads no image format plugin (and through the SVG one, QtSvg).
    QApplication::setStyle(new orvane::DrawnIconStyle);

    orvane::RealPlatform platform;
    // A request to end closes the box or dialog that is open, whose own event
    // loop delivered it (the start-up boxes open before the main window
    // exists), and lets no other open.
    bool endRequested = false;
    QObject::connect(&termination, &orvane::TerminationSignals::requested, &app,
                     [&platform, &endRequested] {
                         endRequested = true;
                         platform.refuseDialogs();
                     });
    // The main window is created first, so it is the application's main window.
    orvane::TForm1 form1(platform, paths);
    orvane::TFormInit formInit(platform);
    orvane::TFormConv formConv(platform);
    orvane::TFormInfo formInfo(platform);
    form1.setSecondaryWindows({&formInit, &formConv, &formInfo});
    // Follows the operating program's DX from start when its link is on.
    orvane::OperatingProgramHookup operatingProgram(form1, platform);
    form1.rotator()->addLinksGroup(operatingProgram.group());
    // The DX cluster's window and link; connects from start when its link is on.
    orvane::ClusterHookup cluster(form1, platform, operatingProgram.program());

    // Closing the main window ends the program, whatever else is open: quit()
    // would first ask every other window to close, and one that refused would
    // keep a program alive that has no main window.
    QObject::connect(&form1, &orvane::TForm1::closed, &app, [] { QCoreApplication::exit(0); });
    // Once is enough: a second request may arrive before the event loops
    // have wound down.
    bool ended = false;
    const auto end = [&form1, &ended] {
        if (ended)
            return;
        ended = true;
        form1.EndOnRequest();
    };
    QObject::connect(&termination, &orvane::TerminationSignals::requested, &form1, end);
    // Asked while the window was being made: no event loop follows.
    if (endRequested) {
        end();
        return 0;
    }

    // For measurement only: ORVANE_QUIT_AFTER_FIRST_PAINT=1 ends the program
    // once the main window has been painted, without closing it (so the
    // settings file is not rewritten). bench/startup uses it to time start-up
    // and peak memory against a bare Qt window.
    if (qEnvironmentVariableIntValue("ORVANE_QUIT_AFTER_FIRST_PAINT") == 1)
        new orvane::QuitAfterFirstPaint(form1);
    form1.show();
    return QApplication::exec();
}
