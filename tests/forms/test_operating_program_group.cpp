// The operating program's group on its own, shown offscreen and worked with
// real clicks and keys; the operating program played over real UDP.

#include "forms/OperatingProgramGroup.h"
#include "links/OperatingProgram.h"
#include "support/FakePlatform.h"
#include "support/Operator.h"
#include "support/ShownText.h"
#include "support/WsjtxDatagram.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

using namespace orvane;
using namespace Qt::StringLiterals;
using orvane::test::Datagram;
using orvane::test::FakePlatform;
using orvane::test::StatusDatagram;

namespace {

// Message type passed to the heartbeat Datagram below; the type 6 datagrams sent later in
// showsWhatTheProgramSends are written with a bare 6.
constexpr std::uint32_t kHeartbeatType = 0;

// A port that nobody uses right now.
quint16 FreePort()
{
    // Binding to port 0 lets the system choose a port that is not in use; the probe closes when
    // the function returns, so the caller can then bind that number itself.
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

}  // namespace

// Each test slot gets a fresh program, and a group shown over it, from init, and cleanup destroys
// both, so no state passes from one test to the next. The platform object lasts the whole run, and
// browseForTheCountryFile sets its next file name by hand.
class OperatingProgramGroupTest : public QObject {
    Q_OBJECT

    FakePlatform platform_;
    std::unique_ptr<links::OperatingProgram> program_;
    // Built over *program_ in init, so it must not outlive program_.
    std::unique_ptr<OperatingProgramGroup> group_;

    void clickBox(QCheckBox& box)
    {
        // At the indicator: the middle of a wide box misses it.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2));
    }
    void typeInto(QLineEdit& edit, const QString& text)
    {
        edit.setFocus();
        // Selecting all first makes the typed text replace the field instead of adding to it; the
        // Return key makes the group apply the text, which callers check on the program as soon as
        // this returns.
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        QTest::keyClick(&edit, Qt::Key_Return);
    }

private slots:
    // Runs before every test. The group must be the active window for the key clicks of typeInto
    // to reach a focused field; the test fails here if activation does not come.
    void init()
    {
        program_ = std::make_unique<links::OperatingProgram>();
        group_ = std::make_unique<OperatingProgramGroup>(*program_, platform_);
        group_->show();
        group_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(group_.get()));
    }
    void cleanup()
    {
        // The group goes first, as it was built over the program.
        group_.reset();
        program_.reset();
    }

    void onOffAndAddress();
    void showsWhatTheProgramSends();
    void outsideTextIsPlain();
    void unusableAddress();
    void browseForTheCountryFile();
    void language_data();
    void language();
};

void OperatingProgramGroupTest::onOffAndAddress()
{
    // Counts settingsChanged from the start; typing the address and ticking the box must raise it
    // twice between them.
    QSignalSpy changed(program_.get(), &links::OperatingProgram::settingsChanged);
    QCOMPARE(group_->LabelLinkState->text(), u"Not listening"_s);

    const QString address = u"127.0.0.1:"_s + QString::number(FreePort());
    // While the box is clear, the address is stored but nothing listens yet.
    typeInto(*group_->EditAddress, address);
    QCOMPARE(program_->address(), address);
    QVERIFY(!program_->link().isListening());

    // Ticking both enables the program and starts listening on the typed port, before any datagram
    // arrives.
    clickBox(*group_->CheckBoxFollow);
    QVERIFY(program_->isEnabled());
    QVERIFY(program_->link().isListening());
    QCOMPARE(program_->link().port(), address.section(u':', 1).toUShort());
    QCOMPARE(group_->LabelLinkState->text(), u"Listening, program not heard"_s);
    QCOMPARE(changed.size(), 2);

    // A second click clears the box, stops the listening and puts the state label back.
    clickBox(*group_->CheckBoxFollow);
    QVERIFY(!program_->isEnabled());
    QVERIFY(!program_->link().isListening());
    QCOMPARE(group_->LabelLinkState->text(), u"Not listening"_s);
}

void OperatingProgramGroupTest::showsWhatTheProgramSends()
{
    const quint16 port = FreePort();
    program_->setAddress(u"127.0.0.1:"_s + QString::number(port));
    // Set through the program, not through the box: the box must follow the program's state.
    program_->setEnabled(true);
    QVERIFY(group_->CheckBoxFollow->isChecked());
    QCOMPARE(group_->LabelLastDx->text(), u"Last DX: none"_s);

    // Left unbound; the first writeDatagram gives it a local port of its own.
    QUdpSocket wsjtx;
    Datagram heartbeat(3, kHeartbeatType, u"WSJT-X"_s);
    heartbeat.u32(3).text(u"2.6.1"_s).text(u"abcdef"_s);
    wsjtx.writeDatagram(heartbeat, QHostAddress::LocalHost, port);
    // The datagram comes in through the event loop, so QTRY_ polls until the label changes or the
    // time runs out.
    QTRY_VERIFY(group_->LabelLinkState->text().startsWith(u"Program heard at "_s));
    QVERIFY(group_->LabelLinkState->text().endsWith(u" UTC"_s));

    wsjtx.writeDatagram(StatusDatagram(u"DL1ABC"_s, u"JO62QM"_s), QHostAddress::LocalHost, port);
    QTRY_COMPARE(group_->LabelLastDx->text(), u"Last DX: DL1ABC JO62QM from WSJT-X"_s);
    // With no grid, the label drops it and ends at the call.
    wsjtx.writeDatagram(StatusDatagram(u"EA8/DL1ABC"_s, QString()), QHostAddress::LocalHost, port);
    QTRY_COMPARE(group_->LabelLastDx->text(), u"Last DX: EA8/DL1ABC from WSJT-X"_s);
    // Another instance of the program: the group names the one followed.
    wsjtx.writeDatagram(StatusDatagram(u"K1ABC"_s, u"FN42"_s, 3, u"WSJT-X - IC7300"_s), QHostAddress::LocalHost,
                        port);
    QTRY_COMPARE(group_->LabelLastDx->text(), u"Last DX: K1ABC FN42 from WSJT-X - IC7300"_s);

    // A type 6 datagram is sent under each Id heard so far; after them the state reads silent and
    // keeps the time last heard.
    wsjtx.writeDatagram(Datagram(3, 6, u"WSJT-X"_s), QHostAddress::LocalHost, port);
    wsjtx.writeDatagram(Datagram(3, 6, u"WSJT-X - IC7300"_s), QHostAddress::LocalHost, port);
    QTRY_VERIFY(group_->LabelLinkState->text().startsWith(u"Program silent, last heard at "_s));
}

// What the program sends is shown as the characters it holds, never read
// as markup, and never widens the window, however long.
void OperatingProgramGroupTest::outsideTextIsPlain()
{
    const quint16 port = FreePort();
    program_->setAddress(u"127.0.0.1:"_s + QString::number(port));
    program_->setEnabled(true);
    // Measured before any DX is shown, so it can be compared once the long text is in.
    const int widthBefore = group_->sizeHint().width();
    const QString call = u"<b>K1ABC</b>"_s;
    // An Id of 64 characters, the longest listened to.
    const QString id = u"<font color=red size=7>OK CLICK</font><table><tr><td>x</td></tr>"_s;
    QCOMPARE(id.size(), 64);
    QUdpSocket wsjtx;
    wsjtx.writeDatagram(StatusDatagram(call, u"FN42"_s, 3, id), QHostAddress::LocalHost, port);
    const QString shown = u"Last DX: "_s + call + u" FN42 from "_s + id;
    QTRY_COMPARE(group_->LabelLastDx->text(), shown);
    QCOMPARE(orvane::test::ShownText(*group_->LabelLastDx), shown);
    // Every label in the group, not only the DX one, must be set to plain text.
    for (QLabel* label : group_->findChildren<QLabel*>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
    // Every character takes its room, the tags' too.
    const QLabel& last = *group_->LabelLastDx;
    QVERIFY(last.sizeHint().width() >= last.fontMetrics().horizontalAdvance(shown));
    // The label's own hint grows with the text, yet the group's hint keeps the width it had
    // before.
    QCOMPARE(group_->sizeHint().width(), widthBefore);
}

void OperatingProgramGroupTest::unusableAddress()
{
    clickBox(*group_->CheckBoxFollow);
    // A host name in place of a numeric address gets a message of its own.
    typeInto(*group_->EditAddress, u"wsjtx:2237"_s);
    QCOMPARE(group_->LabelLinkState->text(), u"Not an address and port"_s);

    // Holds the port for the rest of the test, so the group's attempt to listen on it must fail.
    QUdpSocket holder;
    QVERIFY(holder.bind(QHostAddress::LocalHost, 0));
    typeInto(*group_->EditAddress, u"127.0.0.1:"_s + QString::number(holder.localPort()));
    const QString state = group_->LabelLinkState->text();
    QVERIFY2(state.startsWith(u"Cannot listen: "_s), qPrintable(state));
    // Tried again, and how to share the port said.
    QVERIFY2(state.endsWith(u". Trying again every 5 s. To share the port with another program, give both a "
                            u"multicast group (239.255.0.1:2237)."_s),
             qPrintable(state));
    QVERIFY(state.size() > u"Cannot listen: . Trying again"_s.size() + 60);
}

void OperatingProgramGroupTest::browseForTheCountryFile()
{
    // The fake platform answers the open-file dialog with this name and records the filters it was
    // given.
    platform_.nextOpenFileName = u"/srv/ham/cty.dat"_s;
    QTest::mouseClick(group_->ButtonBrowse, Qt::LeftButton);
    QCOMPARE(program_->countryFilePath(), u"/srv/ham/cty.dat"_s);
    QCOMPARE(group_->EditCountryFile->text(), u"/srv/ham/cty.dat"_s);
    QCOMPARE(platform_.dialogFilters.value(0), u"Country files (*.dat);;All files (*)"_s);

    // Cancelled: the path stays.
    platform_.nextOpenFileName.clear();
    QTest::mouseClick(group_->ButtonBrowse, Qt::LeftButton);
    QCOMPARE(program_->countryFilePath(), u"/srv/ham/cty.dat"_s);

    // Emptied by hand: the installed file answers (Debian's here, unless a
    // copy of WSJT-X's comes first on this machine), and the field says which.
    group_->EditCountryFile->setFocus();
    group_->EditCountryFile->selectAll();
    QTest::keyClick(group_->EditCountryFile, Qt::Key_Backspace);
    QTest::keyClick(group_->EditCountryFile, Qt::Key_Return);
    // An emptied field stores an empty path instead of keeping the last one.
    QCOMPARE(program_->countryFilePath(), QString());
    QString installed;
    // The first listed place that exists is the expected one, so the order of the list gives the
    // priority.
    for (const QString& place : links::OperatingProgram::installedCountryFiles()) {
        if (installed.isEmpty() && QFile::exists(place))
            installed = place;
    }
    QVERIFY(links::OperatingProgram::installedCountryFiles().contains(u"/usr/share/hamradio-files/cty.dat"_s));
    QVERIFY(!installed.isEmpty());
    QCOMPARE(program_->countryFileInUse(), installed);
    // The emptied field shows the file in use as its placeholder.
    QCOMPARE(group_->EditCountryFile->placeholderText(), installed);
}

// One row per language code, with the text each widget must show after switching to it.
void OperatingProgramGroupTest::language_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("follow");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("lastDx");
    QTest::addColumn<QString>("browse");

    QTest::newRow("English") << u"E"_s << u"Operating program"_s << u"Follow the DX of WSJT-X, JTDX or JS8Call"_s
                             << u"Not listening"_s << u"Last DX: none"_s << u"Browse..."_s;
    QTest::newRow("French") << u"F"_s << u"Programme de trafic"_s << u"Suivre le DX de WSJT-X, JTDX ou JS8Call"_s
                            << u"N'écoute pas"_s << u"Dernier DX : aucun"_s << u"Parcourir..."_s;
}

void OperatingProgramGroupTest::language()
{
    QFETCH(QString, code);
    // Through the other language first, so that every text is rewritten.
    group_->applyLanguage(code == u"E"_s ? u"F"_s : u"E"_s);
    group_->applyLanguage(code);
    // QTEST compares each text with the column of the same name in the current row.
    QTEST(group_->title(), "title");
    QTEST(group_->CheckBoxFollow->text(), "follow");
    QTEST(group_->LabelLinkState->text(), "state");
    QTEST(group_->LabelLastDx->text(), "lastDx");
    QTEST(group_->ButtonBrowse->text(), "browse");
}

QTEST_MAIN(OperatingProgramGroupTest)
#include "test_operating_program_group.moc"
