#include "map/MapExport.h"

#include "map/MapTexts.h"
#include "plugins/SvgWriter.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

namespace orvane::map {

namespace {

constexpr int kPdfDotsPerInch = 300;
constexpr double kPageMarginMm = 15.0;
constexpr int kCoordinateDecimals = 3;
// Heading and scale line on the page, in points.
constexpr int kTitlePoints = 18;
constexpr int kNotePoints = 10;
constexpr double kLineGapFactor = 1.6;

QString Coordinate(long double value, QChar positive, QChar negative)
{
    return (value < 0 ? negative : positive) + QString::number(std::fabs(static_cast<double>(value)), 'f',
                                                               kCoordinateDecimals);
}

bool SavePng(const QString& path, const MapPainter& painter, const MapScene& scene, int sidePx)
{
    QImage image(sidePx, sidePx, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&image);
        painter.paint(p, QRectF(0, 0, sidePx, sidePx), MapView{}, scene);
    }
    return image.save(path, "PNG");
}

bool SaveSvg(const QString& path, const MapPainter& painter, const MapScene& scene, int sidePx,
             const PageTexts& texts)
{
    const std::unique_ptr<QPaintDevice> svg = plugins::NewSvgPicture(
        path, {QSize(sidePx, sidePx), QRect(0, 0, sidePx, sidePx), texts.title, texts.scale + u' ' + texts.date});
    QPainter p;
    if (!svg || !p.begin(svg.get()))
        return false;
    painter.paint(p, QRectF(0, 0, sidePx, sidePx), MapView{}, scene);
    return p.end() && QFileInfo(path).size() > 0;
}

bool SavePdf(const QString& path, const MapPainter& painter, const MapScene& scene, PageSize page,
             const PageTexts& texts)
{
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(page == PageSize::A3 ? QPageSize::A3 : QPageSize::A4));
    pdf.setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm), QPageLayout::Millimeter);
    pdf.setResolution(kPdfDotsPerInch);
    pdf.setTitle(texts.title);
    pdf.setCreator(QStringLiteral("Orvane"));
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    const QRectF sheet(0, 0, pdf.width(), pdf.height());

    QFont title;
    title.setPointSize(kTitlePoints);
    title.setBold(true);
    p.setFont(title);
    const double titleHeight = p.fontMetrics().height() * kLineGapFactor;
    p.drawText(QRectF(sheet.left(), sheet.top(), sheet.width(), titleHeight), Qt::AlignHCenter | Qt::AlignTop,
               texts.title);
    QFont note;
    note.setPointSize(kNotePoints);
    p.setFont(note);
    const double noteHeight = p.fontMetrics().height() * kLineGapFactor;
    p.drawText(QRectF(sheet.left(), sheet.top() + titleHeight, sheet.width(), noteHeight),
               Qt::AlignHCenter | Qt::AlignTop, texts.scale + QStringLiteral("  ·  ") + texts.date);

    const double top = sheet.top() + titleHeight + noteHeight;
    const double side = std::min(sheet.width(), sheet.bottom() - top);
    const QRectF disc(sheet.center().x() - side / 2, top, side, side);
    painter.paint(p, disc, MapView{}, scene);
    return p.end();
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
             int sidePx, PageSize page, const PageTexts& texts)
{
    switch (format) {
    case PictureFormat::Png:
        return SavePng(path, painter, scene, sidePx);
    case PictureFormat::Svg:
        return SaveSvg(path, painter, scene, sidePx, texts);
    case PictureFormat::Pdf:
        return SavePdf(path, painter, scene, page, texts);
    }
    return false;
}

}  // namespace orvane::map
