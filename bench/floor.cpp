// The toolkit's floor: a bare Qt main window, started and ended the way
// bench/startup starts and ends the program, so that the program's start-up
// time and peak memory can be given as ratios to it.
//
// With --text the window is the program's size and shows one line in each
// face the program's main window draws with: the floor of a window of text,
// which tells what text alone costs a Qt program at start.

#include "app/QuitAfterFirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The main window's client size and faces at 96 dots per inch, in pixels.
constexpr int kWindowWidth = 557;
constexpr int kWindowHeight = 360;

struct Face {
    int pixelSize;
    bool bold;
    bool italic;
};
constexpr Face kWindowFaces[] = {
    {9, true, false},  {11, false, false}, {11, true, false}, {12, false, false},
    {12, true, false}, {13, true, false},  {19, true, false}, {19, true, true},
};

// Arial's metric-compatible stand-in, as the program asks for it.
constexpr const char* kFamily = "Liberation Sans";

QWidget* lineInEveryFace()
{
    auto* page = new QWidget;
    auto* lines = new QVBoxLayout(page);
    for (const Face& face : kWindowFaces) {
        QFont font(QString::fromLatin1(kFamily));
        font.setPixelSize(face.pixelSize);
        font.setBold(face.bold);
        font.setItalic(face.italic);
        auto* line = new QLabel(QStringLiteral("JN18EU  N48.854  E2.292  123.4\u00B0  8530 km"), page);
        line->setFont(font);
        lines->addWidget(line);
    }
    return page;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        window.setCentralWidget(lineInEveryFace());
        window.resize(kWindowWidth, kWindowHeight);
    }
    new orvane::QuitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
