// The main window's handlers of the operator's controls of the beam panel:
// an azimuth typed by hand or stepped by the arrows, the long-path switch and
// the distance unit.

#include "app/FieldTexts.h"
#include "app/Unit1.h"
#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/ClickEvents.h"
#include "controls/FontColour.h"
#include "controls/UpDown.h"
#include "geo/DegreeText.h"
#include "geo/GreatCircle.h"
#include "geo/Rounding.h"
#include "lists/GeoText.h"
#include "platform/Platform.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <variant>

namespace orvane {

namespace {

// A typed azimuth is read from at most this many characters after the word.
constexpr int kAzimuthCharactersRead = 10;

constexpr long double kKilometresPerMile = 1.609L;
constexpr long double kKilometreFactor = 1.0L;
constexpr long double kMileFactor = 1.0L / kKilometresPerMile;

const QString kKilometreCaption = QStringLiteral("QRB = (km)");
const QString kMileCaption = QStringLiteral("QRB = (mile)");

void caretToEnd(TEdit& edit)
{
    edit.setCursorPosition(static_cast<int>(edit.text().size()));
}

// The text without the character before the caret, the caret one place
// further left; nothing goes at the very start.
geo::RepairedDegreeText withoutCharacterBeforeCaret(const QString& text, int caret)
{
    geo::RepairedDegreeText shorter{text.toStdU16String(), caret, true};
    if (caret > 0 && caret <= text.size()) {
        shorter.text.erase(static_cast<std::size_t>(caret - 1), 1);
        shorter.caret = caret - 1;
    }
    return shorter;
}

// An azimuth text that does not read is repaired as a degree field is: a
// comma or point that is not the regional separator becomes it, anything
// else before the caret goes with a beep.
geo::RepairedDegreeText repairedAzimuthText(const QString& text, int caret, char16_t separator)
{
    const geo::DegreeTextResult result = geo::ParseDegreeText(geoText(text), caret, separator);
    if (const auto* repaired = std::get_if<geo::RepairedDegreeText>(&result))
        return *repaired;
    // Not reached: a text with the word never reads as a whole, one without
    // it is its own number part. Should it happen, the last key typed goes.
    return withoutCharacterBeforeCaret(text, caret);
}

}  // namespace

void TForm1::connectBeamPanel()
{
    connect(EditAzimut, &QLineEdit::textChanged, this, &TForm1::EditAzimutChange);
    connect(EditAzimut, &QLineEdit::returnPressed, this, &TForm1::azimuthConfirmed);
    connect(UpDownAzimut, &TUpDown::clicked, this, &TForm1::UpDownAzimutClick);
    connect(BitBtnLP, &QPushButton::clicked, this, &TForm1::BitBtnLPClick);
    // Triggered, not toggled: the settings file clicks the items as the
    // operator does, and the handler itself decides whether anything changes.
    connect(MenuKm, &QAction::triggered, this, &TForm1::MenuKmClick);
    connect(MenuMile, &QAction::triggered, this, &TForm1::MenuMileClick);
    connect(&ClickEvents::of(*LabelAzimut), &ClickEvents::doubleClicked, this, &TForm1::LabelAzimutDblClick);
    unitShown_ = MenuMile->isChecked() ? MenuMile : MenuKm;
}

void TForm1::EditAzimutChange()
{
    const QString text = EditAzimut->text();
    if (text.isEmpty())
        return;
    // A blank at the end: the number is gone and only the word is left.
    // The azimuth last set stays in force.
    if (text.endsWith(u' ')) {
        ShowAzimuth(QString());
        return;
    }

    if (!EditAzimut->hasFocus()) {
        // Written by the arrows: a bare whole number, given its word here.
        bool whole = false;
        const int position = text.toInt(&whole);
        if (whole)
            UpDownAzimut->setPosition(position);
        if (!text.contains(language_.AzimuthPrefix()))
            ShowAzimuth(text);
    }

    // An azimuth set by hand belongs to no DX station.
    SetDxLocatorText(fields::kLocatorPlaceholder);
    SetDxLatitudeText(fields::kLatitudePlaceholder);
    SetDxLongitudeText(fields::kLongitudePlaceholder);
    BlankDistance();
    EditUTC->clear();
    ResetStationLists(AllStationLists());

    const QString current = EditAzimut->text();
    const QString number = current.startsWith(language_.AzimuthPrefix())
                               ? current.mid(language_.AzimuthPrefix().size(), kAzimuthCharactersRead)
                               : current;
    const char16_t separator = decimalSeparator().unicode();
    const int caret = EditAzimut->cursorPosition();
    const std::optional<long double> azimuth = geo::ReadDecimal(geoText(number), separator);
    if (!azimuth) {
        const geo::RepairedDegreeText repaired = repairedAzimuthText(current, caret, separator);
        if (repaired.beeped)
            platform_.beep();
        rewriteAzimuthText(windowText(repaired.text), repaired.caret);
        return;
    }
    if (*azimuth < 0.0L || *azimuth >= geo::kDegreesPerTurn) {
        platform_.beep();
        const geo::RepairedDegreeText shorter = withoutCharacterBeforeCaret(current, caret);
        rewriteAzimuthText(windowText(shorter.text), shorter.caret);
        return;
    }

    beam_.setAzimuth(*azimuth);
    PublishAzimuth();
    // A new position is written into the field as a bare whole number,
    // which comes back here and replaces the typed value.
    UpDownAzimut->setPosition(static_cast<int>(geo::RoundHalfEven(*azimuth)));
    if (!EditAzimut->text().contains(language_.AzimuthPrefix()))
        ShowAzimuth(EditAzimut->text());
    DrawBeamMarker();
}

void TForm1::rewriteAzimuthText(const QString& text, int caret)
{
    // Heard by the change handler like a key typed; a text that stays the
    // same is no change, so the repairs end.
    EditAzimut->setText(text);
    EditAzimut->setCursorPosition(caret);
}

void TForm1::UpDownAzimutClick()
{
    ShowAzimuth(QString::number(UpDownAzimut->position()));
    if (!EditAzimut->hasFocus()) {
        EditAzimut->setFocus();
        EditAzimutChange();
    }
    caretToEnd(*EditAzimut);
}

void TForm1::BitBtnLPClick()
{
    if (LongPathOn()) {
        BitBtnLP->setText(language_.LpOffCaption());
        setFontColour(*BitBtnLP, Qt::black);
        const QColor normal = QApplication::palette(EditAzimut).color(QPalette::Active, QPalette::Text);
        setFontColour(*EditAzimut, normal);
        setFontColour(*EditDistance, normal);
    } else {
        BitBtnLP->setText(language_.LpOnCaption());
        setFontColour(*BitBtnLP, Qt::red);
        setFontColour(*EditAzimut, Qt::red);
        setFontColour(*EditDistance, Qt::red);
    }
    emit longPathSwitched();
    if (EditAzimut->text() == language_.AzimuthPrefix())
        return;

    // Turning by half a circle serves both ways: twice gives the first values.
    const geo::Beam turned = geo::LongPath({beam_.BeamAzimuth(), beam_.BeamDistance()});
    beam_.setAzimuth(turned.azimuth);
    ShowAzimuth(AzimuthText(beam_.BeamAzimuth()));
    PublishAzimuth();
    // A typed azimuth has no distance to turn.
    if (!EditAzimut->hasFocus() && EditDistance->text() != language_.DistancePrefix()) {
        beam_.setDistance(turned.distanceKm);
        ShowDistance();
    }
    DrawBeamMarker();
}

void TForm1::MenuKmClick()
{
    showDistanceUnit(MenuKm, kKilometreCaption, kKilometreFactor);
}

void TForm1::MenuMileClick()
{
    showDistanceUnit(MenuMile, kMileCaption, kMileFactor);
}

void TForm1::showDistanceUnit(QAction* item, const QString& caption, long double factor)
{
    if (unitShown_ == item)
        return;
    unitShown_ = item;
    item->setChecked(true);   // the group takes the mark off the other item
    LabelDistance->setText(caption);
    beam_.setDistanceFactor(factor);
    // BeamDistance stays in kilometres; only the shown number changes.
    if (EditDistance->text() != language_.DistancePrefix())
        ShowDistance();
}

void TForm1::LabelAzimutDblClick()
{
    // The label names the field: a double-click on it readies the field for
    // a new azimuth, the word kept, the number selected.
    EditAzimut->setFocus();
    const int numberStart = EditAzimut->text().startsWith(language_.AzimuthPrefix()) ? static_cast<int>(language_.AzimuthPrefix().size()) : 0;
    EditAzimut->setSelection(numberStart, static_cast<int>(EditAzimut->text().size()) - numberStart);
}

}  // namespace orvane
