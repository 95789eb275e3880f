// Personal list files: encodings, line ends, header rows and the list order.

#include "lists/ListFile.h"
#include "lists/ListOrder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace orvane::lists;
using namespace Qt::StringLiterals;

namespace {

// Writes a list file, reads it back the way the program opens list files
// (read only), and checks that reading left it as it was.
std::optional<LoadedList> LoadThroughFile(const QByteArray& content)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"stations.ovn"_s);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write the list file");
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the list file");
    auto loaded = LoadListFile(file.readAll());
    file.close();
    QFile check(path);
    if (!check.open(QIODevice::ReadOnly) || check.readAll() != content)
        qFatal("reading changed the list file");
    return loaded;
}

}  // namespace

class ListFileTest : public QObject {
    Q_OBJECT

private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("F\tFrance") << u"F\tFrance"_s;
        QTest::newRow("utf-8") << QByteArray("Hawa\xC3\xAF Isra\xC3\xABl") << u"Hawaï Israël"_s;
        QTest::newRow("utf-8 with byte-order mark")
            << QByteArray("\xEF\xBB\xBFHawa\xC3\xAF") << u"Hawaï"_s;
        QTest::newRow("windows-1252") << QByteArray("Hawa\xEF Isra\xEBl") << u"Hawaï Israël"_s;
        QTest::newRow("windows-1252 high block")
            << QByteArray("\x80 \x8C\x9C \x93q\x94 \x81") << u"€ Œœ “q” \u0081"_s;
        QTest::newRow("one bad byte makes it all windows-1252")
            << QByteArray("\xC3\xAF \xEF") << u"Ã¯ ï"_s;
        QTest::newRow("cut sequence at the end") << QByteArray("a\xC3") << u"aÃ"_s;
        QTest::newRow("empty") << QByteArray() << QString();
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DecodeListFileText(bytes), text);
    }

    void lineEnds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("cr lf") << u"a\r\nb\r\n"_s << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("lf") << u"a\nb"_s << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("cr") << u"a\rb\r"_s << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("mixed") << u"a\r\nb\nc\rd"_s
                               << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
        QTest::newRow("blank line") << u"a\r\n\r\nb"_s << QStringList{u"a"_s, QString(), u"b"_s};
        QTest::newRow("lf then cr") << u"a\n\rb"_s << QStringList{u"a"_s, QString(), u"b"_s};
        QTest::newRow("cr cr lf") << u"a\r\r\nb"_s << QStringList{u"a"_s, QString(), u"b"_s};
        QTest::newRow("line end only") << u"\r\n"_s << QStringList{QString()};
        QTest::newRow("empty") << QString() << QStringList();
    }

    void lineEnds()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitLines(text), lines);
    }

    void order_data()
    {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("higher");
        QTest::newRow("mark before digits") << u"!!![List]"_s << u"0A\tx"_s;
        QTest::newRow("mark before letters") << u"!!![List]"_s << u"a\tx"_s;
        QTest::newRow("digits before letters") << u"9Z\tx"_s << u"A2\tx"_s;
        QTest::newRow("case ignored") << u"a\tx"_s << u"B\tx"_s;
        QTest::newRow("case ignored, other way") << u"A\tx"_s << u"b\tx"_s;
        QTest::newRow("equal but case") << u"ABC"_s << u"abc"_s;
        QTest::newRow("shorter prefix first") << u"F\tFrance"_s << u"FG\tGuadeloupe"_s;
        QTest::newRow("same prefix by name") << u"FO\tFr. Polynesia"_s << u"FO\tMarquises"_s;
        QTest::newRow("sub-area mark before digit") << u"FO/A\tx"_s << u"FO0\tx"_s;
        QTest::newRow("digit before letter in prefix") << u"3D2\tx"_s << u"3DA-3DM\tx"_s;
        QTest::newRow("letters before brackets") << u"z"_s << u"["_s;
        QTest::newRow("accented letters after ascii") << u"Z"_s << u"é"_s;
        QTest::newRow("accented case ignored") << u"éa"_s << u"Éb"_s;
        QTest::newRow("small letters compare as capitals") << u"z"_s << u"`"_s;
        QTest::newRow("prefix of the other") << u"ab"_s << u"abc"_s;
    }

    void order()
    {
        QFETCH(QString, lower);
        QFETCH(QString, higher);
        QVERIFY(CompareListItems(lower, higher) < 0);
        QVERIFY(CompareListItems(higher, lower) > 0);
        QVERIFY(ListItemLess(lower, higher));
        QVERIFY(!ListItemLess(higher, lower));
        QCOMPARE(CompareListItems(lower, lower), 0);
    }

    void load_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("title");   // null: no header, the title stays

        QTest::newRow("header and rows, cr lf")
            << QByteArray("[My DX]\r\nK\tU.S.A.\t37N\t91W\tUTC-5\r\nF\tFrance\t46N\t2E\tUTC+1*\r\n")
            << QStringList{u"[My DX]"_s, u"F\tFrance\t46N\t2E\tUTC+1*"_s, u"K\tU.S.A.\t37N\t91W\tUTC-5"_s}
            << 0 << u"My DX"_s;
        QTest::newRow("header last in file, lf")
            << QByteArray("b\tx\na\tx\n[Title]") << QStringList{u"[Title]"_s, u"a\tx"_s, u"b\tx"_s}
            << 0 << u"Title"_s;
        QTest::newRow("utf-8 names") << QByteArray("[L]\rAH6\tHawa\xC3\xAF\r4X\tIsra\xC3\xABl")
            << QStringList{u"[L]"_s, u"4X\tIsraël"_s, u"AH6\tHawaï"_s} << 0 << u"L"_s;
        QTest::newRow("windows-1252 names") << QByteArray("[L]\r\nAH6\tHawa\xEF\r\n4X\tIsra\xEBl\r\n")
            << QStringList{u"[L]"_s, u"4X\tIsraël"_s, u"AH6\tHawaï"_s} << 0 << u"L"_s;
        QTest::newRow("blank lines dropped") << QByteArray("\r\n[T]\r\n\r\n\nb\r\n\r\n")
            << QStringList{u"[T]"_s, u"b"_s} << 0 << u"T"_s;
        QTest::newRow("blank lines only") << QByteArray("\r\n\r\n\n") << QStringList() << -1 << QString();
        QTest::newRow("no header") << QByteArray("b\tx\r\nA\tx\r\n")
            << QStringList{u"A\tx"_s, u"b\tx"_s} << -1 << QString();
        QTest::newRow("no closing bracket") << QByteArray("[Open\r\nA\tx")
            << QStringList{u"[Open"_s, u"A\tx"_s} << 0 << u""_s;
        QTest::newRow("several headers: last title, first sorted unmarked")
            << QByteArray("[Zulu]\r\nA\tx\r\n[Alpha]\r\n[Mike]\r\n")
            << QStringList{u"[Alpha]"_s, u"!!![Mike]"_s, u"!!![Zulu]"_s, u"A\tx"_s}
            << 0 << u"Mike"_s;
        QTest::newRow("row sorting before the mark")
            << QByteArray("[T]\r\n x\r\nA\tx\r\n")
            << QStringList{u" x"_s, u"!!![T]"_s, u"A\tx"_s} << -1 << u"T"_s;
        QTest::newRow("lines kept as they are") << QByteArray("malformed\r\n[T] x\r\na\tb")
            << QStringList{u"[T] x"_s, u"a\tb"_s, u"malformed"_s} << 0 << u"T"_s;
    }

    void load()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, items);
        QFETCH(int, current);
        QFETCH(QString, title);

        const std::optional<LoadedList> loaded = LoadThroughFile(content);
        QVERIFY(loaded);
        QCOMPARE(loaded->list.items, items);
        QCOMPARE(loaded->list.currentIndex, current);
        QCOMPARE(loaded->title.has_value(), !title.isNull());
        if (loaded->title)
            QCOMPARE(*loaded->title, title);
    }

    void emptyFileLeavesListAlone()
    {
        QVERIFY(!LoadThroughFile(QByteArray()));
        QVERIFY(!LoadListText(QString()));
    }

    // The rows counted before a file is loaded are the rows it loads: its
    // lines that are not empty, whatever ends them.
    void countsTheRowsALoadGives_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        QTest::newRow("nothing") << QString() << 0;
        QTest::newRow("blank lines only") << u"\r\n\n\r\r\n"_s << 0;
        QTest::newRow("one row, no line end") << u"F"_s << 1;
        QTest::newRow("CR LF, LF and CR") << u"[A]\r\nF\tFrance\nG\rI\r\n"_s << 4;
        QTest::newRow("blank lines between and around") << u"\n\nF\r\n\r\nG\n\n"_s << 2;
        QTest::newRow("blanks and tabs make a row") << u" \n\t\n"_s << 2;
    }
    void countsTheRowsALoadGives()
    {
        QFETCH(QString, text);
        QFETCH(int, rows);
        QCOMPARE(CountRows(text, 100), rows);
        const std::optional<LoadedList> loaded = LoadListText(text);
        QCOMPARE(loaded ? loaded->list.items.size() : 0, rows);
    }

    // Counting stops once past the limit: a file of millions of rows costs
    // no more than one just over it.
    void countingStopsPastTheLimit()
    {
        QCOMPARE(CountRows(u"A\nB\nC\nD"_s, 2), 3);
        QCOMPARE(CountRows(u"A\nB"_s, 2), 2);
    }
};

QTEST_GUILESS_MAIN(ListFileTest)
#include "test_list_file.moc"
