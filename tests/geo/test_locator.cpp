// Locator arithmetic and the typing rule of a locator field.

#include "geo/DegreeText.h"
#include "geo/Locator.h"
#include "support/U16Text.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace orvane::geo;
using orvane::test::Q;
using orvane::test::Show;
using orvane::test::U;

class TestLocator : public QObject {
    Q_OBJECT

private slots:
    void locatorToPosition_data();
    void locatorToPosition();
    void positionToLocator_data();
    void positionToLocator();
    void positionToLocatorAtTheEasternEdge();
    void everySubSquareCentreGivesItsLocatorBack();
    void typing_data();
    void typing();
    void changesOtherThanTyping_data();
    void changesOtherThanTyping();
    void upperCaseCoversTheAnsiLetters();
};

void TestLocator::locatorToPosition_data()
{
    QTest::addColumn<QString>("locator");
    QTest::addColumn<double>("longitude");   // signed, east positive
    QTest::addColumn<double>("latitude");    // signed, north positive
    QTest::addColumn<QString>("shownLongitude");
    QTest::addColumn<QString>("shownLatitude");

    QTest::newRow("Paris") << "JN18EU" << 2.375 << 48.854166666666667 << "2.375" << "48.854";
    QTest::newRow("west and north") << "FN31PR" << -72.708333333333333 << 41.729166666666667
                                    << "72.708" << "41.729";
    QTest::newRow("south-west corner") << "AA00AA" << -179.958333333333333 << -89.979166666666667
                                       << "179.958" << "89.979";
    QTest::newRow("north-east corner") << "RR99XX" << 179.958333333333333 << 89.979166666666667
                                       << "179.958" << "89.979";
    QTest::newRow("next to the origin") << "JJ00AA" << 0.041666666666666667 << 0.020833333333333333
                                        << "0.042" << "0.021";
    // The centre latitude ends in a tie at the third decimal.
    QTest::newRow("tie shown away from zero") << "JN18EB" << 2.375 << 48.0625 << "2.375" << "48.063";
    // The bottom-left sub-square of JJ is east and north of the origin; the
    // one of II is west and south of it.
    QTest::newRow("just south-west of the origin") << "II99XX" << -0.041666666666666667
                                                   << -0.020833333333333333 << "0.042" << "0.021";
}

void TestLocator::locatorToPosition()
{
    QFETCH(QString, locator);
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(QString, shownLongitude);
    QFETCH(QString, shownLatitude);

    const LocatorPosition position = LocatorToPosition(U(locator));
    QVERIFY2(std::fabs(position.signedLongitude - longitude) < 1e-12L, qPrintable(Show(position.signedLongitude)));
    QVERIFY2(std::fabs(position.signedLatitude - latitude) < 1e-12L, qPrintable(Show(position.signedLatitude)));

    QCOMPARE(position.split.east, longitude >= 0);
    QCOMPARE(position.split.north, latitude >= 0);
    QVERIFY(position.split.longitude == std::fabs(position.signedLongitude));
    QVERIFY(position.split.latitude == std::fabs(position.signedLatitude));

    QCOMPARE(Q(FormatDegrees(position.split.longitude, u'.')), shownLongitude);
    QCOMPARE(Q(FormatDegrees(position.split.latitude, u'.')), shownLatitude);
    QCOMPARE(Q(FormatDegrees(position.split.latitude, u',')), QString(shownLatitude).replace('.', ','));
}

void TestLocator::positionToLocator_data()
{
    // Coordinates as typed into the fields; "nan" stands for a value that is
    // not a number.
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<bool>("north");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<bool>("east");
    QTest::addColumn<QString>("locator");   // empty: out of range

    QTest::newRow("Paris") << "48.854" << true << "2.375" << true << "JN18EU";
    QTest::newRow("south-west corner") << "89.99" << false << "180" << false << "AA00AA";
    QTest::newRow("origin") << "0" << true << "0" << true << "JJ00AA";
    QTest::newRow("origin, south and west") << "0" << false << "0" << false << "JJ00AA";
    QTest::newRow("180 west") << "0" << true << "180" << false << "AJ00AA";
    QTest::newRow("highest latitude") << "89.99" << true << "179.99" << true << "RR99XX";
    QTest::newRow("west and north") << "41.729" << true << "72.708" << false << "FN31PR";

    QTest::newRow("180 east") << "0" << true << "180" << true << "";
    QTest::newRow("beyond 180 west") << "0" << true << "180.001" << false << "";
    QTest::newRow("89.991 north") << "89.991" << true << "0" << true << "";
    QTest::newRow("north pole") << "90" << true << "0" << true << "";
    QTest::newRow("south pole") << "90" << false << "0" << true << "";
    QTest::newRow("negative latitude") << "-1" << true << "0" << true << "";
    QTest::newRow("negative longitude west") << "0" << true << "-0.5" << false << "";
    QTest::newRow("negative longitude east") << "0" << true << "-0.5" << true << "";
    QTest::newRow("latitude not a number") << "nan" << true << "0" << true << "";
    QTest::newRow("longitude not a number") << "0" << true << "nan" << false << "";
}

void TestLocator::positionToLocator()
{
    QFETCH(QString, latitude);
    QFETCH(bool, north);
    QFETCH(QString, longitude);
    QFETCH(bool, east);
    QFETCH(QString, locator);

    const auto read = [](const QString& text) -> long double {
        if (text == "nan")
            return std::numeric_limits<long double>::quiet_NaN();
        return ReadDecimal(U(text), u'.').value();
    };
    const auto result = PositionToLocator(read(latitude), north, read(longitude), east);
    if (locator.isEmpty()) {
        QVERIFY2(!result, qPrintable(result ? Q(*result) : QString()));
    } else {
        QVERIFY(result.has_value());
        QCOMPARE(Q(*result), locator);
    }
}

void TestLocator::positionToLocatorAtTheEasternEdge()
{
    // Just below 180 E the sum longitude + 180 rounds up to 360; the locator
    // must still be the last sub-square, not one beyond the alphabet.
    const long double justBelow = std::nextafter(180.0L, 0.0L);
    const auto result = PositionToLocator(0.0L, true, justBelow, true);
    QVERIFY(result.has_value());
    QCOMPARE(Q(*result), QStringLiteral("RJ90XA"));
}

void TestLocator::everySubSquareCentreGivesItsLocatorBack()
{
    const QString fields = "ABCDEFGHIJKLMNOPQR";
    const QString subSquares = "ABCDEFGHIJKLMNOPQRSTUVWX";
    int checked = 0;
    for (QChar longitudeField : fields) {
        for (QChar latitudeField : fields) {
            for (char square : {'0', '4', '9'}) {
                for (QChar sub : subSquares) {
                    const QString locator = QString(longitudeField) + latitudeField + QChar(square)
                                            + QChar(square) + sub + subSquares.at(23 - subSquares.indexOf(sub));
                    const LocatorPosition p = LocatorToPosition(U(locator));
                    const auto back = PositionToLocator(p.split.latitude, p.split.north,
                                                        p.split.longitude, p.split.east);
                    QVERIFY2(back && Q(*back) == locator, qPrintable(locator));
                    // The signed form with both flags set is the same point.
                    const auto fromSigned = PositionToLocator(std::fabs(p.signedLatitude), p.signedLatitude >= 0,
                                                              std::fabs(p.signedLongitude), p.signedLongitude >= 0);
                    QVERIFY2(fromSigned && Q(*fromSigned) == locator, qPrintable(locator));
                    ++checked;
                }
            }
        }
    }
    QCOMPARE(checked, 18 * 18 * 3 * 24);
}

// One keystroke: the character goes in at the caret, then the rule runs.
namespace {
struct Field {
    std::u16string text;
    int caret = 0;
};

LocatorOutcome Type(Field& field, char16_t character)
{
    field.text.insert(static_cast<std::size_t>(field.caret), 1, character);
    const FilteredLocator filtered = FilterLocatorText(field.text, field.caret + 1);
    field.text = filtered.text;
    field.caret = filtered.caret;
    return filtered.outcome;
}

char OutcomeLetter(LocatorOutcome outcome)
{
    switch (outcome) {
    case LocatorOutcome::Empty: return 'E';
    case LocatorOutcome::Incomplete: return 'I';
    case LocatorOutcome::Complete: return 'C';
    }
    return '?';
}
}  // namespace

void TestLocator::typing_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("startCaret");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("outcomes");   // one letter per keystroke: Empty, Incomplete, Complete

    QTest::newRow("lower case locator") << "" << 0 << "jn18eu" << "JN18EU" << 6 << "IIIIIC";
    QTest::newRow("S as first character") << "" << 0 << "S" << "" << 0 << "E";
    QTest::newRow("digit as first character") << "" << 0 << "1" << "" << 0 << "E";
    QTest::newRow("A as third character") << "JN" << 2 << "A" << "JN" << 2 << "I";
    QTest::newRow("letter as fourth character") << "JN1" << 3 << "x" << "JN1" << 3 << "I";
    QTest::newRow("Y as fifth character") << "JN18" << 4 << "Y" << "JN18" << 4 << "I";
    QTest::newRow("Y as sixth character") << "JN18E" << 5 << "y" << "JN18E" << 5 << "I";
    QTest::newRow("X as sixth character") << "JN18E" << 5 << "x" << "JN18EX" << 6 << "C";
    QTest::newRow("seventh character at the end") << "JN18EU" << 6 << "K" << "JN18EU" << 6 << "C";
    QTest::newRow("digit replaces the one after the caret") << "JN18EU" << 2 << "2" << "JN28EU" << 3 << "C";
    QTest::newRow("overwriting a run") << "JN18EU" << 0 << "fn31pr" << "FN31PR" << 6 << "CCCCCC";
    QTest::newRow("wrong character in a full locator") << "JN18EU" << 4 << "Z" << "JN18EU" << 4 << "C";
    QTest::newRow("accented letter") << "" << 0 << QString(QChar(0xE9)) << "" << 0 << "E";
    // A letter put in front shifts the rest out of their sets: six
    // characters, but not a locator.
    QTest::newRow("insertion in front") << "JN18E" << 0 << "a" << "AJN18E" << 1 << "I";
}

void TestLocator::typing()
{
    QFETCH(QString, start);
    QFETCH(int, startCaret);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, outcomes);

    Field field{U(start), startCaret};
    QString seen;
    for (QChar c : typed)
        seen += QLatin1Char(OutcomeLetter(Type(field, c.unicode())));
    QCOMPARE(Q(field.text), text);
    QCOMPARE(field.caret, caret);
    QCOMPARE(seen, outcomes);
}

void TestLocator::changesOtherThanTyping_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("inputCaret");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("emptied") << "" << 0 << "" << 0 << "E";
    QTest::newRow("last character deleted") << "jn18e" << 5 << "JN18E" << 5 << "I";
    QTest::newRow("pasted locator") << "jn18eu" << 6 << "JN18EU" << 6 << "C";
    QTest::newRow("pasted text with a stranger inside") << "JN1XEU" << 6 << "JN1XEU" << 6 << "I";
    QTest::newRow("pasted seven at the end") << "JN18EUK" << 7 << "JN18EU" << 6 << "C";
    QTest::newRow("pasted eight") << "JN18EUKK" << 8 << "JN18EUKK" << 8 << "I";
    QTest::newRow("caret at the start") << "9N18EU" << 0 << "9N18EU" << 0 << "I";
}

void TestLocator::changesOtherThanTyping()
{
    QFETCH(QString, input);
    QFETCH(int, inputCaret);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, outcome);

    const FilteredLocator filtered = FilterLocatorText(U(input), inputCaret);
    QCOMPARE(Q(filtered.text), text);
    QCOMPARE(filtered.caret, caret);
    QCOMPARE(QString(QLatin1Char(OutcomeLetter(filtered.outcome))), outcome);
}

void TestLocator::upperCaseCoversTheAnsiLetters()
{
    const std::u16string lower = u"jn18eu \u00E0\u00E9\u00FE\u00FF\u0153\u0161\u017E \u00F7\u00DF\u00B5 \u0430";
    const std::u16string upper = u"JN18EU \u00C0\u00C9\u00DE\u0178\u0152\u0160\u017D \u00F7\u00DF\u00B5 \u0430";
    QCOMPARE(Q(UpperCaseAnsi(lower)), Q(upper));
}

QTEST_APPLESS_MAIN(TestLocator)
#include "test_locator.moc"
