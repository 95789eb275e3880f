// The settings file's content without a window: which lines set something,
// how stored numbers read, and the bytes written.

#include "app/SettingsFile.h"

#include <QTest>

using namespace Qt::StringLiterals;
namespace settingsfile = orvane::settingsfile;
using settingsfile::Key;

// Checks the settings-file layer without any window. ReadLines turns text or raw bytes into Line
// records holding a key, a list number, an extension name and the raw value. ReadCoordinate and
// SwapDecimalSeparator turn a stored latitude or longitude into a number under the system's
// decimal separator. Compose turns a Settings value into the exact bytes of the file. The
// round-trip slot feeds Compose's output back into ReadLines and ReadCoordinate, so writing and
// reading must agree on line order, separators and encoding.
Q_DECLARE_METATYPE(Key)

namespace {

// A line that sets nothing, in the data tables.
constexpr int kIgnored = -1;

// The file of settings that were never set, or could not be stored.
const QByteArray kNothingButDefaults = "[ORVANE]\r\n"
                                       "LANGUAGE=ENGLISH\r\n"
                                       "QRA_LOCATOR=\r\n"
                                       "LATTITUDE=N0.000\r\n"
                                       "LONGITUDE=E0.000\r\n"
                                       "UNIT=KM\r\n";

}  // namespace

// QTest runs each private slot as a test; a slot named X_data fills the table of rows that slot X
// reads with QFETCH.
class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    void keys_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("key");   // Key, or kIgnored
        // List number 1 to 3 for PERSOn lines, 0 for every other key.
        QTest::addColumn<int>("list");
        // The value exactly as it stands after the first equals sign, blanks included.
        QTest::addColumn<QString>("value");

        // Both helpers add cells in column order; ignored rows expect no Line at all, so their
        // list and value cells are never compared.
        auto row = [](const char* name, const QString& line, int key, int list, const QString& value) {
            QTest::newRow(name) << line << key << list << value;
        };
        auto ignored = [](const char* name, const QString& line) {
            QTest::newRow(name) << line << kIgnored << 0 << QString();
        };
        row("language", u"LANGUAGE=FRENCH"_s, int(Key::Language), 0, u"FRENCH"_s);
        // The reader keeps the value's case; upper-casing the locator is done by Compose, as
        // composeEveryLine shows.
        row("locator kept as written", u"QRA_LOCATOR=jn18du"_s, int(Key::Locator), 0, u"jn18du"_s);
        row("blanks belong to the value", u"QRA_LOCATOR= JN18DU "_s, int(Key::Locator), 0, u" JN18DU "_s);
        row("latitude, two T", u"LATTITUDE=N48,854"_s, int(Key::Latitude), 0, u"N48,854"_s);
        row("longitude", u"LONGITUDE=E2.292"_s, int(Key::Longitude), 0, u"E2.292"_s);
        // Only the first equals sign splits the key from the value; later ones belong to the
        // value.
        row("value holding equals signs", u"ROTAVIEWPATH=/opt/a=b/R=1"_s, int(Key::RotaviewPath), 0,
            u"/opt/a=b/R=1"_s);
        row("empty value", u"UTC="_s, int(Key::Utc), 0, QString());
        row("unit", u"UNIT=MILE"_s, int(Key::Unit), 0, u"MILE"_s);
        // The digit after PERSO is the list number, so PERSO2 gives list 2; the rest of the key up
        // to the equals sign is not checked, as the next two rows show.
        row("list as written", u"PERSO2_PATHNAME=/home/f6abc/dx.ovn"_s, int(Key::PersonalList), 2,
            u"/home/f6abc/dx.ovn"_s);
        row("list, short key", u"PERSO3=/l.txt"_s, int(Key::PersonalList), 3, u"/l.txt"_s);
        row("list, only six characters count", u"PERSO1whatever=x"_s, int(Key::PersonalList), 1, u"x"_s);

        // None of these lines yields a Line: keys match case-sensitively and only at the very
        // start, nothing may stand between key and equals sign, and only lists 1 to 3 exist.
        ignored("header", u"[ORVANE]"_s);
        ignored("empty", QString());
        ignored("comment", u"; written by hand"_s);
        ignored("equals first", u"=LANGUAGE=FRENCH"_s);
        ignored("lower-case key", u"language=FRENCH"_s);
        ignored("blank before equals", u"UNIT =MILE"_s);
        ignored("blank before key", u" UNIT=MILE"_s);
        // Only the double-T spelling is a key; the usual spelling sets nothing.
        ignored("latitude, one T", u"LATITUDE=N48"_s);
        ignored("list 4", u"PERSO4_PATHNAME=/x"_s);
        ignored("list 0", u"PERSO0=/x"_s);
        ignored("list without digit", u"PERSO=/x"_s);
        ignored("lower-case list", u"perso1=/x"_s);
        // An upper-case name that is neither a core key nor a known extension is dropped.
        ignored("unknown key", u"COLOUR=RED"_s);
        // Extension keys are matched case-sensitively too.
        ignored("extension key, other case", u"rotator_model=2"_s);
    }

    void extensionKeys()
    {
        // Extension lines keep their key text in the extension field, since Key::Extension alone
        // does not say which one; the value again splits at the first equals sign, and the last
        // line needs no line end.
        const QList<settingsfile::Line> lines =
            settingsfile::ReadLines(QStringView(u"ROTATOR_MODEL=2\r\nCTY_PATH=/a=b\r\nMAP_GREYLINE="_s));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].key, Key::Extension);
        QCOMPARE(lines[0].extension, u"ROTATOR_MODEL"_s);
        QCOMPARE(lines[0].value, u"2"_s);
        QCOMPARE(lines[1].extension, u"CTY_PATH"_s);
        QCOMPARE(lines[1].value, u"/a=b"_s);
        // An extension with nothing after its equals sign is still read, with an empty value.
        QCOMPARE(lines[2].value, QString());
    }

    // The later parts' lines come after all others, in their fixed order
    // whatever order they were set in; a line break or an unknown key is
    // not written.
    void composeExtensionLines()
    {
        // Core settings keep their defaults, so the first six lines equal the default file; the
        // extensions are set in an order different from the written one, which shows that Compose
        // imposes its own.
        settingsfile::Settings settings;
        settings.extensions = {{u"CTY_PATH"_s, u"/usr/share/cty.dat"_s},
                               {u"ROTATOR_FOLLOW"_s, u"Y"_s},
                               {u"COLOUR"_s, u"RED"_s},
                               {u"WSJTX_ADDRESS"_s, u"x\rUNIT=MILE"_s},
                               {u"ROTATOR_MODEL"_s, u"2"_s}};
        // COLOUR is not an extension Compose knows and the address value holds a bare CR, so
        // neither is written; the other three follow UNIT in the order model, follow, path.
        QCOMPARE(settingsfile::Compose(settings, u'.'),
                 "[ORVANE]\r\n"
                 "LANGUAGE=ENGLISH\r\n"
                 "QRA_LOCATOR=\r\n"
                 "LATTITUDE=N0.000\r\n"
                 "LONGITUDE=E0.000\r\n"
                 "UNIT=KM\r\n"
                 "ROTATOR_MODEL=2\r\n"
                 "ROTATOR_FOLLOW=Y\r\n"
                 "CTY_PATH=/usr/share/cty.dat\r\n"_ba);
    }

    void keys()
    {
        QFETCH(QString, line);
        QFETCH(int, key);
        QFETCH(int, list);
        QFETCH(QString, value);

        // Each row is a single line without a line end, so a recognised line gives exactly one
        // Line and an ignored one gives none.
        const QList<settingsfile::Line> lines = settingsfile::ReadLines(QStringView(line));
        if (key == kIgnored) {
            QVERIFY(lines.isEmpty());
            return;
        }
        QCOMPARE(lines.size(), 1);
        // The key is compared as an int because the table stores it as one, which lets kIgnored
        // share the column.
        QCOMPARE(int(lines[0].key), key);
        QCOMPARE(lines[0].list, list);
        QCOMPARE(lines[0].value, value);
    }

    // Any line end, a missing last one, and every line kept in file order.
    void linesInFileOrder()
    {
        // Lines end at CR LF, a lone CR or a lone LF: the bare CR ends the UTC line, "no setting"
        // and the empty line give nothing, and both PERSO1 lines are kept, so a later duplicate
        // does not replace an earlier one here.
        const QByteArray bytes = "UNIT=MILE\r\nUTC=Y\rno setting\nUNIT=KM\n\nPERSO1=a\r\nPERSO1=b";
        // This overload takes raw bytes and decodes them before splitting the lines.
        const QList<settingsfile::Line> lines = settingsfile::ReadLines(bytes);
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0].value, u"MILE"_s);
        QCOMPARE(lines[1].key, Key::Utc);
        QCOMPARE(lines[2].value, u"KM"_s);
        QCOMPARE(lines[3].value, u"a"_s);
        QCOMPARE(lines[4].value, u"b"_s);
    }

    // Written as UTF-8; a file that is not valid UTF-8 came from Windows.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("path");
        // The expected path is these bytes read as UTF-8.
        QTest::newRow("utf-8") << "ROTAVIEWPATH=/home/\xC3\xA9lise/\xD0\x9C\xD0\xB8\xD1\x80/R\r\n"_ba
                               << u"/home/élise/Мир/R"_s;
        // A leading byte-order mark is dropped, so the key still matches at the start of the first
        // line.
        QTest::newRow("utf-8 with byte-order mark") << "\xEF\xBB\xBFROTAVIEWPATH=/r\xC3\xA9\r\n"_ba
                                                   << u"/ré"_s;
        // These bytes are not valid UTF-8, so the reader falls back to Windows-1252 for the file,
        // giving the accented letters and the euro sign of the expected path.
        QTest::newRow("windows-1252") << "ROTAVIEWPATH=C:\\Radio \xE9t\xE9\\Rotaview \x80.exe\r\n"_ba
                                      << u"C:\\Radio été\\Rotaview €.exe"_s;
    }

    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, path);
        const QList<settingsfile::Line> lines = settingsfile::ReadLines(bytes);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].key, Key::RotaviewPath);
        QCOMPARE(lines[0].value, path);
    }

    void swapDecimalSeparator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("swapped");
        // The first comma or point is replaced by the given separator; the letter and the digits
        // are untouched.
        QTest::newRow("comma to point") << u"N48,854"_s << QChar(u'.') << u"N48.854"_s;
        QTest::newRow("point to comma") << u"N48.854"_s << QChar(u',') << u"N48,854"_s;
        QTest::newRow("already right") << u"N48.854"_s << QChar(u'.') << u"N48.854"_s;
        QTest::newRow("no separator") << u"N48"_s << QChar(u',') << u"N48"_s;
        QTest::newRow("separator first") << u",5"_s << QChar(u'.') << u".5"_s;
        QTest::newRow("separator last") << u"N48,"_s << QChar(u'.') << u"N48."_s;
        // Only the first mark changes; a later one stays as it is.
        QTest::newRow("only the first") << u"N4,8,5"_s << QChar(u'.') << u"N4.8,5"_s;
        // Both marks: the position is the sum of theirs.
        QTest::newRow("both, sum inside") << u"N,.12345"_s << QChar(u'.') << u"N,.1.345"_s;
        // Counting from one, N,.12345 has the comma 2nd and the point 3rd: the sum 5 names the 5th
        // character, the 2, which becomes the separator. In N1,2.3 the sum 3 + 5 = 8 lies beyond
        // its 6 characters, and in N1,.3 the sum 3 + 4 = 7 lies beyond its 5; in both rows the
        // separator is appended.
        QTest::newRow("both, sum past the end") << u"N1,2.3"_s << QChar(u'.') << u"N1,2.3."_s;
        QTest::newRow("both, sum just past the end") << u"N1,.3"_s << QChar(u'.') << u"N1,.3."_s;
        // An empty text comes back empty.
        QTest::newRow("empty") << QString() << QChar(u'.') << QString();
    }

    void swapDecimalSeparator()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(QString, swapped);
        QCOMPARE(settingsfile::SwapDecimalSeparator(text, separator), swapped);
    }

    void readCoordinate_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("number");

        // The mark in the text is swapped to the system separator before parsing, so a file
        // written under either separator reads under the other.
        QTest::newRow("comma file, point system") << u"N48,854"_s << QChar(u'.') << true << 48.854;
        QTest::newRow("point file, comma system") << u"E2.292"_s << QChar(u',') << true << 2.292;
        // The first character is skipped whatever it is, so S or W does not change the sign; only
        // a minus after the letter makes the number negative.
        QTest::newRow("letter S counts for nothing") << u"S33,5"_s << QChar(u'.') << true << 33.5;
        QTest::newRow("signed value under N") << u"N-33.521"_s << QChar(u'.') << true << -33.521;
        // In 712.5 the 7 is dropped, leaving 12.5; the no-letter row below loses its 4 the same
        // way.
        QTest::newRow("any first character") << u"712.5"_s << QChar(u'.') << true << 12.5;
        QTest::newRow("blanks around") << u"N 48.854 "_s << QChar(u'.') << true << 48.854;
        QTest::newRow("whole number") << u"W157"_s << QChar(u',') << true << 157.0;
        QTest::newRow("empty") << QString() << QChar(u'.') << false << 0.0;
        QTest::newRow("letter alone") << u"N"_s << QChar(u'.') << false << 0.0;
        QTest::newRow("letters for digits") << u"NABC"_s << QChar(u'.') << false << 0.0;
        // A text holding both a comma and a point gives no value.
        QTest::newRow("both marks") << u"N4,8.5"_s << QChar(u'.') << false << 0.0;
        QTest::newRow("no letter") << u"48.854"_s << QChar(u'.') << true << 8.854;
        // An exponent this large gives no value.
        QTest::newRow("too large") << u"N1e5000"_s << QChar(u'.') << false << 0.0;
    }

    void readCoordinate()
    {
        QFETCH(QString, value);
        QFETCH(QChar, separator);
        QFETCH(bool, reads);
        QFETCH(double, number);
        // The result is a long double, narrowed to double only to compare with the table's column.
        const std::optional<long double> read = settingsfile::ReadCoordinate(value, separator);
        QCOMPARE(read.has_value(), reads);
        // The expected number matters only in rows where a value is read.
        if (reads)
            QCOMPARE(double(*read), number);
    }

    // French, JN18DU, one list, kilometres, where the separator is a comma.
    void composeSevenLines()
    {
        settingsfile::Settings settings;
        settings.french = true;
        settings.locator = u"JN18DU"_s;
        // These are written to three decimals with the comma passed to Compose: 48,854 and 2,292.
        settings.latitude = 48.854166666666666667L;
        settings.longitude = 2.291666666666666667L;
        // listPaths[0] is list 1, written as PERSO1_PATHNAME between the coordinates and UNIT;
        // empty path lines are left out, while QRA_LOCATOR is written even when empty, as the
        // defaults file shows.
        settings.listPaths[0] = u"/home/f6abc/Listes/iles.ovn"_s;
        // The line order comes from Compose, not from the order in which the fields were set.
        QCOMPARE(settingsfile::Compose(settings, u','),
                 "[ORVANE]\r\n"
                 "LANGUAGE=FRENCH\r\n"
                 "QRA_LOCATOR=JN18DU\r\n"
                 "LATTITUDE=N48,854\r\n"
                 "LONGITUDE=E2,292\r\n"
                 "PERSO1_PATHNAME=/home/f6abc/Listes/iles.ovn\r\n"
                 "UNIT=KM\r\n"_ba);
    }

    // Everything set: the order of the lines, the letters from the flags,
    // signed values, rounding of the third decimal, the locator in capitals.
    void composeEveryLine()
    {
        settingsfile::Settings settings;
        // Written in capitals, as RF80LQ.
        settings.locator = u"rf80lq"_s;
        // A false north gives the letter S; the sign of the number is written separately.
        settings.north = false;
        settings.latitude = 33.4375L;    // halves go away from zero
        settings.east = true;
        settings.longitude = -0.0004L;   // rounds to zero: no sign
        settings.rotaviewPath = u"/opt/Rotaview/Rotaview"_s;
        // An empty list path is skipped but the others keep their numbers, so the third is still
        // PERSO3; its non-ASCII letter goes out as UTF-8.
        settings.listPaths = {u"/l1"_s, QString(), u"/l3 ü"_s};
        // miles gives UNIT=MILE and utc adds UTC=Y as the last line; with both false the file says
        // KM and has no UTC line.
        settings.miles = true;
        settings.utc = true;
        QCOMPARE(settingsfile::Compose(settings, u'.'),
                 "[ORVANE]\r\n"
                 "LANGUAGE=ENGLISH\r\n"
                 "QRA_LOCATOR=RF80LQ\r\n"
                 "LATTITUDE=S33.438\r\n"
                 "LONGITUDE=E0.000\r\n"
                 "ROTAVIEWPATH=/opt/Rotaview/Rotaview\r\n"
                 "PERSO1_PATHNAME=/l1\r\n"
                 "PERSO3_PATHNAME=/l3 \xC3\xBC\r\n"
                 "UNIT=MILE\r\n"
                 "UTC=Y\r\n"_ba);
    }

    void composeSixLines()
    {
        settingsfile::Settings settings;
        // north and east keep their defaults, N and E, so the minus is written after the letter;
        // -33.4375 rounds away from zero to -33.438.
        settings.latitude = -33.4375L;
        // 151.2 is padded to three decimals, 151.200.
        settings.longitude = 151.2L;
        QCOMPARE(settingsfile::Compose(settings, u'.'),
                 "[ORVANE]\r\n"
                 "LANGUAGE=ENGLISH\r\n"
                 "QRA_LOCATOR=\r\n"
                 "LATTITUDE=N-33.438\r\n"
                 "LONGITUDE=E151.200\r\n"
                 "UNIT=KM\r\n"_ba);
    }

    // A line break inside a value would start a line of its own.
    void valuesWithLineBreaksAreNotStored()
    {
        settingsfile::Settings settings;
        settings.locator = u"JN18\nDU"_s;
        settings.rotaviewPath = u"/opt/R\r\nUNIT=MILE"_s;
        settings.listPaths[1] = u"/lists/a\nUTC=Y"_s;
        // The locator with a line break is written as an empty QRA_LOCATOR value, while the path
        // lines are left out entirely, so the result equals the defaults file.
        const QByteArray bytes = settingsfile::Compose(settings, u'.');
        QCOMPARE(bytes, kNothingButDefaults);
    }

    // CR, LF and CR LF all end a line when the file is read, so none of
    // them may stand inside a stored value, in any of the values.
    void noLineEndInsideAValue_data()
    {
        QTest::addColumn<QString>("lineEnd");
        QTest::newRow("bare CR") << u"\r"_s;
        QTest::newRow("bare LF") << u"\n"_s;
        QTest::newRow("CR LF") << u"\r\n"_s;
    }
    void noLineEndInsideAValue()
    {
        QFETCH(QString, lineEnd);
        settingsfile::Settings settings;
        // The locator line is still written, empty; every other value with a line end loses its
        // whole line.
        settings.locator = u"JN18"_s + lineEnd + u"DU"_s;
        settings.rotaviewPath = u"/opt/R"_s + lineEnd + u"UNIT=MILE"_s;
        for (QString& path : settings.listPaths)
            path = u"/lists/a"_s + lineEnd + u"UTC=Y"_s;
        // An extension value with a line end is dropped like the others.
        settings.extensions = {{u"CTY_PATH"_s, u"/cty"_s + lineEnd + u"LANGUAGE=FRENCH"_s}};
        const QByteArray bytes = settingsfile::Compose(settings, u'.');
        QCOMPARE(bytes, kNothingButDefaults);
        // Reading the defaults back gives five Lines, because the header line sets nothing.
        QCOMPARE(settingsfile::ReadLines(bytes).size(), 5);
    }

    // What is written reads back as it was held, whatever the separator.
    void readsBackWhatItWrites()
    {
        // The same settings are written under each separator and read back under a fixed one, so
        // neither direction depends on the separator used to write.
        for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
            settingsfile::Settings settings;
            settings.french = true;
            settings.locator = u"JN18DU"_s;
            // north keeps its default, so the latitude goes out as N-12.345 and must come back
            // negative.
            settings.latitude = -12.345L;
            settings.longitude = 179.999L;
            settings.rotaviewPath = u"/home/\u0416/R\u00E9=1"_s;
            settings.listPaths[2] = u"/home/\u65E5\u672C/list.ovn"_s;
            settings.utc = true;
            const QList<settingsfile::Line> lines =
                settingsfile::ReadLines(settingsfile::Compose(settings, separator));
            // Eight Lines: language, locator, both coordinates, the path, list 3, unit and UTC;
            // the header sets nothing.
            QCOMPARE(lines.size(), 8);
            QCOMPARE(lines[0].value, u"FRENCH"_s);
            QCOMPARE(lines[1].value, settings.locator);
            // Each coordinate is read with a separator fixed here rather than the one it was
            // written with, relying on ReadCoordinate's swap; three decimals hold these values so
            // they compare equal exactly.
            QCOMPARE(settingsfile::ReadCoordinate(lines[2].value, u'.'), std::optional(-12.345L));
            QCOMPARE(settingsfile::ReadCoordinate(lines[3].value, u','), std::optional(179.999L));
            QCOMPARE(lines[4].value, settings.rotaviewPath);
            // listPaths[2] comes back as list 3.
            QCOMPARE(lines[5].list, 3);
            QCOMPARE(lines[5].value, settings.listPaths[2]);
            QCOMPARE(lines[6].value, u"KM"_s);
            QCOMPARE(lines[7].value, u"Y"_s);
        }
    }
};

// Runs the slots with a core application only, since nothing here needs a window.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
