#include "platform/RealPlatform.h"

#include "platform/FileAccess.h"
#include "platform/FileModes.h"
#include "platform/X11WindowSearch.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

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

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Documents and folders go to the desktop's handler; an executable file is
// run itself, without a shell and without arguments, from its own folder,
// so that a path holding blanks or shell characters is never interpreted.
bool openExistingFile(const QFileInfo& file)
{
    if (file.isFile() && file.isExecutable())
        return QProcess::startDetached(file.absoluteFilePath(), {}, file.absolutePath());
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

// A one-letter scheme is a drive letter written the other way, not an address.
constexpr qsizetype kShortestScheme = 2;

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

MessageAnswer RealPlatform::showMessage(QWidget* parent, MessageIcon icon, const QString& text,
                                        MessageButtons buttons)
{
    const bool yesNo = buttons == MessageButtons::YesNo;
    QMessageBox box(boxIcon(icon), QGuiApplication::applicationDisplayName(), text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    const int pressed = box.exec();
    if (!yesNo)
        return MessageAnswer::Ok;
    return pressed == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

QString RealPlatform::getOpenFileName(QWidget* parent, const QString& title,
                                      const QString& directory, const QString& filters)
{
    return QFileDialog::getOpenFileName(parent, title, directory, filters);
}

QString RealPlatform::getSaveFileName(QWidget* parent, const QString& title, const QString& filters,
                                      QString* selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, title, QString(), filters, selectedFilter);
}

bool RealPlatform::shellOpen(const QString& target)
{
    if (target.trimmed().isEmpty())
        return false;
    const QFileInfo file(target);
    if (file.exists())
        return openExistingFile(file);

    const QUrl address(target, QUrl::StrictMode);
    if (!address.isValid() || address.scheme().size() < kShortestScheme)
        return false;
    if (address.isLocalFile()) {
        const QFileInfo named(address.toLocalFile());
        return named.exists() && openExistingFile(named);
    }
    return QDesktopServices::openUrl(address);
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

atomicfile::Outcome RealPlatform::replaceFileAtomically(const QString& path, const QString& tempPath,
                                                     const QByteArray& bytes)
{
    return atomicfile::replace(path, tempPath, bytes);
}

}  // namespace orvane
