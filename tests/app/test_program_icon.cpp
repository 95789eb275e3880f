// One icon: the files the desktop entry names are the picture the main
// window shows, at every size a desktop asks for.

#include "support/WindowTestCase.h"

#include <QFile>
#include <QIcon>
#include <QTest>

using orvane::test::WindowTestCase;

class TestProgramIcon : public WindowTestCase {
    Q_OBJECT
private slots:
    void init() { createWindows(); }

    void desktopIconIsTheWindowIcon_data()
    {
        QTest::addColumn<int>("side");
        // The sizes of the freedesktop icon theme's common folders; 48 is the
        // one every desktop falls back to.
        for (const int side : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", side, side) << side;
    }

    void desktopIconIsTheWindowIcon()
    {
        QFETCH(int, side);
        const QString file = QStringLiteral(ORVANE_BIN_DIR "/../share/icons/hicolor/%1x%1/apps/orvane.png")
                                 .arg(side);
        QVERIFY2(QFile::exists(file), qPrintable(file));
        const QImage desktop = QImage(file).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(desktop.size(), QSize(side, side));

        const QImage window = w->windowIcon().pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(window, desktop);
        // The program's icon, as other windows and the desktop's task list get it.
        QCOMPARE(QGuiApplication::windowIcon().pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32),
                 desktop);
    }
};

QTEST_MAIN(TestProgramIcon)
#include "test_program_icon.moc"
