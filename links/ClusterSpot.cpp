#include "links/ClusterSpot.h"

#include "geo/Locator.h"

#include <QList>
#include <QStringDecoder>

#include <array>

namespace orvane::links::cluster {

namespace {

constexpr QStringView kSpotStart = u"DX de ";
// Above the highest amateur band (241 GHz): a larger figure is no frequency.
constexpr double kMaxKHz = 300'000'000.0;
constexpr int kTimeLength = 5;   // "1234Z"
constexpr int kMinutesPerHour = 60;
constexpr int kHoursPerDay = 24;

bool IsCallCharacter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'/';
}

// Letters, digits and "/", with a digit somewhere, as every call has.
bool IsCall(QStringView text)
{
    if (text.isEmpty() || text.size() > kMaxCallLength)
        return false;
    bool digit = false;
    for (QChar c : text) {
        if (!IsCallCharacter(c))
            return false;
        digit = digit || c.isDigit();
    }
    return digit;
}

// A spotter's call may carry a skimmer's "-#" or a node's "-2".
bool IsSpotter(QStringView text)
{
    const qsizetype dash = text.indexOf(u'-');
    const QStringView call = dash < 0 ? text : text.first(dash);
    if (dash >= 0) {
        const QStringView mark = text.sliced(dash + 1);
        if (mark.isEmpty() || mark.size() > 2)
            return false;
        for (QChar c : mark) {
            if (!(c == u'#' || (c >= u'0' && c <= u'9')))
                return false;
        }
    }
    return IsCall(call);
}

std::optional<int> MinuteOfDay(QStringView token)
{
    if (token.size() != kTimeLength || token.back() != u'Z')
        return std::nullopt;
    for (int i = 0; i < kTimeLength - 1; ++i) {
        if (!token[i].isDigit() || token[i].unicode() > u'9')
            return std::nullopt;
    }
    const int hours = (token[0].unicode() - u'0') * 10 + (token[1].unicode() - u'0');
    const int minutes = (token[2].unicode() - u'0') * 10 + (token[3].unicode() - u'0');
    if (hours >= kHoursPerDay || minutes >= kMinutesPerHour)
        return std::nullopt;
    return hours * kMinutesPerHour + minutes;
}

bool IsTrailingLocator(QStringView token)
{
    if (token.size() != geo::kSquareLocatorLength && token.size() != geo::kLocatorLength)
        return false;
    for (int i = 0; i < token.size(); ++i) {
        if (!geo::IsLocatorCharacter(i + 1, token[i].toUpper().unicode()))
            return false;
    }
    return true;
}

// The frequency as nodes write it: digits, perhaps a point and decimals.
std::optional<double> Frequency(QStringView token)
{
    if (token.isEmpty() || !token.front().isDigit())
        return std::nullopt;
    int points = 0;
    for (QChar c : token) {
        if (c == u'.')
            ++points;
        else if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    if (points > 1)
        return std::nullopt;
    bool ok = false;
    const double kHz = token.toDouble(&ok);
    if (!ok || kHz <= 0 || kHz > kMaxKHz)
        return std::nullopt;
    return kHz;
}

struct BandRange {
    double lowKHz;
    double highKHz;
    const char16_t* name;
};

// The IARU regions' bands taken together, so that a spot from any region
// finds its band.
constexpr std::array<BandRange, 22> kBands{{
    {135.7, 137.8, u"2200m"},
    {472.0, 479.0, u"630m"},
    {1'800.0, 2'000.0, u"160m"},
    {3'500.0, 4'000.0, u"80m"},
    {5'250.0, 5'450.0, u"60m"},
    {7'000.0, 7'300.0, u"40m"},
    {10'100.0, 10'150.0, u"30m"},
    {14'000.0, 14'350.0, u"20m"},
    {18'068.0, 18'168.0, u"17m"},
    {21'000.0, 21'450.0, u"15m"},
    {24'890.0, 24'990.0, u"12m"},
    {28'000.0, 29'700.0, u"10m"},
    {50'000.0, 54'000.0, u"6m"},
    {70'000.0, 71'000.0, u"4m"},
    {144'000.0, 148'000.0, u"2m"},
    {219'000.0, 225'000.0, u"1.25m"},
    {420'000.0, 450'000.0, u"70cm"},
    {902'000.0, 928'000.0, u"33cm"},
    {1'240'000.0, 1'300'000.0, u"23cm"},
    {2'300'000.0, 2'450'000.0, u"13cm"},
    {10'000'000.0, 10'500'000.0, u"3cm"},
    {24'000'000.0, 24'250'000.0, u"1.2cm"},
}};

}  // namespace

QString Decoded(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

std::optional<Spot> ReadSpot(QByteArrayView line)
{
    if (line.size() > kMaxLineBytes)
        return std::nullopt;
    // DXSpider rings the bell after a spot for those who "set/beep".
    while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r' || line.back() == '\a'))
        line.chop(1);
    const QString text = Decoded(line);
    if (!text.startsWith(kSpotStart))
        return std::nullopt;
    const QStringView rest = QStringView(text).sliced(kSpotStart.size());
    const qsizetype colon = rest.indexOf(u':');
    if (colon <= 0)
        return std::nullopt;

    Spot spot;
    const QStringView spotter = rest.first(colon).trimmed();
    if (!IsSpotter(spotter))
        return std::nullopt;
    spot.spotter = spotter.toString();

    // Frequency, call, comment and time are parted by spaces; the comment
    // may hold any number of words, so the time is found from the end.
    const QList<QStringView> words = rest.sliced(colon + 1).split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 3)
        return std::nullopt;
    const std::optional<double> kHz = Frequency(words[0]);
    if (!kHz)
        return std::nullopt;
    spot.kHz = *kHz;
    const QString call = words[1].toString().toUpper();
    if (!IsCall(call))
        return std::nullopt;
    spot.call = call;

    qsizetype timeAt = words.size() - 1;
    std::optional<int> minute = MinuteOfDay(words[timeAt]);
    if (!minute && timeAt > 2 && IsTrailingLocator(words[timeAt])) {
        --timeAt;
        minute = MinuteOfDay(words[timeAt]);
        if (minute)
            spot.locator = words.back().toString().toUpper();
    }
    if (!minute)
        return std::nullopt;
    spot.minuteOfDay = *minute;

    // The comment as sent, its inner spaces kept: from after the call up to
    // the time.
    const QStringView afterCall = QStringView(text).sliced(words[1].data() + words[1].size() - text.data());
    const qsizetype commentLength = words[timeAt].data() - afterCall.data();
    spot.comment = afterCall.first(commentLength).trimmed().toString();
    return spot;
}

QString BandOf(double kHz)
{
    for (const BandRange& band : kBands) {
        if (kHz >= band.lowKHz && kHz <= band.highKHz)
            return QString::fromUtf16(band.name);
    }
    return {};
}

QStringList BandNames()
{
    QStringList names;
    for (const BandRange& band : kBands)
        names.append(QString::fromUtf16(band.name));
    return names;
}

}  // namespace orvane::links::cluster

