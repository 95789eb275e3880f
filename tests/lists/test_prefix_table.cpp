// The built-in prefix table: its shape, the rows fixed by hand, and the form
// of every row's fields.

#include "lists/ListOrder.h"
#include "lists/PrefixTable.h"
#include "lists/PrefixTablePreparation.h"
#include "lists/StationRow.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>

using namespace orvane::lists;
using namespace Qt::StringLiterals;

namespace {

// Rows whose every field is fixed, exactly as the table must hold them.
const QStringList kFixedRows = {
    u"1A\tMalta (Eu)\t35,83N\t14,58E\tUTC+1*"_s,
    u"1S\tSpratley (As)\t10N\t114E\tUTC+8"_s,
    u"3DA-3DM\tSwaziland (Af)\t26,5S\t31,5E\tUTC+2"_s,
    u"4U\tITU Geneva (Eu)\t46,25N\t6,17E\tUTC+1*"_s,
    u"4U\tUN Headquaters (NAm)\t40,7N\t73,8W\tUTC-5*"_s,
    u"4M\tVenezuela (SAm)\t8N\t66W\tUTC-4h30"_s,
    u"4P-4S\tSri Lanka (As)\t7N\t81E\tUTC+5h30"_s,
    u"9B-9D\tIran (As)\t32N\t53E\tUTC+3h30*"_s,
    u"9N\tNepal (As)\t28N\t84E\tUTC+5h45"_s,
    u"ZL7\tChatham (Oc)\t43,92S\t176,5W\tUTC+12h45"_s,
    u"VK9L\tLord Howe (Oc)\t31,5S\t159,08E\tUTC+10h30*"_s,
    u"VO1\tCanada NEWFOUNDLAND (NAm)\t48,5N\t56W\tUTC-3h30"_s,
    u"7A-7I\tIndonésia (Oc)\t5S\t120E\tUTC+7/+9"_s,
    u"CF-CK\tCanada (NAm)\t51N\t85W\tUTC-4/-8*"_s,
    u"RA-RZ\tRussia (Eu+As)\t56N\t37E\tUTC+3/+12"_s,
    u"OX\tGreenland (NAm)\t80N\t40W\tUTC-1/-4"_s,
    u"8J\tAntartica @Japan\t67S\t112E\tUTC+7"_s,
    u"FT.Y\tAdelie Land\t67S\t139E\tUTC+9"_s,
    u"ZS7\tS.A. Antartica\t71S\t5W\tUTC+0"_s,
    u"P4\tAruba\t12,83N\t70W\tUTC-4"_s,
    u"AH6-7\tHawaï (Oc)\t20N\t157,75W\tUTC-10"_s,
    u"PJ2,4,9\tBonaire & Curacao (NAm)\t12,17N\t68,25W\tUTC-4"_s,
    u"FO/A\tAustral Is(Oc)\t23S\t150W\tUTC-10"_s,
    u"FT.W\tCrozet (Af)\t46S\t52E\tUTC+4"_s,
    u"B\tChina (As)\t35N\t105E\tUTC+8"_s,
    u"T32\tKiribati East (Oc)\t0,5N\t174W\tUTC+14"_s,
    u"HK0\tBajo Nuevo (NAm)\t16,33N\t79,17W\tUTC-5"_s,
    u"HK0\tMalpelo (SAm)\t3,98N\t81,58W\tUTC-5"_s,
    u"HK0\tSerrana Bank-Roncador (NAm)\t14,38N\t80,2W\tUTC-5"_s,
    u"HK0\tSt Andres & Providence(NAm)\t13,33N\t81,37W\tUTC-5"_s,
    u"CE0A\tEaster - Pascua Is(SAm)\t27,12S\t109,37W\tUTC-6*"_s,};

QStringList Fields(const QString& row)
{
    return row.split(kFieldSeparator);
}

QStringList StationRows()
{
    return BuiltInPrefixTable().mid(1);
}

}  // namespace

class PrefixTableTest : public QObject {
    Q_OBJECT

private slots:
    void headerOnceThenAllRows()
    {
        const QStringList& table = BuiltInPrefixTable();
        QCOMPARE(table.size(), 1 + kPrefixTableRowCount);
        QCOMPARE(table.size(), 542);
        QCOMPARE(table.front(), u"[DXCC]"_s);
        for (const QString& row : StationRows())
            QVERIFY2(!IsHeaderRow(row), qPrintable(row));
        QCOMPARE(StationRows().front(), u"1A\tMalta (Eu)\t35,83N\t14,58E\tUTC+1*"_s);
        QVERIFY(StationRows().back().startsWith(u"ZT-ZU\tSouth Africa (Af)\t"_s));
    }

    void builtOnce()
    {
        QCOMPARE(&BuiltInPrefixTable(), &BuiltInPrefixTable());
    }

    void fixedRowsExact()
    {
        const QStringList rows = StationRows();
        for (const QString& fixed : kFixedRows)
            QVERIFY2(rows.contains(fixed), qPrintable(fixed));
    }

    void noDuplicateRow()
    {
        const QStringList rows = StationRows();
        QCOMPARE(QSet<QString>(rows.begin(), rows.end()).size(), rows.size());
    }

    void prefixesOnSeveralRows()
    {
        QHash<QString, int> rowsOfPrefix;
        for (const QString& row : StationRows())
            ++rowsOfPrefix[RowPrefix(row).toString()];
        QHash<QString, int> shared;
        for (auto it = rowsOfPrefix.cbegin(); it != rowsOfPrefix.cend(); ++it) {
            if (it.value() > 1)
                shared.insert(it.key(), it.value());
        }
        const QHash<QString, int> expected = {
            {u"VP8"_s, 5}, {u"HK0"_s, 4}, {u"UA0"_s, 3}, {u"VK0"_s, 3}, {u"4U"_s, 2},
            {u"E5"_s, 2}, {u"FO"_s, 2}, {u"JD1"_s, 2}, {u"K4"_s, 2}, {u"KC6"_s, 2},
            {u"UA9"_s, 2}, {u"VT-VU"_s, 2}, {u"VU4"_s, 2},
        };
        QCOMPARE(shared, expected);
    }

    void twelveRowsWithoutContinent()
    {
        int withoutContinent = 0;
        for (const QString& row : StationRows()) {
            if (!Fields(row).at(1).contains(u'('))
                ++withoutContinent;
        }
        QCOMPARE(withoutContinent, 12);
    }

    // Five non-empty fields; coordinates with a decimal comma and at most two
    // decimals, the hemisphere letter last; UTC text in the table's forms.
    void everyRowInForm()
    {
        static const QRegularExpression latitude(u"^\\d{1,2}(,\\d{1,2})?[NS]$"_s);
        static const QRegularExpression longitude(u"^\\d{1,3}(,\\d{1,2})?[EW]$"_s);
        static const QRegularExpression utc(
            u"^UTC[+-]\\d{1,2}(h(30|45))?(/[+-]\\d{1,2}(h(30|45))?)?\\*?$"_s);
        for (const QString& row : StationRows()) {
            const QStringList fields = Fields(row);
            QCOMPARE(fields.size(), 5);
            for (const QString& field : fields)
                QVERIFY2(!field.isEmpty(), qPrintable(row));
            QVERIFY2(latitude.match(fields[2]).hasMatch(), qPrintable(row));
            QVERIFY2(longitude.match(fields[3]).hasMatch(), qPrintable(row));
            QVERIFY2(utc.match(fields[4]).hasMatch(), qPrintable(row));
        }
    }

    void everyRowReadsInRange_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::newRow("comma") << QChar(u',');
        QTest::newRow("point") << QChar(u'.');
    }

    void everyRowReadsInRange()
    {
        QFETCH(QChar, separator);
        const PreparedList prepared = PreparePrefixTable(BuiltInPrefixTable(), separator);
        for (const QString& row : prepared.items.mid(1)) {
            const StationReading reading = ReadStationRow(row, separator);
            QVERIFY2(reading.accepted(), qPrintable(row));
            QVERIFY2(*reading.latitude.value >= 0 && *reading.latitude.value <= 90, qPrintable(row));
            QVERIFY2(*reading.longitude.value >= 0 && *reading.longitude.value <= 180,
                     qPrintable(row));
            QCOMPARE(reading.utcText, Fields(row).at(4));
        }
    }

    void preparedWithPointSeparator()
    {
        const PreparedList prepared = PreparePrefixTable(BuiltInPrefixTable(), u'.');
        QCOMPARE(prepared.items.size(), 542);
        QCOMPARE(prepared.currentIndex, 0);
        QCOMPARE(prepared.items.front(), u"[DXCC]"_s);
        QVERIFY(prepared.items.contains(u"1A\tMalta (Eu)\t35.83N\t14.58E\tUTC+1*"_s));
        QVERIFY(prepared.items.contains(u"1S\tSpratley (As)\t10N\t114E\tUTC+8"_s));
        QVERIFY(prepared.items.contains(u"T32\tKiribati East (Oc)\t0.5N\t174W\tUTC+14"_s));
        for (const QString& row : prepared.items.mid(1)) {
            const QStringList fields = Fields(row);
            QVERIFY2(!fields[2].contains(u',') && !fields[3].contains(u','), qPrintable(row));
        }
    }

    void preparedWithCommaKeepsStoredRows()
    {
        const PreparedList prepared = PreparePrefixTable(BuiltInPrefixTable(), u',');
        QStringList stored = BuiltInPrefixTable();
        QStringList shown = prepared.items;
        std::sort(stored.begin(), stored.end());
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, stored);
        QCOMPARE(prepared.items.front(), u"[DXCC]"_s);
    }

    void preparedInListOrder()
    {
        const PreparedList prepared = PreparePrefixTable(BuiltInPrefixTable(), u',');
        for (int i = 2; i < prepared.items.size(); ++i) {
            QVERIFY2(ListItemLess(prepared.items[i - 1], prepared.items[i]),
                     qPrintable(prepared.items[i]));
        }
    }

    void decimalSeparatorRewrite_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two decimals") << u"1A\tMalta\t35,83N\t14,58E\tUTC+1*"_s << QChar(u'.')
                                      << u"1A\tMalta\t35.83N\t14.58E\tUTC+1*"_s;
        QTest::newRow("whole degrees") << u"1S\tX\t10N\t114E\tUTC+8"_s << QChar(u'.')
                                       << u"1S\tX\t10N\t114E\tUTC+8"_s;
        QTest::newRow("other separator") << u"X\tY\t0,5S\t1,25W\tU"_s << QChar(u'\u066B')
                                         << u"X\tY\t0\u066B5S\t1\u066B25W\tU"_s;
        QTest::newRow("trailing zero dropped") << u"X\tY\t12,50N\t3,0E"_s << QChar(u'.')
                                               << u"X\tY\t12.5N\t3E"_s;
        QTest::newRow("unreadable field kept") << u"X\tY\tabcN\t3,5E\tU"_s << QChar(u'.')
                                               << u"X\tY\tabcN\t3.5E\tU"_s;
        QTest::newRow("name and utc untouched") << u"A,B\tC,D\t1,5N\t2,5E\tU,1\tx,y"_s
                                                << QChar(u'.') << u"A,B\tC,D\t1.5N\t2.5E\tU,1\tx,y"_s;
        QTest::newRow("leading zeros dropped") << u"X\tY\t05,5N\t00,25E"_s << QChar(u'.')
                                               << u"X\tY\t5.5N\t0.25E"_s;
        QTest::newRow("small fractions") << u"X\tY\t0,0005N\t0,00005E"_s << QChar(u'.')
                                         << u"X\tY\t0.0005N\t5e-05E"_s;
        QTest::newRow("zero") << u"X\tY\t0N\t0,0E"_s << QChar(u'.') << u"X\tY\t0N\t0E"_s;
        QTest::newRow("fifteen and sixteen digits")
            << u"X\tY\t12345678901,2345N\t12345678901,23456E"_s << QChar(u'.')
            << u"X\tY\t12345678901.2345N\t12345678901.2346E"_s;
        QTest::newRow("mark without digits") << u"X\tY\t5,N\t,5E"_s << QChar(u'.')
                                             << u"X\tY\t5N\t0.5E"_s;
        QTest::newRow("short row") << u"X\tY"_s << QChar(u'.') << u"X\tY"_s;
        QTest::newRow("header") << u"[A,B]"_s << QChar(u'.') << u"[A,B]"_s;
    }

    void decimalSeparatorRewrite()
    {
        QFETCH(QString, row);
        QFETCH(QChar, separator);
        QFETCH(QString, expected);
        QCOMPARE(WithDecimalSeparator(row, separator), expected);
    }
};

QTEST_GUILESS_MAIN(PrefixTableTest)
#include "test_prefix_table.moc"
