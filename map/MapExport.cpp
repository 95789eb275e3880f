#include "map/MapExport.h"

#include "map/MapTexts.h"
#include "map/PictureFile.h"
#include "plugins/SvgWriter.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

namespace orvane::map {

namespace {

// A PDF page is laid out in points: one unit of the painter is one point.
constexpr int kPointsPerInch = 72;
constexpr double kPageMarginMm = 15.0;
constexpr int kCoordinateDecimals = 3;
// Heading and notes on the page, in points; a heading too long for the
// page's width is set smaller, down to the least size, then wrapped.
constexpr double kTitlePoints = 18;
constexpr double kLeastTitlePoints = 11;
constexpr double kNotePoints = 10;
constexpr double kLineGapFactor = 1.4;
// Texts in a square picture's corners: a share of its side, at least so many
// pixels.
constexpr double kCornerTextSideFraction = 0.016;
constexpr int kLeastCornerTextPx = 9;

QString Coordinate(long double value, QChar positive, QChar negative)
{
    return (value < 0 ? negative : positive) + QString::number(std::fabs(static_cast<double>(value)), 'f',
                                                               kCoordinateDecimals);
}

QString NoMemory(int sidePx)
{
    return QStringLiteral("not enough memory for a picture of %1 x %1 pixels").arg(sidePx);
}

// The page texts in the corners a square picture's disc leaves free: the
// heading at the top left, scale and date at the bottom left.
void DrawCornerTexts(QPainter& p, int sidePx, const PageTexts& texts)
{
    QFont font;
    font.setPixelSize(std::max(kLeastCornerTextPx, static_cast<int>(sidePx * kCornerTextSideFraction)));
    p.setFont(font);
    p.setPen(Qt::black);
    // The disc leaves the corners free; the texts wrap within a third of the
    // side.
    const QRectF corner(font.pixelSize() / 2.0, font.pixelSize() / 2.0, sidePx / 3.0, sidePx / 3.0);
    p.drawText(corner, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texts.title);
    p.drawText(corner.translated(0, sidePx - sidePx / 3.0 - font.pixelSize()), Qt::AlignLeft | Qt::AlignBottom |
               Qt::TextWordWrap, texts.scale + u'\n' + texts.date);
}

bool RenderPng(QByteArray& bytes, const MapPainter& painter, const MapScene& scene, int sidePx,
               const PageTexts* corners, QString* problem)
{
    QImage image(sidePx, sidePx, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        *problem = NoMemory(sidePx);
        return false;
    }
    {
        QPainter p(&image);
        painter.paint(p, QRectF(0, 0, sidePx, sidePx), MapView{}, scene);
        if (corners)
            DrawCornerTexts(p, sidePx, *corners);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        *problem = QStringLiteral("cannot encode the picture");
        return false;
    }
    return true;
}

bool RenderSvg(QByteArray& bytes, const MapPainter& painter, const MapScene& scene, int sidePx,
               const PageTexts& texts, bool titled, QString* problem)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString missing;
    const std::unique_ptr<QPaintDevice> svg = plugins::NewSvgPicture(
        buffer, {QSize(sidePx, sidePx), QRect(0, 0, sidePx, sidePx), texts.title, texts.scale + u' ' + texts.date},
        &missing);
    QPainter p;
    if (!svg || !p.begin(svg.get())) {
        *problem = svg ? QStringLiteral("cannot draw the SVG picture") : missing;
        return false;
    }
    painter.paint(p, QRectF(0, 0, sidePx, sidePx), MapView{}, scene);
    if (titled)
        DrawCornerTexts(p, sidePx, texts);
    p.end();
    return true;
}

// Draws `text` across `width` from `top` in the largest size from `points`
// down to `leastPoints` that holds it on one line, wrapped below that; the
// height used.
double DrawHeading(QPainter& p, const QString& text, double top, double width, double points, double leastPoints,
                   bool bold)
{
    QFont font;
    font.setBold(bold);
    font.setPointSizeF(points);
    while (points > leastPoints && QFontMetricsF(font).horizontalAdvance(text) > width) {
        points = std::max(leastPoints, points - 0.5);
        font.setPointSizeF(points);
    }
    p.setFont(font);
    const QRectF box(0, top, width, QFontMetricsF(font).height() * 4);
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    const QRectF used = p.boundingRect(box, flags, text);
    p.drawText(box, flags, text);
    return used.height() + QFontMetricsF(font).height() * (kLineGapFactor - 1);
}

bool RenderPdf(QByteArray& bytes, const MapPainter& painter, const MapScene& scene, PageSize page,
               const PageTexts& texts, QString* problem)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(page == PageSize::A3 ? QPageSize::A3 : QPageSize::A4));
    pdf.setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm), QPageLayout::Millimeter);
    pdf.setResolution(kPointsPerInch);
    pdf.setTitle(texts.title);
    pdf.setCreator(QStringLiteral("Orvane"));
    QPainter p;
    if (!p.begin(&pdf)) {
        *problem = QStringLiteral("cannot draw the PDF page");
        return false;
    }
    const double width = pdf.width();
    const double height = pdf.height();
    p.setPen(Qt::black);
    const double titleHeight = DrawHeading(p, texts.title, 0, width, kTitlePoints, kLeastTitlePoints, true);
    // The notes go below the disc; measured first to leave them room.
    const QString notes = texts.scale + QStringLiteral("  ·  ") + texts.date;
    QFont note;
    note.setPointSizeF(kNotePoints);
    p.setFont(note);
    const double notesHeight = p.boundingRect(QRectF(0, 0, width, height), Qt::AlignHCenter | Qt::TextWordWrap,
                                              notes).height() * kLineGapFactor;
    // The page's width or the height left bounds the disc; it stands in the
    // middle of the room between heading and notes.
    const double room = height - titleHeight - notesHeight;
    const double side = std::min(width, room);
    const QRectF disc((width - side) / 2, titleHeight + (room - side) / 2, side, side);
    painter.paint(p, disc, MapView{}, scene);
    p.setPen(Qt::black);
    p.setFont(note);
    p.drawText(QRectF(0, disc.bottom(), width, height - disc.bottom()), Qt::AlignHCenter | Qt::AlignVCenter |
               Qt::TextWordWrap, notes);
    if (!p.end()) {
        *problem = QStringLiteral("cannot finish the PDF page");
        return false;
    }
    return true;
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png")
        return PictureFormat::Png;
    if (suffix == u"svg")
        return PictureFormat::Svg;
    if (suffix == u"pdf")
        return PictureFormat::Pdf;
    return std::nullopt;
}

QString CentreText(const QString& locator, geo::GeoPoint centre)
{
    const QString coordinates =
        Coordinate(centre.latitude, u'N', u'S') + u' ' + Coordinate(centre.longitude, u'E', u'W');
    return locator.isEmpty() ? coordinates : QStringLiteral("%1 (%2)").arg(locator, coordinates);
}

PageTexts MakePageTexts(const QString& languageCode, const MapScene& scene)
{
    PageTexts page;
    page.title = texts::kPageTitle.in(languageCode).arg(CentreText(scene.centreLocator, scene.centre));
    page.scale = texts::kPageScale.in(languageCode).arg(MapPainter::ringStepText(scene.miles));
    page.date = QDateTime::fromSecsSinceEpoch(scene.unixSeconds, Qt::UTC).toString(u"yyyy-MM-dd HH:mm 'UTC'");
    return page;
}

bool SaveMap(const QString& path, PictureFormat format, const MapPainter& painter, const MapScene& scene,
             int sidePx, PageSize page, const PageTexts& texts, bool titled, QString* problem)
{
    QString why;
    QByteArray bytes;
    bool drawn = false;
    switch (format) {
    case PictureFormat::Png:
        drawn = RenderPng(bytes, painter, scene, sidePx, titled ? &texts : nullptr, &why);
        break;
    case PictureFormat::Svg:
        drawn = RenderSvg(bytes, painter, scene, sidePx, texts, titled, &why);
        break;
    case PictureFormat::Pdf:
        drawn = RenderPdf(bytes, painter, scene, page, texts, &why);
        break;
    }
    const bool saved = drawn && WritePictureFile(path, bytes, &why);
    if (!saved && problem)
        *problem = why;
    return saved;
}

}  // namespace orvane::map
