#pragma once
// The typing rules of the position fields (a locator, a latitude, a
// longitude), applied to a field right after the operator changed it. The
// field shows any correction at once, with its caret where the rule puts it;
// the caller gets what the field now holds and decides what follows.

#include "geo/Locator.h"

#include <QString>

class QLineEdit;

namespace orvane {

class Platform;

struct LocatorEntry {
    QString text;   // upper case, as the field now shows it
    geo::LocatorOutcome outcome = geo::LocatorOutcome::Empty;
    bool removedCharacter = false;   // the rule took a character out
};

// The locator rule on the field's text and caret.
LocatorEntry applyLocatorRule(QLineEdit& field);

struct DegreeEntry {
    enum class Kind {
        Empty,        // nothing left in the field
        Value,        // the field reads as `value` (any sign or size)
        Unreadable,   // still no number after the field's one repair
    };
    Kind kind = Kind::Empty;
    long double value = 0;   // decimal degrees, for Kind::Value
};

// Reads a latitude or longitude field with the regional decimal separator.
// A text that does not read is repaired once (a foreign separator swapped, or
// the character before the caret removed with the system beep) and the
// repaired text counts as a further change of the field: it is read again,
// and an empty field is reported as such.
DegreeEntry applyDegreeRule(QLineEdit& field, Platform& platform);

}  // namespace orvane
