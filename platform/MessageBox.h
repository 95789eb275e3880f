#pragma once
// The message boxes of the program, built as the platform service shows them.

#include "platform/Platform.h"

#include <memory>

class QMessageBox;

namespace orvane {

// A box with the icon, text and buttons asked for. A question is titled
// "Confirmation", as the desktop titles a confirmation in any language; the
// others carry the application's name. The buttons are the toolkit's
// standard ones, in the language of its installed translation (the
// system's), not the program's interface language.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, MessageIcon icon, const QString& text,
                                            MessageButtons buttons);

}  // namespace orvane
