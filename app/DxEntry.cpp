// The main window's handlers of the DX position fields: a locator, or a
// latitude and a longitude with their hemisphere boxes, each kept in step
// with the other while the operator types.

#include "app/FieldTexts.h"
#include "app/Unit1.h"
#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/ClickEvents.h"
#include "controls/FieldEdits.h"
#include "controls/PositionFields.h"
#include "forms/UnitConv.h"
#include "geo/DegreeText.h"
#include "geo/Locator.h"
#include "lists/GeoText.h"
#include "lists/StationRow.h"
#include "platform/Platform.h"

#include <QComboBox>

namespace orvane {

namespace {

// Checks the box of the hemisphere and clears its partner.
void showHemisphere(QCheckBox& yes, QCheckBox& no, bool flag)
{
    yes.setChecked(flag);
    no.setChecked(!flag);
}

}  // namespace

void TForm1::connectDxEntry()
{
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
    DxLatitude = north ? latitude : -latitude;
    DxLongitude = east ? longitude : -longitude;
    // Without the focus, the boxes' handlers only keep each pair opposite.
    showHemisphere(*CheckBoxLattitudeNordDX, *CheckBoxLattitudeSudDX, north);
    showHemisphere(*CheckBoxLongitudeEstDX, *CheckBoxLongitudeOuestDX, east);
    SetDxLatitudeText(windowText(geo::FormatDegrees(DxLatitude, separator)));
    SetDxLongitudeText(windowText(geo::FormatDegrees(DxLongitude, separator)));
    forgetListSelection();
    UpdateDxLocator();
}

void TForm1::dxLocatorTyped()
{
    forgetListSelection();

    const LocatorEntry entry = applyLocatorRule(*EditDXLocator);
    DxLocator = entry.text;

    switch (entry.outcome) {
    case geo::LocatorOutcome::Empty:
        SetDxLatitudeText(fields::kLatitudePlaceholder);
        DxLatitude = 0.0L;
        SetDxLongitudeText(fields::kLongitudePlaceholder);
        DxLongitude = 0.0L;
        ShowAzimuth(QString());
        BlankDistance();
        break;
    case geo::LocatorOutcome::Incomplete:
        // The last position is kept: a retyped last character brings it back.
        SetDxLongitudeText(fields::kLongitudePlaceholder);
        SetDxLatitudeText(fields::kLatitudePlaceholder);
        ShowAzimuth(QStringLiteral("0"));
        BlankDistance();
        break;
    case geo::LocatorOutcome::Complete: {
        const char16_t separator = decimalSeparator().unicode();
        const geo::SplitPosition centre = geo::LocatorToPosition(geoText(DxLocator)).split;
        DxLongitude = centre.longitude;
        showHemisphere(*CheckBoxLongitudeEstDX, *CheckBoxLongitudeOuestDX, centre.east);
        SetDxLongitudeText(windowText(geo::FormatDegrees(DxLongitude, separator)));
        DxLatitude = centre.latitude;
        showHemisphere(*CheckBoxLattitudeNordDX, *CheckBoxLattitudeSudDX, centre.north);
        SetDxLatitudeText(windowText(geo::FormatDegrees(DxLatitude, separator)));
        ComputeBeam();
        break;
    }
    }
}

void TForm1::EditDXLattitudeChange()
{
    degreeFieldChange(*EditDXLattitude, DxLatitude);
}

void TForm1::EditDXLongitudeChange()
{
    degreeFieldChange(*EditDXLongitude, DxLongitude);
}

void TForm1::degreeFieldChange(TEdit& field, long double& value)
{
    if (!field.hasFocus())
        return;

    const auto emptied = [this] {
        // The stored value stays for the next locator; the beam has no DX.
        SetDxLocatorText(fields::kLocatorPlaceholder);
        forgetListSelection();
        ShowAzimuth(QStringLiteral("0"));
        BlankDistance();
    };
    const auto take = [&](long double typed) {
        // As typed, even out of range: the locator then shows there is none.
        value = typed;
        forgetListSelection();
        UpdateDxLocator();
    };

    const DegreeEntry entry = applyDegreeRule(field, platform_);
    switch (entry.kind) {
    case DegreeEntry::Kind::Empty:
        emptied();
        return;
    case DegreeEntry::Kind::Value:
        take(entry.value);
        return;
    case DegreeEntry::Kind::Unreadable:
        return;
    }
}

void TForm1::UpdateDxLocator()
{
    // A placeholder counts as a text: the value stored before it is used.
    if (EditDXLongitude->text().isEmpty() || EditDXLattitude->text().isEmpty()) {
        SetDxLocatorText(fields::kLocatorPlaceholder);
        EditUTC->clear();
        return;
    }
    const auto locator = geo::PositionToLocator(DxLatitude, CheckBoxLattitudeNordDX->isChecked(),
                                                DxLongitude, CheckBoxLongitudeEstDX->isChecked());
    if (!locator) {
        // No such place: the beam panel keeps what it showed.
        SetDxLocatorText(fields::kLocatorPlaceholder);
        EditUTC->clear();
        return;
    }
    DxLocator = windowText(*locator);
    SetDxLocatorText(DxLocator);
    ComputeBeam();
}

void TForm1::CheckBoxLattitudeNordDXClick()
{
    hemisphereBoxClick(*CheckBoxLattitudeNordDX, *CheckBoxLattitudeSudDX);
}

void TForm1::CheckBoxLattitudeSudDXClick()
{
    hemisphereBoxClick(*CheckBoxLattitudeSudDX, *CheckBoxLattitudeNordDX);
}

void TForm1::CheckBoxLongitudeOuestDXClick()
{
    hemisphereBoxClick(*CheckBoxLongitudeOuestDX, *CheckBoxLongitudeEstDX);
}

void TForm1::CheckBoxLongitudeEstDXClick()
{
    hemisphereBoxClick(*CheckBoxLongitudeEstDX, *CheckBoxLongitudeOuestDX);
}

void TForm1::hemisphereBoxClick(QCheckBox& box, QCheckBox& partner)
{
    // The partner's own handler runs too and finds the pair already right.
    partner.setChecked(!box.isChecked());
    if (!box.hasFocus())
        return;
    forgetListSelection();
    UpdateDxLocator();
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
