// Reading and showing decimal numbers with the regional decimal separator.

#include "geo/DegreeText.h"
#include "support/U16Text.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace orvane::geo;
using orvane::test::Q;
using orvane::test::Show;
using orvane::test::U;

namespace {

// A separator that is neither a comma nor a point (Arabic decimal separator).
constexpr char16_t kArabicSeparator = u'\u066B';

// The field after one keystroke: the caller reads the text, and after a
// repair shows the repaired text and reads it once more.
struct DegreeField {
    std::u16string text;
    // Index in text where the next character goes; it stays just after the last character typed.
    int caret = 0;
    // The last value read; a keystroke whose text does not read leaves it as it was.
    std::optional<long double> value;
    // How many repairs have beeped so far.
    int beeps = 0;
};

// Inserts the character at the caret and reads the text. On a repair, the field takes the repaired
// text and caret and counts any beep; an emptied text stops there, and otherwise the text is read
// once more and its value kept only if it now reads. For example, typing '-' then '5' with '.':
// '-' is repaired to an empty text with a beep, then '5' reads as 5, ending with one beep.
void Type(DegreeField& field, char16_t character, char16_t separator)
{
    field.text.insert(static_cast<std::size_t>(field.caret), 1, character);
    ++field.caret;
    auto result = ParseDegreeText(field.text, field.caret, separator);
    if (const auto* repaired = std::get_if<RepairedDegreeText>(&result)) {
        field.text = repaired->text;
        field.caret = repaired->caret;
        field.beeps += repaired->beeped ? 1 : 0;
        if (field.text.empty())
            return;
        result = ParseDegreeText(field.text, field.caret, separator);
        if (std::holds_alternative<RepairedDegreeText>(result))
            return;
    }
    field.value = std::get<long double>(result);
}

}  // namespace

class TestDegreeText : public QObject {
    Q_OBJECT

private slots:
    void readDecimal_data();
    void readDecimal();
    void readDecimalRoundsCorrectly();
    void parseRepairs_data();
    void parseRepairs();
    void typingIntoAField_data();
    void typingIntoAField();
    void formatFixed_data();
    void formatFixed();
    void formatDegreesTies_data();
    void formatDegreesTies();
};

void TestDegreeText::readDecimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("value");   // exact in binary, or compared loosely below

    QTest::newRow("point") << "48.5" << QChar('.') << true << 48.5;
    QTest::newRow("comma") << "48,5" << QChar(',') << true << 48.5;
    QTest::newRow("other separator") << "48\u066B5" << QChar(kArabicSeparator) << true << 48.5;
    // Only the given separator reads; the other mark is refused here and left for ParseDegreeText
    // to repair.
    QTest::newRow("comma where point is the separator") << "48,5" << QChar('.') << false << 0.0;
    QTest::newRow("point where comma is the separator") << "48.5" << QChar(',') << false << 0.0;
    QTest::newRow("blanks and sign") << "  -12,25  " << QChar(',') << true << -12.25;
    QTest::newRow("plus sign") << "+3" << QChar('.') << true << 3.0;
    // A separator needs no digits on either side: on its own it reads as 0.
    QTest::newRow("lone separator") << "," << QChar(',') << true << 0.0;
    QTest::newRow("digits and separator") << "5." << QChar('.') << true << 5.0;
    QTest::newRow("separator and digits") << "-,5" << QChar(',') << true << -0.5;
    QTest::newRow("exponent") << "1e3" << QChar('.') << true << 1000.0;
    QTest::newRow("exponent with sign") << "2,5E-2" << QChar(',') << true << 0.025;
    // The exponent applies to that 0, so the result stays 0.
    QTest::newRow("exponent after a lone separator") << ".e1" << QChar('.') << true << 0.0;
    // Just under the largest extended value; a double cannot hold it, so the infinity in the
    // column only marks the row for the check below.
    QTest::newRow("largest extended") << "1.18e4932" << QChar('.') << true << std::numeric_limits<double>::infinity();
    // Underflow reads as 0 instead of being refused, unlike overflow below.
    QTest::newRow("too small for the type is zero") << "1e-5000" << QChar('.') << true << 0.0;

    QTest::newRow("empty") << "" << QChar('.') << false << 0.0;
    QTest::newRow("blanks only") << "   " << QChar('.') << false << 0.0;
    QTest::newRow("sign only") << "-" << QChar('.') << false << 0.0;
    QTest::newRow("exponent only") << "e5" << QChar('.') << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << QChar('.') << false << 0.0;
    QTest::newRow("exponent sign without digits") << "1e+" << QChar('.') << false << 0.0;
    QTest::newRow("two signs") << "+-1" << QChar('.') << false << 0.0;
    QTest::newRow("blank inside") << "1 2" << QChar('.') << false << 0.0;
    // Only spaces are trimmed; a tab is refused.
    QTest::newRow("tab before") << "\t1" << QChar('.') << false << 0.0;
    QTest::newRow("letter after") << "48x" << QChar('.') << false << 0.0;
    QTest::newRow("two separators") << "1.2.3" << QChar('.') << false << 0.0;
    QTest::newRow("too large for the type") << "1e5000" << QChar('.') << false << 0.0;
    // Just past the largest extended value, so it is refused.
    QTest::newRow("just too large") << "1.19e4932" << QChar('.') << false << 0.0;
    QTest::newRow("huge exponent") << "1e99999999999999999999999" << QChar('.') << false << 0.0;
}

void TestDegreeText::readDecimal()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(bool, reads);
    QFETCH(double, value);

    const auto result = ReadDecimal(U(text), separator.unicode());
    QCOMPARE(result.has_value(), reads);
    if (!reads)
        return;
    if (std::isinf(value))
        QVERIFY(std::isfinite(*result) && *result > 1e4931L);
    else
        QVERIFY2(std::fabs(*result - value) <= 1e-15L * std::fabs(value), qPrintable(Show(*result)));
}

void TestDegreeText::readDecimalRoundsCorrectly()
{
    // The text goes to the nearest extended value, as a literal would.
    QVERIFY(ReadDecimal(u"0.1", u'.') == 0.1L);
    // Compared for exact equality; this text has more digits than a long double holds, so it must
    // round the same way the literal does.
    QVERIFY(ReadDecimal(u"48,854166666666666666667", u',') == 48.854166666666666666667L);
    QVERIFY(ReadDecimal(u"-72.708", u'.') == -72.708L);
    QVERIFY(ReadDecimal(u"0.000125e3", u'.') == 0.125L);
}

void TestDegreeText::parseRepairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("repaired");   // empty: the text reads
    QTest::addColumn<int>("repairedCaret");
    QTest::addColumn<bool>("beeped");

    QTest::newRow("reads with point") << "48.5" << 4 << QChar('.') << "" << 0 << false;
    QTest::newRow("reads with comma") << "48,5" << 4 << QChar(',') << "" << 0 << false;
    // A wrong separator is swapped for the right one without a beep, and the caret stays where it
    // was.
    QTest::newRow("point becomes comma") << "48." << 3 << QChar(',') << "48," << 3 << false;
    QTest::newRow("comma becomes point") << "48," << 3 << QChar('.') << "48." << 3 << false;
    QTest::newRow("comma inside becomes point") << "4,85" << 2 << QChar('.') << "4.85" << 2 << false;
    // A bad character is dropped and the caret moves back one, as when 4x8 at caret 2 gives 48 at
    // caret 1.
    QTest::newRow("letter at the end") << "48x" << 3 << QChar('.') << "48" << 2 << true;
    QTest::newRow("letter in the middle") << "4x8" << 2 << QChar(',') << "48" << 1 << true;
    // A lone sign reads nothing; the repair empties the text and beeps.
    QTest::newRow("sign alone") << "-" << 1 << QChar('.') << "" << 0 << true;
    // With the caret at 0 there is nothing before it to drop: the text stays and only the beep is
    // given.
    QTest::newRow("caret at the start") << "x" << 0 << QChar('.') << "x" << 0 << true;
    QTest::newRow("second separator") << "48.5," << 5 << QChar('.') << "48.5" << 4 << true;
    // The digit before the caret goes, leaving 1e500, which fits.
    QTest::newRow("too large") << "1e5000" << 6 << QChar('.') << "1e500" << 5 << true;
    QTest::newRow("comma with another separator")
        << "48,5" << 3 << QChar(kArabicSeparator) << "48\u066B5" << 3 << false;
    // With a separator that is neither, a pasted text may hold both: the
    // first of them is taken as the separator.
    QTest::newRow("comma then point with another separator")
        << "1,2.5" << 5 << QChar(kArabicSeparator) << "1\u066B2.5" << 2 << false;
    // The caret lands at 2, just after the replaced mark, though it stood at 5.
    QTest::newRow("point then comma with another separator")
        << "1.2,5" << 5 << QChar(kArabicSeparator) << "1\u066B2,5" << 2 << false;
}

void TestDegreeText::parseRepairs()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QChar, separator);
    QFETCH(QString, repaired);
    QFETCH(int, repairedCaret);
    QFETCH(bool, beeped);

    const DegreeTextResult result = ParseDegreeText(U(text), caret, separator.unicode());
    const auto* repair = std::get_if<RepairedDegreeText>(&result);
    // An empty repaired text with no beep marks a row that reads; the lone sign row, empty but
    // beeped, goes on to expect a repair to an empty text.
    if (repaired.isEmpty() && !beeped) {
        QVERIFY2(!repair, qPrintable(repair ? Q(repair->text) : QString()));
        return;
    }
    QVERIFY(repair);
    QCOMPARE(Q(repair->text), repaired);
    QCOMPARE(repair->caret, repairedCaret);
    QCOMPARE(repair->beeped, beeped);
}

void TestDegreeText::typingIntoAField_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("beeps");

    QTest::newRow("point typed, comma separator") << QChar(',') << "48.5" << "48,5" << 48.5 << 0;
    QTest::newRow("comma typed, point separator") << QChar('.') << "2,375" << "2.375" << 2.375 << 0;
    // A lone sign does not read: it goes again with a beep.
    QTest::newRow("sign typed first") << QChar('.') << "-5" << "5" << 5.0 << 1;
    QTest::newRow("letter typed") << QChar(',') << "48x" << "48" << 48.0 << 1;
    // The second separator beeps and is dropped, leaving 1,5, which reads as 1.5.
    QTest::newRow("second separator typed") << QChar(',') << "1,5." << "1,5" << 1.5 << 1;
    QTest::newRow("comma typed, other separator") << QChar(kArabicSeparator) << "0,25" << "0\u066B25" << 0.25 << 0;
}

void TestDegreeText::typingIntoAField()
{
    QFETCH(QChar, separator);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(int, beeps);

    DegreeField field;
    for (QChar c : typed)
        Type(field, c.unicode(), separator.unicode());
    QCOMPARE(Q(field.text), text);
    // After every repair, the caret must still sit at the end of the text.
    QCOMPARE(field.caret, static_cast<int>(field.text.size()));
    QVERIFY(field.value.has_value());
    // An exact comparison, since every value in the rows is exact in binary (48.5, 2.375, 0.25 and
    // the rest).
    QVERIFY2(*field.value == static_cast<long double>(value), qPrintable(Show(*field.value)));
    QCOMPARE(field.beeps, beeps);
}

void TestDegreeText::formatFixed_data()
{
    QTest::addColumn<QString>("value");   // read as an extended literal would be
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");   // with a point; also checked with a comma

    QTest::newRow("one decimal") << "291.47" << 1 << "291.5";
    // Ties round away from zero: 0.25 gives 0.3 and -0.25 gives -0.3.
    QTest::newRow("one decimal, tie") << "0.25" << 1 << "0.3";
    QTest::newRow("one decimal, negative tie") << "-0.25" << 1 << "-0.3";
    // Rounding may reach 360.0; no wrap to 0 is made.
    QTest::newRow("up to a full turn") << "359.95" << 1 << "360.0";
    QTest::newRow("just below a full turn") << "359.9499" << 1 << "359.9";
    // These lie a hair below the tie in binary, but their 18-digit expansions
    // are ties, and those round away from zero.
    QTest::newRow("expansion tie, one decimal") << "291.55" << 1 << "291.6";
    QTest::newRow("expansion tie, three decimals") << "48.0025" << 3 << "48.003";
    QTest::newRow("expansion tie below one") << "0.0015" << 3 << "0.002";
    QTest::newRow("negative expansion tie") << "-1.05" << 1 << "-1.1";
    QTest::newRow("distance") << "40003.2" << 1 << "40003.2";
    // The carry adds a digit: 999.96 becomes 1000.0.
    QTest::newRow("carry into a new digit") << "999.96" << 1 << "1000.0";
    QTest::newRow("six decimals") << "48.8541666666666666667" << 6 << "48.854167";
    QTest::newRow("six decimals, padded") << "12345.5" << 6 << "12345.500000";
    QTest::newRow("six decimals, tie") << "0.0000005" << 6 << "0.000001";
    // 0.00000049 is below half of the sixth decimal, so it gives 0.000000.
    QTest::newRow("six decimals, below half") << "0.00000049" << 6 << "0.000000";
    QTest::newRow("far below the last decimal") << "0.00000001" << 6 << "0.000000";
    QTest::newRow("zero") << "0" << 3 << "0.000";
    // Zero shows no sign, whether it is -0 or a negative value that rounds to zero.
    QTest::newRow("negative zero") << "-0" << 3 << "0.000";
    QTest::newRow("negative rounding to zero") << "-0.0004" << 3 << "0.000";
    QTest::newRow("negative rounding away") << "-0.0005" << 3 << "-0.001";
    QTest::newRow("no decimals") << "2.5" << 0 << "3";
    // Only 18 significant digits are kept, rounded, and the rest are shown as zeros: ...678901234
    // becomes ...679000000.
    QTest::newRow("beyond 18 digits") << "123456789012345678901234" << 1 << "123456789012345679000000.0";
}

void TestDegreeText::formatFixed()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QString, shown);

    // Every row reads, so value() has a value to give.
    const long double v = ReadDecimal(U(value), u'.').value();
    QCOMPARE(Q(FormatFixed(v, decimals, u'.')), shown);
    // The comma form must equal the point form with the separator swapped.
    QCOMPARE(Q(FormatFixed(v, decimals, u',')), QString(shown).replace('.', ','));
}

void TestDegreeText::formatDegreesTies_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");

    // FormatDegrees shows three decimals, with ties away from zero: 48.0625 gives 48.063.
    QTest::newRow("sub-square centre") << "48.0625" << "48.063";
    QTest::newRow("negative sub-square centre") << "-48.0625" << "-48.063";
    QTest::newRow("exact") << "2.375" << "2.375";
    // A repeating fraction is cut to three decimals: 72.70833... gives 72.708.
    QTest::newRow("repeating") << "72.7083333333333333333" << "72.708";
    QTest::newRow("below one") << "0.0416666666666666667" << "0.042";
    // NaN is shown as NAN, the same with either separator.
    QTest::newRow("not a number") << "nan" << "NAN";
}

void TestDegreeText::formatDegreesTies()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);

    // NaN is built directly instead of being read from the text.
    const long double v = value == "nan" ? std::numeric_limits<long double>::quiet_NaN()
                                         : ReadDecimal(U(value), u'.').value();
    QCOMPARE(Q(FormatDegrees(v, u'.')), shown);
    QCOMPARE(Q(FormatDegrees(v, u',')), QString(shown).replace('.', ','));
}

QTEST_APPLESS_MAIN(TestDegreeText)
#include "test_degree_text.moc"
