#pragma once
// The map as a file: a square picture (PNG or SVG) whose disc touches its
// edges, or a PDF page with a heading, the disc across the page's width, the
// rings' scale and the date.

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
// `sidePx` pixels, PDF as a page of `page` laid out in points, which always
// carries the page texts (PNG and SVG when `titled`). The picture is
// made whole in memory first (a PNG of 16384 pixels takes 1 GiB while it is
// drawn), then put at `path` as WritePictureFile does. Whether the file was
// written; otherwise `problem` says why and the old file, if any, is as it
// was.
bool SaveMap(const QString& path, PictureFormat format, const MapPainter& painter, const MapScene& scene,
             int sidePx, PageSize page, const PageTexts& texts, bool titled = false, QString* problem = nullptr);

}  // namespace orvane::map
