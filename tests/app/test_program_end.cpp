// The built program run as a child process, as a desktop runs it: where it
// keeps its settings, and a request to end from outside (the session
// ending, kill, Ctrl+C) ending it as the Quit menu item does.

#include "support/Rotctld.h"
#include "support/WsjtxDatagram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

const QString kProgram = QStringLiteral(ORVANE_BIN_DIR "/Orvane");
constexpr int kWaitMs = 30000;

// Settings as an operator might leave them by hand: LF line ends, which the
// program never writes, so that a rewritten file shows.
const QByteArray kHandWrittenSettings = "[ORVANE]\nLANGUAGE=ENGLISH\nQRA_LOCATOR=JN18DU\nUNIT=MILE\n";

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A folder tree for one run: the program copied to <root>/bin (its own
// folder decides where its settings go), a private runtime folder for the
// channel and a private configuration home.
class ProgramTree {
public:
    ProgramTree()
    {
        QDir root(dir_.path());
        root.mkpath(u"bin"_s);
        root.mkpath(u"runtime"_s);
        QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        copied_ = QFile::copy(kProgram, program());
    }

    bool isValid() const { return dir_.isValid() && copied_; }
    QString path(const QString& relative) const { return dir_.path() + u'/' + relative; }
    QString program() const { return path(u"bin/Orvane"_s); }
    QString runtimeFolder() const { return path(u"runtime"_s); }
    QString configHome() const { return path(u"config"_s); }
    QString socket() const { return runtimeFolder() + u"/dde/Orvane"_s; }

    // Gives the tree the help pages of an installation: <bin>/../share/orvane.
    bool install() const { return writeFile(path(u"share/orvane/Orvane_EN.htm"_s), "<html></html>\n"); }

    // Starts the program and waits until it serves its channel, that is,
    // until its main window is up.
    bool start(QProcess& process) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtimeFolder());
        environment.insert(u"XDG_CONFIG_HOME"_s, configHome());
        environment.insert(u"HOME"_s, path(u"home"_s));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program(), {});
        return process.waitForStarted(kWaitMs)
            && QTest::qWaitFor([&] { return QFileInfo::exists(socket()); }, kWaitMs);
    }

private:
    QTemporaryDir dir_;
    bool copied_ = false;
};

// Sends `signalNumber` and waits for the program to end; true when it ended
// by itself with status 0.
bool endWith(QProcess& process, int signalNumber)
{
    ::kill(static_cast<pid_t>(process.processId()), signalNumber);
    return process.waitForFinished(kWaitMs) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

}  // namespace

class ProgramEnd : public QObject {
    Q_OBJECT
private slots:
    void requestToEndSavesAndCleansUp_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void requestToEndSavesAndCleansUp()
    {
        QFETCH(int, signalNumber);
        ProgramTree tree;
        QVERIFY(tree.isValid());
        const QString settings = tree.path(u"bin/Orvane.ini"_s);
        QVERIFY(writeFile(settings, kHandWrittenSettings));
        QProcess process;
        QVERIFY(tree.start(process));
        QVERIFY(endWith(process, signalNumber));

        const QByteArray written = readFile(settings);
        QVERIFY2(written.contains("QRA_LOCATOR=JN18DU\r\n") && written.contains("UNIT=MILE\r\n"),
                 written.constData());
        // Nothing of the channel is left behind.
        QVERIFY(!QFileInfo::exists(tree.socket()));
        QVERIFY(!QFileInfo::exists(tree.socket() + u".lock"_s));
    }

    // A rotator peer that holds Hamlib's call for minutes (a full listening
    // queue) or for ever (an endless answer to the opening) does not hold
    // the program's end.
    void aRotatorThatNeverAnswersDoesNotHoldTheEnd_data()
    {
        QTest::addColumn<bool>("endless");
        QTest::newRow("a full listening queue") << false;
        QTest::newRow("an endless answer") << true;
    }
    void aRotatorThatNeverAnswersDoesNotHoldTheEnd()
    {
        QFETCH(bool, endless);
        orvane::test::BlackHole hole;
        orvane::test::EndlessPeer peer;
        const QString address = endless ? peer.address() : hole.address();
        ProgramTree tree;
        QVERIFY(tree.isValid());
        QVERIFY(writeFile(tree.path(u"bin/Orvane.ini"_s),
                          kHandWrittenSettings + "ROTATOR_MODEL=2\nROTATOR_PORT=" + address.toUtf8()
                              + "\nROTATOR_FOLLOW=N\n"));
        QProcess process;
        QVERIFY(tree.start(process));
        QVERIFY(endWith(process, SIGTERM));
    }

    // Where the settings live follows where the program lies, never whether
    // its folder can be written (every folder here can).
    void settingsFolderFollowsWhereTheProgramLies_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("settingsFile");   // relative to the tree
        QTest::addColumn<QString>("unusedFile");
        QTest::newRow("copy in its build or unpacked folder")
            << false << u"bin/Orvane.ini"_s << u"config/Orvane/Orvane.ini"_s;
        QTest::newRow("installed") << true << u"config/Orvane/Orvane.ini"_s << u"bin/Orvane.ini"_s;
        QTest::newRow("installed, settings beside it") << true << u"bin/Orvane.ini"_s
                                                        << u"config/Orvane/Orvane.ini"_s;
    }
    void settingsFolderFollowsWhereTheProgramLies()
    {
        QFETCH(bool, installed);
        QFETCH(QString, settingsFile);
        QFETCH(QString, unusedFile);
        ProgramTree tree;
        QVERIFY(tree.isValid());
        QVERIFY(!installed || tree.install());
        QVERIFY(writeFile(tree.path(settingsFile), kHandWrittenSettings));
        QProcess process;
        QVERIFY(tree.start(process));
        QVERIFY(endWith(process, SIGTERM));

        // The settings were read there (the locator kept the local station
        // window shut, or the end would have waited for its question) and
        // written back there.
        const QByteArray written = readFile(tree.path(settingsFile));
        QVERIFY2(written.contains("QRA_LOCATOR=JN18DU\r\n"), written.constData());
        QVERIFY(!QFileInfo::exists(tree.path(unusedFile)));
    }

    // A country file made to be slow (200 000 ";" then as many blanks,
    // which once took minutes to read) read while the program is asked to
    // end: it ends as always.
    void requestToEndWhileReadingACountryFile()
    {
        ProgramTree tree;
        QVERIFY(tree.isValid());
        const QString countryFile = tree.path(u"cty.dat"_s);
        QVERIFY(writeFile(countryFile, QByteArray(200'000, ';') + QByteArray(200'000, ' ')));
        QUdpSocket wsjtx;
        QVERIFY(wsjtx.bind(QHostAddress::LocalHost, 0));
        const quint16 port = wsjtx.localPort();
        wsjtx.close();
        QVERIFY(writeFile(tree.path(u"bin/Orvane.ini"_s),
                          kHandWrittenSettings + "WSJTX_LINK=Y\nWSJTX_ADDRESS=127.0.0.1:" + QByteArray::number(port)
                              + "\nCTY_PATH=" + QFile::encodeName(countryFile) + "\n"));
        QProcess process;
        QVERIFY(tree.start(process));
        // A call without a grid, which needs the country file.
        const QByteArray status = orvane::test::StatusDatagram(u"EA8/DL1ABC"_s, QString());
        QCOMPARE(wsjtx.writeDatagram(status, QHostAddress::LocalHost, port), status.size());
        QVERIFY(endWith(process, SIGTERM));
    }
};

QTEST_GUILESS_MAIN(ProgramEnd)
#include "test_program_end.moc"
