// Callsigns to countries through the country file that Debian's
// hamradio-files installs (version 20230502); the expected entities and
// values are read off that file by hand.

#include "lists/CountryFile.h"

#include <QFile>
#include <QTest>

#include <array>
#include <charconv>
#include <stop_token>
#include <string>

using orvane::lists::Country;
using orvane::lists::CountryFile;
using orvane::lists::UtcOffsetText;
using namespace Qt::StringLiterals;

namespace {

const char* const kDebianCountryFile = "/usr/share/hamradio-files/cty.dat";

// Overrides that the Debian file does not use, values that are no place or
// time zone, and a record broken between two good ones; Windows line ends.
const char* const kOverrideFixture =
    "Testland:                 14:  28:  EU:   50.00:   -10.00:    -1.0:  TT:\r\n"
    "    TT,TT9<-20.5/-30.25>{AF}~-3.0~(33)[44],=TT1X~5.5~,=TT2X~nan~<95/0>;\r\n"
    "Nowhere:                  14:  28:  EU:   95.00:   -10.00:    -1.0:  TN:\r\n"
    "    TN;\r\n"
    "Broken Land:  14:  28:  EU:   50.00;\r\n"
    "Wae Island:               15:  28:  EU:   37.50:   -14.00:    -1.0:  *TX:\r\n"
    "    TX,\r\n"
    "    TX7;\r\n";

}  // namespace

class CountryFileTest : public QObject {
    Q_OBJECT

    CountryFile debian_;

private slots:
    void initTestCase();
    void debianFile_data();
    void debianFile();
    void entityValues_data();
    void entityValues();
    void overrides();
    void degenerateFiles_data();
    void degenerateFiles();
    void aliasesBeyondTheCap();
    void stopRequest();
    void utcOffsetText_data();
    void utcOffsetText();
};

void CountryFileTest::initTestCase()
{
    QFile file(QString::fromLatin1(kDebianCountryFile));
    QVERIFY2(file.open(QIODevice::ReadOnly), "install the hamradio-files package (scripts/packages-test)");
    const QByteArray text = file.readAll();
    debian_ = CountryFile::Parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    // The file's header lines, counted with grep.
    QCOMPARE(debian_.entityCount(), std::size_t(346));
}

void CountryFileTest::debianFile_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("entity");   // empty: no country

    QTest::newRow("plain call") << u"DL1ABC"_s << u"Fed. Rep. of Germany"_s;
    QTest::newRow("lower case") << u"dl1abc"_s << u"Fed. Rep. of Germany"_s;
    QTest::newRow("longest prefix: KL over K") << u"KL7ABC"_s << u"Alaska"_s;
    QTest::newRow("one-letter prefix") << u"K1ABC"_s << u"United States of America"_s;
    QTest::newRow("UA9 over U") << u"UA9ABC"_s << u"Asiatic Russia"_s;
    QTest::newRow("U alone") << u"UA1ABC"_s << u"European Russia"_s;
    QTest::newRow("exact call") << u"AA2TT"_s << u"Hawaii"_s;
    QTest::newRow("exact call is the whole call only") << u"AA2TTX"_s << u"United States of America"_s;
    QTest::newRow("one letter off an exact call") << u"AA2TA"_s << u"United States of America"_s;
    QTest::newRow("exact call with a slash") << u"3D2AG/P"_s << u"Rotuma Island"_s;
    QTest::newRow("that call without its slash") << u"3D2AG"_s << u"Fiji"_s;
    QTest::newRow("exact call over the prefix") << u"9M4SDX"_s << u"Spratly Islands"_s;
    QTest::newRow("country prefix before the call") << u"EA8/DL1ABC"_s << u"Canary Islands"_s;
    QTest::newRow("country prefix after the call") << u"DL1ABC/EA8"_s << u"Canary Islands"_s;
    QTest::newRow("longer prefix before the call") << u"KH6/W1ABC"_s << u"Hawaii"_s;
    QTest::newRow("portable") << u"DL1ABC/P"_s << u"Fed. Rep. of Germany"_s;
    QTest::newRow("mobile") << u"DL1ABC/M"_s << u"Fed. Rep. of Germany"_s;
    QTest::newRow("QRP") << u"W1ABC/QRP"_s << u"United States of America"_s;
    QTest::newRow("prefix and portable") << u"EA8/DL1ABC/P"_s << u"Canary Islands"_s;
    QTest::newRow("call area moved into Asia") << u"UA1ABC/9"_s << u"Asiatic Russia"_s;
    QTest::newRow("maritime mobile") << u"DL1ABC/MM"_s << u""_s;
    QTest::newRow("aeronautical mobile") << u"G4ABC/AM"_s << u""_s;
    QTest::newRow("maritime mobile listed whole") << u"N2NL/MM"_s << u"United States of America"_s;
    QTest::newRow("empty") << u""_s << u""_s;
    QTest::newRow("spaces only") << u"   "_s << u""_s;

    // Calls as they come on air, each country read off the file by hand.
    // Home calls.
    QTest::newRow("home: Japan") << u"JA1ABC"_s << u"Japan"_s;
    QTest::newRow("home: Canada") << u"VE3ABC"_s << u"Canada"_s;
    QTest::newRow("home: England") << u"G4ABC"_s << u"England"_s;
    QTest::newRow("home: Scotland") << u"GM4ABC"_s << u"Scotland"_s;
    // A portable prefix the file lists, of the call's own length, after and
    // before the call: the listed prefix names the country.
    QTest::newRow("W1AW/VP2E") << u"W1AW/VP2E"_s << u"Anguilla"_s;
    QTest::newRow("VP2E/W1AW") << u"VP2E/W1AW"_s << u"Anguilla"_s;
    QTest::newRow("W1AW/VP2M") << u"W1AW/VP2M"_s << u"Montserrat"_s;
    QTest::newRow("W1AW/VP2V") << u"W1AW/VP2V"_s << u"British Virgin Islands"_s;
    QTest::newRow("W1AW/VK9X") << u"W1AW/VK9X"_s << u"Christmas Island"_s;
    QTest::newRow("W1AW/AX9C") << u"W1AW/AX9C"_s << u"Cocos (Keeling) Islands"_s;
    QTest::newRow("W1AW/AX9X") << u"W1AW/AX9X"_s << u"Christmas Island"_s;
    QTest::newRow("W1AW/3G0X") << u"W1AW/3G0X"_s << u"San Felix & San Ambrosio"_s;
    QTest::newRow("W1AW/FT0T") << u"W1AW/FT0T"_s << u"Tromelin Island"_s;
    QTest::newRow("W1AW/PP0F") << u"W1AW/PP0F"_s << u"Fernando de Noronha"_s;
    QTest::newRow("PP0F/W1AW") << u"PP0F/W1AW"_s << u"Fernando de Noronha"_s;
    // A one-letter country prefix before the call: "M" is England's, not
    // the mobile suffix.
    QTest::newRow("M before the call") << u"M/DL1ABC"_s << u"England"_s;
    QTest::newRow("F before the call") << u"F/DL1ABC"_s << u"France"_s;
    // Rovers and beacons stay at home; "R" alone is a prefix of European
    // Russia, which a rover's suffix is not.
    QTest::newRow("rover") << u"K1ABC/R"_s << u"United States of America"_s;
    QTest::newRow("rover of FT8's example") << u"WA9XYZ/R"_s << u"United States of America"_s;
    QTest::newRow("rover, Germany") << u"DL1ABC/R"_s << u"Fed. Rep. of Germany"_s;
    QTest::newRow("beacon") << u"DL1ABC/B"_s << u"Fed. Rep. of Germany"_s;
    QTest::newRow("beacon, Canada") << u"VE3ABC/B"_s << u"Canada"_s;
    QTest::newRow("maritime mobile, USA") << u"K1ABC/MM"_s << u""_s;
    // Exact calls, also after a call area is moved.
    QTest::newRow("exact call in the USA") << u"KG4DFX"_s << u"United States of America"_s;
    QTest::newRow("exact call, call area 4") << u"KG4DFX/4"_s << u"United States of America"_s;
    QTest::newRow("exact call of Guantanamo") << u"KG4AC"_s << u"Guantanamo Bay"_s;
    QTest::newRow("exact call with a portable prefix") << u"W1AW/KG4"_s << u"Guantanamo Bay"_s;
    QTest::newRow("exact call of fourteen characters") << u"A60STAYHOME/1"_s << u"United Arab Emirates"_s;
    // KG4 and two letters alone is Guantanamo Bay; other KG4 calls are
    // ordinary US calls, which the file does not list one by one.
    QTest::newRow("KG4 and two letters") << u"KG4AB"_s << u"Guantanamo Bay"_s;
    QTest::newRow("KG4 and three letters") << u"KG4ABC"_s << u"United States of America"_s;
    QTest::newRow("KG4 and one letter") << u"KG4A"_s << u"United States of America"_s;
    QTest::newRow("KG4 and three letters, portable") << u"KG4ABC/P"_s << u"United States of America"_s;
    QTest::newRow("KG4 as portable prefix") << u"K1ABC/KG4"_s << u"Guantanamo Bay"_s;
    // Longer than any callsign: no country.
    QTest::newRow("25 characters") << u"DL1ABCDEFGHIJKLMNOPQRSTUV"_s << u""_s;
    QTest::newRow("64 KB") << QString(65536, u'K') << u""_s;
}

void CountryFileTest::debianFile()
{
    QFETCH(QString, call);
    QFETCH(QString, entity);
    const std::optional<Country> country = debian_.LookUp(call.toStdString());
    QCOMPARE(country ? QString::fromStdString(country->name) : QString(), entity);
}

// Everything an entity gives, the file's west-positive longitudes and UTC
// offsets turned round, and the zones an alias overrides.
void CountryFileTest::entityValues_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("cq");
    QTest::addColumn<int>("itu");
    QTest::addColumn<QString>("continent");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("utcOffset");

    QTest::newRow("Germany") << u"DL1ABC"_s << u"DL"_s << 14 << 28 << u"EU"_s << 51.00 << 10.00 << 1.0;
    QTest::newRow("Canary Islands, west") << u"EA8/DL1ABC"_s << u"EA8"_s << 33 << 36 << u"AF"_s << 28.32 << -15.85 << 0.0;
    QTest::newRow("Hawaii") << u"KH6ABC"_s << u"KH6"_s << 31 << 61 << u"OC"_s << 21.12 << -157.48 << -10.0;
    QTest::newRow("Fiji, south and east") << u"3D2ABC"_s << u"3D2"_s << 32 << 56 << u"OC"_s << -17.78 << 177.92 << 12.0;
    QTest::newRow("zones of the alias") << u"RA0DAA"_s << u"UA9"_s << 19 << 33 << u"AS"_s << 55.88 << 84.08 << 7.0;
    QTest::newRow("zones of a longer alias") << u"RA0ABC"_s << u"UA9"_s << 18 << 32 << u"AS"_s << 55.88 << 84.08 << 7.0;
    QTest::newRow("zones of the entity") << u"RA9ABC"_s << u"UA9"_s << 17 << 30 << u"AS"_s << 55.88 << 84.08 << 7.0;
    QTest::newRow("CQ zone of an exact call") << u"N2NL/MM"_s << u"K"_s << 7 << 8 << u"NA"_s << 37.60 << -91.87 << -5.0;
    QTest::newRow("WAE-only entity") << u"IT9ABC"_s << u"IT9"_s << 15 << 28 << u"EU"_s << 37.50 << 14.00 << 1.0;
}

void CountryFileTest::entityValues()
{
    QFETCH(QString, call);
    const std::optional<Country> country = debian_.LookUp(call.toStdString());
    QVERIFY(country);
    QTEST(QString::fromStdString(country->primaryPrefix), "prefix");
    QTEST(country->cqZone, "cq");
    QTEST(country->ituZone, "itu");
    QTEST(QString::fromStdString(country->continent), "continent");
    QTEST(country->latitude, "latitude");
    QTEST(country->longitude, "longitude");
    QTEST(country->utcOffset, "utcOffset");
}

void CountryFileTest::overrides()
{
    const CountryFile file = CountryFile::Parse(kOverrideFixture);
    QCOMPARE(file.entityCount(), std::size_t(2));

    const std::optional<Country> plain = file.LookUp("TT1ABC");
    QVERIFY(plain);
    QCOMPARE(plain->name, std::string("Testland"));
    QCOMPARE(plain->latitude, 50.0);
    QCOMPARE(plain->longitude, 10.0);
    QCOMPARE(plain->continent, std::string("EU"));
    QCOMPARE(plain->utcOffset, 1.0);

    const std::optional<Country> moved = file.LookUp("TT9ABC");
    QVERIFY(moved);
    QCOMPARE(moved->name, std::string("Testland"));
    QCOMPARE(moved->latitude, -20.5);
    QCOMPARE(moved->longitude, 30.25);
    QCOMPARE(moved->continent, std::string("AF"));
    QCOMPARE(moved->utcOffset, 3.0);
    QCOMPARE(moved->cqZone, 33);
    QCOMPARE(moved->ituZone, 44);

    const std::optional<Country> exact = file.LookUp("TT1X");
    QVERIFY(exact);
    QCOMPARE(exact->utcOffset, -5.5);
    QCOMPARE(exact->latitude, 50.0);
    QCOMPARE(file.LookUp("TT1XY")->utcOffset, 1.0);
    const std::optional<Country> unreadable = file.LookUp("TT2X");
    QVERIFY(unreadable);
    QCOMPARE(unreadable->utcOffset, 1.0);
    QCOMPARE(unreadable->latitude, 50.0);
    QVERIFY(!file.LookUp("TN1ABC"));

    // The record after the broken one, its aliases over two lines.
    const std::optional<Country> wae = file.LookUp("TX7AB");
    QVERIFY(wae);
    QCOMPARE(wae->name, std::string("Wae Island"));
    QCOMPARE(wae->primaryPrefix, std::string("TX"));
    QVERIFY(!file.LookUp("QQ1ABC"));
}

// Files made to be slow: blanks after many empty records, records without
// a header, a header with a long tail of blanks. Each reads in one pass,
// with the good record read and nothing else.
void CountryFileTest::degenerateFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray good = "Testland: 14: 28: EU: 50.00: -10.00: -1.0: TT:\n    TT;\n";
    QTest::newRow("200k ; then blanks") << good + QByteArray(200'000, ';') + QByteArray(200'000, ' ');
    QTest::newRow("; and blank, 200k times") << good + QByteArray("; ").repeated(200'000);
    QTest::newRow("200k headers cut short") << good + QByteArray("A:1:2:EU:3:4:5;").repeated(200'000);
    QTest::newRow("blanks after the record") << good + QByteArray(1'000'000, ' ');
}

void CountryFileTest::degenerateFiles()
{
    QFETCH(QByteArray, text);
    const CountryFile file = CountryFile::Parse(std::string_view(text.constData(), std::size_t(text.size())));
    QCOMPARE(file.entityCount(), std::size_t(1));
    QVERIFY(file.LookUp("TT1ABC"));
}

// A real file has some 27 000 aliases; 200 000 are read, the rest not.
void CountryFileTest::aliasesBeyondTheCap()
{
    constexpr int kCap = 200'000;
    const auto call = [](int number) {
        std::array<char, 16> digits{};
        char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        return "TT" + std::string(digits.data(), end);
    };
    std::string text = "Testland: 14: 28: EU: 50.00: -10.00: -1.0: TT:\n    ";
    for (int k = 0; k < kCap + 10; ++k)
        text += '=' + call(k) + ',';
    text += "TT;";
    const CountryFile file = CountryFile::Parse(text);
    QVERIFY(file.LookUp(call(0)));
    QVERIFY(file.LookUp(call(kCap - 1)));
    QVERIFY(!file.LookUp(call(kCap)));
    // The prefix after them is not read either.
    QVERIFY(!file.LookUp("TT1ABC"));
}

// A reading asked to stop ends with what it has, at once.
void CountryFileTest::stopRequest()
{
    QFile file(QString::fromLatin1(kDebianCountryFile));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    std::stop_source stop;
    stop.request_stop();
    const CountryFile stopped =
        CountryFile::Parse(std::string_view(text.constData(), std::size_t(text.size())), stop.get_token());
    QCOMPARE(stopped.entityCount(), std::size_t(0));
}

void CountryFileTest::utcOffsetText_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("text");
    QTest::newRow("east") << 1.0 << u"UTC+1"_s;
    QTest::newRow("Greenwich") << 0.0 << u"UTC+0"_s;
    QTest::newRow("west") << -5.0 << u"UTC-5"_s;
    QTest::newRow("half hour east") << 5.5 << u"UTC+5h30"_s;
    QTest::newRow("three quarters") << 5.75 << u"UTC+5h45"_s;
    QTest::newRow("half hour west") << -3.5 << u"UTC-3h30"_s;
    QTest::newRow("two digits") << 12.0 << u"UTC+12"_s;
}

void CountryFileTest::utcOffsetText()
{
    QFETCH(double, hours);
    QTEST(QString::fromStdString(UtcOffsetText(hours)), "text");
}

QTEST_GUILESS_MAIN(CountryFileTest)
#include "test_country_file.moc"
