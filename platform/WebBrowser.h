#pragma once
// Choosing the web browser that shows a page (a help page or a web address)
// and starting it.
//
// Handing the page to xdg-open is not enough: where no browser is set or
// installed, xdg-open takes any program that names the type, a text editor
// meant to run in a terminal as readily as a browser, then tries a list of
// browsers, and reports nothing to its caller, so the operator sees no page
// and no word why. The program asks itself which browser there is, starts
// that one, and says so when there is none.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace orvane {

// The system's answers that the choice rests on, and the start of the
// chosen browser. SystemDesktopHandlers asks the system; tests answer
// themselves.
class DesktopHandlers {
public:
    virtual ~DesktopHandlers() = default;

    // The name of the desktop entry ("firefox-esr.desktop") that the desktop
    // sets as the handler of a type ("text/html", "x-scheme-handler/https");
    // empty when none is set or the system cannot say.
    virtual QString defaultHandler(const QString& type) = 0;
    // The text of the installed desktop entry of that name; nothing when
    // none is installed.
    virtual std::optional<QByteArray> desktopEntry(const QString& name) = 0;
    // Whether a program (a name looked up in the program path, or a full
    // path) is installed and may be run.
    virtual bool programExists(const QString& program) = 0;
    // Starts the program with its arguments, on its own, without a shell;
    // false when it could not be started.
    virtual bool start(const QStringList& command) = 0;
};

// Debian's name for the web browser chosen among those installed.
inline const QString kDebianBrowser = QStringLiteral("x-www-browser");

// The command that shows `target` (a local page or a web address) in a web
// browser: the desktop's handler of the page's type when it is a web browser
// that runs in a window of its own, else the desktop's web browser (the
// handler of web addresses), else Debian's x-www-browser; nothing when none
// of them is installed.
std::optional<QStringList> BrowserCommand(const QUrl& target, DesktopHandlers& handlers);

// Shows `target` in the browser BrowserCommand chooses; false when there is
// none or it did not start.
bool OpenInBrowser(const QUrl& target, DesktopHandlers& handlers);

// The answers of this system: xdg-mime for the desktop's handlers, the XDG
// data folders for the desktop entries, the program path for the programs.
class SystemDesktopHandlers : public DesktopHandlers {
public:
    QString defaultHandler(const QString& type) override;
    std::optional<QByteArray> desktopEntry(const QString& name) override;
    bool programExists(const QString& program) override;
    bool start(const QStringList& command) override;
};

}  // namespace orvane
