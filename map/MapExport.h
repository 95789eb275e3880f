#pragma once
// The map as a file: a square picture (PNG or SVG) whose disc touches its
// edges, or a PDF page with a heading, the rings' scale and the date.

#include "map/MapPainter.h"

#include <QString>
#include <optional>

namespace orvane::map {

enum class PictureFormat { Png, Svg, Pdf };
enum class PageSize { A4, A3 };

// The format a file name asks for by its extension, case ignored.
std::optional<PictureFormat> PictureFormatOf(const QString& path);

// The texts of a PDF page.
struct PageTexts {
    QString title;
    QString scale;
    QString date;
};

// "JN18DU (N48.854 E2.292)", or the coordinates alone without a locator.
QString CentreText(const QString& locator, geo::GeoPoint centre);

// The page texts in a language ("E" or "F").
PageTexts MakePageTexts(const QString& languageCode, const MapScene& scene);

// Writes the whole Earth to `path` in its format: PNG and SVG as a square of
// `sidePx`, PDF as a page of `page`. Returns whether the file was written.
bool SaveMap(const QString& path, PictureFormat format, const MapPainter& painter, const MapScene& scene,
             int sidePx, PageSize page, const PageTexts& texts);

}  // namespace orvane::map
