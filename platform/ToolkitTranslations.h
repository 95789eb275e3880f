#pragma once
// The toolkit's own texts (the buttons of question boxes, the file dialog)
// in the system's language, as the desktop's own dialogs speak it, whatever
// the program's interface language.

class QCoreApplication;
class QLocale;

namespace orvane {

// Loads Qt's translations for `locale` from the toolkit's translation folder
// and installs them in `application`. Returns whether a translation was
// found; without one the toolkit speaks English.
bool installToolkitTranslations(QCoreApplication& application, const QLocale& locale);

}  // namespace orvane
