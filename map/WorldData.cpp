/*
 * Reads the world data file and tests points against its land rings. ReadWorldData takes the whole
 * file within a size limit, checks the magic, then reads a little-endian stream: a level count,
 * then for each level its land rings and its border lines, each list a count of lines, each line a
 * count of points with stored coordinates. ShortTurn folds longitude differences, so that
 * InsideRings can follow edges that cross the date line.
 */
#include "map/WorldData.h"

#include "platform/FileAccess.h"

#include <QBuffer>
#include <QDataStream>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace orvane::map {

namespace {

constexpr char kMagic[] = "ORVMAP2\n";
// More levels than a file could sensibly hold: the count is damaged.
constexpr quint32 kMostLevels = 8;
// sizeof counts the terminating null, which the file does not hold.
constexpr qsizetype kMagicLength = sizeof kMagic - 1;
// A stored 5012345 reads as 50.12345 degrees.
constexpr long double kUnitsPerDegree = 100000.0L;
// Bytes of one stored point: two 32-bit integers.
constexpr qint64 kPointBytes = 8;

bool ReadLines(QDataStream& in, std::vector<Polyline>& lines)
{
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        quint32 points = 0;
        in >> points;
        // A damaged count must not make the reader reserve more than the
        // file can hold.
        if (in.status() != QDataStream::Ok || points * kPointBytes > in.device()->bytesAvailable())
            return false;
        Polyline line;
        line.reserve(points);
        for (quint32 p = 0; p < points; ++p) {
            qint32 longitude = 0;
            qint32 latitude = 0;
            in >> longitude >> latitude;
            // The file stores longitude before latitude.
            line.push_back({latitude / kUnitsPerDegree, longitude / kUnitsPerDegree});
        }
        if (in.status() != QDataStream::Ok)
            return false;
        lines.push_back(std::move(line));
    }
    return true;
}

}  // namespace

long double ShortTurn(long double from, long double to)
{
    // fmod keeps the sign of `to - from`, so the result lies in (-360, 360); the folding below
    // brings it into (-180, 180]. From 170 to -170: fmod gives -340, plus 360 is 20.
    long double turn = std::fmod(to - from, geo::kDegreesPerTurn);
    if (turn > geo::kDegreesPerHalfTurn)
        turn -= geo::kDegreesPerTurn;
    else if (turn <= -geo::kDegreesPerHalfTurn)
        turn += geo::kDegreesPerTurn;
    return turn;
}

std::optional<WorldData> ReadWorldData(const QString& path, QString* problem)
{
    const auto refuse = [problem](const QString& why) -> std::optional<WorldData> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    fileaccess::ReadResult read = fileaccess::readRegularFile(path, kMostWorldDataBytes);
    if (read.error == EFBIG)
        return refuse(QStringLiteral("larger than %1 MiB, more than world data holds")
                          .arg(kMostWorldDataBytes / (1024 * 1024)));
    if (read.error != 0)
        return refuse(QString::fromLocal8Bit(std::strerror(read.error)));
    if (!read.bytes.startsWith(QByteArrayView(kMagic, kMagicLength)))
        return refuse(QStringLiteral("not a world data file"));
    QBuffer buffer(&read.bytes);
    buffer.open(QIODevice::ReadOnly);
    // The stream starts right after the magic, which was checked above.
    buffer.seek(kMagicLength);
    QDataStream in(&buffer);
    in.setByteOrder(QDataStream::LittleEndian);
    quint32 count = 0;
    in >> count;
    WorldData data;
    // A count of zero or above kMostLevels is refused, so data that reads always holds at least
    // one level.
    if (in.status() == QDataStream::Ok && count > 0 && count <= kMostLevels) {
        data.levels.resize(count);
        for (WorldLevel& level : data.levels) {
            if (!ReadLines(in, level.land) || !ReadLines(in, level.borders))
                return refuse(QStringLiteral("damaged world data"));
        }
        // Bytes left after the last level count as damage too.
        if (in.atEnd())
            return data;
    }
    return refuse(QStringLiteral("damaged world data"));
}

bool InsideRings(const std::vector<Polyline>& rings, geo::GeoPoint point)
{
    // Counts the edges that cross the point's meridian north of it; each
    // edge runs the short way round in longitude. The north pole is at sea.
    bool inside = false;
    for (const Polyline& ring : rings) {
        for (std::size_t i = 1; i < ring.size(); ++i) {
            const geo::GeoPoint& a = ring[i - 1];
            const geo::GeoPoint& b = ring[i];
            const long double span = ShortTurn(a.longitude, b.longitude);
            // Edges with no extent in longitude, such as one along a meridian, never cross it.
            if (span == 0)
                continue;
            const long double reach = ShortTurn(a.longitude, point.longitude);
            // Half-open, so that a meridian through a vertex counts once.
            const bool crosses = span > 0 ? (reach >= 0 && reach < span) : (reach <= 0 && reach > span);
            if (!crosses)
                continue;
            // Latitude where the edge meets the meridian, by straight interpolation in longitude:
            // from a (10, 0) to b (20, 10), at longitude 5 it is 15.
            const long double latitude = a.latitude + (b.latitude - a.latitude) * (reach / span);
            if (latitude > point.latitude)
                inside = !inside;
        }
    }
    return inside;
}

}  // namespace orvane::map
