#pragma once
// The country file read on a thread of its own: a file of hundreds of
// kilobytes, or a hostile one made to be slow, never holds the window, and
// the program can end at any moment of the reading.

#include "lists/CountryFile.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <thread>

namespace orvane::links {

class CountryFileReader : public QObject {
    Q_OBJECT
public:
    // cty.dat is a few hundred kilobytes; far more is no country file.
    static constexpr qsizetype kMaxBytes = 4 * 1024 * 1024;

    explicit CountryFileReader(QObject* parent = nullptr);
    // Stops a reading under way and waits for its thread, which ends at
    // the next record of the file.
    ~CountryFileReader() override;
    CountryFileReader(const CountryFileReader&) = delete;
    CountryFileReader& operator=(const CountryFileReader&) = delete;

    // Starts reading the file at `path`, unless it is the one read or being
    // read. Read as the settings and list files are: a pipe or a device at
    // the path is refused unread. An empty path forgets the table.
    void read(const QString& path);

    bool isReading() const { return reading_; }
    // The path of the table, or of the reading under way.
    QString path() const { return path_; }
    // The table read from path(); null while reading it or when the file
    // could not be read.
    const lists::CountryFile* table() const { return table_.get(); }

    // For the tests: while held, a reading that ends is not taken (the
    // reader stays reading) until it is let go, so that what comes during
    // a reading can be shown whatever the speed of the machine.
    void holdReadings(bool held);

signals:
    // A reading ended; table() tells how.
    void finished();

private:
    void take(quint64 reading, std::shared_ptr<const lists::CountryFile> table);

    QString path_;
    bool reading_ = false;
    quint64 readings_ = 0;   // counts the readings started, to drop a stale one
    std::shared_ptr<const lists::CountryFile> table_;
    bool held_ = false;
    std::optional<std::pair<quint64, std::shared_ptr<const lists::CountryFile>>> heldReading_;
    // Last, so that it is stopped and joined before the rest goes.
    std::jthread worker_;
};

}  // namespace orvane::links
