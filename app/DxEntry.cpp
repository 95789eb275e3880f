// The main window's handlers of the DX position fields: a locator, or a
// latitude and a longitude with their hemisphere boxes, each kept in step
// with the other while the operator types.

#include "app/FieldTexts.h"
#include "app/Unit1.h"
#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/ClickEvents.h"
#include "controls/FieldEdits.h"
#include "controls/PositionEditor.h"
#include "forms/UnitConv.h"
#include "geo/DegreeText.h"
#include "geo/Locator.h"
#include "lists/GeoText.h"
#include "lists/StationRow.h"
#include "platform/Platform.h"

#include <QComboBox>

namespace orvane {

void TForm1::connectDxEntry()
{
    DxPositionEditor = new PositionEditor(
        {*EditDXLocator, *EditDXLattitude, *EditDXLongitude, *CheckBoxLattitudeNordDX, *CheckBoxLattitudeSudDX,
         *CheckBoxLongitudeOuestDX, *CheckBoxLongitudeEstDX},
        {fields::kLocatorPlaceholder, fields::kLatitudePlaceholder, fields::kLongitudePlaceholder},
        dxPosition_, platform_, this);
    PositionEditor* editor = DxPositionEditor;
    const auto noBeam = [this](const QString& azimuth) {
        ShowAzimuth(azimuth);
        BlankDistance();
    };
    connect(editor, &PositionEditor::locatorEmptied, this, [noBeam] { noBeam(QString()); });
    connect(editor, &PositionEditor::locatorIncomplete, this, [noBeam] { noBeam(QStringLiteral("0")); });
    connect(editor, &PositionEditor::locatorComplete, this, &TForm1::ComputeBeam);
    connect(editor, &PositionEditor::degreeFieldEmptied, this, [this, noBeam] {
        // The stored value stays for the next locator; the beam has no DX.
        forgetListSelection();
        noBeam(QStringLiteral("0"));
    });
    // As typed, even out of range: the locator then shows there is none.
    connect(editor, &PositionEditor::latitudeTaken, this, &TForm1::forgetListSelection);
    connect(editor, &PositionEditor::longitudeTaken, this, &TForm1::forgetListSelection);
    connect(editor, &PositionEditor::hemisphereClicked, this, &TForm1::forgetListSelection);
    // No such place: the beam panel keeps what it showed.
    connect(editor, &PositionEditor::noLocatorFromPosition, EditUTC, &QLineEdit::clear);
    connect(editor, &PositionEditor::locatorFromPosition, this, &TForm1::ComputeBeam);

    connect(EditDXLocator, &QLineEdit::textChanged, this, &TForm1::EditDXLocatorChange);
    connect(EditDXLattitude, &QLineEdit::textChanged, this, &TForm1::EditDXLattitudeChange);
    connect(EditDXLongitude, &QLineEdit::textChanged, this, &TForm1::EditDXLongitudeChange);

    connect(&ClickEvents::of(*EditDXLocator), &ClickEvents::clicked, this, &TForm1::EditDXLocatorClick);
    connect(&ClickEvents::of(*EditDXLattitude), &ClickEvents::clicked, this, &TForm1::EditDXLattitudeClick);
    connect(&ClickEvents::of(*EditDXLongitude), &ClickEvents::clicked, this, &TForm1::EditDXLongitudeClick);

    // A box's handler runs on every change of the box, the program's too.
    connect(CheckBoxLattitudeNordDX, &QCheckBox::toggled, this, &TForm1::CheckBoxLattitudeNordDXClick);
    connect(CheckBoxLattitudeSudDX, &QCheckBox::toggled, this, &TForm1::CheckBoxLattitudeSudDXClick);
    connect(CheckBoxLongitudeOuestDX, &QCheckBox::toggled, this, &TForm1::CheckBoxLongitudeOuestDXClick);
    connect(CheckBoxLongitudeEstDX, &QCheckBox::toggled, this, &TForm1::CheckBoxLongitudeEstDXClick);

    connect(BitBtnConv, &QPushButton::clicked, this, &TForm1::BitBtnConvClick);
}

void TForm1::SetDxLocatorText(const QString& text)
{
    setTextSilently(*EditDXLocator, text);
}

void TForm1::SetDxLatitudeText(const QString& text)
{
    setTextSilently(*EditDXLattitude, text);
}

void TForm1::SetDxLongitudeText(const QString& text)
{
    setTextSilently(*EditDXLongitude, text);
}

QList<int> TForm1::AllStationLists()
{
    QList<int> all;
    for (int list = 0; list < kStationListCount; ++list)
        all.append(list);
    return all;
}

void TForm1::ResetStationLists(const QList<int>& lists)
{
    for (int list = 0; list < kStationListCount; ++list) {
        if (!lists.contains(list))
            continue;
        const StationListControls& controls = StationLists[static_cast<std::size_t>(list)];
        if (QComboBox* box = controls.Box) {
            // Not a pick of the operator: the box's activation stays silent.
            const bool titled = box->count() > 0 && lists::IsHeaderRow(box->itemText(0));
            box->setCurrentIndex(titled ? 0 : -1);
        }
        // The search field's own handler hears this and searches nothing.
        if (TEdit* search = controls.Search)
            search->clear();
    }
}

void TForm1::forgetListSelection()
{
    EditUTC->clear();
    ResetStationLists(AllStationLists());
}

void TForm1::EditDXLocatorChange()
{
    if (EditDXLocator->hasFocus())
        dxLocatorTyped();
}

void TForm1::EnterDxLocator(const QString& locator)
{
    SetDxLocatorText(locator);
    dxLocatorTyped();
}

void TForm1::EnterDxPosition(long double latitude, long double longitude)
{
    const char16_t separator = decimalSeparator().unicode();
    const bool north = latitude >= 0.0L;
    const bool east = longitude >= 0.0L;
    dxPosition_.setDegrees(north ? latitude : -latitude, east ? longitude : -longitude);
    // Without the focus, the boxes' handlers only keep each pair opposite.
    DxPositionEditor->showLatitudeHemisphere(north);
    DxPositionEditor->showLongitudeHemisphere(east);
    SetDxLatitudeText(windowText(geo::FormatDegrees(dxPosition_.DxLatitude(), separator)));
    SetDxLongitudeText(windowText(geo::FormatDegrees(dxPosition_.DxLongitude(), separator)));
    forgetListSelection();
    UpdateDxLocator();
}

void TForm1::ChooseDxLocator(const QString& locator)
{
    EnterDxLocator(locator);
    emit dxChosen();
}

void TForm1::ChooseDxPosition(long double latitude, long double longitude)
{
    EnterDxPosition(latitude, longitude);
    emit dxChosen();
}

void TForm1::ShowDxRemark(const QString& text)
{
    EditUTC->setText(text);
    // Its beginning shows when the field is too narrow for it all.
    EditUTC->setCursorPosition(0);
}

void TForm1::dxLocatorTyped()
{
    forgetListSelection();
    DxPositionEditor->takeLocator();
}

void TForm1::EditDXLattitudeChange()
{
    DxPositionEditor->latitudeChanged();
}

void TForm1::EditDXLongitudeChange()
{
    DxPositionEditor->longitudeChanged();
}

void TForm1::UpdateDxLocator()
{
    DxPositionEditor->updateLocator();
}

void TForm1::CheckBoxLattitudeNordDXClick()
{
    DxPositionEditor->hemisphereBoxChanged(*CheckBoxLattitudeNordDX);
}

void TForm1::CheckBoxLattitudeSudDXClick()
{
    DxPositionEditor->hemisphereBoxChanged(*CheckBoxLattitudeSudDX);
}

void TForm1::CheckBoxLongitudeOuestDXClick()
{
    DxPositionEditor->hemisphereBoxChanged(*CheckBoxLongitudeOuestDX);
}

void TForm1::CheckBoxLongitudeEstDXClick()
{
    DxPositionEditor->hemisphereBoxChanged(*CheckBoxLongitudeEstDX);
}

void TForm1::EditDXLocatorClick()
{
    selectWholeText(*EditDXLocator);
}

void TForm1::EditDXLattitudeClick()
{
    selectWholeText(*EditDXLattitude);
}

void TForm1::EditDXLongitudeClick()
{
    selectWholeText(*EditDXLongitude);
}

void TForm1::BitBtnConvClick()
{
    if (FormConv)
        FormConv->showInFront();
}

}  // namespace orvane
