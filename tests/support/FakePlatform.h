#pragma once
// A recording stand-in for the OS services: beeps are counted, message texts
// and opened targets recorded, answers and the clock preset by the test.

#include "platform/FileAccess.h"
#include "platform/FileModes.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QTimeZone>

#include <functional>

namespace orvane::test {

class FakePlatform : public Platform {
public:
    struct Message {
        MessageIcon icon;
        QString text;
        MessageButtons buttons;
    };

    // What the test sets.
    QChar separator = u'.';
    MessageAnswer nextAnswer = MessageAnswer::Yes;
    QString nextOpenFileName;                 // answer of the open dialog
    QString nextSaveFileName;                 // answer of the save dialog
    QString nextSaveFilter;                   // the filter picked in it
    bool shellSucceeds = true;
    QStringList windowTitles;                 // visible top-level windows
    QDateTime clockUtc{QDate(2026, 1, 1), QTime(12, 0, 0), Qt::UTC};
    int utcOffsetSeconds = 3600;              // local time = UTC + offset
    std::optional<int> testOpenError;         // forced answer of the test open
    // The step at which a file replacement fails, as if the OS refused it.
    std::optional<atomicfile::Step> failingReplaceStep;
    // Runs just before a file is read whole, to change the file under the
    // reader's feet or to look at it at that moment.
    std::function<void(const QString& path)> beforeRead;

    // What the test reads.
    int beeps = 0;
    QList<Message> messages;
    QStringList shellTargets;                 // opened or started
    QStringList documentTargets;              // opened as documents only
    QStringList dialogDirectories;
    QStringList dialogFilters;
    QStringList testOpens;                    // paths opened for the test

    QChar decimalSeparator() const override { return separator; }
    QString formatShortDate(const QDate& date) const override { return date.toString(u"dd/MM/yyyy"); }
    QString formatLongTime(const QTime& time) const override { return time.toString(u"HH:mm:ss"); }

    void beep() override { ++beeps; }

    MessageAnswer showMessage(QWidget*, MessageIcon icon, const QString& text,
                              MessageButtons buttons) override
    {
        messages.append({icon, text, buttons});
        if (buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        return nextAnswer;
    }

    QString getOpenFileName(QWidget*, const QString&, const QString& directory,
                            const QString& filters) override
    {
        dialogDirectories.append(directory);
        dialogFilters.append(filters);
        return nextOpenFileName;
    }

    QString getSaveFileName(QWidget*, const QString&, const QString& filters, QString* selectedFilter) override
    {
        dialogFilters.append(filters);
        if (selectedFilter)
            *selectedFilter = nextSaveFilter;
        return nextSaveFileName;
    }

    bool shellOpen(const QString& target) override
    {
        shellTargets.append(target);
        return shellSucceeds;
    }

    bool openDocument(const QString& target) override
    {
        documentTargets.append(target);
        return shellSucceeds;
    }

    bool topLevelWindowExists(const QString& title) override
    {
        for (const QString& t : windowTitles)
            if (t.compare(title, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    QDateTime localNow() const override
    {
        return clockUtc.toOffsetFromUtc(utcOffsetSeconds);
    }
    QDateTime utcNow() const override { return clockUtc; }

    // File modes act on real files, so that tests see what the OS sees.
    std::optional<FileMode> fileMode(const QString& path) const override { return filemodes::get(path); }
    bool setFileMode(const QString& path, FileMode mode) override { return filemodes::set(path, mode); }
    bool isReadOnly(const QString& path) const override { return filemodes::isReadOnly(path); }
    bool makeWritable(const QString& path) override { return filemodes::makeWritable(path); }
    bool makeReadOnly(const QString& path) override { return filemodes::makeReadOnly(path); }

    int testOpenForWriting(const QString& path) override
    {
        testOpens.append(path);
        return testOpenError ? *testOpenError : fileaccess::testOpenForWriting(path);
    }

    fileaccess::ReadResult readRegularFile(const QString& path, qsizetype maxBytes) override
    {
        if (beforeRead)
            beforeRead(path);
        return fileaccess::readRegularFile(path, maxBytes);
    }

    // Files are really replaced, with the preset step made to fail.
    atomicfile::Outcome replaceFileAtomically(const QString& path, const QString& tempPath,
                                              const QByteArray& bytes) override
    {
        return atomicfile::replace(path, tempPath, bytes,
                                   [this](atomicfile::Step step) { return failingReplaceStep == step; });
    }
};

}  // namespace orvane::test
