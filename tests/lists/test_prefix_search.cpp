// The prefix search walk, on the prepared prefix table and on small lists.

#include "lists/PrefixSearch.h"
#include "lists/PrefixTable.h"
#include "lists/PrefixTablePreparation.h"
#include "lists/StationRow.h"

#include <QtTest>

using namespace orvane::lists;
using namespace Qt::StringLiterals;

class PrefixSearchTest : public QObject {
    Q_OBJECT

private slots:
    void prefixTable_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("selected");   // start of the selected item
        QTest::newRow("between rows") << u"3DB"_s << u"3DA-3DM\tSwaziland"_s;
        QTest::newRow("inside a range") << u"3F"_s << u"3E-3F\tPanama"_s;
        QTest::newRow("one letter") << u"F"_s << u"F\tFrance"_s;
        QTest::newRow("lower case") << u"3db"_s << u"3DA-3DM\tSwaziland"_s;
        QTest::newRow("first of a shared prefix") << u"FO"_s << u"FO\tFr. Polynesia"_s;
        QTest::newRow("sub-area") << u"FO/"_s << u"FO/A\tAustral"_s;
        QTest::newRow("whole prefix") << u"VP2E"_s << u"VP2E\tAnguilla"_s;
        QTest::newRow("longer than the prefix") << u"VP2EX"_s << u"VP2E\tAnguilla"_s;
        QTest::newRow("range second half") << u"9Z"_s << u"9Z\tJazirat"_s;
        QTest::newRow("after the last row") << u"ZZZ"_s << u"ZT-ZU\tSouth Africa"_s;
        QTest::newRow("before every row") << u"0"_s << u"[DXCC]"_s;
        QTest::newRow("blank sorts first") << u" "_s << u"[DXCC]"_s;
    }

    void prefixTable()
    {
        QFETCH(QString, typed);
        QFETCH(QString, selected);
        const QStringList items = PreparePrefixTable(BuiltInPrefixTable(), u'.').items;
        const std::optional<int> index = SearchPrefix(items, typed);
        QVERIFY(index);
        QVERIFY2(items.at(*index).startsWith(selected), qPrintable(items.at(*index)));
    }

    void smallLists_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selected");   // -1: nothing to select
        const QStringList noHeader{u"1A\tx"_s, u"B\tx"_s};
        QTest::newRow("no header: first row") << noHeader << u"0"_s << 0;
        QTest::newRow("header only") << QStringList{u"[List 1]"_s} << u"K"_s << 0;
        QTest::newRow("rows without tab passed over")
            << QStringList{u"[H]"_s, u"K junk"_s, u"K\tx"_s} << u"K"_s << 2;
        QTest::newRow("shorter prefixes passed over")
            << QStringList{u"A\tx"_s, u"AB\tx"_s, u"B\tx"_s} << u"ABC"_s << 1;
        // Prefixes are compared by character code: a lower-case one ends the walk.
        QTest::newRow("prefix case counts")
            << QStringList{u"[H]"_s, u"ab\tx"_s, u"AC\tx"_s} << u"AC"_s << 0;
        QTest::newRow("empty text") << noHeader << QString() << -1;
        QTest::newRow("empty list") << QStringList() << u"A"_s << -1;
    }

    void smallLists()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, typed);
        QFETCH(int, selected);
        const std::optional<int> index = SearchPrefix(items, typed);
        QCOMPARE(index.value_or(-1), selected);
    }

    // Every row of the table is found by its own prefix, at the first row of
    // that prefix.
    void everyPrefixFindsItsRow()
    {
        const QStringList items = PreparePrefixTable(BuiltInPrefixTable(), u',').items;
        for (int i = 1; i < items.size(); ++i) {
            const QStringView prefix = RowPrefix(items[i]);
            const std::optional<int> index = SearchPrefix(items, prefix);
            QVERIFY(index);
            QCOMPARE(RowPrefix(items[*index]), prefix);
            QVERIFY2(*index <= i, qPrintable(items[i]));
        }
    }
};

QTEST_GUILESS_MAIN(PrefixSearchTest)
#include "test_prefix_search.moc"
