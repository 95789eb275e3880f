#include "controls/PositionFields.h"

#include "controls/FieldEdits.h"
#include "geo/DegreeText.h"
#include "lists/GeoText.h"
#include "platform/Platform.h"

#include <QLineEdit>
#include <string_view>
#include <variant>

namespace orvane {

namespace {


// A repaired text is read as it stands; it is never repaired a second time.
DegreeEntry reread(const QString& text, char16_t separator)
{
    if (text.isEmpty())
        return {DegreeEntry::Kind::Empty, 0};
    if (const auto value = geo::ReadDecimal(geoText(text), separator))
        return {DegreeEntry::Kind::Value, *value};
    return {DegreeEntry::Kind::Unreadable, 0};
}

}  // namespace

LocatorEntry applyLocatorRule(QLineEdit& field)
{
    const QString typed = field.text();
    const geo::FilteredLocator filtered = geo::FilterLocatorText(geoText(typed), field.cursorPosition());
    LocatorEntry entry;
    entry.text = QString::fromStdU16String(filtered.text);
    entry.outcome = filtered.outcome;
    entry.removedCharacter = entry.text.size() < typed.size();
    if (entry.text != typed || filtered.caret != field.cursorPosition())
        showCorrection(field, entry.text, filtered.caret);
    return entry;
}

DegreeEntry applyDegreeRule(QLineEdit& field, Platform& platform)
{
    const QString typed = field.text();
    if (typed.isEmpty())
        return {DegreeEntry::Kind::Empty, 0};
    const char16_t separator = platform.decimalSeparator().unicode();
    const geo::DegreeTextResult parsed =
        geo::ParseDegreeText(geoText(typed), field.cursorPosition(), separator);
    if (const auto* value = std::get_if<long double>(&parsed))
        return {DegreeEntry::Kind::Value, *value};

    const auto& repaired = std::get<geo::RepairedDegreeText>(parsed);
    if (repaired.beeped)
        platform.beep();
    showCorrection(field, QString::fromStdU16String(repaired.text), repaired.caret);
    return reread(field.text(), separator);
}

}  // namespace orvane
