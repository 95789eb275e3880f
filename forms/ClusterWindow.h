#pragma once
// The DX cluster window: the node and call to connect with, the spots
// (newest at the top, the oldest dropped beyond kMaxSpots, those of other
// bands and modes than the filters' hidden) and the node's other lines in a
// console. It only shows: ClusterHookup (app/) runs the
// link and works out each spot's country and beam.

#include "forms/SecondaryWindow.h"
#include "links/SpotMode.h"

#include <QString>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane {

// One spot as the window shows it, and where it aims.
struct ClusterRow {
    QString time;        // "1234Z"
    double kHz = 0;
    QString band;        // empty outside the bands
    QString mode;        // links::cluster::ModeOf's name, empty when unknown
    links::cluster::ModeGroup modeGroup = links::cluster::ModeGroup::Unknown;
    QString call;
    QString country;     // empty when the country file does not know it
    // The short path from the own station: degrees, kilometres. The window
    // shows the long path instead while the main window's switch is on it.
    std::optional<double> azimuth;
    std::optional<double> distanceKm;
    // Where a double-click aims: a locator, else a position (signed
    // degrees, north and east positive); neither: nowhere.
    QString locator;
    std::optional<double> latitude;
    std::optional<double> longitude;
};

// A spot the window shows, where it is, for the map.
struct ShownSpot {
    QString call;
    double latitude = 0;    // signed degrees, north and east positive
    double longitude = 0;
};

class ClusterWindow : public SecondaryWindow {
    Q_OBJECT
public:
    // A day of spots from a busy node is tens of thousands: the list keeps
    // the last ones, so that memory stays flat.
    static constexpr int kMaxSpots = 500;
    static constexpr int kMaxConsoleLines = 500;

    explicit ClusterWindow(Platform& platform, QWidget* parent = nullptr);

    void addSpot(const ClusterRow& row);
    void addText(const QString& line);
    void setStatus(const QString& text);
    // The azimuth and distance columns show the long path, or the short.
    void setLongPath(bool on);
    bool showsLongPath() const { return longPath_; }
    // The operator's choice of seeing the spots on the map.
    bool spotsOnMap() const;
    void setSpotsOnMap(bool on);
    // The newest spots the filters show that have a position, newest
    // first, at most `most`.
    QList<ShownSpot> shownSpots(int most) const;
    int spotCount() const;

    QString address() const;
    QString call() const;
    bool linkOn() const;
    void setLink(const QString& address, const QString& call, bool on);

    void applyLanguage(const QString& languageCode);

signals:
    void locatorChosen(const QString& locator);
    void positionChosen(double latitude, double longitude);
    // The node, the call or the switch changed.
    void linkChanged();
    // The operator switched the spots on the map on or off.
    void spotsOnMapChanged();
    // A spot came or went, or the filters changed: shownSpots may differ.
    void shownSpotsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aim(QTreeWidgetItem* item);
    // Hides the spots the band and mode filters leave out.
    void applyFilters();
    bool passesFilters(const QTreeWidgetItem& item) const;
    void showBeam(QTreeWidgetItem& item) const;
    void showHeaders();

    QLineEdit* address_ = nullptr;
    QLineEdit* call_ = nullptr;
    QCheckBox* link_ = nullptr;
    QCheckBox* onMap_ = nullptr;
    QLabel* nodeLabel_ = nullptr;
    QLabel* callLabel_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* hint_ = nullptr;
    QComboBox* bandFilter_ = nullptr;
    QComboBox* modeFilter_ = nullptr;
    QTreeWidget* spots_ = nullptr;
    QPlainTextEdit* console_ = nullptr;
    QString languageCode_ = QStringLiteral("E");
    bool longPath_ = false;
};

}  // namespace orvane
