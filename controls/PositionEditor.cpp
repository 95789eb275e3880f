#include "controls/PositionEditor.h"

#include "controls/FieldEdits.h"
#include "controls/PositionFields.h"
#include "geo/DegreeText.h"
#include "lists/GeoText.h"
#include "platform/Platform.h"

#include <QCheckBox>
#include <QLineEdit>

namespace orvane {

namespace {

void showPair(QCheckBox& yes, QCheckBox& no, bool flag)
{
    yes.setChecked(flag);
    no.setChecked(!flag);
}

}  // namespace

PositionEditor::PositionEditor(const Fields& fields, const Placeholders& placeholders, EnteredPosition& position,
                               Platform& platform, QObject* parent)
    : QObject(parent), fields_(fields), placeholders_(placeholders), position_(position), platform_(platform)
{
}

void PositionEditor::takeLocator()
{
    const LocatorEntry entry = applyLocatorRule(fields_.locator);
    position_.setLocator(entry.text);

    switch (entry.outcome) {
    case geo::LocatorOutcome::Empty:
        setTextSilently(fields_.latitude, placeholders_.latitude);
        setTextSilently(fields_.longitude, placeholders_.longitude);
        position_.setDegrees(0.0L, 0.0L);
        emit locatorEmptied();
        return;
    case geo::LocatorOutcome::Incomplete:
        // The last position is kept: a retyped last character brings it back.
        setTextSilently(fields_.longitude, placeholders_.longitude);
        setTextSilently(fields_.latitude, placeholders_.latitude);
        emit locatorIncomplete();
        return;
    case geo::LocatorOutcome::Complete:
        break;
    }

    const char16_t separator = platform_.decimalSeparator().unicode();
    const geo::SplitPosition centre = geo::LocatorToPosition(geoText(position_.locator())).split;
    position_.setLongitude(centre.longitude);
    showLongitudeHemisphere(centre.east);
    setTextSilently(fields_.longitude, windowText(geo::FormatDegrees(centre.longitude, separator)));
    position_.setLatitude(centre.latitude);
    showLatitudeHemisphere(centre.north);
    setTextSilently(fields_.latitude, windowText(geo::FormatDegrees(centre.latitude, separator)));
    emit locatorComplete(centre.north, centre.east);
}

void PositionEditor::latitudeChanged()
{
    if (const auto value = degreeFieldChanged(fields_.latitude)) {
        position_.setLatitude(*value);
        emit latitudeTaken(*value);
        updateLocator();
    }
}

void PositionEditor::longitudeChanged()
{
    if (const auto value = degreeFieldChanged(fields_.longitude)) {
        position_.setLongitude(*value);
        emit longitudeTaken(*value);
        updateLocator();
    }
}

std::optional<long double> PositionEditor::degreeFieldChanged(QLineEdit& field)
{
    if (!field.hasFocus())
        return std::nullopt;
    const DegreeEntry entry = applyDegreeRule(field, platform_);
    switch (entry.kind) {
    case DegreeEntry::Kind::Empty:
        // The stored value stays for the next locator.
        setTextSilently(fields_.locator, placeholders_.locator);
        emit degreeFieldEmptied();
        return std::nullopt;
    case DegreeEntry::Kind::Unreadable:
        return std::nullopt;
    case DegreeEntry::Kind::Value:
        return entry.value;
    }
    return std::nullopt;
}

void PositionEditor::updateLocator()
{
    // A placeholder counts as a text: the value stored before it is used.
    if (fields_.longitude.text().isEmpty() || fields_.latitude.text().isEmpty()) {
        setTextSilently(fields_.locator, placeholders_.locator);
        emit noLocatorFromPosition();
        return;
    }
    const bool north = fields_.north.isChecked();
    const bool east = fields_.east.isChecked();
    const auto locator = geo::PositionToLocator(position_.latitude(), north, position_.longitude(), east);
    if (!locator) {
        setTextSilently(fields_.locator, placeholders_.locator);
        emit noLocatorFromPosition();
        return;
    }
    position_.setLocator(windowText(*locator));
    setTextSilently(fields_.locator, position_.locator());
    emit locatorFromPosition(north, east);
}

void PositionEditor::hemisphereBoxChanged(QCheckBox& box)
{
    // The partner's own change runs this too and finds the pair already right.
    const bool checked = box.isChecked();
    if (&box == &fields_.north || &box == &fields_.south) {
        QCheckBox& partner = &box == &fields_.north ? fields_.south : fields_.north;
        partner.setChecked(!checked);
        emit latitudeHemisphereShown(fields_.north.isChecked());
    } else {
        QCheckBox& partner = &box == &fields_.east ? fields_.west : fields_.east;
        partner.setChecked(!checked);
        emit longitudeHemisphereShown(fields_.east.isChecked());
    }
    if (!box.hasFocus())
        return;
    emit hemisphereClicked();
    updateLocator();
}

void PositionEditor::showLatitudeHemisphere(bool north)
{
    showPair(fields_.north, fields_.south, north);
}

void PositionEditor::showLongitudeHemisphere(bool east)
{
    showPair(fields_.east, fields_.west, east);
}

}  // namespace orvane
