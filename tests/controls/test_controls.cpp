// The program's own small controls: link label, aligned edit, arrows, group
// box, and the design's fonts.

#include "controls/AlignedTEdit.h"
#include "controls/DesignScale.h"
#include "controls/GroupBox.h"
#include "controls/LabelUrl.h"
#include "controls/UpDown.h"
#include "support/FakePlatform.h"

#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace orvane;
using orvane::AlignedTEdit::TAlignment;
using orvane::AlignedTEdit::TEdit;
using orvane::test::FakePlatform;

namespace {

// The largest difference of one colour channel between two pictures of the
// same size.
int largestDifference(const QImage& a, const QImage& b)
{
    // Both pictures go to RGB32 so that pixel() returns values in one format and alpha takes no
    // part; the loops run over the left picture's size, so the two are expected to be the same
    // size.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            // Each pixel adds the widest of its three channel gaps; for example (10,20,30) against
            // (12,25,30) gives gaps 2, 5 and 0, so largest becomes at least 5.
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

// What the window shows on the screen now.
QImage onScreen(QWidget& window)
{
    // Grabbing the native window returns the pixels the screen now holds, including whatever a
    // partial repaint left behind, rather than a fresh render of the widget.
    return window.screen()->grabWindow(window.winId()).toImage();
}

}  // namespace

class Controls : public QObject {
    Q_OBJECT

private slots:
    void linkLabelStartsWithPlaceholderCaption()
    {
        FakePlatform platform;
        TLabelUrl label(platform);
        // With no address set, the caption is the placeholder while Url() stays empty, so caption
        // and address are checked separately.
        QCOMPARE(label.text(), QStringLiteral("Http://"));
        QVERIFY(label.Url().isEmpty());
        QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(label.font().underline());
        QCOMPARE(label.palette().color(QPalette::WindowText), QColor(Qt::blue));

        label.setUrl(QStringLiteral("http://www.quennet.example/"));
        QCOMPARE(label.text(), QStringLiteral("http://www.quennet.example/"));
        QCOMPARE(label.Url(), QStringLiteral("http://www.quennet.example/"));
        // Clearing the address leaves an empty caption rather than bringing the placeholder back.
        label.setUrl(QString());
        QVERIFY(label.text().isEmpty());
    }

    void linkLabelClickRunsListenerThenOpens()
    {
        FakePlatform platform;
        TLabelUrl label(platform);
        label.resize(200, 20);
        label.setUrl(QStringLiteral("http://www.quennet.example/"));
        QStringList seen;
        // The listener records how many documents had been opened when clicked fired; the expected
        // "0" shows the signal comes before the address is opened.
        connect(&label, &TLabelUrl::clicked, &label, [&](TLabelUrl* sender) {
            QCOMPARE(sender, &label);
            // The address is not opened yet.
            seen << QString::number(platform.documentTargets.size());
        });
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(seen, QStringList{"0"});
        QCOMPARE(platform.documentTargets, QStringList{"http://www.quennet.example/"});
        // The address goes only to the document opener, so shellTargets stays empty.
        QVERIFY(platform.shellTargets.isEmpty());   // an address is never run

        // Other buttons are no clicks; a failing shell shows nothing.
        QTest::mouseClick(&label, Qt::RightButton);
        platform.shellSucceeds = false;
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(platform.documentTargets.size(), 2);
        QVERIFY(platform.messages.isEmpty());
    }

    void alignedEditAlignment_data()
    {
        QTest::addColumn<TAlignment>("alignment");
        QTest::addColumn<int>("qtAlignment");
        // Each program alignment is paired with the Qt horizontal flag it is expected to set.
        QTest::newRow("left") << TAlignment::taLeftJustify << int(Qt::AlignLeft);
        QTest::newRow("right") << TAlignment::taRightJustify << int(Qt::AlignRight);
        QTest::newRow("centre") << TAlignment::taCenter << int(Qt::AlignHCenter);
    }
    void alignedEditAlignment()
    {
        QFETCH(TAlignment, alignment);
        QFETCH(int, qtAlignment);
        TEdit edit;
        QVERIFY(edit.Alignment() == TAlignment::taLeftJustify);
        edit.setText(QStringLiteral("azimuth   291.5"));
        // The caret is placed away from both ends before the change, so the check that it stays at
        // 3 means something.
        edit.setCursorPosition(3);
        edit.SetAlignment(alignment);
        QVERIFY(edit.Alignment() == alignment);
        // Only the horizontal bits are compared, because the edit's alignment may also carry a
        // vertical flag.
        QCOMPARE(int(edit.alignment() & Qt::AlignHorizontal_Mask), qtAlignment);
        // The text and the caret survive the change.
        QCOMPARE(edit.text(), QStringLiteral("azimuth   291.5"));
        QCOMPARE(edit.cursorPosition(), 3);
    }

    void upDownWrapsAndWritesItsEdit_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("end");
        QTest::newRow("up") << 10 << true << true << 11;
        QTest::newRow("down") << 10 << false << true << 9;
        // With wrapping on, stepping past either end of 0..359 jumps to the other end; the two
        // held rows expect the position to stay at the end instead.
        QTest::newRow("up wraps") << 359 << true << true << 0;
        QTest::newRow("down wraps") << 0 << false << true << 359;
        QTest::newRow("up held") << 359 << true << false << 359;
        QTest::newRow("down held") << 0 << false << false << 0;
    }
    void upDownWrapsAndWritesItsEdit()
    {
        QFETCH(int, start);
        QFETCH(bool, up);
        QFETCH(bool, wrap);
        QFETCH(int, end);
        QLineEdit edit;
        TUpDown arrows;
        arrows.setRange(0, 359);
        arrows.setWrap(wrap);
        arrows.setPosition(start);
        arrows.setAssociate(&edit);
        QSignalSpy clicks(&arrows, &TUpDown::clicked);

        arrows.step(up ? TUpDown::Button::Next : TUpDown::Button::Prev);
        QCOMPARE(arrows.position(), end);
        // Exactly one click is expected even in the held rows, where the position does not move.
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks[0][0].value<TUpDown::Button>(), up ? TUpDown::Button::Next : TUpDown::Button::Prev);
        // The bound edit shows a changed position as a bare integer.
        QCOMPARE(edit.text(), end == start ? QString() : QString::number(end));
    }

    void upDownClicksAndArrowKeys()
    {
        QWidget host;
        QLineEdit edit(&host);
        TUpDown arrows(&host);
        // The arrows are 16 by 30 pixels, and the test takes a point in the upper half as the up
        // button and one in the lower half as the down button.
        arrows.setGeometry(100, 0, 16, 30);
        arrows.setRange(0, 359);
        arrows.setAssociate(&edit);
        QSignalSpy clicks(&arrows, &TUpDown::clicked);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        QTest::mouseClick(arrows.childAt(8, 5), Qt::LeftButton);
        QCOMPARE(arrows.position(), 1);
        QTest::mouseClick(arrows.childAt(8, 25), Qt::LeftButton);
        QCOMPARE(arrows.position(), 0);
        // Arrow keys pressed in the associated edit step the control too, so the count reaches 5:
        // two mouse clicks, two Up keys and one Down.
        QTest::keyClick(&edit, Qt::Key_Up);
        QTest::keyClick(&edit, Qt::Key_Up);
        QCOMPARE(arrows.position(), 2);
        QCOMPARE(edit.text(), QStringLiteral("2"));
        QTest::keyClick(&edit, Qt::Key_Down);
        QCOMPARE(arrows.position(), 1);
        QCOMPARE(clicks.size(), 5);

        // Positions set by the program are held within the range and make no click.
        arrows.setPosition(400);
        QCOMPARE(arrows.position(), 359);
        arrows.setPosition(-3);
        QCOMPARE(arrows.position(), 0);
        QCOMPARE(clicks.size(), 5);
    }

    // The edit keeps its frame as a picture: it must look as the style draws
    // it, at every size and in and out of focus.
    void editFrameLooksAsTheStyleDrawsIt()
    {
        QWidget window;
        window.resize(300, 120);
        QLineEdit plain(QStringLiteral("48.854"), &window);
        TEdit ours(&window);
        ours.setText(plain.text());
        // This third edit takes the focus whenever neither compared edit should have it, so both
        // draw their unfocused frame.
        QLineEdit elsewhere(&window);   // holds the focus when neither should
        plain.setGeometry(10, 10, 110, 22);
        ours.setGeometry(150, 10, 110, 22);
        elsewhere.setGeometry(10, 80, 50, 22);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // A per-channel tolerance of 2 allows for the extra composition step in drawing the kept
        // frame picture.
        constexpr int kRounding = 2;   // one composition more than drawing directly
        elsewhere.setFocus();
        QVERIFY(largestDifference(plain.grab().toImage(), ours.grab().toImage()) <= kRounding);

        ours.setFocus();
        QVERIFY(ours.hasFocus());
        // The focused picture of ours is taken first because only one widget can hold focus; plain
        // is then focused and compared against it.
        const QImage oursFocused = ours.grab().toImage();
        plain.setFocus();
        QVERIFY(plain.hasFocus());
        QVERIFY(largestDifference(plain.grab().toImage(), oursFocused) <= kRounding);

        elsewhere.setFocus();
        // Both edits are resized to 60 by 30 to check that the frame follows the size rather than
        // staying at its first picture.
        plain.resize(60, 30);
        ours.resize(60, 30);
        QVERIFY(largestDifference(plain.grab().toImage(), ours.grab().toImage()) <= kRounding);
    }

    // A repaint under a control inside the box, or across its caption, must
    // leave the frame and the caption as they were.
    void groupBoxRepaintKeepsFrameAndCaption_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("inside") << "inside";
        QTest::newRow("lower half of the caption") << "caption";
        QTest::newRow("across the frame") << "frame";
    }

    void groupBoxRepaintKeepsFrameAndCaption()
    {
        QFETCH(QString, where);
        TGroupBox box(QStringLiteral("BEAM"));
        box.resize(200, 100);
        QPalette colours = box.palette();
        // A pale green background fills the box, so any frame or caption pixel that a repaint
        // disturbs shows up against it.
        colours.setColor(QPalette::Window, QColor(224, 255, 224));
        box.setPalette(colours);
        box.setAutoFillBackground(true);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The reference picture comes from the screen before any partial repaint.
        const QImage before = onScreen(box);

        // The frame's top line runs through the middle of the caption.
        const int captionHeight = box.fontMetrics().height();
        // The caption rectangle starts 3 pixels below the middle of the caption, for example at y
        // 11 when the line is 16 pixels tall, so it covers only the caption's lower half beneath
        // the frame line.
        const QRect area = where == u"inside"    ? QRect(20, captionHeight + 10, 60, 20)
                           : where == u"caption" ? QRect(12, captionHeight / 2 + 3, 20, captionHeight)
                                                 : QRect(150, 60, 60, 20);
        box.repaint(area);
        // The screen must match the earlier picture exactly, with no tolerance.
        QCOMPARE(onScreen(box), before);
    }

    // A design face asked for by its installed stand-in must be the face the
    // system itself gives for the design's name, at the design's size.
    void designFontIsTheFaceTheSystemGives_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("11 px at 96 dpi") << 96 << 11 << false << false;
        QTest::newRow("19 px bold italic at 96 dpi") << 96 << 19 << true << true;
        // The rows vary screen density as well as weight and slant.
        QTest::newRow("13 px bold at 120 dpi") << 120 << 13 << true << false;
    }

    void designFontIsTheFaceTheSystemGives()
    {
        QFETCH(int, dpi);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        const DesignScale scale(dpi);
        // The design font is requested through the scale, with the design's own pixel size.
        const QFont design = scale.font(QStringLiteral("Arial"), pixels, bold, italic);

        // The expected face is built the direct way, asking for the same family at the scaled
        // pixel size.
        QFont plain(QStringLiteral("Arial"));
        plain.setPixelSize(scale(pixels));
        plain.setBold(bold);
        plain.setItalic(italic);

        const QFontInfo got(design);
        const QFontInfo expected(plain);
        // The family and style name of the face actually resolved must match, not just the
        // requested name.
        QCOMPARE(got.family(), expected.family());
        QCOMPARE(got.styleName(), expected.styleName());
        // The resolved pixel size must equal the scaled size, so the design font cannot fall back
        // to another size.
        QCOMPARE(got.pixelSize(), scale(pixels));
        QCOMPARE(got.bold(), bold);
        QCOMPARE(got.italic(), italic);
    }
};

QTEST_MAIN(Controls)
#include "test_controls.moc"
