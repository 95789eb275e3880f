// The list file example of the help pages: typed as the page says (a tab
// where "→" stands), each row is read as a station row, and its fields are
// those the page's table gives for it.

#include "lists/ListFile.h"
#include "lists/StationRow.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace orvane::lists;

namespace {

QString readPage(const QString& name)
{
    QFile page(QStringLiteral(ORVANE_BIN_DIR "/") + name);
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

// The first <pre> block that begins with a title row: the list example.
QString exampleOf(const QString& page)
{
    const QRegularExpression pre(QStringLiteral("<pre>(\\[[^<]*)</pre>"));
    return pre.match(page).captured(1);
}

// The rows of the table that follows the example: the text of each cell.
QList<QStringList> tableAfterExample(const QString& page)
{
    const qsizetype example = page.indexOf(exampleOf(page));
    const qsizetype start = page.indexOf(QStringLiteral("<table>"), example);
    const qsizetype end = page.indexOf(QStringLiteral("</table>"), start);
    QList<QStringList> rows;
    const QRegularExpression row(QStringLiteral("<tr>((?:<td>.*?</td>)+)</tr>"));
    const QRegularExpression cell(QStringLiteral("<td><code>(.*?)</code></td>"));
    for (const auto& rowMatch : row.globalMatch(page.mid(start, end - start))) {
        QStringList cells;
        for (const auto& cellMatch : cell.globalMatch(rowMatch.captured(1)))
            cells << cellMatch.captured(1);
        rows << cells;
    }
    return rows;
}

}  // namespace

class TestHelpListExample : public QObject {
    Q_OBJECT
private slots:
    void example_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << "Orvane_EN.htm" << "Club contacts";
        QTest::newRow("French") << "Orvane_FR.htm" << "Contacts du club";
    }

    void example()
    {
        QFETCH(QString, page);
        QFETCH(QString, title);
        const QString text = readPage(page);
        QVERIFY2(!text.isEmpty(), qPrintable(page));
        const QString example = exampleOf(text);
        QVERIFY2(example.contains(QStringLiteral("→")), "the example shows where its tabs are");
        QVERIFY2(!example.contains(QLatin1Char('\t')), "a tab cannot be told from blanks on the page");

        const QStringList lines = SplitLines(QString(example).replace(QStringLiteral("→"), QStringLiteral("\t")));
        QCOMPARE(HeaderTitle(lines.first()), title);
        const QStringList rows = lines.mid(1);
        const QList<QStringList> table = tableAfterExample(text);
        QCOMPARE(table.size(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].split(QLatin1Char('\t')), table[i]);
            QVERIFY2(ReadStationRow(rows[i], QLatin1Char('.')).accepted(), qPrintable(rows[i]));
        }
        const std::optional<LoadedList> loaded = LoadListText(QString(example).replace(QStringLiteral("→"), QStringLiteral("\t")));
        QVERIFY(loaded.has_value());
        QCOMPARE(loaded->title, std::optional<QString>(title));
    }
};

QTEST_GUILESS_MAIN(TestHelpListExample)
#include "test_help_list_example.moc"
