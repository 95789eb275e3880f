// The main window's handlers of English and French.

#include "app/Unit1.h"
#include "app/WebAddresses.h"
#include "controls/FontColour.h"
#include "controls/LabelUrl.h"
#include "controls/LeadingCaption.h"
#include "forms/UnitConv.h"
#include "forms/UnitInit.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace orvane {

namespace {
const QString kEnglish = QStringLiteral("E");
const QString kFrench = QStringLiteral("F");
}  // namespace

void TForm1::connectLanguage()
{
    connect(MenuEnglish, &QAction::triggered, this, &TForm1::MenuEnglishClick);
    connect(MenuFrancais, &QAction::triggered, this, &TForm1::MenuFrancaisClick);
}

void TForm1::ApplyLanguageCode()
{
    // A click from code: the item's handler runs only while it is enabled.
    if (LanguageCode == kEnglish)
        MenuEnglish->trigger();
    if (LanguageCode == kFrench)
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
    for (const texts::LanguageRow& row : texts::kLanguageSwitch)
        writeLanguageRow(row, languageCode);
    emit languageApplied(languageCode);
}

void TForm1::writeLanguageRow(const texts::LanguageRow& row, const QString& languageCode)
{
    using texts::LanguageTarget;
    const QString text = row.text.exists() ? row.text.in(languageCode) : QString();
    switch (row.target) {
    case LanguageTarget::RadioItem:
        (languageCode == kEnglish ? MenuEnglish : MenuFrancais)->setChecked(true);
        break;
    case LanguageTarget::LanguageCode:
        LanguageCode = languageCode;
        break;
    case LanguageTarget::MenuQuitter:
        MenuQuitter->setText(text);
        break;
    case LanguageTarget::MenuListe:
        MenuListe->setTitle(text);
        break;
    case LanguageTarget::MenuTime:
        MenuTime->setTitle(text);
        break;
    case LanguageTarget::MenuUnit:
        MenuUnit->setTitle(text);
        break;
    case LanguageTarget::MenuLangue:
        MenuLangue->setTitle(text);
        break;
    case LanguageTarget::LabelAzimut:
        LabelAzimut->setText(text);
        break;
    case LanguageTarget::MenuAPropos:
        MenuAPropos->setText(text);
        break;
    case LanguageTarget::MenuAide:
        MenuAide->setText(text);
        break;
    case LanguageTarget::ConfigCreateMessage:
        ConfigCreateMessage = text;
        break;
    case LanguageTarget::FileOpenMessage:
        FileOpenMessage = text;
        break;
    case LanguageTarget::DdeBusyMessage:
        DdeBusyMessage = text;
        break;
    case LanguageTarget::ConverterCaption:
        if (FormConv)
            FormConv->setWindowTitle(text);
        break;
    case LanguageTarget::ConverterLabelDegMinSec:
        if (FormConv)
            FormConv->LabelDegMinSec->setText(text);
        break;
    case LanguageTarget::ConverterLabel1:
        if (FormConv)
            FormConv->Label1->setText(text);
        break;
    case LanguageTarget::InitCloseMessage:
        if (FormInit)
            FormInit->InitCloseMessage = text;
        break;
    case LanguageTarget::menuconvert:
        menuconvert->setText(text);
        break;
    case LanguageTarget::BitBtnRotaviewCaption:
        BitBtnRotaview->setText(text);
        break;
    case LanguageTarget::BitBtnRotaviewHint:
        BitBtnRotaview->setToolTip(text);
        break;
    case LanguageTarget::LabelRTV:
        LabelRTV->setText(text);
        break;
    case LanguageTarget::StaticTextRotaviewPath:
        StaticTextRotaviewPath->setText(text);
        break;
    case LanguageTarget::LabelUrlQuennet:
        LabelUrlQuennet->setUrl(languageCode == kEnglish ? web::kPointingProgramPageEnglish
                                                         : web::kPointingProgramPageFrench);
        break;
    case LanguageTarget::AzimuthPrefix:
        // The value fields keep the prefix they were written with until
        // their next write.
        AzimuthPrefix = text;
        break;
    case LanguageTarget::DistancePrefix:
        DistancePrefix = text;
        break;
    case LanguageTarget::LpOnCaption:
        // The long-path button takes the new caption at its next press.
        LpOnCaption = text;
        break;
    case LanguageTarget::LpOffCaption:
        LpOffCaption = text;
        break;
    case LanguageTarget::CheckBoxLattitudeNordDX:
        CheckBoxLattitudeNordDX->setText(text);
        break;
    case LanguageTarget::CheckBoxLattitudeSudDX:
        CheckBoxLattitudeSudDX->setText(text);
        break;
    case LanguageTarget::CheckBoxLongitudeEstDX:
        CheckBoxLongitudeEstDX->setText(text);
        break;
    case LanguageTarget::CheckBoxLongitudeOuestDX:
        CheckBoxLongitudeOuestDX->setText(text);
        break;
    case LanguageTarget::LocalQraCaption:
        LocalQraCaption = text;
        break;
    case LanguageTarget::NotInitializedText:
        NotInitializedText = text;
        break;
    case LanguageTarget::LabelEtatLocal:
        relabelLocalStationStatus();
        break;
    }
}

void TForm1::relabelLocalStationStatus()
{
    if (LocalLocator.isEmpty()) {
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
    LabelEtatLocal->setText(LocalQraCaption + rest);
}

}  // namespace orvane
