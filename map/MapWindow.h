#pragma once
// The map window: the azimuthal map centred on the local station, a status
// line with the point under the mouse, the grey-line switch and the export.

#include "map/MapPainter.h"
#include "map/MapExport.h"
#include "map/MapScene.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace orvane::map {

class MapCanvas;

class MapWindow : public QWidget {
    Q_OBJECT
public:
    // Where the file dialog's answer comes from (a real dialog in the
    // program, a preset answer in the tests): the path chosen, empty when
    // cancelled, and the filter picked among `filters`.
    struct SaveChoice {
        QString path;
        QString filter;
    };
    using SaveChooser = std::function<SaveChoice(QWidget* parent, const QString& title, const QString& filters)>;
    // The current time, seconds since 1970 UTC, for the grey line.
    using Clock = std::function<std::int64_t()>;
    // The message shown when a file cannot be written.
    using ErrorReporter = std::function<void(QWidget* parent, const QString& text)>;

    // The world data is read here, from `worldDataPath`.
    MapWindow(const QString& worldDataPath, SaveChooser chooser, Clock clock, ErrorReporter reportError,
             QWidget* parent = nullptr);
    ~MapWindow() override;

    // The local station, the DX position and the beam, as the main window
    // shows them. A new centre re-projects the world.
    void setStations(const MapScene& scene);
    void setAntennaHeading(std::optional<double> degrees);
    void setGreyLine(bool shown);
    bool greyLine() const;
    // The switchable layers: meridians and parallels, the locator's fields.
    void setLayers(bool graticule, bool fieldGrid);
    void setDecimalSeparator(QChar separator) { separator_ = separator; }
    void applyLanguage(const QString& languageCode);

    // The export's work without the dialog.
    bool exportTo(const QString& path, PageSize page);

    MapCanvas* Canvas = nullptr;
    QLabel* LabelStatus = nullptr;
    QCheckBox* CheckBoxGreyLine = nullptr;
    QCheckBox* CheckBoxGraticule = nullptr;
    QCheckBox* CheckBoxFieldGrid = nullptr;
    QPushButton* ButtonExport = nullptr;

signals:
    // A click on the map: signed degrees, north and east positive.
    void dxPicked(double latitude, double longitude);
    void greyLineToggled(bool shown);
    void layersToggled(bool graticule, bool fieldGrid);
    // The window was moved or resized.
    void placeChanged(const QRect& geometry);

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCheckBox* layerBox(const QString& name, bool MapScene::*layer);
    void showPointer(std::optional<geo::GeoPoint> point);
    void exportClick();
    void tickGreyLine();
    QString restingStatus() const;

    // Why the world data could not be read; filled while world_ is read, so
    // declared before it.
    QString worldProblem_;
    std::optional<WorldData> world_;
    QString worldDataPath_;
    std::unique_ptr<MapPainter> painter_;
    MapScene scene_;
    bool centreKnown_ = false;
    SaveChooser chooser_;
    Clock clock_;
    ErrorReporter reportError_;
    QTimer* greyLineTimer_ = nullptr;
    QString language_ = QStringLiteral("E");
    QChar separator_ = u'.';
};

}  // namespace orvane::map
