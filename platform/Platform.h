#pragma once
// The services of the operating system that the windows use and that tests
// replace: main.cpp owns the real implementation (RealPlatform), tests hand
// in a recording fake. The OS is reached only from platform/: besides these
// services, the folder holds the parts that tests drive for real rather than
// fake (the azimuth channel's server, file modes, atomic writes, the
// termination signals), which their owners create themselves.

#include "platform/AtomicFileWriter.h"
#include "platform/FileAccess.h"

#include <QDateTime>
#include <QString>
#include <optional>

class QWidget;

namespace orvane {

enum class MessageIcon { Warning, Error, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// Permission bits of a file, as saved before a change and put back after it.
using FileMode = unsigned int;   // same as filemodes::FileMode

class Platform {
public:
    virtual ~Platform() = default;

    // Regional settings.
    virtual QChar decimalSeparator() const = 0;
    virtual QString formatShortDate(const QDate& date) const = 0;
    virtual QString formatLongTime(const QTime& time) const = 0;

    // The system beep.
    virtual void beep() = 0;

    // A modal message box (see makeMessageBox for its title and buttons).
    virtual MessageAnswer showMessage(QWidget* parent, MessageIcon icon, const QString& text,
                                      MessageButtons buttons) = 0;

    // The open-file dialog; an empty text when cancelled. `filters` is in
    // Qt's form: "Orvane lists (*.ovn);;Text files (*.txt)".
    virtual QString getOpenFileName(QWidget* parent, const QString& title,
                                    const QString& directory, const QString& filters) = 0;

    // The save-file dialog (the map's export); an empty text when cancelled.
    // `selectedFilter` receives the filter the operator picked.
    virtual QString getSaveFileName(QWidget* parent, const QString& title, const QString& filters,
                                    QString* selectedFilter) = 0;

    // Opens a document or web address with the desktop's default handler, or
    // starts an executable file directly (no shell, no arguments).
    // Returns false when nothing could be opened or started.
    virtual bool shellOpen(const QString& target) = 0;

    // Shows a page (a local file or a web address) in a web browser, and
    // never runs it: help pages copied from other systems often carry the
    // execute bit, and a program must not run because its name is a page's.
    // Returns false when no web browser could be started.
    virtual bool openDocument(const QString& target) = 0;

    // Whether a visible top-level window with exactly this title exists
    // (case ignored). Always false where there is no X11 display.
    virtual bool topLevelWindowExists(const QString& title) = 0;

    // The clock.
    virtual QDateTime localNow() const = 0;
    virtual QDateTime utcNow() const = 0;

    // File modes: read-only means no write permission bits at all.
    virtual std::optional<FileMode> fileMode(const QString& path) const = 0;
    virtual bool setFileMode(const QString& path, FileMode mode) = 0;
    virtual bool isReadOnly(const QString& path) const = 0;
    virtual bool makeWritable(const QString& path) = 0;   // owner may write
    virtual bool makeReadOnly(const QString& path) = 0;   // no write bits

    // Opens the file for reading and writing and closes it again, changing
    // nothing: 0 when that worked, else the system's error number.
    virtual int testOpenForWriting(const QString& path) = 0;

    // Reads a regular file whole, judged by its opened handle, never waiting
    // on a pipe or a device; at most `maxBytes` (fileaccess::readRegularFile).
    virtual fileaccess::ReadResult readRegularFile(const QString& path, qsizetype maxBytes) = 0;

    // Puts `bytes` at `path` through its twin `tempPath`, so that the path
    // always names either the complete old file or the complete new one;
    // the new file is read-only (atomicfile::replace).
    virtual atomicfile::Outcome replaceFileAtomically(const QString& path, const QString& tempPath,
                                                      const QByteArray& bytes) = 0;
};

}  // namespace orvane
