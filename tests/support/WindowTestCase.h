#pragma once
// The base of a test class whose test functions each get the program's
// windows anew. The derived class's init() calls createWindows(), setting up
// the program folder or the platform first where its tests need it; the
// windows and the folder go after each test function. A test may call
// createWindows() again to start over with other settings.

#include "support/WindowFixture.h"

#include <QObject>

#include <functional>
#include <memory>

namespace orvane::test {

class WindowTestCase : public QObject {
    Q_OBJECT

protected:
    // A new fixture; `prepare` sees it before the windows are created (to
    // write a settings file, say), then the windows are created as the
    // program creates them.
    void createWindows(const std::function<void(WindowFixture&)>& prepare = {});

    std::unique_ptr<WindowFixture> f;
    TForm1* w = nullptr;

private slots:
    // QtTest runs it after every test function of the derived class.
    void cleanup();
};

}  // namespace orvane::test
