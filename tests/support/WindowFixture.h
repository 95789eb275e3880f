#pragma once
// The program's four windows built as the program builds them, around a
// recording platform and a private program folder that may hold a settings
// file. Typical use:
//
//     WindowFixture f;
//     f.writeSettings("[ORVANE]\r\nUNIT=MILE\r\n");   // optional
//     f.create();        // the four windows, in the program's order
//     QVERIFY(f.start()); // shown as the event loop shows them
//     f.form1->...

#include "app/ProgramPaths.h"
#include "app/Unit1.h"
#include "forms/UnitConv.h"
#include "forms/UnitInfo.h"
#include "forms/UnitInit.h"
#include "support/FakePlatform.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <memory>

namespace orvane::test {

class WindowFixture {
public:
    WindowFixture();
    ~WindowFixture();

    // The folder the program runs from; it starts empty.
    QString exeDirectory() const { return exeDirectory_.path(); }
    // Writes the settings file byte for byte (before create() or restart()).
    void writeSettings(const QByteArray& content);

    // Works out the paths as the program does at its start (so a settings
    // file written before counts), then creates the main window, the local
    // station window, the converter and the About box in that order.
    void create();
    // The same with the paths of the program's start given, as for an
    // installed program.
    void create(const ProgramPaths& programPaths);
    // Shows the main window as the event loop does at start, and waits until
    // the program has an active window. Returns false on a time-out.
    bool start();

    // Ends the windows as the program ends and starts them again in the same
    // folder, so that the new run sees what the last one left there.
    void restart();

    // Makes `window` the active window and waits for it.
    static bool activate(QWidget& window);

    FakePlatform platform;
    ProgramPaths paths;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TFormInit> formInit;
    std::unique_ptr<TFormConv> formConv;
    std::unique_ptr<TFormInfo> formInfo;

    // Ends the windows as the program ends them (the folder stays).
    void destroyWindows();

private:
    QTemporaryDir exeDirectory_;
};

}  // namespace orvane::test
