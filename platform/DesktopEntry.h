#pragma once
// An application's desktop entry (its .desktop file, in freedesktop.org's
// format), as far as choosing a program that shows a page and starting it
// need: what it runs, whether it needs a terminal, and what kind of program
// it says it is.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace orvane::desktopentry {

struct Entry {
    QString exec;            // the Exec line, its string escapes undone
    QString tryExec;         // a program that must be installed, when set
    bool terminal = false;   // runs in a terminal window
    bool hidden = false;     // deleted by the user or the system
    QStringList categories;
};

// The [Desktop Entry] group of a desktop file; nothing when the file has
// none or describes no application.
std::optional<Entry> parse(const QByteArray& text);

// The program and its arguments that Exec gives for opening `target`: the
// field codes for files and addresses replace by it (a local path for a
// file's codes where the target is a local file, the address otherwise),
// the other codes dropped, and the target appended when Exec takes none.
// Empty when Exec names no program or its quoting is broken.
QStringList command(const Entry& entry, const QUrl& target);

}  // namespace orvane::desktopentry
