#pragma once
// What a label or a tool tip puts on the screen, read as a screen reader
// reads it: the characters shown, so that a text taken as markup (a tag
// gone, "<b>" turned bold) shows as different from the text that was set.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QToolTip>
#include <QWidget>

namespace orvane::test {

inline QString ShownText(QLabel& label)
{
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&label);
    return shown ? shown->text(QAccessible::Name) : QString();
}

// Shows the widget's tool tip as hovering would, and reads its label.
inline QString ShownToolTip(QWidget& widget)
{
    QToolTip::showText(widget.mapToGlobal(QPoint(1, 1)), widget.toolTip(), &widget);
    QString shown;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* tip = qobject_cast<QLabel*>(top);
        if (tip && tip->objectName() == QLatin1String("qtooltip_label") && tip->isVisible())
            shown = ShownText(*tip);
    }
    QToolTip::hideText();
    return shown;
}

}  // namespace orvane::test
