#pragma once
// The operating system's services as the program uses them on Linux:
// Qt for the dialogs, the regional settings and the desktop handler, the
// desktop's entries for the web browser that shows the help pages, POSIX
// for the file modes, plain libxcb for the window search.

#include "platform/Platform.h"
#include "platform/WebBrowser.h"

#include <QChar>
#include <QList>
#include <QPointer>

class QDialog;

namespace orvane {

class RealPlatform : public Platform {
public:
    RealPlatform();

    // The decimal separator comes from the system's regional settings;
    // tests pin it so that their expected texts do not depend on the machine.
    void setDecimalSeparator(QChar separator) { separator_ = separator; }

    // The program is ending on a request from outside: the boxes and
    // dialogs open now are closed as if cancelled, and none is shown any
    // more (a box's text goes to the log, a dialog answers as cancelled).
    // The real boxes run event loops of their own, in which the request
    // arrives; none may then wait for an answer that nobody will give.
    void refuseDialogs();

    QChar decimalSeparator() const override;
    QString formatShortDate(const QDate& date) const override;
    QString formatLongTime(const QTime& time) const override;

    void beep() override;

    MessageAnswer showMessage(QWidget* parent, MessageIcon icon, const QString& text,
                              MessageButtons buttons) override;
    QString getOpenFileName(QWidget* parent, const QString& title, const QString& directory,
                            const QString& filters) override;
    QString getSaveFileName(QWidget* parent, const QString& title, const QString& filters,
                            QString* selectedFilter) override;

    bool shellOpen(const QString& target) override;
    bool openDocument(const QString& target) override;
    bool topLevelWindowExists(const QString& title) override;

    QDateTime localNow() const override;
    QDateTime utcNow() const override;

    std::optional<FileMode> fileMode(const QString& path) const override;
    bool setFileMode(const QString& path, FileMode mode) override;
    bool isReadOnly(const QString& path) const override;
    bool makeWritable(const QString& path) override;
    bool makeReadOnly(const QString& path) override;
    int testOpenForWriting(const QString& path) override;
    fileaccess::ReadResult readRegularFile(const QString& path, qsizetype maxBytes) override;

    atomicfile::Outcome replaceFileAtomically(const QString& path, const QString& tempPath,
                                              const QByteArray& bytes) override;

private:
    // Runs a dialog's own event loop unless dialogs are refused.
    int run(QDialog& dialog);

    QChar separator_;
    SystemDesktopHandlers browsers_;   // show the pages (openDocument)
    bool refusing_ = false;
    QList<QPointer<QDialog>> open_;   // innermost last
};

}  // namespace orvane
