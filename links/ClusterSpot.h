#pragma once
// A DX cluster spot as the nodes send it (DXSpider, AR-Cluster and CC Cluster
// share the line): "DX de OH2BH:  14025.0  JA1ABC  CW 599  1234Z JN18". A
// line that does not keep that shape is no spot; the window shows it in its
// console as it came.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvane::links::cluster {

// A node's lines are under 100 bytes; a longer one than this is no spot,
// whatever it holds, so that a broken node cannot make the parser crawl.
inline constexpr qsizetype kMaxLineBytes = 4096;
// Longer calls than this (a spotter with a skimmer's "-#", a DX with a
// prefix and a suffix) are not sent by any node.
inline constexpr int kMaxCallLength = 20;

struct Spot {
    QString spotter;   // as sent, skimmer marks ("-#") kept
    double kHz = 0;
    QString call;      // upper case
    QString comment;   // as sent, spaces at its ends taken off
    int minuteOfDay = 0;   // UTC, from "1234Z"
    // The locator at the line's end (4 or 6 characters, upper case), empty
    // when none. DXSpider's "set/dxgrid" puts the spotter's square there.
    QString locator;
};

// A node's bytes as text: UTF-8, or Latin-1 where they are not UTF-8 (older
// nodes pass on their users' Latin-1 as it came).
QString Decoded(QByteArrayView bytes);

// The spot a line holds (its CR, LF and bells, if any, included), or nothing.
// Bytes that are not UTF-8 are read as Latin-1 rather than dropped.
std::optional<Spot> ReadSpot(QByteArrayView line);

// The amateur band ("20m", "70cm") that holds the frequency, or empty
// outside the bands (broadcast, a typing mistake).
QString BandOf(double kHz);
// Every band's name, from the longest wave up.
QStringList BandNames();

}  // namespace orvane::links::cluster
