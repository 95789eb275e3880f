/*
 * Links the main window to the map window. MapLink is a child of the form. It listens to the
 * form's signals and redraws through refresh, which builds a scene from the form's situation plus
 * the settings' beam width and the stored spot marks. The map window is made only at the first
 * showMap. Until then, incoming headings and spots are just kept. window_ is a QPointer, so it
 * becomes null if the window is destroyed, and the next showMap builds a new one. The window's
 * place is stored in the extension settings as text, restored at creation and corrected once the
 * window is shown.
 */
#include "app/MapLink.h"

#include "app/HelpPages.h"
#include "app/Unit1.h"
#include "map/MapTexts.h"
#include "map/MapWindow.h"
#include "map/WorldData.h"
#include "platform/Platform.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace orvane {

namespace {

// A stored place has four fields. The beam width defaults to 60 degrees and may be at most 360.
constexpr int kPlaceFields = 4;
constexpr double kDefaultBeamWidth = 60.0;
constexpr double kMostBeamWidth = 360.0;

}  // namespace

// QRect(10, 20, 800, 600) gives "10,20,800,600".
QString PlaceText(const QRect& geometry)
{
    return QStringLiteral("%1,%2,%3,%4").arg(geometry.x()).arg(geometry.y()).arg(geometry.width()).arg(geometry.height());
}

// Each field is trimmed, so " 10, 20,800,600" parses. A wrong field count, a non-integer field, or
// a zero or negative width or height gives nothing. x and y may be negative, for screens left of
// or above the primary.
std::optional<QRect> PlaceFromText(const QString& text)
{
    const QStringList fields = text.split(u',');
    if (fields.size() != kPlaceFields)
        return std::nullopt;
    int values[kPlaceFields] = {};
    for (int i = 0; i < kPlaceFields; ++i) {
        bool ok = false;
        values[i] = fields[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

// The form is the parent, so the link is destroyed with it.
MapLink::MapLink(TForm1& form, Platform& platform) : QObject(&form), form_(form), platform_(platform)
{
    connect(&form_, &TForm1::beamOrStationShown, this, &MapLink::refresh);
    connect(&form_.beam(), &Beam::unitChanged, this, &MapLink::refresh);
    connect(&form_, &TForm1::languageApplied, this, [this](const QString& code) {
        if (window_)
            window_->applyLanguage(code);
    });
}

// Without a known local station, the scene has no centre, locator, DX or heading: only the path,
// the unit, the width and the spots. With a local station but no DX position, the azimuth stands
// alone as a heading.
map::MapScene MapLink::scene() const
{
    const BeamSituation now = form_.situation();
    map::MapScene scene;
    if (now.local) {
        scene.centre = {now.local->latitude, now.local->longitude};
        scene.centreLocator = now.localLocator;
        if (now.dx) {
            scene.dxName = now.dxLocator;
            scene.dx = geo::GeoPoint{now.dx->latitude, now.dx->longitude};
        } else {
            // A typed azimuth: the heading alone.
            scene.heading = now.azimuth;
        }
    }
    scene.longPath = now.longPath;
    scene.miles = now.miles;
    scene.beamWidth = beamWidth();
    scene.spots = spotMarks_;
    return scene;
}

// A missing key gives an empty string, whose conversion fails, so the result is 60. "0" and "400"
// also give 60, while "45" gives 45.
double MapLink::beamWidth() const
{
    bool ok = false;
    const double width = form_.extensions().value(settingsfile::kAntennaBeamWidthKey).value_or(QString()).toDouble(&ok);
    return ok && width > 0 && width <= kMostBeamWidth ? width : kDefaultBeamWidth;
}

// An unchanged list causes no redraw.
void MapLink::setSpotMarks(const std::vector<map::SpotMark>& marks)
{
    if (marks == spotMarks_)
        return;
    spotMarks_ = marks;
    refresh();
}

// The first call builds the window. Its file chooser, clock and error boxes go through platform_.
// The grey line defaults to on, and the graticule and field grid to off. The place is restored
// before the first show, and one refresh gives the window its stations. Later calls only show the
// window, fit it on screen and raise it.
void MapLink::showMap()
{
    if (!window_) {
        const auto chooser = [this](QWidget* parent, const QString& title, const QString& filters) {
            map::MapWindow::SaveChoice choice;
            choice.path = platform_.getSaveFileName(parent, title, filters, &choice.filter);
            return choice;
        };
        const auto clock = [this] { return platform_.utcNow().toSecsSinceEpoch(); };
        const auto reportError = [this](QWidget* parent, const QString& text) {
            platform_.showMessage(parent, MessageIcon::Error, text, MessageButtons::Ok);
        };
        window_ = new map::MapWindow(WorldDataFile(), chooser, clock, reportError, &form_);
        window_->setDecimalSeparator(platform_.decimalSeparator());
        window_->applyLanguage(form_.language().LanguageCode());
        window_->setGreyLine(form_.extensions().flag(settingsfile::kMapGreyLineKey).value_or(true));
        window_->setLayers(form_.extensions().flag(settingsfile::kMapGraticuleKey).value_or(false),
                           form_.extensions().flag(settingsfile::kMapFieldGridKey).value_or(false));
        restorePlace();
        window_->setAntennaHeading(antenna_);
        connect(window_, &map::MapWindow::dxPicked, this,
                [this](double latitude, double longitude) { form_.ChooseDxPosition(latitude, longitude); });
        connect(window_, &map::MapWindow::greyLineToggled, this, [this](bool shown) {
            form_.extensions().setFlag(settingsfile::kMapGreyLineKey, shown);
        });
        connect(window_, &map::MapWindow::layersToggled, this, [this](bool graticule, bool fieldGrid) {
            form_.extensions().setFlag(settingsfile::kMapGraticuleKey, graticule);
            form_.extensions().setFlag(settingsfile::kMapFieldGridKey, fieldGrid);
        });
        // The place is written only while the window is visible, so a geometry change from
        // restorePlace before the first show does not overwrite the stored text.
        connect(window_, &map::MapWindow::placeChanged, this, [this](const QRect& geometry) {
            if (window_ && window_->isVisible())
                form_.extensions().setValue(settingsfile::kMapWindowKey, PlaceText(geometry));
        });
        refresh();
    }
    window_->show();
    keepOnScreen();
    window_->raise();
    window_->activateWindow();
}

void MapLink::restorePlace()
{
    // Missing or unparsable text leaves the window at its own default size.
    const auto text = form_.extensions().value(settingsfile::kMapWindowKey);
    if (!text)
        return;
    const auto place = PlaceFromText(*text);
    if (!place)
        return;
    // A place on a screen no longer attached is not used, only its size.
    // The size is never larger than the screen's free area, not even for the
    // moment between show() and keepOnScreen(): a stored 32000 x 32000 would
    // be a window of gigabytes.
    for (const QScreen* screen : QGuiApplication::screens()) {
        // The first screen whose free area meets the stored rectangle keeps the stored position,
        // with the size capped to that area.
        const QRect free = screen->availableGeometry();
        if (free.intersects(*place)) {
            window_->setGeometry(QRect(place->topLeft(), place->size().boundedTo(free.size())));
            return;
        }
    }
    // When no screen matches, only the size is used, capped by the primary screen. Without a
    // primary screen the size is used uncapped.
    const QScreen* primary = QGuiApplication::primaryScreen();
    window_->resize(primary ? place->size().boundedTo(primary->availableGeometry().size()) : place->size());
}

void MapLink::keepOnScreen()
{
    const QScreen* screen = window_->screen();
    if (!screen)
        return;
    // The window with its frame, which is known once it is shown, within
    // the screen's free area: no larger, and moved in where it reaches out.
    const QRect free = screen->availableGeometry();
    const QRect frame = window_->frameGeometry();
    const QRect inner = window_->geometry();
    // The frame's width on each side. setGeometry takes the inner rectangle, so the margins are
    // removed again at the end.
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    QRect fitted(frame.topLeft(), frame.size().boundedTo(free.size()));
    // QRect's right edge is left + width - 1, hence the +1. With a free area 0..1919 and an
    // 800-wide frame at 1500, the largest left is 1120, so the frame moves there. The size was
    // capped first, so the lower bound never exceeds the upper one.
    fitted.moveLeft(std::clamp(fitted.left(), free.left(), free.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), free.top(), free.bottom() + 1 - fitted.height()));
    // A window already inside its screen writes nothing back.
    if (fitted == frame)
        return;
    window_->setGeometry(fitted.marginsRemoved(margins));
    // The corrected place is stored, so the next restore starts on screen.
    form_.extensions().setValue(settingsfile::kMapWindowKey, PlaceText(window_->geometry()));
}

// Kept so that a window built later starts with it: showMap passes antenna_ on.
void MapLink::setAntennaHeading(std::optional<double> degrees)
{
    antenna_ = degrees;
    if (window_)
        window_->setAntennaHeading(degrees);
}

// Without a window, no scene is built.
void MapLink::refresh()
{
    if (window_)
        window_->setStations(scene());
}

}  // namespace orvane
