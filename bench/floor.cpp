// The toolkit's floor: a bare Qt main window, started and ended the way
// bench/startup starts and ends the program, so that the program's start-up
// time and peak memory can be given as ratios to it.

#include "app/QuitAfterFirstPaint.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    new orvane::QuitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
