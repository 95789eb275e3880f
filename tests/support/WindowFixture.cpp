#include "support/WindowFixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace orvane::test {

WindowFixture::WindowFixture() = default;

WindowFixture::~WindowFixture()
{
    destroyWindows();
}

void WindowFixture::destroyWindows()
{
    // The secondary windows first, then the main window, as the program ends.
    formInfo.reset();
    formConv.reset();
    formInit.reset();
    form1.reset();
}

void WindowFixture::restart()
{
    destroyWindows();
    create();
}

void WindowFixture::writeSettings(const QByteArray& content)
{
    QFile file(paths.ConfigPath.isEmpty() ? ProgramPaths::forDirectory(exeDirectory()).ConfigPath
                                          : paths.ConfigPath);
    // The program leaves its file read-only: a new one takes its place.
    file.remove();
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

void WindowFixture::create()
{
    create(ProgramPaths::forDirectory(exeDirectory()));
}

void WindowFixture::create(const ProgramPaths& programPaths)
{
    paths = programPaths;
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    form1 = std::make_unique<TForm1>(platform, paths);
    formInit = std::make_unique<TFormInit>(platform);
    formConv = std::make_unique<TFormConv>(platform);
    formInfo = std::make_unique<TFormInfo>(platform);
    form1->setSecondaryWindows({formInit.get(), formConv.get(), formInfo.get()});
}

bool WindowFixture::start()
{
    form1->show();
    if (!QTest::qWaitForWindowExposed(form1.get()))
        return false;
    return QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; });
}

bool WindowFixture::activate(QWidget& window)
{
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace orvane::test
