#include "platform/WebBrowser.h"

#include "platform/DesktopEntry.h"
#include "platform/FileAccess.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace orvane {

namespace {

const QString kPageType = QStringLiteral("text/html");
const QString kSchemeHandlerType = QStringLiteral("x-scheme-handler/");
const QString kWebScheme = QStringLiteral("http");
// What a desktop entry of a web browser says it is.
const QString kBrowserCategory = QStringLiteral("WebBrowser");

// Desktop entries are a few kilobytes; anything far larger is no entry.
constexpr qsizetype kMaxEntryBytes = 256 * 1024;
// xdg-mime is a shell script that may ask the desktop; it answers in well
// under a second, and the help is not worth a longer wait.
constexpr int kQueryTimeoutMs = 5000;

// The types whose handler may show the target, the most fitting first.
QStringList handlerTypes(const QUrl& target)
{
    const QString web = kSchemeHandlerType + kWebScheme;
    if (target.isLocalFile())
        return {kPageType, web};
    const QString own = kSchemeHandlerType + target.scheme().toLower();
    return own == web ? QStringList{web} : QStringList{own, web};
}

// The command of the named desktop entry when it is an installed web browser
// with a window of its own: a program meant for a terminal would find none.
std::optional<QStringList> browserEntryCommand(const QString& name, const QUrl& target,
                                               DesktopHandlers& handlers)
{
    if (name.isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> text = handlers.desktopEntry(name);
    if (!text)
        return std::nullopt;
    const std::optional<desktopentry::Entry> entry = desktopentry::parse(*text);
    if (!entry || entry->hidden || entry->terminal || !entry->categories.contains(kBrowserCategory))
        return std::nullopt;
    if (!entry->tryExec.isEmpty() && !handlers.programExists(entry->tryExec))
        return std::nullopt;
    const QStringList command = desktopentry::command(*entry, target);
    if (command.isEmpty() || !handlers.programExists(command.front()))
        return std::nullopt;
    return command;
}

}  // namespace

std::optional<QStringList> BrowserCommand(const QUrl& target, DesktopHandlers& handlers)
{
    for (const QString& type : handlerTypes(target))
        if (auto command = browserEntryCommand(handlers.defaultHandler(type), target, handlers))
            return command;
    if (handlers.programExists(kDebianBrowser))
        return QStringList{kDebianBrowser, target.isLocalFile() ? target.toLocalFile()
                                                                : target.toString(QUrl::FullyEncoded)};
    return std::nullopt;
}

bool OpenInBrowser(const QUrl& target, DesktopHandlers& handlers)
{
    const std::optional<QStringList> command = BrowserCommand(target, handlers);
    return command && handlers.start(*command);
}

QString SystemDesktopHandlers::defaultHandler(const QString& type)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    QProcess query;
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(kQueryTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    // One name; some desktops answer with several, separated by ';'.
    const QString answer = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    return answer.section(u'\n', 0, 0).section(u';', 0, 0).trimmed();
}

std::optional<QByteArray> SystemDesktopHandlers::desktopEntry(const QString& name)
{
    // A name, never a path: it comes from another program's answer.
    if (name.contains(u'/'))
        return std::nullopt;
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, name);
    if (path.isEmpty())
        return std::nullopt;
    fileaccess::ReadResult read = fileaccess::readRegularFile(path, kMaxEntryBytes);
    if (read.error != 0)
        return std::nullopt;
    return std::move(read.bytes);
}

bool SystemDesktopHandlers::programExists(const QString& program)
{
    if (program.contains(u'/')) {
        const QFileInfo file(program);
        return file.isAbsolute() && file.isFile() && file.isExecutable();
    }
    return !QStandardPaths::findExecutable(program).isEmpty();
}

bool SystemDesktopHandlers::start(const QStringList& command)
{
    if (command.isEmpty())
        return false;
    return QProcess::startDetached(command.front(), command.mid(1));
}

}  // namespace orvane
