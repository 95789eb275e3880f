// The main window's azimuth channel against real clients on its real socket:
// the service name, conversations and the flag they set, the item's value
// and the order of its pushes, and the refusal to quit while a conversation
// is open.

#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "platform/AzimuthChannelServer.h"
#include "platform/ChannelPaths.h"
#include "platform/DdeComponents.h"
#include "support/ChannelClient.h"
#include "support/WindowTestCase.h"

#include <QAction>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace orvane;
using orvane::test::ChannelClient;
using orvane::test::WindowFixture;
using orvane::test::WindowTestCase;

namespace {

// Long enough for a push that is coming to arrive.
constexpr int kQuietMs = 300;

// Sets local locator JN18DU and kilometres as the unit, in CRLF lines. The quit test later looks
// for this locator in the rewritten file.
const QByteArray kSettings = "[ORVANE]\r\nQRA_LOCATOR=JN18DU\r\nUNIT=KM\r\n";

// The three ways a user can ask to quit, each tried as its own data row.
enum class QuitBy { Menu, F4, CloseBox };

QByteArray fileContent(const QString& path)
{
    QFile file(path);
    // An unreadable file yields a fixed marker instead of empty bytes, so a missing file never
    // compares equal to an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

// Lets QuitBy serve as a QTest data column and be fetched.
Q_DECLARE_METATYPE(QuitBy)

class ChannelWindow : public WindowTestCase {
    Q_OBJECT

    QString socketPath() const { return w->channelServer() ? w->channelServer()->socketPath() : QString(); }

    // A client with an open conversation and an advise link on the item.
    std::unique_ptr<ChannelClient> advisingClient()
    {
        // socketPath is empty when the window has no channel server, and the client then fails to
        // open.
        auto client = std::make_unique<ChannelClient>(socketPath());
        // Returns null when the conversation or the ADVISE acknowledgement fails, so the caller's
        // QVERIFY stops the test.
        if (!client->open())
            return nullptr;
        client->send("ADVISE Azimuth");
        if (client->next() != "ACK")
            return nullptr;
        return client;
    }

    // Paris to New York: 291.5 degrees over the short path, 111.5 over the long one.
    void placeParisAndNewYork()
    {
        w->localStation().apply({.locator = QStringLiteral("JN18DU")});
        w->localStation().apply({.latitude = 48});
        w->localStation().apply({.longitude = 2});
        w->dxPosition().setLatitude(40);
        w->CheckBoxLattitudeNordDX->setChecked(true);
        w->dxPosition().setLongitude(74);
        w->CheckBoxLongitudeEstDX->setChecked(false);
        // The DX longitude goes west by unchecking east and checking west. The local station keeps
        // the window's hemisphere defaults.
        w->CheckBoxLongitudeOuestDX->setChecked(true);
        w->EditDXLocator->setText(QStringLiteral("FN20AA"));
    }

    void quit(QuitBy how)
    {
        switch (how) {
        case QuitBy::Menu: w->MenuQuitter->trigger(); break;
        // The key goes to the window handle, so the window must be active for this route to reach
        // it.
        case QuitBy::F4: QTest::keyClick(w->windowHandle(), Qt::Key_F4); break;
        case QuitBy::CloseBox: w->close(); break;
        }
    }

private slots:
    void init()
    {
        // The hook writes the settings file before the window is created, so the window starts
        // from these values.
        createWindows([](WindowFixture& fixture) { fixture.writeSettings(kSettings); });
        // Ticks come from the tests alone, so that no push arrives unasked.
        w->TimerSeconde->stop();
    }
    void serviceIsTheProgramFileNameUpToTheFirstDot_data()
    {
        QTest::addColumn<QString>("programFile");
        QTest::addColumn<QString>("service");
        // Only the file name counts, cut at its first dot. "Orvane.debug.bin" gives "Orvane", a
        // dot in the folder is ignored, and a name starting with a dot leaves nothing.
        QTest::newRow("bare name") << "/opt/orvane/Orvane" << "Orvane";
        QTest::newRow("with extension") << "/opt/orvane/Orvane.exe" << "Orvane";
        QTest::newRow("two dots") << "/opt/orvane/Orvane.debug.bin" << "Orvane";
        QTest::newRow("dot in the folder") << "/opt/orvane-1.5.7/Orvane" << "Orvane";
        QTest::newRow("hidden file") << "/opt/orvane/.Orvane" << "";
    }
    void serviceIsTheProgramFileNameUpToTheFirstDot()
    {
        QFETCH(QString, programFile);
        QFETCH(QString, service);
        QCOMPARE(TForm1::ChannelServiceName(programFile), service);
    }

    void servedFromCreationUntilTheWindowGoes()
    {
        // The expected socket comes from the running test program's own file name.
        const QString expected =
            channel::socketPath(TForm1::ChannelServiceName(QCoreApplication::applicationFilePath()));
        QVERIFY(w->channelServer());
        QCOMPARE(socketPath(), expected);
        QVERIFY(QFile::exists(expected));
        // Destroying the window removes its socket file, so the service ends with the window.
        f->form1.reset();
        QVERIFY(!QFile::exists(expected));
    }

    void movingToAnotherNameEndsTheConversations()
    {
        const QString before = socketPath();
        ChannelClient client(before);
        QVERIFY(client.open());
        QVERIFY(w->publication().DdeConversationOpen());

        // Restarting under another name removes the old socket and drops the open conversation.
        // The client sees this as its link closing.
        w->StartAzimuthChannel(QStringLiteral("OrvaneSecond"));
        QCOMPARE(socketPath(), channel::socketPath(QStringLiteral("OrvaneSecond")));
        QVERIFY(!QFile::exists(before));
        QVERIFY(!w->publication().DdeConversationOpen());
        QVERIFY(client.waitClosed());

        // An empty name leaves the window with no server at all.
        w->StartAzimuthChannel(QString());
        QVERIFY(!w->channelServer());
    }

    void itemIsEmptyUntilTheFirstPublication()
    {
        ChannelClient client(socketPath());
        QVERIFY(client.open());
        client.send("REQUEST Azimuth");
        // The value after the item name is empty, not "0".
        QCOMPARE(client.next(), QByteArray("DATA Azimuth "));
        // An azimuth that has stayed 0 from the start is never published by the tick.
        w->TimerSecondeTimer();
        client.send("REQUEST Azimuth");
        QCOMPARE(client.next(), QByteArray("DATA Azimuth "));
    }

    void conversationsSetAndClearTheFlag()
    {
        ChannelClient client(socketPath());
        QVERIFY(client.waitConnected());
        // A connected socket without the CONNECT command opens no conversation. The flag rises
        // only after the ACK.
        QVERIFY(!w->publication().DdeConversationOpen());   // a link alone is no conversation
        client.send("CONNECT Data");
        QCOMPARE(client.next(), QByteArray("ACK"));
        QVERIFY(w->publication().DdeConversationOpen());
        QVERIFY(client.disconnect());
        // QTRY waits because the server learns of the disconnect only through the event loop.
        QTRY_VERIFY(!w->publication().DdeConversationOpen());

        // A client that just goes away ends its conversation too.
        ChannelClient quitter(socketPath());
        QVERIFY(quitter.open());
        QVERIFY(w->publication().DdeConversationOpen());
        // abort drops the socket without any closing exchange, and the server still clears the
        // flag.
        quitter.socket.abort();
        QTRY_VERIFY(!w->publication().DdeConversationOpen());
    }

    void adviseLinkFollowsEverySettingUntilUnadvised()
    {
        auto client = advisingClient();
        QVERIFY(client);
        w->beam().setAzimuth(10.0L);
        w->PublishAzimuth();
        w->PublishAzimuth();   // unchanged, still pushed
        QCOMPARE(client->drain(kQuietMs), (QByteArrayList{"DATA Azimuth 10", "DATA Azimuth 10"}));
        client->send("UNADVISE Azimuth");
        QCOMPARE(client->next(), QByteArray("ACK"));
        w->PublishAzimuth();
        // After UNADVISE nothing is pushed, but REQUEST still answers with the last value set.
        QCOMPARE(client->drain(kQuietMs), QByteArrayList());
        client->send("REQUEST Azimuth");
        QCOMPARE(client->next(), QByteArray("DATA Azimuth 10"));
    }

    void wholeDegreesHalvesToEven_data()
    {
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("291.47") << 291.47 << QByteArray("291");
        // Halves go to the even degree, 2.5 to 2 and 3.5 to 4, and 359.6 gives 360 with no wrap to
        // 0.
        QTest::newRow("2.5") << 2.5 << QByteArray("2");
        QTest::newRow("3.5") << 3.5 << QByteArray("4");
        QTest::newRow("359.6") << 359.6 << QByteArray("360");
        QTest::newRow("0.4") << 0.4 << QByteArray("0");
    }
    void wholeDegreesHalvesToEven()
    {
        QFETCH(double, azimuth);
        QFETCH(QByteArray, value);
        auto client = advisingClient();
        QVERIFY(client);
        w->beam().setAzimuth(azimuth);
        // The tick publishes because the azimuth has moved from 0. The push and the later REQUEST
        // must carry the same whole number.
        w->TimerSecondeTimer();
        QCOMPARE(client->next(), "DATA Azimuth " + value);
        client->send("REQUEST Azimuth");
        QCOMPARE(client->next(), "DATA Azimuth " + value);
    }

    void tickPublishesWhenTheAzimuthHasMoved()
    {
        auto client = advisingClient();
        QVERIFY(client);
        w->beam().setAzimuth(291.4L);
        w->TimerSecondeTimer();
        w->TimerSecondeTimer();   // nothing new
        w->beam().setAzimuth(291.45L); // the fraction alone
        w->TimerSecondeTimer();
        w->beam().setAzimuth(291.6L);
        w->TimerSecondeTimer();
        // There are three pushes. 291.4 gives 291, the repeat tick gives nothing, 291.45 gives 291
        // again because the raw value moved, and 291.6 rounds to 292.
        QCOMPARE(client->drain(kQuietMs),
                 (QByteArrayList{"DATA Azimuth 291", "DATA Azimuth 291", "DATA Azimuth 292"}));
        // The tick records the raw value it last published, not its whole degrees.
        QCOMPARE(w->publication().PublishedAzimuth(), 291.6L);
    }

    void longPathPushesShortThenLongThenTheTicksCopy()
    {
        QVERIFY(f->start());
        QTest::mouseClick(w->BitBtnLP, Qt::LeftButton);   // long path on
        QVERIFY(w->LongPathOn());
        auto client = advisingClient();
        QVERIFY(client);
        placeParisAndNewYork();
        w->ComputeBeam();
        // ComputeBeam pushes 291 then 111 by itself. The first tick pushes 111 again because
        // ComputeBeam's publishing leaves the tick's record alone, and the second tick finds
        // nothing new.
        w->TimerSecondeTimer();
        w->TimerSecondeTimer();
        QCOMPARE(client->drain(kQuietMs),
                 (QByteArrayList{"DATA Azimuth 291", "DATA Azimuth 111", "DATA Azimuth 111"}));

        // Switching back while the azimuth is shown publishes the short path,
        // and the tick repeats it.
        QTest::mouseClick(w->BitBtnLP, Qt::LeftButton);
        QVERIFY(!w->LongPathOn());
        // The click pushed 291, and this tick repeats it because its record still holds the
        // long-path value.
        w->TimerSecondeTimer();
        QCOMPARE(client->drain(kQuietMs), (QByteArrayList{"DATA Azimuth 291", "DATA Azimuth 291"}));
    }

    void quitIsRefusedWhileAConversationIsOpen_data()
    {
        QTest::addColumn<QuitBy>("how");
        QTest::newRow("menu") << QuitBy::Menu;
        QTest::newRow("F4") << QuitBy::F4;
        QTest::newRow("close box") << QuitBy::CloseBox;
    }
    void quitIsRefusedWhileAConversationIsOpen()
    {
        QFETCH(QuitBy, how);
        QVERIFY(f->start());
        // The window is activated so that the F4 keystroke reaches it.
        QVERIFY(WindowFixture::activate(*w));
        QSignalSpy closed(w, &TForm1::closed);
        // The file is read before the attempt, to show that a refused quit writes no settings.
        const QByteArray settingsBefore = fileContent(w->ConfigPath());

        ChannelClient client(socketPath());
        QVERIFY(client.open());
        quit(how);
        // Exactly one warning with a single Ok button is shown, the window stays visible and
        // closed is not emitted.
        QCOMPARE(f->platform.messages.size(), 1);
        const auto& message = f->platform.messages.front();
        QCOMPARE(message.icon, MessageIcon::Warning);
        QCOMPARE(message.buttons, MessageButtons::Ok);
        QCOMPARE(message.text, QStringLiteral("A DDE conversation is in progress ! "
                                              "Please, close the client conversation before quitting !"));
        QVERIFY(w->isVisible());
        QCOMPARE(closed.size(), 0);
        QCOMPARE(fileContent(w->ConfigPath()), settingsBefore);

        QVERIFY(client.disconnect());
        QTRY_VERIFY(!w->publication().DdeConversationOpen());
        QVERIFY(WindowFixture::activate(*w));
        // With the conversation gone, the same route closes the window without a new message, so
        // the list still holds only the first one.
        quit(how);
        QCOMPARE(f->platform.messages.size(), 1);
        QCOMPARE(closed.size(), 1);
        QVERIFY(!w->isVisible());
        // This time the settings were written.
        QVERIFY(fileContent(w->ConfigPath()) != settingsBefore);
        QVERIFY(fileContent(w->ConfigPath()).contains("QRA_LOCATOR=JN18DU"));
    }

    void oneOfTwoClientsLeavingLetsTheProgramQuit()
    {
        QSignalSpy closed(w, &TForm1::closed);
        ChannelClient first(socketPath());
        ChannelClient second(socketPath());
        QVERIFY(first.open());
        QVERIFY(second.open());
        // The flag reads false as soon as the first client leaves, even with the second still
        // connected.
        QVERIFY(first.disconnect());
        QTRY_VERIFY(!w->publication().DdeConversationOpen());

        w->show();
        w->close();
        // No warning is shown and the window closes once while the second client stays linked.
        QCOMPARE(f->platform.messages.size(), 0);
        QCOMPARE(closed.size(), 1);
        // The other client was still linked until the end.
        QCOMPARE(second.socket.state(), QLocalSocket::ConnectedState);
    }
};

QTEST_MAIN(ChannelWindow)
#include "test_channel_window.moc"
