#pragma once
// The geo code speaks std::u16string, QtTest speaks QString: the two ways
// across, and a value with enough digits to tell two extended values apart
// in a failure message.

#include "geo/DegreeText.h"

#include <QString>

#include <string>

namespace orvane::test {

inline QString Q(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

inline std::u16string U(const QString& text)
{
    return text.toStdU16String();
}

inline QString Show(long double value)
{
    return Q(geo::FormatFixed(value, 19, u'.'));
}

}  // namespace orvane::test
