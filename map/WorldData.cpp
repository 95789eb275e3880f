#include "map/WorldData.h"

#include <QDataStream>
#include <QFile>
#include <cmath>

namespace orvane::map {

namespace {

constexpr char kMagic[] = "ORVMAP1\n";
constexpr qsizetype kMagicLength = sizeof kMagic - 1;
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
    long double turn = std::fmod(to - from, geo::kDegreesPerTurn);
    if (turn > geo::kDegreesPerHalfTurn)
        turn -= geo::kDegreesPerTurn;
    else if (turn <= -geo::kDegreesPerHalfTurn)
        turn += geo::kDegreesPerTurn;
    return turn;
}

std::optional<WorldData> ReadWorldData(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (file.read(kMagicLength) != QByteArray(kMagic, kMagicLength))
        return std::nullopt;
    QDataStream in(&file);
    in.setByteOrder(QDataStream::LittleEndian);
    WorldData data;
    if (!ReadLines(in, data.land) || !ReadLines(in, data.borders) || !in.atEnd())
        return std::nullopt;
    return data;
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
            if (span == 0)
                continue;
            const long double reach = ShortTurn(a.longitude, point.longitude);
            // Half-open, so that a meridian through a vertex counts once.
            const bool crosses = span > 0 ? (reach >= 0 && reach < span) : (reach <= 0 && reach > span);
            if (!crosses)
                continue;
            const long double latitude = a.latitude + (b.latitude - a.latitude) * (reach / span);
            if (latitude > point.latitude)
                inside = !inside;
        }
    }
    return inside;
}

}  // namespace orvane::map
