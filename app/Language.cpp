// The main window's handlers of English and French.

#include "app/LanguageTexts.h"
#include "app/Unit1.h"
#include "app/PointingProgramPage.h"
#include "app/WebAddresses.h"
#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/FontColour.h"
#include "controls/LabelUrl.h"
#include "forms/UnitConv.h"
#include "forms/UnitInit.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace orvane {

namespace {

const QString kEnglish = QStringLiteral("E");
const QString kFrench = QStringLiteral("F");

// One text of the switch and where it goes. Adding a text to the switch is
// adding a row here.
struct LanguageRow {
    texts::Bilingual text;
    void (*write)(TForm1& w, const QString& text);
};

// Everything the switch writes, in the order it writes it. Both languages
// write every row, so switching twice leaves every text as it was.
const LanguageRow kLanguageSwitch[] = {
    {{u"&Quit", u"&Quitter"},
     [](TForm1& w, const QString& text) { w.MenuQuitter->setText(text); }},
    {{u"&My Lists", u"&Mes Listes"},
     [](TForm1& w, const QString& text) { w.MenuListe->setTitle(text); }},
    {{u"&Time", u"&Heure"},
     [](TForm1& w, const QString& text) { w.MenuTime->setTitle(text); }},
    {{u"&Unit", u"&Unité"},
     [](TForm1& w, const QString& text) { w.MenuUnit->setTitle(text); }},
    {{u"&Language", u"&Langue"},
     [](TForm1& w, const QString& text) { w.MenuLangue->setTitle(text); }},
    {{u"Azimuth = (deg)", u"Azimut = (deg)"},
     [](TForm1& w, const QString& text) { w.LabelAzimut->setText(text); }},
    {{u"&About Orvane", u"À &propos d'Orvane"},
     [](TForm1& w, const QString& text) { w.MenuAPropos->setText(text); }},
    {{u"&Help", u"&Aide"},
     [](TForm1& w, const QString& text) { w.MenuAide->setText(text); }},
    {{u"Convert Deg/Min/Sec => Decimal", u"Convertir Deg/Min/Sec => Decimal"},
     [](TForm1& w, const QString& text) { if (w.FormConv) w.FormConv->setWindowTitle(text); }},
    {{u"Degree   Min     Sec     msec", u"Degrés   Min     Sec    msec"},
     [](TForm1& w, const QString& text) { if (w.FormConv) w.FormConv->LabelDegMinSec->setText(text); }},
    {{u"Decimal deg.", u"Deg. décimaux"},
     [](TForm1& w, const QString& text) { if (w.FormConv) w.FormConv->Label1->setText(text); }},
    {texts::kInitCloseMessage,
     [](TForm1& w, const QString& text) { if (w.FormInit) w.FormInit->setInitCloseMessage(text); }},
    {{u"Convert degrees", u"Convertir degrés"},
     [](TForm1& w, const QString& text) { w.menuconvert->setText(text); }},
    {{u"Run tracking (ROTAVIEW)", u"Poursuite (ROTAVIEW)"},
     [](TForm1& w, const QString& text) { w.BitBtnRotaview->setText(text); }},
    {{u"Click here to run antenna pointing program ROTAVIEW", u"Cliquez ici pour lancer le programme de pointage d'antenne ROTAVIEW"},
     [](TForm1& w, const QString& text) { w.BitBtnRotaview->setToolTip(text); }},
    {{u"If Rotaview is not installed, please download it from this link :", u"Si Rotaview n'est pas installé, téléchargez-le depuis ce lien :"},
     [](TForm1& w, const QString& text) { w.LabelRTV->setText(text); }},
    {{u"Full path of the program Rotaview.exe", u"Chemin complet du programme Rotaview.exe"},
     [](TForm1& w, const QString& text) { w.StaticTextRotaviewPath->setText(text); }},
    {{u"Browse", u"Parcourir"},
     [](TForm1& w, const QString& text) { w.ButtonParcourirRotaview->setText(text); }},
    {{u"Cancel", u"Annuler"},
     [](TForm1& w, const QString& text) { w.ButtonAnnuler->setText(text); }},
    // Caption and address: the build's pages of the pointing program.
    {web::kPointingProgramPage,
     [](TForm1& w, const QString& text) { ShowPointingProgramPage(*w.LabelRTV, *w.LabelUrlQuennet, text); }},
    // The long-path button takes the new caption at its next press.
    {{u"N   north latitude", u"N   latitude nord"},
     [](TForm1& w, const QString& text) { w.CheckBoxLattitudeNordDX->setText(text); }},
    {{u"S   south latitude", u"S   latitude sud"},
     [](TForm1& w, const QString& text) { w.CheckBoxLattitudeSudDX->setText(text); }},
    {{u"E   east longitude", u"E   longitude Est"},
     [](TForm1& w, const QString& text) { w.CheckBoxLongitudeEstDX->setText(text); }},
    {{u"W   west longitude", u"W   longitude Ouest"},
     [](TForm1& w, const QString& text) { w.CheckBoxLongitudeOuestDX->setText(text); }},
};

}  // namespace

void TForm1::connectLanguage()
{
    connect(MenuEnglish, &QAction::triggered, this, &TForm1::MenuEnglishClick);
    connect(MenuFrancais, &QAction::triggered, this, &TForm1::MenuFrancaisClick);
}

void TForm1::ApplyLanguageCode()
{
    // A click from code: the item's handler runs only while it is enabled.
    if (language_.LanguageCode() == kEnglish)
        MenuEnglish->trigger();
    if (language_.LanguageCode() == kFrench)
        MenuFrancais->trigger();
}

void TForm1::MenuEnglishClick()
{
    applyLanguage(kEnglish);
}

void TForm1::MenuFrancaisClick()
{
    applyLanguage(kFrench);
}

void TForm1::applyLanguage(const QString& languageCode)
{
    (languageCode == kEnglish ? MenuEnglish : MenuFrancais)->setChecked(true);
    // The value fields keep the prefix they were written with until their
    // next write; the long-path button takes its caption at its next press.
    language_.switchTo(languageCode);
    for (const LanguageRow& row : kLanguageSwitch)
        row.write(*this, row.text.in(languageCode));
    // The status of the local station last: it is written in the captions
    // just switched.
    relabelLocalStationStatus();
    emit languageApplied(languageCode);
}

void TForm1::relabelLocalStationStatus()
{
    if (localStation_.LocalLocator().isEmpty()) {
        ShowLocalStationStatus();
        return;
    }
    // "Local QRA = JN18DU / ..." -> "QRA local = JN18DU / ...": the words up
    // to the first "=" and the blank after it give way to the new caption.
    constexpr int kBlankAfterEquals = 1;
    const QString caption = LabelEtatLocal->text();
    const qsizetype equals = caption.indexOf(u'=');
    const QString rest = equals < 0 ? caption : caption.mid(equals + 1 + kBlankAfterEquals);
    setFontColour(*LabelEtatLocal, Qt::black);
    LabelEtatLocal->setText(language_.LocalQraCaption() + rest);
}

}  // namespace orvane
