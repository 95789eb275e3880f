#include "links/CountryFileReader.h"

#include "platform/FileAccess.h"

#include <QMetaObject>

namespace orvane::links {

CountryFileReader::CountryFileReader(QObject* parent) : QObject(parent) {}

CountryFileReader::~CountryFileReader()
{
    worker_.request_stop();
    if (worker_.joinable())
        worker_.join();
}

void CountryFileReader::read(const QString& path)
{
    if (path == path_ && (reading_ || table_))
        return;
    worker_.request_stop();
    if (worker_.joinable())
        worker_.join();
    path_ = path;
    table_.reset();
    reading_ = !path.isEmpty();
    if (!reading_)
        return;
    const quint64 reading = ++readings_;
    worker_ = std::jthread([this, path, reading](std::stop_token stop) {
        std::shared_ptr<const lists::CountryFile> table;
        const fileaccess::ReadResult read = fileaccess::readRegularFile(path, kMaxBytes);
        if (read.error == 0) {
            const QByteArray& text = read.bytes;
            table = std::make_shared<const lists::CountryFile>(lists::CountryFile::Parse(
                std::string_view(text.constData(), static_cast<std::size_t>(text.size())), stop));
        }
        if (stop.stop_requested())
            return;
        // This object lives until the thread is joined: the call is queued
        // to a living object, and dropped with it if it goes first.
        QMetaObject::invokeMethod(
            this, [this, reading, table = std::move(table)] { take(reading, table); }, Qt::QueuedConnection);
    });
}

void CountryFileReader::holdReadings(bool held)
{
    held_ = held;
    if (!held_ && heldReading_) {
        auto [reading, table] = *std::exchange(heldReading_, std::nullopt);
        take(reading, std::move(table));
    }
}

void CountryFileReader::take(quint64 reading, std::shared_ptr<const lists::CountryFile> table)
{
    if (reading != readings_)
        return;
    if (held_) {
        heldReading_.emplace(reading, std::move(table));
        return;
    }
    reading_ = false;
    table_ = std::move(table);
    emit finished();
}

}  // namespace orvane::links
