// The main window's handlers of the help pages and the About box.

#include "app/HelpPages.h"
#include "app/HelpTexts.h"
#include "app/Unit1.h"
#include "forms/UnitInfo.h"
#include "platform/Platform.h"

#include <QAction>
#include <QFileInfo>

namespace orvane {

void TForm1::connectHelpAbout()
{
    connect(MenuAide, &QAction::triggered, this, &TForm1::MenuAideClick);
    connect(MenuAPropos, &QAction::triggered, this, &TForm1::MenuAProposClick);
}

void TForm1::MenuAideClick()
{
    // The page of the checked language. When nothing opens it (no web
    // browser, no desktop handler), a box names the file, so that the
    // operator can open it another way.
    const QStringList folders = HelpPageFolders(ExeDirectory());
    const auto open = [this, &folders](const QString& page) {
        const QString target = HelpPageTarget(page, folders);
        if (!platform_.openDocument(target))
            platform_.showMessage(this, MessageIcon::Warning,
                                  texts::kNoHelpViewerMessage.in(language_.LanguageCode()).arg(QFileInfo(target).absoluteFilePath()),
                                  MessageButtons::Ok);
    };
    if (MenuEnglish->isChecked())
        open(kHelpPageEnglish);
    if (MenuFrancais->isChecked())
        open(kHelpPageFrench);
}

void TForm1::MenuAProposClick()
{
    if (FormInfo)
        FormInfo->showInFront();
}

}  // namespace orvane
