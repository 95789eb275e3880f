/*
 * The map window lays a canvas over a MapPainter for the world read from a file, with a status
 * line, three layer switches and an export button below it. The owner feeds it stations through
 * setStations and the rotator through setAntennaHeading. The window keeps its own antenna,
 * switches and time in scene_. It passes scene_ to the canvas either with setScene, which redraws
 * the base, or with updateBeam, for the beam layer alone. A one-minute timer moves the grey line's
 * time, and signals report picks, switches and the window's place.
 */
#include "map/MapWindow.h"

#include "geo/Locator.h"
#include "map/MapCanvas.h"
#include "map/MapExport.h"
#include "map/MapTexts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace orvane::map {

namespace {

constexpr int kDefaultSidePx = 600;
constexpr int kExportSidePx = 1000;
constexpr int kGreyLineTickMs = 60 * 1000;
constexpr int kStatusDecimals = 3;
constexpr int kBeamDecimals = 1;

// Formats with a fixed number of decimals and then puts the locale's separator in place of the
// dot: 12.3456 with 3 decimals and ',' gives "12,346".
QString Fixed(double value, int decimals, QChar separator)
{
    QString text = QString::number(value, 'f', decimals);
    text.replace(u'.', separator);
    return text;
}

}  // namespace

MapWindow::MapWindow(const QString& worldDataPath, SaveChooser chooser, Clock clock, ErrorReporter reportError,
                   QWidget* parent)
    : QWidget(parent, Qt::Window),
      worldProblem_(),
      world_(ReadWorldData(worldDataPath, &worldProblem_)),
      worldDataPath_(worldDataPath),
      chooser_(std::move(chooser)),
      clock_(std::move(clock)),
      reportError_(std::move(reportError))
{
    setObjectName(QStringLiteral("MapWindow"));
    // When the file could not be read, a default world takes its place so the painter always has a
    // world to refer to; restingStatus then reports the missing data through world_->empty().
    if (!world_)
        world_.emplace();
    painter_ = std::make_unique<MapPainter>(*world_);

    Canvas = new MapCanvas(this);
    Canvas->setPainter(painter_.get());
    LabelStatus = new QLabel(this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    LabelStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long status line is cut, never a reason for a wider window.
    LabelStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    CheckBoxGreyLine = new QCheckBox(this);
    CheckBoxGreyLine->setObjectName(QStringLiteral("CheckBoxGreyLine"));
    // Checked before any connection, so no toggled signal fires; this matches MapScene's default
    // of a shown grey line.
    CheckBoxGreyLine->setChecked(true);
    CheckBoxGraticule = layerBox(QStringLiteral("CheckBoxGraticule"), &MapScene::graticule);
    CheckBoxFieldGrid = layerBox(QStringLiteral("CheckBoxFieldGrid"), &MapScene::fieldGrid);
    ButtonExport = new QPushButton(this);
    ButtonExport->setObjectName(QStringLiteral("ButtonExport"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LabelStatus, 1);
    bottom->addWidget(CheckBoxGreyLine);
    bottom->addWidget(CheckBoxGraticule);
    bottom->addWidget(CheckBoxFieldGrid);
    bottom->addWidget(ButtonExport);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Canvas, 1);
    layout->addLayout(bottom);
    // A square canvas plus room for the bottom row, allowed twice a label's height.
    resize(kDefaultSidePx, kDefaultSidePx + LabelStatus->sizeHint().height() * 2);

    // The grey line's time comes from the injected clock before the canvas first gets the scene.
    scene_.unixSeconds = clock_();
    Canvas->setScene(scene_);
    connect(Canvas, &MapCanvas::hovered, this, &MapWindow::showPointer);
    connect(Canvas, &MapCanvas::picked, this, [this](geo::GeoPoint point) {
        emit dxPicked(static_cast<double>(point.latitude), static_cast<double>(point.longitude));
    });
    connect(CheckBoxGreyLine, &QCheckBox::toggled, this, [this](bool shown) {
        scene_.greyLine = shown;
        Canvas->setScene(scene_);
        emit greyLineToggled(shown);
    });
    connect(ButtonExport, &QPushButton::clicked, this, &MapWindow::exportClick);

    greyLineTimer_ = new QTimer(this);
    greyLineTimer_->setInterval(kGreyLineTickMs);
    connect(greyLineTimer_, &QTimer::timeout, this, &MapWindow::tickGreyLine);
    greyLineTimer_->start();

    applyLanguage(language_);
}

MapWindow::~MapWindow() = default;

// Each layer box writes its own bool of scene_ through the member pointer, redraws the base, and
// reports both layers together so the owner can store them as a pair.
QCheckBox* MapWindow::layerBox(const QString& name, bool MapScene::*layer)
{
    auto* box = new QCheckBox(this);
    box->setObjectName(name);
    connect(box, &QCheckBox::toggled, this, [this, layer](bool shown) {
        scene_.*layer = shown;
        Canvas->setScene(scene_);
        emit layersToggled(scene_.graticule, scene_.fieldGrid);
    });
    return box;
}

// setChecked emits toggled only on a change, so passing the current values neither redraws nor
// re-emits.
void MapWindow::setLayers(bool graticule, bool fieldGrid)
{
    CheckBoxGraticule->setChecked(graticule);
    CheckBoxFieldGrid->setChecked(fieldGrid);
}

void MapWindow::setStations(const MapScene& scene)
{
    // The first call always recentres, since centreKnown_ starts false, even when the station is
    // at 0, 0.
    const bool recentre = !centreKnown_ || scene.centre.latitude != scene_.centre.latitude ||
                          scene.centre.longitude != scene_.centre.longitude;
    // A new centre, unit or locator changes what the base shows; any other change (DX, heading,
    // path, spots) only moves the beam layer.
    const bool baseChanged = recentre || scene.miles != scene_.miles || scene.centreLocator != scene_.centreLocator;
    // What the window itself keeps: the antenna, its switches and the time.
    const MapScene kept = scene_;
    scene_ = scene;
    scene_.antenna = kept.antenna;
    scene_.greyLine = kept.greyLine;
    scene_.graticule = kept.graticule;
    scene_.fieldGrid = kept.fieldGrid;
    scene_.unixSeconds = kept.unixSeconds;
    centreKnown_ = true;
    // Re-projects around the new centre and resets the view to the whole Earth, since the pan is
    // kept in km from the old centre.
    if (recentre) {
        painter_->setCentre(scene_.centre);
        MapView whole;
        Canvas->setView(whole);
    }
    if (baseChanged)
        Canvas->setScene(scene_);
    else
        Canvas->updateBeam(scene_);
    LabelStatus->setText(restingStatus());
}

void MapWindow::setAntennaHeading(std::optional<double> degrees)
{
    scene_.antenna = degrees;
    Canvas->updateBeam(scene_);
}

void MapWindow::setGreyLine(bool shown)
{
    CheckBoxGreyLine->setChecked(shown);
}

bool MapWindow::greyLine() const
{
    return scene_.greyLine;
}

void MapWindow::applyLanguage(const QString& languageCode)
{
    language_ = languageCode;
    setWindowTitle(texts::kWindowTitle.in(languageCode));
    CheckBoxGreyLine->setText(texts::kGreyLine.in(languageCode));
    CheckBoxGraticule->setText(texts::kGraticule.in(languageCode));
    CheckBoxFieldGrid->setText(texts::kFieldGrid.in(languageCode));
    ButtonExport->setText(texts::kExport.in(languageCode));
    LabelStatus->setText(restingStatus());
}

// Missing world data comes first, with the reading problem in parentheses when there is one; then
// an empty locator; otherwise the usage hint.
QString MapWindow::restingStatus() const
{
    if (world_->empty())
        return texts::kNoWorldData.in(language_).arg(worldDataPath_) +
               (worldProblem_.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(worldProblem_));
    if (scene_.centreLocator.isEmpty())
        return texts::kNoLocalStation.in(language_);
    return texts::kHint.in(language_);
}

void MapWindow::showPointer(std::optional<geo::GeoPoint> point)
{
    // No point while the mouse is over the canvas means it is off the Earth's disc; a mouse that
    // has left gets the resting text back.
    if (!point) {
        LabelStatus->setText(Canvas->underMouse() ? texts::kOffTheEarth.in(language_) : restingStatus());
        return;
    }
    const double latitude = static_cast<double>(point->latitude);
    const double longitude = static_cast<double>(point->longitude);
    // Hemisphere letter then the absolute value: latitude -33.8688 gives "S33,869" with a comma
    // separator.
    QString text = (latitude < 0 ? u'S' : u'N') + Fixed(std::fabs(latitude), kStatusDecimals, separator_) + u' ' +
                   (longitude < 0 ? u'W' : u'E') + Fixed(std::fabs(longitude), kStatusDecimals, separator_);
    // The locator is added only when PositionToLocator returns one for these absolute values and
    // hemisphere flags.
    if (const auto locator = geo::PositionToLocator(std::fabs(point->latitude), latitude >= 0,
                                                    std::fabs(point->longitude), longitude >= 0))
        text += QStringLiteral("  ") + QString::fromStdU16String(*locator);
    const geo::Beam beam = geo::ShortPath(scene_.centre, *point);
    // In miles the distance is divided by kKmPerMile: 1609 km reads 1000,0 mi with a comma
    // separator.
    const double factor = scene_.miles ? 1.0 / kKmPerMile : 1.0;
    text += QStringLiteral("  %1 %2°  %3 %4 %5")
                .arg(texts::kAzimuthWord.in(language_),
                     Fixed(static_cast<double>(beam.azimuth), kBeamDecimals, separator_),
                     texts::kDistanceWord.in(language_),
                     Fixed(static_cast<double>(beam.distanceKm) * factor, kBeamDecimals, separator_),
                     scene_.miles ? QStringLiteral("mi") : QStringLiteral("km"));
    LabelStatus->setText(text);
}

bool MapWindow::exportTo(const QString& path, PageSize page)
{
    // A path without a known extension gives no format, so SaveMap is not called and the failure
    // is reported without a problem text.
    const auto format = PictureFormatOf(path);
    QString problem;
    const bool saved = format && SaveMap(path, *format, *painter_, scene_, kExportSidePx, page,
                                         MakePageTexts(language_, scene_), false, &problem);
    if (!saved && reportError_)
        reportError_(this, texts::kExportFailed.in(language_).arg(path) +
                               (problem.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(problem)));
    return saved;
}

void MapWindow::exportClick()
{
    const QString filters = texts::kExportFilters.in(language_);
    const SaveChoice choice = chooser_(this, texts::kExportDialogTitle.in(language_), filters);
    if (choice.path.isEmpty())
        return;
    QString path = choice.path;
    // The filter names the format where the name has no known extension.
    if (!PictureFormatOf(path)) {
        // Takes the extension from the chosen filter: "PNG picture (*.png)" gives ".png", four
        // characters from the dot.
        const int open = choice.filter.indexOf(u"(*.");
        if (open >= 0)
            path += choice.filter.mid(open + 2, 4);
    }
    // A3 is the fourth filter of the same language's list; every other choice, PNG and SVG
    // included, is passed as A4.
    const bool a3 = choice.filter == filters.split(QStringLiteral(";;")).value(3);
    exportTo(path, a3 ? PageSize::A3 : PageSize::A4);
}

void MapWindow::tickGreyLine()
{
    // The time always advances, but the base is redrawn only while the grey line is shown;
    // otherwise the new time waits for the next setScene.
    scene_.unixSeconds = clock_();
    if (scene_.greyLine)
        Canvas->setScene(scene_);
}

void MapWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Each move, like each resize below, reports the whole geometry so the owner can keep the
    // window's place.
    emit placeChanged(geometry());
}

void MapWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit placeChanged(geometry());
}

}  // namespace orvane::map
