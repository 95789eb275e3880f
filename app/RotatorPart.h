#pragma once
// The rotator's part of the program: the Hamlib link, the following of the
// published azimuth, the Links window, its menu item, the antenna's needle
// on the compass and the mark beside it that says when the rotator cannot
// follow, with their settings. The main window creates it once its settings
// are read; it hears the main window through its signals and controls, and
// the main window holds no state of it. The Links window is built when it is
// first asked for: the part keeps the link's settings and what it shows.

#include "controls/AntennaNeedle.h"
#include "links/RotatorStatus.h"

#include <QObject>
#include <QPointer>
#include <QList>
#include <memory>
#include <optional>

class QAction;
#include <QToolButton>

namespace orvane {

class Platform;
class RotatorFollower;
class RotatorLink;
class TForm1;
class LinksWindow;

class RotatorPart : public QObject {
    Q_OBJECT
public:
    RotatorPart(TForm1& form, Platform& platform);
    // Closes the link; the rotator is left to finish its turn.
    ~RotatorPart() override;

    // The Links window, built at the first call.
    LinksWindow& linksWindow();
    bool linksWindowBuilt() const { return window_ != nullptr; }
    // Another link's group for the Links window, below the rotator's; it is
    // placed there when the window is built.
    void addLinksGroup(QWidget* group);
    RotatorLink& link() const { return *link_; }
    RotatorFollower& follower() const { return *follower_; }
    TAntennaNeedle* antennaNeedle() const { return needle_; }
    // The main window's mark by the compass, shown while the rotator is
    // wanted and cannot follow; its hint says why.
    QToolButton* troubleMark() const { return mark_; }

    // "Links": shows the Links window, or brings it to the front.
    void MenuLinksClick();
    // Its item in the main window's menu bar.
    QAction* menuItem() const { return menuItem_; }

signals:
    // Where the antenna points now (compass degrees), while it is known.
    void antennaHeadingChanged(double heading);
    // The rotator is no longer connected: its heading is unknown.
    void antennaHeadingLost();

private:
    QAction* menuItem_ = nullptr;
    void buildLinksWindow();
    void readSettings();
    void writeSettings();
    void connectClick();
    void disconnectClick();
    void applyLanguage(const QString& languageCode);
    void connectedChanged(bool connected);
    void positionChanged(double heading, double ownAzimuth);
    void positionUnknown();
    void showStatus(const RotatorStatus& status);
    void showAntennaHint();
    void placeMark();
    // Enter in the azimuth field and a click on the map send at once.
    void watchExplicitActs();
    void watchTurnButtons();
    void showLinkWanted(bool wanted);
    void showTarget(std::optional<double> heading);

    TForm1& form_;
    Platform& platform_;
    std::unique_ptr<LinksWindow> window_;
    RotatorLink* link_ = nullptr;
    RotatorFollower* follower_ = nullptr;
    QPointer<TAntennaNeedle> needle_;
    QPointer<QToolButton> mark_;
    QList<QPointer<QWidget>> groups_;
    // The link's settings as stored and last used; while the window exists,
    // what it shows is taken over when connecting or storing.
    RotatorSettings settings_;
    RotatorStatus status_;
    std::optional<double> target_;
    std::optional<double> ownAzimuth_;
    std::optional<double> heading_;
};

}  // namespace orvane
