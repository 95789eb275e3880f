// The command-line client, run as a child process against a server in this
// test: one reading, following pushes, interruption and every failure code.

#include "platform/AzimuthChannelServer.h"
#include "platform/DdeComponents.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

using namespace Qt::StringLiterals;
using namespace orvane;

namespace {

const QString kService = u"Orvane"_s;
const QString kClient = QStringLiteral(ORVANE_BIN_DIR "/ddeclient");
constexpr int kWaitMs = 10000;

struct Channel {
    DdeServerConv topic;
    DdeServerItem item;
    QSignalSpy opens{&topic, &DdeServerConv::Open};
    QSignalSpy closes{&topic, &DdeServerConv::Close};
    AzimuthChannelServer server{kService, topic, item};
};

// Waits on the event loop, which the server in this process needs to answer.
bool waitFinished(QProcess& process)
{
    return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, kWaitMs);
}

}  // namespace

class TestDdeClient : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printsTheValueOnce_data();
    void printsTheValueOnce();
    void followsEverySetting_data();
    void followsEverySetting();
    void endsWhenTheServerGoes();
    void failures_data();
    void failures();

private:
    QTemporaryDir runtime_;
};

void TestDdeClient::initTestCase()
{
    QVERIFY(runtime_.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    QVERIFY2(QFile::exists(kClient), qPrintable(kClient));
}

void TestDdeClient::printsTheValueOnce_data()
{
    QTest::addColumn<QString>("value");   // null: never published
    QTest::addColumn<QByteArray>("printed");
    QTest::newRow("published") << u"291"_s << QByteArray("291\n");
    QTest::newRow("before the first publication") << QString() << QByteArray("\n");
}

void TestDdeClient::printsTheValueOnce()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, printed);
    Channel channel;
    if (!value.isNull())
        channel.item.setText(value);

    QProcess client;
    client.start(kClient, {kService, u"Data"_s, u"Azimuth"_s});
    QVERIFY(waitFinished(client));
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
    QCOMPARE(client.readAllStandardOutput(), printed);
    QCOMPARE(client.readAllStandardError(), QByteArray());
    QTRY_COMPARE(channel.closes.count(), 1);
    QCOMPARE(channel.opens.count(), 1);
}

void TestDdeClient::followsEverySetting_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
}

void TestDdeClient::followsEverySetting()
{
    QFETCH(int, signalNumber);
    Channel channel;
    channel.item.setText(u"1"_s);

    QProcess client;
    client.start(kClient, {u"--advise"_s, kService, u"Data"_s, u"Azimuth"_s});
    QTRY_COMPARE_WITH_TIMEOUT(channel.server.advisingCount(), 1, kWaitMs);
    for (const char* value : {"10", "10", "11"})
        channel.item.setText(QString::fromLatin1(value));
    QByteArray printed;
    QTRY_COMPARE_WITH_TIMEOUT(printed += client.readAllStandardOutput(), QByteArray("10\n10\n11\n"), kWaitMs);

    ::kill(static_cast<pid_t>(client.processId()), signalNumber);
    QVERIFY(waitFinished(client));
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
    QTRY_COMPARE(channel.closes.count(), 1);
}

void TestDdeClient::endsWhenTheServerGoes()
{
    auto channel = std::make_unique<Channel>();
    QProcess client;
    client.start(kClient, {u"--advise"_s, kService, u"Data"_s, u"Azimuth"_s});
    QTRY_COMPARE_WITH_TIMEOUT(channel->server.advisingCount(), 1, kWaitMs);
    channel->item.setText(u"7"_s);
    QByteArray printed;
    QTRY_COMPARE_WITH_TIMEOUT(printed += client.readAllStandardOutput(), QByteArray("7\n"), kWaitMs);

    channel.reset();
    QVERIFY(waitFinished(client));
    QCOMPARE(client.exitCode(), 4);
    QCOMPARE(client.readAllStandardError().count('\n'), 1);
}

void TestDdeClient::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("no arguments") << QStringList() << 1 << u"usage"_s;
    QTest::newRow("an item missing") << QStringList{kService, u"Data"_s} << 1 << u"usage"_s;
    QTest::newRow("a path for a service") << QStringList{u"../Orvane"_s, u"Data"_s, u"Azimuth"_s} << 1 << u"usage"_s;
    QTest::newRow("unknown option") << QStringList{u"--follow"_s, kService, u"Data"_s, u"Azimuth"_s} << 1
                                    << u"Unknown option"_s;
    QTest::newRow("no such service") << QStringList{u"Globeward"_s, u"Data"_s, u"Azimuth"_s} << 2
                                     << u"no such service: Globeward"_s;
    QTest::newRow("unknown topic") << QStringList{kService, u"Beam"_s, u"Azimuth"_s} << 3
                                   << u"topic Beam refused: unknown topic"_s;
    QTest::newRow("unknown item") << QStringList{kService, u"Data"_s, u"Distance"_s} << 3
                                  << u"item Distance refused: unknown item"_s;
    QTest::newRow("unknown item, advised") << QStringList{u"--advise"_s, kService, u"Data"_s, u"Distance"_s} << 3
                                           << u"item Distance refused: unknown item"_s;
}

void TestDdeClient::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    Channel channel;

    QProcess client;
    client.start(kClient, arguments);
    QVERIFY(waitFinished(client));
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), exitCode);
    QCOMPARE(client.readAllStandardOutput(), QByteArray());
    const QString error = QString::fromLocal8Bit(client.readAllStandardError());
    QCOMPARE(error.count(u'\n'), 1);
    QVERIFY2(error.contains(message), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestDdeClient)
#include "test_ddeclient.moc"
