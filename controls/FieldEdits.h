#pragma once
// How the program writes into an edit field without it counting as the
// operator's change, and how a click into a field selects its text.

#include <QString>

class QLineEdit;

namespace orvane {

// Writes a text with the field's change handlers detached for the write.
void setTextSilently(QLineEdit& edit, const QString& text);

// Shows the program's correction of what the operator just typed: the
// corrected text with the caret at `caret`. The handler that made the
// correction goes on with the corrected text itself, so the write is silent.
void showCorrection(QLineEdit& edit, const QString& text, int caret);

// Caret to the start and the whole text selected, so that the next key typed
// replaces it.
void selectWholeText(QLineEdit& edit);

}  // namespace orvane
