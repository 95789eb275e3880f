#include "controls/FieldEdits.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace orvane {

void setTextSilently(QLineEdit& edit, const QString& text)
{
    const QSignalBlocker detached(edit);
    edit.setText(text);
}

void showCorrection(QLineEdit& edit, const QString& text, int caret)
{
    const QSignalBlocker detached(edit);
    if (edit.text() != text)
        edit.setText(text);
    edit.setCursorPosition(caret);
}

void selectWholeText(QLineEdit& edit)
{
    const int length = static_cast<int>(edit.text().size());
    // Selected backwards from the end, so that the caret stands at the start.
    edit.setSelection(length, -length);
}

}  // namespace orvane
