// Creation, showing, activation and closing of the main window.

#include "app/FieldTexts.h"
#include "app/Unit1.h"
#include "station/WindowTexts.h"
#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/FontColour.h"
#include "controls/HintDuration.h"
#include "controls/Image.h"
#include "controls/OuterSize.h"
#include "controls/ProgramActivation.h"
#include "forms/UnitInfo.h"
#include "forms/UnitInit.h"
#include "geo/DegreeText.h"
#include "geo/Locator.h"
#include "geo/Rounding.h"
#include "lists/GeoText.h"
#include "platform/Platform.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QShowEvent>

namespace orvane {

namespace {

constexpr int kHintHidePauseMs = 4000;

// The dial is designed 68 pixels square: its size on screen gives the scale.
constexpr long double kDesignDialPixels = 68.0L;
// The window's size after creation, in design pixels. Both follow the
// horizontal scale.
constexpr long double kCreatedWidth = 557.0L;
constexpr long double kCreatedHeight = 360.0L;

}  // namespace

void TForm1::connectLifecycle()
{
    connect(MenuQuitter, &QAction::triggered, this, &TForm1::MenuQuitterClick);
    // Not the window's own activation events: those also fire when the whole
    // program comes back from another program, which must not refresh it.
    connect(new ProgramActivation(*this), &ProgramActivation::activated, this, &TForm1::FormActivate);
}

void TForm1::FormCreate()
{
    // 1. Hints.
    setApplicationHintHidePause(kHintHidePauseMs);

    // 2. The value fields show their number at the right end.
    EditAzimut->SetAlignment(AlignedTEdit::TAlignment::taRightJustify);
    EditDistance->SetAlignment(AlignedTEdit::TAlignment::taRightJustify);

    // 3. The controls of the four station lists.
    StationLists = {{
        {ComboBoxListDX, EditDXCC, Label1, nullptr},
        {ComboBoxPerso1, EditList1, LabelPerso1, MenuListe1},
        {ComboBoxPerso2, Editlist2, LabelPerso2, Menuliste2},
        {ComboBoxPerso3, EditList3, LabelPerso3, MenuListe3},
    }};

    // 4. Screen scaling, from the size the dial was given for the screen.
    screenScale_ = {Image1->width() / kDesignDialPixels, Image1->height() / kDesignDialPixels};
    setOuterSize(*this, {static_cast<int>(geo::RoundHalfEven(kCreatedWidth * screenScale_.ScaleFactorX)),
                         static_cast<int>(geo::RoundHalfEven(kCreatedHeight * screenScale_.ScaleFactorX))});

    // 5. Personal list files are looked for next to the program first (in
    //    the home folder when the program is installed).
    OpenDialogFile.InitialDir = ListDialogDirectory();

    // 6. Settings; the language itself is applied at activation.
    if (ConfigExists())
        read_configuration();

    // 7 and 8. The contents of the station lists.
    PreparePrefixTable();
    SelectFirstPersonalEntries();

    // 9. A complete stored locator gives the local position (signed values;
    // the hemisphere flags stay as they are).
    if (localStation_.LocalLocator().size() == fields::kLocatorLength) {
        const geo::LocatorPosition centre = geo::LocatorToPosition(geoText(localStation_.LocalLocator()));
        localStation_.apply({.latitude = centre.signedLatitude, .longitude = centre.signedLongitude});
    }

    // 10. The beam panel's texts in the stored language.
    language_.takeValuePrefixes();
    ShowAzimuth(QStringLiteral("0"));
    BitBtnLP->setText(texts::kLpOffCaption.in(language_.LanguageCode()));
    BlankDistance();
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A spontaneous show is the window coming back from the task bar, not
    // the window being shown by the program.
    if (!event->spontaneous())
        FormShow();
}

void TForm1::FormShow()
{
    if (localStation_.LocalLocator().isEmpty()) {
        if (FormInit)
            FormInit->showInFront();
    } else {
        // Takes effect as soon as the window is active.
        ComboBoxListDX->setFocus();
    }
}

void TForm1::FormActivate()
{
    // 1. Caption of this window and title of the About box.
    const QString caption = QStringLiteral("Orvane ") + VersionText();
    setWindowTitle(caption);
    if (FormInfo)
        FormInfo->Label1->setText(caption);

    // 2. The current language, applied anew.
    ApplyLanguageCode();

    // 3. Status of the local station.
    ShowLocalStationStatus();

    // 4. The beam, when a local locator is known or being entered.
    const bool initComplete = FormInit && FormInit->InitLocator().size() == fields::kLocatorLength;
    if (initComplete || localStation_.LocalLocator().size() == fields::kLocatorLength) {
        ComputeBeam();
    } else {
        ShowAzimuth(QStringLiteral("0"));
        BlankDistance();
    }

    // 5. Without a local station the local station window stays in front.
    if (FormInit && FormInit->isVisible() && localStation_.LocalLocator().isEmpty())
        FormInit->showInFront();
}

void TForm1::ShowLocalStationStatus()
{
    emit beamOrStationShown();
    if (localStation_.LocalLocator().isEmpty()) {
        setFontColour(*LabelEtatLocal, Qt::red);
        LabelEtatLocal->setText(language_.LocalQraCaption() + language_.NotInitializedText());
        return;
    }
    const char16_t separator = decimalSeparator().unicode();
    setFontColour(*LabelEtatLocal, Qt::black);
    LabelEtatLocal->setText(language_.LocalQraCaption() + localStation_.LocalLocator()
                            + QStringLiteral(" / ") + (localStation_.LocalNorth() ? u'N' : u'S')
                            + windowText(geo::FormatDegrees(localStation_.LocalLatitude(), separator))
                            + QStringLiteral(" / ") + (localStation_.LocalEast() ? u'E' : u'W')
                            + windowText(geo::FormatDegrees(localStation_.LocalLongitude(), separator)));
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!FormClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    emit closed();
}

bool TForm1::FormClose()
{
    if (publication_.DdeConversationOpen()) {
        platform_.showMessage(this, MessageIcon::Warning, language_.DdeBusyMessage(), MessageButtons::Ok);
        return false;
    }
    // The local station window settles first: its question about a missing
    // locator may still keep the program open, and a locator the operator
    // types in answer belongs in the settings written below.
    if (FormInit && FormInit->isVisible() && !FormInit->close())
        return false;
    // The window closes whether or not the settings could be written.
    save_configuration();
    return true;
}

void TForm1::MenuQuitterClick()
{
    close();
}

// Not close(): the request may arrive inside a close already under way (a
// box of it waiting for its answer), which close() would leave alone.
void TForm1::EndOnRequest()
{
    // Its locator, complete or not, is already the main window's.
    if (FormInit)
        FormInit->hide();
    save_configuration();
    emit closed();
}

}  // namespace orvane
