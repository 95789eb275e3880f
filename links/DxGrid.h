#pragma once
// What the operating program's DX grid says of the DX position: a locator of
// six characters stands for its sub-square (one of eight, JO62QM12, for the
// sub-square it lies in), one of four for the centre of its square; anything
// else says nothing.

#include <QString>
#include <QStringView>

#include <optional>

namespace orvane::links {

struct DxGrid {
    QString locator;   // six upper-case characters, or empty
    // The centre of a four-character square, signed degrees (north and east
    // positive); only when `locator` is empty.
    std::optional<double> latitude;
    std::optional<double> longitude;

    bool saysNothing() const { return locator.isEmpty() && !latitude; }
};

// Any case; surrounding spaces ignored.
DxGrid ReadDxGrid(QStringView grid);

}  // namespace orvane::links
