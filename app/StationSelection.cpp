// The main window's handlers of picking a station row and of the prefix
// search: a row becomes the DX position, and typing beside a list picks the
// row whose prefix fits.

#include "app/FieldTexts.h"
#include "app/StationListModel.h"
#include "app/Unit1.h"
#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/PlainToolTip.h"
#include "lists/PrefixSearch.h"
#include "lists/StationRow.h"
#include "platform/Platform.h"

#include <QComboBox>

namespace orvane {

void TForm1::ComboBoxListDXClick() { StationListClick(0); }
void TForm1::ComboBoxPerso1Click() { StationListClick(1); }
void TForm1::ComboBoxPerso2Click() { StationListClick(2); }
void TForm1::ComboBoxPerso3Click() { StationListClick(3); }

void TForm1::ComboBoxListDXCloseUp() { StationListCloseUp(0); }
void TForm1::ComboBoxPerso1CloseUp() { StationListCloseUp(1); }
void TForm1::ComboBoxPerso2CloseUp() { StationListCloseUp(2); }
void TForm1::ComboBoxPerso3CloseUp() { StationListCloseUp(3); }

void TForm1::EditDXCCChange() { SearchPrefix(0); }
void TForm1::EditList1Change() { SearchPrefix(1); }
void TForm1::Editlist2Change() { SearchPrefix(2); }
void TForm1::EditList3Change() { SearchPrefix(3); }

void TForm1::StationListClick(int list)
{
    stationLists_.setActiveList(list);
    SelectStation();
}

// A box closed without a current row shows its header row again. The
// program's own change of the current row selects nothing.
void TForm1::StationListCloseUp(int list)
{
    QComboBox* box = StationLists[list].Box;
    if (box->currentIndex() < 0 && box->count() > 0 && lists::IsHeaderRow(box->itemText(0)))
        box->setCurrentIndex(0);
}

void TForm1::SelectStation()
{
    const int n = stationLists_.ActiveList();
    QComboBox* box = StationLists[n].Box;
    // The whole row: the box shows a very long one cut.
    const QString row = box->currentIndex() < 0 ? QString() : box->itemData(box->currentIndex(), Qt::EditRole).toString();
    // Header rows and an empty choice give no station, and no beep.
    if (row.isEmpty() || lists::IsHeaderRow(row))
        return;

    for (int k = 0; k < kStationListCount; ++k)
        StationLists[k].Box->setToolTip(k == n ? PlainToolTip(row) : QString());

    // A picked station is aimed at over the short path first.
    if (LongPathOn())
        BitBtnLP->click();

    // What the row gives is applied field by field, so that a rejection
    // leaves in place what was read before the faulty field.
    const lists::StationReading reading = lists::ReadStationRow(row, decimalSeparator());

    if (const auto north = reading.latitude.positiveHemisphere) {
        CheckBoxLattitudeNordDX->setChecked(*north);
        CheckBoxLattitudeSudDX->setChecked(!*north);
    }
    // Without a latitude the row is refused before its UTC text is shown.
    if (!reading.latitude.value) {
        RejectStationEntry();
        return;
    }
    dxPosition_.setLatitude(*reading.latitude.value);
    EditDXLattitude->setText(reading.latitude.text);

    EditUTC->setText(reading.utcText);

    if (const auto east = reading.longitude.positiveHemisphere) {
        CheckBoxLongitudeEstDX->setChecked(*east);
        CheckBoxLongitudeOuestDX->setChecked(!*east);
    }
    if (const auto longitude = reading.longitude.value) {
        dxPosition_.setLongitude(*longitude);
        EditDXLongitude->setText(reading.longitude.text);
    }
    if (!reading.accepted()) {
        RejectStationEntry();
        return;
    }

    UpdateDxLocator();

    // The search field shows the prefix of the row, unless the operator is
    // typing in it.
    if (!stationLists_.SearchSelecting()) {
        const auto skip = stationLists_.skippingNextSearch();
        StationLists[n].Search->setText(reading.prefix);
    }

    QList<int> others = AllStationLists();
    others.removeAll(n);
    ResetStationLists(others);
}

void TForm1::RejectStationEntry()
{
    platform_.beep();
    SetDxLocatorText(fields::kLocatorPlaceholder);
    SetDxLatitudeText(fields::kLatitudePlaceholder);
    SetDxLongitudeText(fields::kLongitudePlaceholder);
    ShowAzimuth(QStringLiteral("0"));
    BlankDistance();
    EditUTC->clear();
}

void TForm1::SearchPrefix(int list)
{
    // The selection's own write of a prefix.
    if (stationLists_.SkipNextSearch())
        return;
    const StationListControls& controls = StationLists[list];
    const auto best = lists::SearchPrefix(stationListModels_[list]->prefixes(), controls.Search->text());
    if (!best)
        return;
    controls.Box->setCurrentIndex(*best);
    const auto searching = stationLists_.selectingBySearch();
    StationListClick(list);
}

}  // namespace orvane
