// The main window's handlers of English and French.

#include "app/Unit1.h"

#include <QAction>

namespace orvane {

void TForm1::connectLanguage()
{
}

void TForm1::ApplyLanguageCode()
{
    // A click from code: the item's handler runs only while it is enabled.
    if (LanguageCode == u"E")
        MenuEnglish->trigger();
    if (LanguageCode == u"F")
        MenuFrancais->trigger();
}

}  // namespace orvane
