#pragma once
// The content of the settings file, from its bytes to the lines that set
// something and from the settings back to bytes. No window and no file here,
// so that tests and fuzzers drive it directly; the main window reads and
// writes the file and applies the lines (Settings.cpp).
//
// The file is key=value lines under a "[ORVANE]" header. Written as UTF-8
// with CR LF line ends; read as UTF-8 when the bytes are valid UTF-8, else as
// Windows-1252 (a file brought from the Windows version of the program).

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace orvane::settingsfile {

inline constexpr char16_t kHeader[] = u"[ORVANE]";

// Keys with their equals sign, spelled as the Windows version spells them
// ("LATTITUDE" with two T).
inline constexpr char16_t kLanguageKey[] = u"LANGUAGE=";
inline constexpr char16_t kLocatorKey[] = u"QRA_LOCATOR=";
inline constexpr char16_t kLatitudeKey[] = u"LATTITUDE=";
inline constexpr char16_t kLongitudeKey[] = u"LONGITUDE=";
inline constexpr char16_t kRotaviewPathKey[] = u"ROTAVIEWPATH=";
inline constexpr char16_t kUnitKey[] = u"UNIT=";
inline constexpr char16_t kUtcKey[] = u"UTC=";
// A personal list's key: this, the list's digit, then anything up to the
// equals sign ("PERSO2_PATHNAME=" as written, "PERSO2=" as well).
inline constexpr char16_t kPersonalListKeyStart[] = u"PERSO";

// The values that mean something; any other value of these keys is ignored,
// except for the time mode, where anything but "Y" means local time.
inline constexpr char16_t kEnglish[] = u"ENGLISH";
inline constexpr char16_t kFrench[] = u"FRENCH";
inline constexpr char16_t kKilometres[] = u"KM";
inline constexpr char16_t kMiles[] = u"MILE";
inline constexpr char16_t kUtcYes[] = u"Y";

inline constexpr int kFirstPersonalList = 1;
inline constexpr int kLastPersonalList = 3;
inline constexpr int kPersonalListCount = kLastPersonalList - kFirstPersonalList + 1;

// A real settings file holds a few hundred bytes; anything far larger is not
// one (a link to a device, a file put there by mistake) and is not read.
inline constexpr qsizetype kMaxFileBytes = 1024 * 1024;

// Coordinates are stored with three decimals.
inline constexpr int kCoordinateDecimals = 3;

// The keys of the program's later parts (the rotator, the map, the
// operating program's link), without their equals sign. Their lines follow
// all the lines above, in this order, each only when its part has set it; a
// file without them reads and is written as before.
inline constexpr char16_t kRotatorModelKey[] = u"ROTATOR_MODEL";
inline constexpr char16_t kRotatorPortKey[] = u"ROTATOR_PORT";
inline constexpr char16_t kRotatorSpeedKey[] = u"ROTATOR_SPEED";
inline constexpr char16_t kRotatorFollowKey[] = u"ROTATOR_FOLLOW";
inline constexpr char16_t kRotatorSettleKey[] = u"ROTATOR_SETTLE";
inline constexpr char16_t kRotatorDeadBandKey[] = u"ROTATOR_DEADBAND";
inline constexpr char16_t kMapWindowKey[] = u"MAP_WINDOW";
inline constexpr char16_t kMapGreyLineKey[] = u"MAP_GREYLINE";
inline constexpr char16_t kWsjtxLinkKey[] = u"WSJTX_LINK";
inline constexpr char16_t kWsjtxAddressKey[] = u"WSJTX_ADDRESS";
inline constexpr char16_t kCountryFileKey[] = u"CTY_PATH";
// The rotator's azimuth limits set by the operator; empty keeps Hamlib's.
inline constexpr char16_t kRotatorMinAzimuthKey[] = u"ROTATOR_MIN_AZ";
inline constexpr char16_t kRotatorMaxAzimuthKey[] = u"ROTATOR_MAX_AZ";
// The antenna's beam width in degrees, as the map and the compass shade it.
inline constexpr char16_t kAntennaBeamWidthKey[] = u"ANTENNA_BEAMWIDTH";
// The map's switchable layers, Y or N.
inline constexpr char16_t kMapGraticuleKey[] = u"MAP_GRATICULE";
inline constexpr char16_t kMapFieldGridKey[] = u"MAP_FIELDS";
// Datagrams from other computers are followed too, Y or N (N when absent).
inline constexpr char16_t kWsjtxRemoteKey[] = u"WSJTX_REMOTE";
// The DX cluster link: the node ("host:port"), the call to log in with, and
// whether it is on.
inline constexpr char16_t kClusterAddressKey[] = u"CLUSTER_ADDRESS";
inline constexpr char16_t kClusterCallKey[] = u"CLUSTER_CALL";
inline constexpr char16_t kClusterLinkKey[] = u"CLUSTER_LINK";
inline constexpr char16_t kClusterMapKey[] = u"CLUSTER_MAP";
inline constexpr const char16_t* kExtensionKeys[] = {
    kRotatorModelKey, kRotatorPortKey,  kRotatorSpeedKey, kRotatorFollowKey,
    kRotatorSettleKey, kRotatorDeadBandKey,
    kMapWindowKey, kMapGreyLineKey,
    kWsjtxLinkKey, kWsjtxAddressKey, kCountryFileKey,
    kRotatorMinAzimuthKey, kRotatorMaxAzimuthKey,
    kAntennaBeamWidthKey, kMapGraticuleKey, kMapFieldGridKey,
    kWsjtxRemoteKey,
    kClusterAddressKey, kClusterCallKey, kClusterLinkKey, kClusterMapKey,
};
// Their switches are written Y or N.
inline constexpr char16_t kSwitchOn[] = u"Y";
inline constexpr char16_t kSwitchOff[] = u"N";

enum class Key { Language, Locator, Latitude, Longitude, RotaviewPath, PersonalList, Unit, Utc, Extension };

// A line that sets something. Keys compare exactly, case and blanks
// included; the value is everything after the first equals sign, untrimmed.
struct Line {
    Key key;
    QString value;
    int list = 0;        // 1 to 3 for Key::PersonalList
    QString extension;   // for Key::Extension: its key, without the equals sign
};

// One setting of a later part: a key of kExtensionKeys and its value.
struct ExtensionLine {
    QString key;
    QString value;
    bool operator==(const ExtensionLine&) const = default;
};

// The text of the file's bytes.
QString DecodeText(const QByteArray& bytes);

// The lines of a text that set something, in file order (later ones
// override earlier ones when applied). Lines without an equals sign, lines
// that begin with one, and unknown keys are left out.
QList<Line> ReadLines(QStringView text);

inline QList<Line> ReadLines(const QByteArray& bytes)
{
    return ReadLines(DecodeText(bytes));
}

// What the values of the language, locator and unit lines mean, for every
// reader of the file (the main window, the map-image command): "E" or "F",
// nothing for another value; the locator in capitals, empty when it holds a
// control character (which cannot be typed, so the program did not write
// it); miles (true) or kilometres (false), nothing for another value.
std::optional<QString> LanguageCodeOf(QStringView value);
QString LocatorOf(QStringView value);
std::optional<bool> MilesOf(QStringView value);

// A number text with its comma or point replaced by `separator`, so that
// a file written where the other one is in use reads alike. The position
// replaced is the sum of the 1-based positions of the first comma and the
// first point, as both versions of the program have always done: one of them
// alone is replaced; a text holding both (never a number) is changed
// elsewhere or extended, and does not read either way.
QString SwapDecimalSeparator(QStringView text, QChar separator);

// A stored latitude or longitude: a hemisphere letter, which counts for
// nothing, then a decimal number with either separator and blanks allowed
// around it. Nothing when the number does not read.
std::optional<long double> ReadCoordinate(QStringView value, QChar separator);

// Everything the file stores, as the running program holds it.
struct Settings {
    bool french = false;
    QString locator;            // written in upper case
    bool north = true;          // the hemisphere letters: the values carry
    long double latitude = 0;   // their own sign when derived from a locator
    bool east = true;
    long double longitude = 0;
    QString rotaviewPath;       // left out when empty
    std::array<QString, kPersonalListCount> listPaths;   // lists 1 to 3; empty ones left out
    bool miles = false;
    bool utc = false;
    QList<ExtensionLine> extensions;   // written in the order of kExtensionKeys
};

// The file's bytes: the header, then one line per setting in a fixed order,
// each ended by CR LF; numbers use `separator`. A path holding a line break
// cannot be stored and is left out; such a locator is stored empty. The
// extension lines come last; one whose value holds a line break, or whose
// key is not in kExtensionKeys, is left out.
QByteArray Compose(const Settings& settings, QChar separator);

}  // namespace orvane::settingsfile
