/*
 * Guesses a spot's mode from its comment and frequency. ModeOf first looks for a known mode word
 * in the comment. If there is none, it checks whether the frequency lies in the 3 kHz above an FT8
 * or FT4 dial frequency, and then which band-plan segment holds it. Each table is searched in
 * order and the first match wins. If nothing matches, a default-constructed SpotMode is returned.
 */
#include "links/SpotMode.h"

#include <QList>

namespace orvane::links::cluster {

namespace {

struct ModeWord {
    const char16_t* word;   // as spotters write it, upper case
    const char16_t* name;   // as the window shows it
    ModeGroup group;
};

// Several words share one shown name: USB and LSB show as SSB, BPSK31 as PSK31, and DATA as DIGI.
// Matching ignores case.
constexpr ModeWord kModeWords[] = {
    {u"CW", u"CW", ModeGroup::Cw},
    {u"SSB", u"SSB", ModeGroup::Phone},
    {u"USB", u"SSB", ModeGroup::Phone},
    {u"LSB", u"SSB", ModeGroup::Phone},
    {u"AM", u"AM", ModeGroup::Phone},
    {u"FM", u"FM", ModeGroup::Phone},
    {u"FT8", u"FT8", ModeGroup::Digital},
    {u"FT4", u"FT4", ModeGroup::Digital},
    {u"RTTY", u"RTTY", ModeGroup::Digital},
    {u"PSK", u"PSK", ModeGroup::Digital},
    {u"PSK31", u"PSK31", ModeGroup::Digital},
    {u"BPSK31", u"PSK31", ModeGroup::Digital},
    {u"PSK63", u"PSK63", ModeGroup::Digital},
    {u"JT65", u"JT65", ModeGroup::Digital},
    {u"JT9", u"JT9", ModeGroup::Digital},
    {u"JS8", u"JS8", ModeGroup::Digital},
    {u"MSK144", u"MSK144", ModeGroup::Digital},
    {u"Q65", u"Q65", ModeGroup::Digital},
    {u"FST4", u"FST4", ModeGroup::Digital},
    {u"OLIVIA", u"OLIVIA", ModeGroup::Digital},
    {u"MFSK", u"MFSK", ModeGroup::Digital},
    {u"SSTV", u"SSTV", ModeGroup::Digital},
    {u"VARAC", u"VARAC", ModeGroup::Digital},
    {u"DIGI", u"DIGI", ModeGroup::Digital},
    {u"DATA", u"DIGI", ModeGroup::Digital},
};

// WSJT-X's dial frequencies (kHz); its signals lie up to 3 kHz above.
struct DialFrequency {
    double kHz;
    const char16_t* name;
};
constexpr double kAudioPassbandKHz = 3.0;
// Order decides overlaps. 3575.5 kHz lies in both the FT8 window [3573, 3576) and the FT4 window
// [3575, 3578), and it is named FT8 because that entry comes first.
constexpr DialFrequency kDialFrequencies[] = {
    {1'840.0, u"FT8"},   {3'573.0, u"FT8"},   {5'357.0, u"FT8"},   {7'074.0, u"FT8"},
    {10'136.0, u"FT8"},  {14'074.0, u"FT8"},  {18'100.0, u"FT8"},  {21'074.0, u"FT8"},
    {24'915.0, u"FT8"},  {28'074.0, u"FT8"},  {50'313.0, u"FT8"},  {144'174.0, u"FT8"},
    {3'575.0, u"FT4"},   {7'047.5, u"FT4"},   {10'140.0, u"FT4"},  {14'080.0, u"FT4"},
    {18'104.0, u"FT4"},  {21'140.0, u"FT4"},  {24'919.0, u"FT4"},  {28'180.0, u"FT4"},
    {50'318.0, u"FT4"},  {144'170.0, u"FT4"},
};

// The band plan's segments (kHz, from the low edge up to the high one).
struct Segment {
    double lowKHz;
    double highKHz;
    const char16_t* name;
    ModeGroup group;
};
constexpr auto kCw = ModeGroup::Cw;
constexpr auto kPhone = ModeGroup::Phone;
constexpr auto kDigital = ModeGroup::Digital;
// Neighbouring segments share an edge, and the lower edge belongs to the upper segment: 1838.0 kHz
// is DIGI, not CW. Frequencies in gaps such as 2000–3500, 50400–50500 or 144400–144500 kHz match
// no segment.
constexpr Segment kSegments[] = {
    {1'800.0, 1'838.0, u"CW", kCw},         {1'838.0, 1'843.0, u"DIGI", kDigital},
    {1'843.0, 2'000.0, u"SSB", kPhone},     {3'500.0, 3'570.0, u"CW", kCw},
    {3'570.0, 3'600.0, u"DIGI", kDigital},  {3'600.0, 4'000.0, u"SSB", kPhone},
    {7'000.0, 7'040.0, u"CW", kCw},         {7'040.0, 7'060.0, u"DIGI", kDigital},
    {7'060.0, 7'300.0, u"SSB", kPhone},     {10'100.0, 10'130.0, u"CW", kCw},
    {10'130.0, 10'150.0, u"DIGI", kDigital}, {14'000.0, 14'070.0, u"CW", kCw},
    {14'070.0, 14'112.0, u"DIGI", kDigital}, {14'112.0, 14'350.0, u"SSB", kPhone},
    {18'068.0, 18'095.0, u"CW", kCw},       {18'095.0, 18'111.0, u"DIGI", kDigital},
    {18'111.0, 18'168.0, u"SSB", kPhone},   {21'000.0, 21'070.0, u"CW", kCw},
    {21'070.0, 21'120.0, u"DIGI", kDigital}, {21'120.0, 21'151.0, u"CW", kCw},
    {21'151.0, 21'450.0, u"SSB", kPhone},   {24'890.0, 24'915.0, u"CW", kCw},
    {24'915.0, 24'931.0, u"DIGI", kDigital}, {24'931.0, 24'990.0, u"SSB", kPhone},
    {28'000.0, 28'070.0, u"CW", kCw},       {28'070.0, 28'190.0, u"DIGI", kDigital},
    {28'190.0, 28'300.0, u"CW", kCw},       {28'300.0, 29'700.0, u"SSB", kPhone},
    {50'000.0, 50'100.0, u"CW", kCw},       {50'100.0, 50'300.0, u"SSB", kPhone},
    {50'300.0, 50'400.0, u"DIGI", kDigital}, {50'500.0, 54'000.0, u"FM", kPhone},
    {144'000.0, 144'150.0, u"CW", kCw},     {144'150.0, 144'400.0, u"SSB", kPhone},
    {144'500.0, 148'000.0, u"FM", kPhone},
};

bool IsWordEdge(QChar c)
{
    // Any character that is not a letter or digit counts as an edge, so "(FT8)," trims to FT8.
    return !c.isLetterOrNumber();
}

SpotMode FromComment(QStringView comment)
{
    // Words are split only on spaces. "FT8/CW" stays one word after trimming and matches no entry.
    for (QStringView word : comment.split(u' ', Qt::SkipEmptyParts)) {
        while (!word.isEmpty() && IsWordEdge(word.front()))
            word = word.sliced(1);
        while (!word.isEmpty() && IsWordEdge(word.back()))
            word.chop(1);
        for (const ModeWord& mode : kModeWords) {
            // The first word of the comment that matches any entry wins: "CW then SSB" gives CW.
            if (word.compare(QStringView(mode.word), Qt::CaseInsensitive) == 0)
                return {QString::fromUtf16(mode.name), mode.group};
        }
    }
    return {};
}

bool Within(double kHz, const Segment& segment)
{
    return kHz >= segment.lowKHz && kHz < segment.highKHz;
}

}  // namespace

SpotMode ModeOf(double kHz, QStringView comment)
{
    if (SpotMode mode = FromComment(comment); mode.group != ModeGroup::Unknown)
        return mode;
    for (const DialFrequency& dial : kDialFrequencies) {
        // Dial windows are checked before segments, so 14074.5 kHz, inside the DIGI segment, is
        // named FT8 rather than DIGI.
        if (kHz >= dial.kHz && kHz < dial.kHz + kAudioPassbandKHz)
            return {QString::fromUtf16(dial.name), ModeGroup::Digital};
    }
    for (const Segment& segment : kSegments) {
        if (Within(kHz, segment))
            return {QString::fromUtf16(segment.name), segment.group};
    }
    // A frequency outside every window and segment, with no mode word in the comment, gives the
    // default mode.
    return {};
}

}  // namespace orvane::links::cluster
