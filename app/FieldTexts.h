#pragma once
// Texts that stand in a DX field holding no usable value, the same in both
// languages, and the length of a complete locator.

#include <QString>

namespace orvane::fields {

inline constexpr int kLocatorLength = 6;

inline const QString kLocatorPlaceholder = QStringLiteral("locator");
inline const QString kLatitudePlaceholder = QStringLiteral("latitude");
inline const QString kLongitudePlaceholder = QStringLiteral("longitude");

}  // namespace orvane::fields
