// The station lists of the main window: the prefix table after start, and
// personal list files loaded through the "&My Lists" menu and by path, with
// their titles, read-only files and open failures.

#include "support/ClosedBoxChecks.h"
#include "support/PipeUnblocker.h"
#include "support/WindowTestCase.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvane;
using namespace Qt::StringLiterals;
using orvane::test::WindowFixture;
using orvane::test::WindowTestCase;

namespace {

// Returns every item's text in box order, so comparisons check both the content and the order.
QStringList itemsOf(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items.append(box.itemText(i));
    return items;
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty one look
// the same to callers.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the permission bits, setuid, setgid and sticky included, and masks off the file-type bits
// so the result compares directly with a chmod mode; a failed stat gives 0.
mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

}  // namespace

// The temporary folder belongs to the test object, so files written in one slot or data row are
// still there in the next; writeFile truncates, and openFailureIsReported makes its folder and
// pipe only if they are absent.
class StationLists : public WindowTestCase {
    Q_OBJECT

    QTemporaryDir folder;

    // Writes the content to a file of that name in the folder and returns its path; a failed or
    // short write aborts the run, since no later check would mean anything.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
            qFatal("cannot write the list file");
        return path;
    }

private slots:
    // Fresh windows before each slot, so a list loaded or a language chosen in one slot does not
    // carry into the next.
    void init()
    {
        createWindows();
    }
    void prefixTableAfterStart_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("malta");
        QTest::newRow("point") << QChar(u'.') << u"1A\tMalta (Eu)\t35.83N\t14.58E\tUTC+1*"_s;
        QTest::newRow("comma") << QChar(u',') << u"1A\tMalta (Eu)\t35,83N\t14,58E\tUTC+1*"_s;
    }
    void prefixTableAfterStart()
    {
        QFETCH(QChar, separator);
        QFETCH(QString, malta);
        // The windows are built again so that the platform's decimal separator is set before the
        // prefix table is filled.
        createWindows([&](WindowFixture& fixture) { fixture.platform.separator = separator; });

        const QStringList items = itemsOf(*w->ComboBoxListDX);
        // 542 items: the single [DXCC] header row and the prefix rows.
        QCOMPARE(items.size(), 542);
        QCOMPARE(items.front(), u"[DXCC]"_s);
        QCOMPARE(items.filter(u"DXCC"_s).size(), 1);
        QCOMPARE(w->ComboBoxListDX->currentIndex(), 0);
        QCOMPARE(w->ComboBoxListDX->currentText(), u"[DXCC]"_s);
        // The Malta row's coordinates carry the system separator, 35.83 or 35,83, so the table is
        // converted as it is filled.
        QVERIFY(items.contains(malta));
        QCOMPARE(w->Label1->text(), u"DXCC"_s);
        // The personal lists show their design header rows.
        const QComboBox* boxes[] = {w->ComboBoxPerso1, w->ComboBoxPerso2, w->ComboBoxPerso3};
        // StationLists is indexed 1 to 3 for the personal lists while boxes starts at 0, hence n -
        // 1.
        for (int n = 1; n <= 3; ++n) {
            QCOMPARE(itemsOf(*boxes[n - 1]), QStringList{u"[List %1]"_s.arg(n)});
            QCOMPARE(boxes[n - 1]->currentText(), u"[List %1]"_s.arg(n));
            QCOMPARE(w->StationLists[n].Title->text(), u"List %1"_s.arg(n));
            QCOMPARE(w->StationLists[n].MenuItem->text(), u"List %1"_s.arg(n));
            // With default settings no list has a file path at start.
            QVERIFY(w->stationLists().ListFilePath(n).isEmpty());
        }
        // Rows are found in the box in list order: "F" after "EZ", before "FG".
        const qsizetype france = items.indexOf(u"F\tFrance (Eu)\t46N\t2E\tUTC+1*"_s);
        // france > 0 makes sure items[france - 1] exists before it is read.
        QVERIFY(france > 0);
        QVERIFY(items[france - 1].startsWith(u"EZ\t"_s));
        QVERIFY(items[france + 1].startsWith(u"FG\t"_s));
    }

    // The chosen row is wider than the box: it shows whole, on two lines.
    void chosenRowShowsWhole_data()
    {
        QTest::addColumn<bool>("french");
        QTest::newRow("English") << false;
        QTest::newRow("French") << true;
    }
    void chosenRowShowsWhole()
    {
        QFETCH(bool, french);
        if (french)
            w->MenuFrancais->trigger();
        test::verifyBoxesClearTheirNeighbours(*w);
        // A box overlapping its neighbour would make the row check meaningless, so the second
        // check runs only when the first passed.
        if (QTest::currentTestFailed())
            return;
        test::verifyChosenRowsShowWhole(*w);
    }

    // Typing a prefix chooses the widest row of the table; it is drawn on
    // two lines, where one line would show the prefix and the name and cut
    // the rest at the box's end.
    void longRowIsDrawnOnTwoLines()
    {
        // Typing VY2 into the prefix field selects the matching row of the table.
        QTest::keyClicks(w->EditDXCC, u"VY2"_s);
        QComboBox& box = *w->ComboBoxListDX;
        QVERIFY(box.currentText().startsWith(u"VY2\t"_s));
        const QImage shot = box.grab().toImage();
        const QRect area = closedboxtext::textRect(box);
        // Counts pixels darker than grey level 100 in the given part of the screenshot, that is,
        // pixels of drawn text.
        const auto inkIn = [&shot](const QRect& part) {
            int dark = 0;
            for (int y = part.top(); y <= part.bottom(); ++y)
                for (int x = part.left(); x <= part.right(); ++x)
                    dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
            return dark;
        };
        // The top of the first line and the foot of the second: one line,
        // centred, would leave both bands blank.
        const int band = QFontMetrics(box.font()).lineSpacing() / 3;
        // band is a third of the font's line spacing, for example 6 pixels for a spacing of 18;
        // ink in both the top band and the bottom band of the text area shows two lines are drawn.
        QVERIFY(inkIn(QRect(area.left(), area.top(), area.width(), band)) > 0);
        QVERIFY(inkIn(QRect(area.left(), area.bottom() - band + 1, area.width(), band)) > 0);
    }

    void menuChoosesAndLoads_data()
    {
        QTest::addColumn<int>("list");
        QTest::newRow("list 1") << 1;
        QTest::newRow("list 2") << 2;
        QTest::newRow("list 3") << 3;
    }
    void menuChoosesAndLoads()
    {
        QFETCH(int, list);
        // The row uses commas and a southern latitude; it is shown exactly as written.
        const QString path = writeFile(u"mine.ovn"_s, "[My DX]\r\nZL7\tChatham (Oc)\t43,92S\t176,5W\tUTC+12h45\r\n");
        // The platform hands this path back from the next open-file dialog.
        f->platform.nextOpenFileName = path;
        w->StationLists[list].MenuItem->trigger();

        QCOMPARE(w->stationLists().ActiveList(), list);
        // The dialog opens once, in the program's own folder.
        QCOMPARE(f->platform.dialogDirectories, QStringList{f->exeDirectory()});
        const QString filters = f->platform.dialogFilters.value(0);
        QVERIFY(filters.contains(u"*.ovn"_s));
        QVERIFY(filters.contains(u"*.txt"_s));
        // Two filters joined by ;; give one choice for list files and one for any file.
        QCOMPARE(filters.split(u";;"_s).size(), 2);   // list files, or any file
        QCOMPARE(w->stationLists().ListFilePath(list), path);
        QCOMPARE(itemsOf(*w->StationLists[list].Box),
                 (QStringList{u"[My DX]"_s, u"ZL7\tChatham (Oc)\t43,92S\t176,5W\tUTC+12h45"_s}));
        // Index 0 is the header row, which is placed first.
        QCOMPARE(w->StationLists[list].Box->currentIndex(), 0);
        // The title and the menu item both take the header text without its brackets.
        QCOMPARE(w->StationLists[list].Title->text(), u"My DX"_s);
        QCOMPARE(w->StationLists[list].MenuItem->text(), u"My DX"_s);
        // The other personal lists are untouched.
        for (int other = 1; other <= 3; ++other) {
            if (other == list)
                continue;
            QCOMPARE(w->StationLists[other].Box->currentText(), u"[List %1]"_s.arg(other));
            QCOMPARE(w->StationLists[other].Title->text(), u"List %1"_s.arg(other));
            QVERIFY(w->stationLists().ListFilePath(other).isEmpty());
        }
        // No message means the load went through.
        QVERIFY(f->platform.messages.isEmpty());
    }

    void cancellingTheDialogChangesNothing()
    {
        const QString path = writeFile(u"mine.ovn"_s, "[Mine]\nF\tFrance\t46N\t2E\tUTC+1\n");
        w->LoadListFile(2, path);
        // An empty next file name makes the dialog act as cancelled.
        f->platform.nextOpenFileName.clear();
        w->Menuliste2->trigger();
        // The dialog was still shown once, but the earlier path, rows and title stay.
        QCOMPARE(f->platform.dialogDirectories.size(), 1);
        QCOMPARE(w->stationLists().ListFilePath(2), path);
        QCOMPARE(w->ComboBoxPerso2->count(), 2);
        QCOMPARE(w->LabelPerso2->text(), u"Mine"_s);
    }

    void loadsFileContent_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("title");

        // Rows are sorted without regard to case, FO before fo0, and the header row goes first
        // wherever it stood in the file; with a header, index 0 is shown.
        QTest::newRow("header last in the file, rows sorted, case ignored")
            << QByteArray("fo0\tClipperton\t10,28N\t109,22W\tUTC-8\r\nFO\tPolynesia\t17S\t149W\tUTC-10\r\n"
                          "3A\tMonaco\t43,73N\t7,4E\tUTC+1*\r\n[Pacific]\r\n")
            << QStringList{u"[Pacific]"_s, u"3A\tMonaco\t43,73N\t7,4E\tUTC+1*"_s,
                           u"FO\tPolynesia\t17S\t149W\tUTC-10"_s, u"fo0\tClipperton\t10,28N\t109,22W\tUTC-8"_s}
            << 0 << u"Pacific"_s;
        // Without a header row nothing is selected, index -1, and the title stays the default.
        QTest::newRow("no header: nothing shown, title kept")
            << QByteArray("VK9L\tLord Howe\t31,5S\t159,08E\tUTC+10h30*\nB\tChina\t35N\t105E\tUTC+8\n")
            << QStringList{u"B\tChina\t35N\t105E\tUTC+8"_s, u"VK9L\tLord Howe\t31,5S\t159,08E\tUTC+10h30*"_s}
            << -1 << u"List 1"_s;
        // Here the last header, [Zeta], is listed as !!![Zeta] after [Alpha], which is the row
        // shown; the title still comes from [Zeta].
        QTest::newRow("several headers: the last in the file titles, the first sorted shows")
            << QByteArray("[Alpha]\nF\tFrance\t46N\t2E\tUTC+1\n[Zeta]\n")
            << QStringList{u"[Alpha]"_s, u"!!![Zeta]"_s, u"F\tFrance\t46N\t2E\tUTC+1"_s}
            << 0 << u"Zeta"_s;
        // Lone CRs end these lines; a header without its closing bracket is kept and shown as a
        // row but gives an empty title.
        QTest::newRow("header without closing bracket: empty title")
            << QByteArray("[Unclosed\rG\tEngland\t52N\t1W\tUTC+0*\r")
            << QStringList{u"[Unclosed"_s, u"G\tEngland\t52N\t1W\tUTC+0*"_s} << 0 << QString();
        // Blank lines are no rows, so the box ends up empty, losing even its default header row.
        QTest::newRow("blank lines only: the list is emptied")
            << QByteArray("\r\n\n\r\n") << QStringList{} << -1 << u"List 1"_s;
        // Bytes that are not valid UTF-8 are read as Windows-1252, as the expected rows show.
        QTest::newRow("windows-1252")
            << QByteArray("[\xCEles]\r\nAH6-7\tHawa\xEF (Oc)\t20N\t157,75W\tUTC-10\r\n")
            << QStringList{u"[Îles]"_s, u"AH6-7\tHawaï (Oc)\t20N\t157,75W\tUTC-10"_s} << 0 << u"Îles"_s;
        QTest::newRow("utf-8")
            << QByteArray("AH6-7\tHawa\xC3\xAF (Oc)\t20N\t157,75W\tUTC-10\n")
            << QStringList{u"AH6-7\tHawaï (Oc)\t20N\t157,75W\tUTC-10"_s} << -1 << u"List 1"_s;
    }
    void loadsFileContent()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, items);
        QFETCH(int, current);
        QFETCH(QString, title);
        const QString path = writeFile(u"list.txt"_s, content);

        w->LoadListFile(1, path);

        QCOMPARE(itemsOf(*w->ComboBoxPerso1), items);
        QCOMPARE(w->ComboBoxPerso1->currentIndex(), current);
        // currentText is empty when nothing is selected.
        QCOMPARE(w->ComboBoxPerso1->currentText(), current < 0 ? QString() : items[current]);
        QCOMPARE(w->LabelPerso1->text(), title);
        QCOMPARE(w->MenuListe1->text(), title);
        QCOMPARE(w->stationLists().ListFilePath(1), path);
        QVERIFY(f->platform.messages.isEmpty());
        // Loading leaves the file's bytes unchanged.
        QCOMPARE(contentOf(path), content);
    }

    // At start a list without a header row shows its first row; loaded from
    // the menu later it shows nothing.
    void listWithoutHeaderAtStart()
    {
        const QString path = writeFile(u"plain.ovn"_s, "ZS7\tS.A. Antartica\t71S\t5W\tUTC+0\nP4\tAruba\t12,83N\t70W\tUTC-4\n");
        // Loading by path selects nothing in a list without a header row.
        w->LoadListFile(3, path);
        QCOMPARE(w->ComboBoxPerso3->currentIndex(), -1);
        // The start-up selection takes the first row in box order, P4, which sorts before ZS7
        // though it comes second in the file.
        w->SelectFirstPersonalEntries();
        QCOMPARE(w->ComboBoxPerso3->currentText(), u"P4\tAruba\t12,83N\t70W\tUTC-4"_s);
        // A selection by the program is not a pick: no DX position.
        QCOMPARE(w->EditDXLattitude->text(), u"latitude"_s);
        QVERIFY(w->ComboBoxPerso3->toolTip().isEmpty());
    }

    // Lists named in the settings file are loaded at start; a file that is
    // gone is reported once and forgotten at the next exit.
    void listsNamedInTheSettingsFile()
    {
        const QString titled = writeFile(u"titled.ovn"_s, "FO\tPolynesia\t17S\t149W\tUTC-10\r\n[Islands]\r\n");
        const QString plain = writeFile(u"plain list.txt"_s, "ZS7\tS.A. Antartica\t71S\t5W\tUTC+0\nP4\tAruba\t12,83N\t70W\tUTC-4\n");
        const QString gone = folder.filePath(u"gone.ovn"_s);
        // The settings are written before the windows exist, so start-up reads them; list 2 names
        // a file that is never created.
        createWindows([&](WindowFixture& fixture) {
            fixture.writeSettings(("[ORVANE]\r\nQRA_LOCATOR=JN18DU\r\nPERSO1_PATHNAME=" + titled + "\r\nPERSO2_PATHNAME="
                                   + gone + "\r\nPERSO3_PATHNAME=" + plain + "\r\n")
                                      .toUtf8());
        });

        QCOMPARE(w->ComboBoxPerso1->currentText(), u"[Islands]"_s);
        QCOMPARE(w->LabelPerso1->text(), u"Islands"_s);
        QCOMPARE(w->MenuListe1->text(), u"Islands"_s);
        // Only the missing list gives a message; the other two load silently.
        QCOMPARE(f->platform.messages.size(), 1);
        QCOMPARE(f->platform.messages[0].text, u"Can't open file ERR:2"_s);
        QCOMPARE(itemsOf(*w->ComboBoxPerso2), QStringList{u"[List 2]"_s});
        QCOMPARE(w->ComboBoxPerso2->currentIndex(), 0);
        QCOMPARE(w->LabelPerso2->text(), u"List 2"_s);
        // The missing file's path is dropped at once.
        QVERIFY(w->stationLists().ListFilePath(2).isEmpty());
        // Without a header row the first row shows, and nothing is selected.
        QCOMPARE(w->ComboBoxPerso3->currentText(), u"P4\tAruba\t12,83N\t70W\tUTC-4"_s);
        QCOMPARE(w->LabelPerso3->text(), u"List 3"_s);
        QCOMPARE(w->EditDXLattitude->text(), u"latitude"_s);
        QVERIFY(w->ComboBoxPerso3->toolTip().isEmpty());
        // Loading the lists leaves the prefix table at its header row.
        QCOMPARE(w->ComboBoxListDX->currentText(), u"[DXCC]"_s);

        // Closing writes the settings file: lists 1 and 3 keep their paths, the blank in the
        // second name included, and no PERSO2 line is written at all.
        QVERIFY(w->close());
        const QByteArray written = contentOf(f->paths.ConfigPath);
        QVERIFY(written.contains(("\r\nPERSO1_PATHNAME=" + titled + "\r\n").toUtf8()));
        QVERIFY(written.contains(("\r\nPERSO3_PATHNAME=" + plain + "\r\n").toUtf8()));
        QVERIFY(!written.contains("PERSO2"));
    }

    void emptyFileKeepsTheListAndTheNewPath()
    {
        const QString first = writeFile(u"first.ovn"_s, "[First]\nF\tFrance\t46N\t2E\tUTC+1\n");
        const QString empty = writeFile(u"empty.ovn"_s, QByteArray());
        w->LoadListFile(2, first);
        // An empty file loaded after a real one changes neither the rows nor the title, but its
        // path replaces the earlier one, and the file stays on disk, empty.
        w->LoadListFile(2, empty);
        QCOMPARE(itemsOf(*w->ComboBoxPerso2), (QStringList{u"[First]"_s, u"F\tFrance\t46N\t2E\tUTC+1"_s}));
        QCOMPARE(w->ComboBoxPerso2->currentIndex(), 0);
        QCOMPARE(w->LabelPerso2->text(), u"First"_s);
        QCOMPARE(w->stationLists().ListFilePath(2), empty);
        QVERIFY(f->platform.messages.isEmpty());
        QVERIFY(QFile::exists(empty));
        QCOMPARE(QFileInfo(empty).size(), 0);
    }

    void openFailureIsReported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << u"gone.ovn"_s << u"Can't open file ERR:2"_s;
        QTest::newRow("folder") << u"folder"_s << u"Can't open file ERR:21"_s;
        // Reading a pipe whole would wait for a writer for ever.
        QTest::newRow("pipe") << u"pipe"_s << u"Can't open file ERR:22"_s;
    }
    void openFailureIsReported()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        // The folder and the pipe persist across data rows, so the pipe is made only if absent;
        // mkpath succeeds on a folder that already exists.
        QVERIFY(QDir(folder.path()).mkpath(u"folder"_s));
        const QString pipe = folder.filePath(u"pipe"_s);
        QVERIFY(QFileInfo::exists(pipe) || ::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        const QString path = folder.filePath(name);
        // An earlier path is set so the checks below show that a failed open clears it.
        w->stationLists().setListFilePath(1, u"/earlier/list.ovn"_s);

        w->LoadListFile(1, path);

        QCOMPARE(f->platform.messages.size(), 1);
        QCOMPARE(f->platform.messages[0].text, message);
        // The message offers a single OK button.
        QCOMPARE(f->platform.messages[0].buttons, MessageButtons::Ok);
        QVERIFY(w->stationLists().ListFilePath(1).isEmpty());
        // After a failure the box is back to its default header row alone.
        QCOMPARE(itemsOf(*w->ComboBoxPerso1), QStringList{u"[List 1]"_s});
        QCOMPARE(w->ComboBoxPerso1->currentIndex(), 0);
        QCOMPARE(w->LabelPerso1->text(), u"List 1"_s);
        QCOMPARE(w->MenuListe1->text(), u"List 1"_s);
        // The test open never creates the file.
        QCOMPARE(QFileInfo::exists(path), name != u"gone.ovn"_s);
    }

    void messageInTheCurrentLanguage()
    {
        w->MenuFrancais->trigger();
        w->LoadListFile(3, folder.filePath(u"gone.ovn"_s));
        // The failure text follows the menu language, with the number after ERR: unchanged.
        QCOMPARE(f->platform.messages.value(0).text, u"Ne peut ouvrir le fichier ERR:2"_s);
    }

    // The file checked is not always the file read: one swapped for a pipe
    // in between is refused, not waited on.
    void fileSwappedForAPipeAfterTheCheck()
    {
        const QString path = writeFile(u"swapped.ovn"_s, "[Swapped]\r\nF\tFrance\t46N\t2E\tUTC+1\r\n");
        // The hook runs after the check and before the read: it removes the file and puts a named
        // pipe under the same name.
        f->platform.beforeRead = [](const QString& read) {
            QFile::remove(read);
            ::mkfifo(QFile::encodeName(read).constData(), 0600);
        };
        {
            // The unblocker's scope ends right after the load, before the checks.
            const test::PipeUnblocker unblocker(path);
            w->LoadListFile(1, path);
        }
        QCOMPARE(f->platform.messages.size(), 1);
        // The swapped file gets the same message as a pipe named from the start.
        QCOMPARE(f->platform.messages[0].text, u"Can't open file ERR:22"_s);
        QVERIFY(w->stationLists().ListFilePath(1).isEmpty());
        QCOMPARE(itemsOf(*w->ComboBoxPerso1), QStringList{u"[List 1]"_s});
    }

    // Whatever the outcome, a read-only file is read-only again afterwards,
    // with the very mode it had, and no file changes by being loaded. The
    // mode is back before the content is read: a long list takes a while,
    // and a program killed meanwhile must not leave the file writable.
    void fileModeAndContentSurvive_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("openError");
        QTest::addColumn<int>("count");

        const QByteArray rows("[Kept]\r\nF\tFrance\t46N\t2E\tUTC+1*\r\n");
        QTest::newRow("read-only") << 0444 << rows << 0 << 2;
        QTest::newRow("read-only for the owner alone") << 0400 << rows << 0 << 2;
        // An empty read-only file leaves the box at its single default row.
        QTest::newRow("read-only, empty") << 0444 << QByteArray() << 0 << 1;
        // testOpenError makes the platform's test open fail with that error, so the read never
        // happens and the box keeps only its default row.
        QTest::newRow("read-only, test open refused") << 0444 << rows << EACCES << 1;
        QTest::newRow("writable") << 0640 << rows << 0 << 2;
    }
    void fileModeAndContentSurvive()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, content);
        QFETCH(int, openError);
        QFETCH(int, count);
        const QString path = writeFile(u"kept.ovn"_s, content);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        // Recorded to show that loading does not change the file's modification time.
        const auto modified = QFileInfo(path).lastModified();
        if (openError != 0)
            f->platform.testOpenError = openError;
        std::optional<int> modeAtRead;
        // Records the file's mode at the moment of reading, to show the original mode is back
        // before the content is read; it stays empty when no read happens.
        f->platform.beforeRead = [&](const QString& read) { modeAtRead = int(modeOf(read)); };

        w->LoadListFile(2, path);

        // Exactly one test open, on this path.
        QCOMPARE(f->platform.testOpens, QStringList{path});
        QCOMPARE(int(modeOf(path)), mode);
        QCOMPARE(contentOf(path), content);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
        QCOMPARE(w->ComboBoxPerso2->count(), count);
        QCOMPARE(modeAtRead, openError == 0 ? std::optional<int>(mode) : std::nullopt);
        if (openError != 0) {
            QCOMPARE(f->platform.messages.value(0).text, u"Can't open file ERR:%1"_s.arg(openError));
            QVERIFY(w->stationLists().ListFilePath(2).isEmpty());
        } else {
            QVERIFY(f->platform.messages.isEmpty());
            QCOMPARE(w->stationLists().ListFilePath(2), path);
        }
    }

    // A file beyond what a real list can be (16 MiB, 200,000 rows) is
    // refused with a message that says so, before anything is made of it:
    // the list keeps what it had and its path is forgotten. A file at the
    // limits loads.
    void listsBeyondWhatARealListCanBe_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("count");   // rows in the box once loaded

        constexpr qsizetype kMiB = 1024 * 1024;
        const QByteArray row = "F\tFrance\t46N\t2E\tUTC+1\n";
        // 16 MiB is 16,777,216 bytes: one byte more is refused, and exactly that many loads as a
        // single row.
        QTest::newRow("one line of 16 MiB and a byte") << QByteArray(16 * kMiB + 1, 'F') << true << 0;
        QTest::newRow("one line of 16 MiB") << QByteArray(16 * kMiB, 'F') << false << 1;
        // 200,001 rows of 22 bytes make 4,400,022 bytes, well under the size limit, so only the
        // row count refuses this file.
        QTest::newRow("200,001 rows") << row.repeated(200'001) << true << 0;
        // Blank lines between rows do not count, but 200,001 one-letter rows still exceed the
        // limit.
        QTest::newRow("200,001 short rows, CR LF, blank lines between")
            << QByteArray("A\r\n\r\n").repeated(200'001) << true << 0;
        // The header counts as a row: [Many] and 199,999 rows make exactly 200,000, which load;
        // the blank lines do not count.
        QTest::newRow("200,000 rows among blank lines")
            << QByteArray("\n\r\n").append(QByteArray("[Many]\r\n\r\n"))
                   .append(QByteArray("A\r\n\r\n").repeated(199'999))
            << false << 200'000;
    }
    void listsBeyondWhatARealListCanBe()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, refused);
        QFETCH(int, count);
        // A list loaded first shows that a refused file leaves it in place.
        const QByteArray earlier = "[Earlier]\r\nF\tFrance\t46N\t2E\tUTC+1*\r\n";
        w->LoadListFile(1, writeFile(u"earlier.ovn"_s, earlier));
        const QString path = writeFile(u"large.ovn"_s, content);

        w->LoadListFile(1, path);

        if (!refused) {
            QVERIFY(f->platform.messages.isEmpty());
            QCOMPARE(w->ComboBoxPerso1->count(), count);
            QCOMPARE(w->stationLists().ListFilePath(1), path);
            return;
        }
        QCOMPARE(f->platform.messages.size(), 1);
        // The message names the file and uses the error icon.
        QCOMPARE(f->platform.messages[0].text, u"List file too large (at most 200000 rows and 16 MB):\n"_s + path);
        QCOMPARE(f->platform.messages[0].icon, MessageIcon::Error);
        QVERIFY(w->stationLists().ListFilePath(1).isEmpty());
        QCOMPARE(itemsOf(*w->ComboBoxPerso1),
                 (QStringList{u"[Earlier]"_s, u"F\tFrance\t46N\t2E\tUTC+1*"_s}));
        QCOMPARE(w->LabelPerso1->text(), u"Earlier"_s);
    }

    // A file whose name is not valid UTF-8 reaches the program from the
    // dialog with U+FFFD for each bad byte, which names no file: the
    // operator is told why rather than given an error number, and nothing
    // of it goes into the settings. A name that really holds U+FFFD loads.
    void listFileNameThatIsNotUtf8_data()
    {
        QTest::addColumn<QByteArray>("name");   // the name's bytes on the disk
        QTest::addColumn<bool>("refused");
        QTest::newRow("Latin-1 \xE9") << QByteArray("liste-\xE9t\xE9.ovn") << true;
        QTest::newRow("cut UTF-8 sequence") << QByteArray("liste-\xC3.ovn") << true;
        QTest::newRow("U+FFFD itself, in UTF-8") << QByteArray("liste-\xEF\xBF\xBD.ovn") << false;
    }
    void listFileNameThatIsNotUtf8()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, refused);
        // The name is built from raw bytes, so the bytes on disk are exactly the row's name with
        // no decoding between.
        const QByteArray onDisk = QFile::encodeName(folder.path()) + '/' + name;
        {
            QFile file;
            // The file is created through the system call with the byte name; QFile takes over the
            // descriptor and closes it at the end of the block.
            const int descriptor = ::open(onDisk.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            QVERIFY(descriptor >= 0);
            QVERIFY(file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
            QVERIFY(file.write("[Named]\r\nF\tFrance\t46N\t2E\tUTC+1\r\n") > 0);
        }
        // What the toolkit's dialog hands over for that name.
        const QString chosen = QFile::decodeName(onDisk);
        // Bad bytes decode to U+FFFD, and the third row's name really holds it, so the check
        // passes for all three rows.
        QVERIFY(chosen.contains(QChar::ReplacementCharacter));
        f->platform.nextOpenFileName = chosen;

        // The menu goes through the dialog, which hands back the decoded name.
        w->Menuliste2->trigger();

        // A name that really holds U+FFFD encodes back to the same bytes, so the file is found and
        // loads.
        if (!refused) {
            QVERIFY(f->platform.messages.isEmpty());
            QCOMPARE(w->LabelPerso2->text(), u"Named"_s);
            QCOMPARE(w->stationLists().ListFilePath(2), chosen);
            return;
        }
        QCOMPARE(f->platform.messages.size(), 1);
        QCOMPARE(f->platform.messages[0].text,
                 u"The name of this list file is not UTF-8 text, so Orvane cannot find it again: "
                 "please rename it.\n"_s + chosen);
        // No path is kept for the list, so the name never reaches the settings file.
        QVERIFY(w->stationLists().ListFilePath(2).isEmpty());
        QCOMPARE(itemsOf(*w->ComboBoxPerso2), QStringList{u"[List 2]"_s});
    }

    void aLoadReplacesTheWholeList()
    {
        w->LoadListFile(1, writeFile(u"a.ovn"_s, "[A]\nF\tFrance\t46N\t2E\tUTC+1\nG\tEngland\t52N\t1W\tUTC+0\n"));
        w->LoadListFile(1, writeFile(u"b.ovn"_s, "I\tItalia\t42N\t12E\tUTC+1\n"));
        // The second file's rows replace every row of the first; with no header nothing is
        // selected.
        QCOMPARE(itemsOf(*w->ComboBoxPerso1), QStringList{u"I\tItalia\t42N\t12E\tUTC+1"_s});
        QCOMPARE(w->ComboBoxPerso1->currentIndex(), -1);
        // A file without a header row keeps the title of the one before.
        QCOMPARE(w->LabelPerso1->text(), u"A"_s);
        QCOMPARE(w->MenuListe1->text(), u"A"_s);
    }
};

// QTEST_MAIN builds a full application, which the window tests need.
QTEST_MAIN(StationLists)
#include "test_station_lists.moc"
