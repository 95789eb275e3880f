#pragma once
// What the operator does, as real events: keys go to the window, which hands
// them to the control that has the focus; clicks go where the mouse points.

#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace orvane::test {

// Types the characters one key at a time (Latin-1 keys only).
inline void typeKeys(QWidget& window, const QString& keys)
{
    for (const QChar key : keys)
        QTest::keyClick(window.windowHandle(), key.toLatin1());
}

inline void pressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window.windowHandle(), key, modifiers);
}

// A left click in the middle of the control; it takes the focus as a click
// by the operator does.
inline void clickOn(QWidget& control)
{
    QTest::mouseClick(&control, Qt::LeftButton);
}

}  // namespace orvane::test
