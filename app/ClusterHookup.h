#pragma once
// The DX cluster hung on the main window: the window and its menu item, the
// link (made by the network plugin, loaded when the link is first switched
// on), each spot's country and beam from the own station, and a chosen spot
// fed into the main window by the road of the operator's typing. main.cpp
// owns it beside the window; its settings live in the window's extension
// settings.

#include "forms/ClusterWindow.h"
#include "links/ClusterSpot.h"
#include "links/CountryFileReader.h"

#include <QObject>
#include <QTimer>

class QAction;

namespace orvane {

class Platform;
class TForm1;

namespace links {
class ClusterConnection;
class OperatingProgram;
}  // namespace links

class ClusterHookup : public QObject {
    Q_OBJECT
public:
    // Reads the settings, and connects at once when the link is on. The
    // country file is the one the operating program's link uses.
    ClusterHookup(TForm1& form, Platform& platform, const links::OperatingProgram& program);

    // The spots on the map: the newest the window shows, at most this many,
    // so that the map stays readable; sent on after this pause at most, so
    // that a flood of spots does not redraw the map for each.
    static constexpr int kMapSpots = 20;
    static constexpr int kMapUpdateMs = 250;

    ClusterWindow& window() { return window_; }
    // The reading of the country file, for the tests that hold it.
    links::CountryFileReader& countryReader() { return countries_; }

private:
    // The node, call and switch the link was last set with.
    struct LinkChoice {
        QString address;
        QString call;
        bool on = false;
        bool operator==(const LinkChoice&) const = default;
    };
    LinkChoice linkChoice() const;
    void applyLink();
    void storeSettings();
    void showState();
    void take(const links::cluster::Spot& spot);
    void markSpotsOnMap();

    TForm1& form_;
    const links::OperatingProgram& program_;
    ClusterWindow window_;
    QAction* menuItem_ = nullptr;
    links::ClusterConnection* link_ = nullptr;
    links::CountryFileReader countries_;
    // Spots that came while the country file was being read: taken once it
    // is, so that none is listed without its country.
    QList<links::cluster::Spot> waiting_;
    QTimer mapUpdate_;
    LinkChoice applied_;
};

}  // namespace orvane
