#pragma once
// What the closed station list boxes of the main window show, checked the
// same way at every screen scale: the row chosen in the prefix table shows
// whole, and the taller boxes leave the labels of the group in place.
// They fail the calling test function through QtTest's checks.

#include "app/Unit1.h"
#include "controls/ClosedBoxText.h"
#include "controls/GroupBox.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

namespace orvane::test {

inline QString withoutBlanks(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// Every row of the prefix table, chosen in its box: nothing of it left out,
// each line within the box's text area, the lines within its height.
inline void verifyChosenRowsShowWhole(TForm1& w)
{
    QComboBox& box = *w.ComboBoxListDX;
    const QRect area = closedboxtext::textRect(box);
    QVERIFY(box.count() > 500);
    for (int i = 0; i < box.count(); ++i) {
        box.setCurrentIndex(i);
        const QString row = box.currentText();
        const closedboxtext::Arrangement shown = closedboxtext::arrange(row, box.font(), area.width());
        const QFontMetrics metrics(shown.font);
        // Every character but the blanks where a line breaks.
        QCOMPARE(withoutBlanks(shown.lines.join(QString())), withoutBlanks(row));
        QVERIFY2(shown.font.pixelSize() >= box.font().pixelSize() * closedboxtext::kSmallestFontShare, qPrintable(row));
        QVERIFY2(static_cast<int>(shown.lines.size()) * metrics.lineSpacing() <= area.height(), qPrintable(row));
        for (const QString& line : shown.lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= area.width(), qPrintable(line));
    }
}

// Each box stays above the title of the list below it, and the last inside
// the DX group.
inline void verifyBoxesClearTheirNeighbours(TForm1& w)
{
    const QComboBox* const boxes[] = {w.ComboBoxListDX, w.ComboBoxPerso1, w.ComboBoxPerso2, w.ComboBoxPerso3};
    const QLabel* const titlesBelow[] = {w.LabelPerso1, w.LabelPerso2, w.LabelPerso3};
    for (int n = 0; n < 3; ++n)
        QVERIFY2(boxes[n]->geometry().bottom() < titlesBelow[n]->geometry().top(),
                 qPrintable(boxes[n]->objectName()));
    QVERIFY(w.GroupBoxDX->contentsRect().contains(w.ComboBoxPerso3->geometry()));
}

}  // namespace orvane::test
