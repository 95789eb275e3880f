#pragma once
// Following the operating program's DX: its settings (on or off, the address
// listened on, the country file), the listener, and what a received DX
// becomes: a locator, the centre of a square, or the position of the call's
// country.

#include "links/CountryFileReader.h"
#include "links/OperatingProgramLink.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace orvane::links {

class OperatingProgram : public QObject {
    Q_OBJECT
public:
    explicit OperatingProgram(QObject* parent = nullptr);

    OperatingProgramLink& link() { return link_; }

    bool isEnabled() const { return enabled_; }
    // As the operator wrote it; empty listens on the default address.
    QString address() const { return address_; }
    // Empty: the first of installedCountryFiles() that exists.
    QString countryFilePath() const { return countryFilePath_; }

    // On: listens at once; off: stops listening.
    void setEnabled(bool enabled);
    void setAddress(const QString& address);
    void setCountryFilePath(const QString& path);
    // Off by default: only the operating program on this computer is
    // followed (see OperatingProgramLink::setRemoteSendersAllowed).
    void setRemoteSendersAllowed(bool allowed);
    bool remoteSendersAllowed() const { return link_.remoteSendersAllowed(); }

    // Where WSJT-X keeps the copy it updates, where it installs its own, and
    // where Debian's hamradio-files puts one: tried in this order.
    static QStringList installedCountryFiles();
    // The file the lookups read, or empty when there is none.
    QString countryFileInUse() const;

signals:
    // One of the settings changed (not at construction).
    void settingsChanged();
    // A six-character DX grid.
    void locatorReceived(const QString& locator);
    // The centre of a four-character grid (no country text), or the position
    // of the DX call's country with its name and UTC offset ("Canary Islands
    // UTC+0"). Signed degrees, north and east positive. A country comes once
    // the country file is read, which happens on a thread of its own: never
    // in the call that brought the DX.
    void positionReceived(double latitude, double longitude, const QString& countryText);

private:
    void relisten();
    void follow(const QString& call, const QString& grid);
    void followCountry();

    OperatingProgramLink link_;
    bool enabled_ = false;
    QString address_;
    QString countryFilePath_;
    // Read when the link goes on, and again when the file in use changes.
    CountryFileReader countries_;
    // A call without a grid waiting for the country file; empty when none.
    QString waitingCall_;
};

}  // namespace orvane::links
