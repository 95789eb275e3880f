#include "platform/RealPlatform.h"

#include "platform/FileAccess.h"
#include "platform/FileModes.h"
#include "platform/MessageBox.h"
#include "platform/X11WindowSearch.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <functional>

namespace orvane {
namespace {

QChar systemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

// Qt's long time format ends in the time-zone name ("HH:mm:ss t"). A bare
// time of day has no zone, and Qt would print "UTC" after a local time, so
// the zone field is taken out of the format along with the blank before it.
QString longTimeFormatWithoutZone()
{
    const QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't') {
            while (kept.endsWith(u' '))
                kept.chop(1);
            continue;
        }
        kept.append(c);
    }
    return kept.trimmed();
}

// The dialogs offer local files only.
const QString kFileScheme = QStringLiteral("file");

// The toolkit's file dialogs keep their history in the user's configuration
// folder and make it, as the umask says, when it is missing: under umask 000
// open to every user, who could then swap the program's own settings folder
// inside it for one of theirs. Made first, open to the user alone.
void makeToolkitSettingsFolderPrivate()
{
    filemodes::makePrivateFolders(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

enum class Executables { Run, OpenAsDocuments };

// How a document, a folder or an address is opened.
using DocumentOpener = std::function<bool(const QUrl&)>;

bool openWithDesktop(const QUrl& target)
{
    return QDesktopServices::openUrl(target);
}

// Documents and folders go to `open`; an executable file, where it may be
// run, is run itself, without a shell and without arguments, from its own
// folder, so that a path holding blanks or shell characters is never
// interpreted.
bool openExistingFile(const QFileInfo& file, Executables executables, const DocumentOpener& open)
{
    if (executables == Executables::Run && file.isFile() && file.isExecutable())
        return QProcess::startDetached(file.absoluteFilePath(), {}, file.absolutePath());
    return open(QUrl::fromLocalFile(file.absoluteFilePath()));
}

// A one-letter scheme is a drive letter written the other way, not an address.
constexpr qsizetype kShortestScheme = 2;

// A file by its path or by a file address, or any other address.
bool openTarget(const QString& target, Executables executables, const DocumentOpener& open)
{
    if (target.trimmed().isEmpty())
        return false;
    const QFileInfo file(target);
    if (file.exists())
        return openExistingFile(file, executables, open);

    const QUrl address(target, QUrl::StrictMode);
    if (!address.isValid() || address.scheme().size() < kShortestScheme)
        return false;
    if (address.isLocalFile()) {
        const QFileInfo named(address.toLocalFile());
        return named.exists() && openExistingFile(named, executables, open);
    }
    return open(address);
}

}  // namespace

RealPlatform::RealPlatform() : separator_(systemDecimalSeparator()) {}

QChar RealPlatform::decimalSeparator() const
{
    return separator_;
}

QString RealPlatform::formatShortDate(const QDate& date) const
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString RealPlatform::formatLongTime(const QTime& time) const
{
    return QLocale::system().toString(time, longTimeFormatWithoutZone());
}

void RealPlatform::beep()
{
    QApplication::beep();
}

void RealPlatform::refuseDialogs()
{
    refusing_ = true;
    for (const QPointer<QDialog>& dialog : std::as_const(open_))
        if (dialog)
            dialog->reject();
}

int RealPlatform::run(QDialog& dialog)
{
    if (refusing_)
        return QDialog::Rejected;
    open_.append(&dialog);
    const int result = dialog.exec();
    open_.removeAll(&dialog);
    return result;
}

MessageAnswer RealPlatform::showMessage(QWidget* parent, MessageIcon icon, const QString& text,
                                        MessageButtons buttons)
{
    if (refusing_)
        qWarning().noquote() << text;
    const int pressed = run(*makeMessageBox(parent, icon, text, buttons));
    if (buttons != MessageButtons::YesNo)
        return MessageAnswer::Ok;
    return pressed == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

// The dialogs are built here rather than through QFileDialog's static
// functions, which run them out of reach: they are the static functions'
// own steps for a local file.
QString RealPlatform::getOpenFileName(QWidget* parent, const QString& title,
                                      const QString& directory, const QString& filters)
{
    makeToolkitSettingsFolderPrivate();
    QFileDialog dialog(parent, title, directory, filters);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setSupportedSchemes({kFileScheme});
    if (run(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QString RealPlatform::getSaveFileName(QWidget* parent, const QString& title, const QString& filters,
                                      QString* selectedFilter)
{
    makeToolkitSettingsFolderPrivate();
    QFileDialog dialog(parent, title, QString(), filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setSupportedSchemes({kFileScheme});
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    if (run(dialog) != QDialog::Accepted)
        return {};
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().value(0);
}

bool RealPlatform::shellOpen(const QString& target)
{
    return openTarget(target, Executables::Run, openWithDesktop);
}

bool RealPlatform::openDocument(const QString& target)
{
    return openTarget(target, Executables::OpenAsDocuments,
                      [this](const QUrl& page) { return OpenInBrowser(page, browsers_); });
}

bool RealPlatform::topLevelWindowExists(const QString& title)
{
    return x11::topLevelWindowExists(title);
}

QDateTime RealPlatform::localNow() const
{
    return QDateTime::currentDateTime();
}

QDateTime RealPlatform::utcNow() const
{
    return QDateTime::currentDateTimeUtc();
}

std::optional<FileMode> RealPlatform::fileMode(const QString& path) const
{
    return filemodes::get(path);
}

bool RealPlatform::setFileMode(const QString& path, FileMode mode)
{
    return filemodes::set(path, mode);
}

bool RealPlatform::isReadOnly(const QString& path) const
{
    return filemodes::isReadOnly(path);
}

bool RealPlatform::makeWritable(const QString& path)
{
    return filemodes::makeWritable(path);
}

bool RealPlatform::makeReadOnly(const QString& path)
{
    return filemodes::makeReadOnly(path);
}

int RealPlatform::testOpenForWriting(const QString& path)
{
    return fileaccess::testOpenForWriting(path);
}

fileaccess::ReadResult RealPlatform::readRegularFile(const QString& path, qsizetype maxBytes)
{
    return fileaccess::readRegularFile(path, maxBytes);
}

atomicfile::Outcome RealPlatform::replaceFileAtomically(const QString& path, const QString& tempPath,
                                                     const QByteArray& bytes)
{
    return atomicfile::replace(path, tempPath, bytes);
}

}  // namespace orvane
