// The built program run as a child process, as a desktop runs it: where it
// keeps its settings, and a request to end from outside (the session
// ending, kill, a hang-up, Ctrl+C) ending it as the Quit menu item does, in
// whatever state it is.

#include "platform/FileModes.h"
#include "support/ChannelClient.h"
#include "support/Rotctld.h"
#include "support/WsjtxDatagram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QString kProgram = QStringLiteral(ORVANE_BIN_DIR "/Orvane");
constexpr int kWaitMs = 30000;

// Settings as an operator might leave them by hand: LF line ends, which the
// program never writes, so that a rewritten file shows.
const QByteArray kHandWrittenSettings = "[ORVANE]\nLANGUAGE=ENGLISH\nQRA_LOCATOR=JN18DU\nUNIT=MILE\n";

// A settings file one byte over the largest the program reads: it says
// "Can't read Orvane.ini" at start and keeps the file.
QByteArray unreadableSettings()
{
    constexpr qsizetype kOverTheLimit = 1024 * 1024 + 1;
    QByteArray bytes = kHandWrittenSettings;
    bytes.append(kOverTheLimit - bytes.size(), ';');
    return bytes;
}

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
        // The parts loaded on first use (Hamlib's above all) are found
        // beside the program, as in its build folder.
        const QDir built = QFileInfo(kProgram).dir();
        for (const QString& plugin : built.entryList({u"orvane_*.so"_s}, QDir::Files))
            copied_ = copied_ && QFile::copy(built.filePath(plugin), path(u"bin/"_s + plugin));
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
    bool start(QProcess& process, const QStringList& startedBy = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtimeFolder());
        environment.insert(u"XDG_CONFIG_HOME"_s, configHome());
        environment.insert(u"HOME"_s, path(u"home"_s));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // `startedBy` is a command that runs the program, as nohup does.
        if (startedBy.isEmpty())
            process.start(program(), {});
        else
            process.start(startedBy.front(), startedBy.mid(1) + QStringList{program()});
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

// Whether process `pid` holds a TCP connection to the loopback `port`, in
// any state (a SYN unanswered included): its sockets' inodes from its
// files, their peers from the system's table of TCP sockets.
bool connectedTo(qint64 pid, quint16 port)
{
    QSet<QByteArray> inodes;
    std::error_code error;
    const std::string fds = ("/proc/" + QByteArray::number(pid) + "/fd").toStdString();
    for (const auto& fd : std::filesystem::directory_iterator(fds, error)) {
        // "socket:[INODE]"
        const QByteArray target = QByteArray::fromStdString(std::filesystem::read_symlink(fd.path(), error).string());
        if (target.startsWith("socket:[") && target.endsWith(']'))
            inodes.insert(target.mid(8, target.size() - 9));
    }
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    // Columns: number, local address, peer address (hex ip:port), state,
    // queues, timers, retransmits, user, timeout, inode.
    constexpr int kPeer = 2;
    constexpr int kInode = 9;
    const QByteArray peerPort = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    const QList<QByteArray> rows = table.readAll().split('\n');
    for (const QByteArray& row : rows.mid(1)) {
        const QList<QByteArray> columns = row.simplified().split(' ');
        if (columns.size() > kInode && columns.at(kPeer).endsWith(peerPort) && inodes.contains(columns.at(kInode)))
            return true;
    }
    return false;
}

}  // namespace

class ProgramEnd : public QObject {
    Q_OBJECT
private slots:
    // Each request to end, in each state the program can be in when it
    // comes, among them the boxes that run event loops of their own: the
    // program ends by itself with status 0, has saved what it holds (a file
    // it could not read is kept as it was), and leaves neither socket nor
    // lock behind. The client's answered CONNECT shows that an event loop
    // runs, the box's own before the main window exists.
    void endRequestInEveryState_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QByteArray>("settings");    // empty: no file
        QTest::addColumn<bool>("keepConversation");
        QTest::addColumn<QByteArrayList>("saved");   // lines the file holds after
        QTest::addColumn<QByteArray>("notSaved");
        QTest::addColumn<bool>("keptAsItWas");

        const QByteArray listMissing = "[ORVANE]\nLANGUAGE=ENGLISH\nQRA_LOCATOR=JN18DU\n"
                                       "PERSO1_PATHNAME=/nonexistent/list.ovn\nUNIT=MILE\n";
        const QByteArrayList handWritten{"QRA_LOCATOR=JN18DU\r\n", "UNIT=MILE\r\n"};
        for (const auto& [signalNumber, signalName] :
             {std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGINT, "SIGINT"}, std::pair{SIGHUP, "SIGHUP"}}) {
            const auto row = [&](const char* state) {
                return &(QTest::newRow(qPrintable(u"%1, %2"_s.arg(QLatin1StringView(signalName),
                                                                  QLatin1StringView(state))))
                         << signalNumber);
            };
            *row("main window") << kHandWrittenSettings << false << handWritten << QByteArray() << false;
            *row("first start, local station window") << QByteArray() << false
                                                      << QByteArrayList{"QRA_LOCATOR=\r\n"} << QByteArray() << false;
            *row("box \"Can't read Orvane.ini\" at start") << unreadableSettings() << false
                                                          << QByteArrayList() << QByteArray() << true;
            *row("list file error box at start") << listMissing << false << handWritten
                                                 << QByteArray("PERSO1") << false;
            *row("channel conversation open") << kHandWrittenSettings << true << handWritten
                                              << QByteArray() << false;
        }
    }
    void endRequestInEveryState()
    {
        QFETCH(int, signalNumber);
        QFETCH(QByteArray, settings);
        QFETCH(bool, keepConversation);
        QFETCH(QByteArrayList, saved);
        QFETCH(QByteArray, notSaved);
        QFETCH(bool, keptAsItWas);
        ProgramTree tree;
        QVERIFY(tree.isValid());
        const QString settingsFile = tree.path(u"bin/Orvane.ini"_s);
        if (!settings.isEmpty())
            QVERIFY(writeFile(settingsFile, settings));
        QProcess process;
        QVERIFY(tree.start(process));
        orvane::test::ChannelClient client(tree.socket());
        QVERIFY2(client.open(), qPrintable(client.account()));
        if (!keepConversation)
            QVERIFY(client.disconnect());

        QVERIFY(endWith(process, signalNumber));

        const QByteArray written = readFile(settingsFile);
        if (keptAsItWas)
            QVERIFY(written == settings);
        for (const QByteArray& line : saved)
            QVERIFY2(written.contains(line), written.constData());
        QVERIFY2(notSaved.isEmpty() || !written.contains(notSaved), written.constData());
        // Nothing of the channel is left behind.
        QVERIFY(!QFileInfo::exists(tree.socket()));
        QVERIFY(!QFileInfo::exists(tree.socket() + u".lock"_s));
    }

    // A hang-up ignored by whoever started the program (nohup) stays
    // ignored: the program still answers on its channel after it, which it
    // could not have done had the signal ended it, and ends on SIGTERM.
    void hangUpIgnoredUnderNohup()
    {
        ProgramTree tree;
        QVERIFY(tree.isValid());
        QVERIFY(writeFile(tree.path(u"bin/Orvane.ini"_s), kHandWrittenSettings));
        QProcess process;
        QVERIFY(tree.start(process, {u"nohup"_s}));
        orvane::test::ChannelClient client(tree.socket());
        QVERIFY2(client.open(), qPrintable(client.account()));
        ::kill(static_cast<pid_t>(process.processId()), SIGHUP);
        client.send("REQUEST Azimuth");
        QVERIFY(client.next().startsWith("DATA Azimuth"));
        QVERIFY(client.disconnect());
        QCOMPARE(process.state(), QProcess::Running);
        QVERIFY(endWith(process, SIGTERM));
    }

    // Under umask 000 the folders the program makes for its settings are
    // still its user's alone: no other user can replace the file inside.
    void ownFoldersAreTheUsersAloneUnderUmask000()
    {
        ProgramTree tree;
        QVERIFY(tree.isValid());
        QVERIFY(tree.install());
        const mode_t saved = ::umask(0);
        QProcess process;
        const bool started = tree.start(process);
        ::umask(saved);
        QVERIFY(started);
        QVERIFY(endWith(process, SIGTERM));

        using Mode = std::optional<orvane::filemodes::FileMode>;
        QCOMPARE(orvane::filemodes::get(tree.configHome()), Mode(0700));
        QCOMPARE(orvane::filemodes::get(tree.configHome() + u"/Orvane"_s), Mode(0700));
        QVERIFY(QFileInfo::exists(tree.configHome() + u"/Orvane/Orvane.ini"_s));
        QVERIFY(!QFileInfo::exists(tree.configHome() + u"/Orvane/Orvane.ini.lock"_s));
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
        // The end is asked for while the rotator's worker is held in
        // Hamlib's opening of the connection.
        const quint16 port = address.section(u':', 1).toUShort();
        QVERIFY(QTest::qWaitFor([&] { return connectedTo(process.processId(), port); }, kWaitMs));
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
