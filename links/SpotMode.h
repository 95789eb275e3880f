#pragma once
// The mode of a DX cluster spot, for the window's mode filter: the word the
// spotter wrote in the comment ("CW", "FT8", "USB"), else what the band plan
// keeps the spot's frequency for (the FT8 and FT4 frequencies, the CW, data
// and phone segments of the IARU Region 1 plan, close to the others').

#include <QString>
#include <QStringView>

namespace orvane::links::cluster {

// What an operator filters by: a mode family. Unknown where neither the
// comment nor the band plan tells (60 m, the bands above 2 m, a beacon
// segment).
enum class ModeGroup { Unknown, Cw, Phone, Digital };

struct SpotMode {
    QString name;   // "CW", "SSB", "FM", "FT8", "RTTY", "DIGI", ...; empty when unknown
    ModeGroup group = ModeGroup::Unknown;
};

SpotMode ModeOf(double kHz, QStringView comment);

}  // namespace orvane::links::cluster
