// The main window's handlers of the help pages and the About box.

#include "app/HelpPages.h"
#include "app/Unit1.h"
#include "forms/UnitInfo.h"
#include "platform/Platform.h"

#include <QAction>

namespace orvane {

void TForm1::connectHelpAbout()
{
    connect(MenuAide, &QAction::triggered, this, &TForm1::MenuAideClick);
    connect(MenuAPropos, &QAction::triggered, this, &TForm1::MenuAProposClick);
}

void TForm1::MenuAideClick()
{
    // The page of the checked language; the shell's answer is not examined:
    // a missing page simply opens nothing.
    const QStringList folders = HelpPageFolders(ExeDirectory);
    if (MenuEnglish->isChecked())
        platform_.openDocument(HelpPageTarget(kHelpPageEnglish, folders));
    if (MenuFrancais->isChecked())
        platform_.openDocument(HelpPageTarget(kHelpPageFrench, folders));
}

void TForm1::MenuAProposClick()
{
    if (FormInfo)
        FormInfo->showInFront();
}

}  // namespace orvane
