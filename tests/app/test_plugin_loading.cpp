// The built program run as a child process: the large libraries behind the
// links (Hamlib, QtNetwork, QtSvg) are loaded only when a link needs them,
// and their plugins are found both beside the program, as in the build
// folder, and where `cmake --install` puts them.

#include "support/WsjtxDatagram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <csignal>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kWaitMs = 30000;
const QString kBinDir = QStringLiteral(ORVANE_BIN_DIR);
const QString kBuildDir = QStringLiteral(ORVANE_BUILD_DIR);
const QStringList kPluginFiles{u"orvane_hamlib.so"_s, u"orvane_network.so"_s, u"orvane_svg.so"_s};
// What each plugin brings in, as the names of shared objects in the maps.
const QStringList kHamlib{u"/libhamlib.so"_s, u"/orvane_hamlib.so"_s};
const QStringList kNetwork{u"/libQt6Network.so"_s, u"/orvane_network.so"_s};
const QStringList kSvg{u"/libQt6Svg.so"_s, u"/orvane_svg.so"_s};

const QByteArray kStation = "[ORVANE]\r\nLANGUAGE=ENGLISH\r\nQRA_LOCATOR=JN18DU\r\nLATTITUDE=N48.854\r\n"
                            "LONGITUDE=E2.292\r\nUNIT=KM\r\n";

enum class Layout { BuildFolder, Installed };

// A port no one listens on now, for the operating program's link.
quint16 FreeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The program in a folder of its own, laid out as in the build folder (the
// plugins beside it) or as installed under a prefix, with a private runtime
// folder for the channel.
class ProgramTree {
public:
    explicit ProgramTree(Layout layout)
    {
        QDir root(dir_.path());
        root.mkpath(u"runtime"_s);
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (layout == Layout::BuildFolder) {
            root.mkpath(u"bin"_s);
            ready_ = QFile::copy(kBinDir + u"/Orvane"_s, program());
            for (const QString& plugin : kPluginFiles)
                ready_ = ready_ && QFile::copy(kBinDir + u'/' + plugin, path(u"bin/"_s + plugin));
        } else {
            QProcess install;
            install.setProcessChannelMode(QProcess::MergedChannels);
            install.start(u"cmake"_s, {u"--install"_s, kBuildDir, u"--prefix"_s, dir_.path()});
            ready_ = install.waitForFinished(kWaitMs) && install.exitCode() == 0;
            if (!ready_)
                qWarning().noquote() << install.readAll();
        }
    }

    bool isReady() const { return dir_.isValid() && ready_; }
    QString path(const QString& relative) const { return dir_.path() + u'/' + relative; }
    QString program() const { return path(u"bin/Orvane"_s); }
    QString runtime() const { return path(u"runtime"_s); }

    // Starts the program with these settings (beside it, where it reads
    // them in either layout) and waits until it serves its channel, that
    // is, until its main window is up.
    bool start(QProcess& process, const QByteArray& settings) const
    {
        if (!WriteFile(path(u"bin/Orvane.ini"_s), settings))
            return false;
        process.setProcessEnvironment(environment());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program(), {});
        // The channel answers from the event loop, so the start is over.
        return process.waitForStarted(kWaitMs)
            && QTest::qWaitFor([&] { return !publishedAzimuth().isNull(); }, kWaitMs);
    }

    // The azimuth the program publishes, read with its channel's client;
    // null while the program does not answer.
    QString publishedAzimuth() const
    {
        QProcess client;
        client.setProcessEnvironment(environment());
        client.start(kBinDir + u"/ddeclient"_s, {u"Orvane"_s, u"Data"_s, u"Azimuth"_s});
        if (!client.waitForFinished(kWaitMs) || client.exitCode() != 0)
            return QString();
        return QString::fromUtf8(client.readAllStandardOutput()).trimmed().append(u""_s);
    }

private:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime());
        environment.insert(u"XDG_CONFIG_HOME"_s, path(u"config"_s));
        environment.insert(u"HOME"_s, path(u"home"_s));
        return environment;
    }

    QTemporaryDir dir_;
    bool ready_ = false;
};

// The shared objects mapped into the process now.
QString MappedFiles(const QProcess& process)
{
    QFile maps(u"/proc/%1/maps"_s.arg(process.processId()));
    return maps.open(QIODevice::ReadOnly) ? QString::fromUtf8(maps.readAll()) : QString();
}

QStringList Mapped(const QString& maps, const QStringList& names)
{
    QStringList found;
    for (const QString& name : names) {
        if (maps.contains(name))
            found.append(name);
    }
    return found;
}

void End(QProcess& process)
{
    process.terminate();
    if (!process.waitForFinished(kWaitMs))
        process.kill();
}

}  // namespace

// What a row checks of the loaded link's work.
enum class Work { None, OperatingProgram, Cluster };

class PluginLoading : public QObject {
    Q_OBJECT
private slots:
    void onlyWhatALinkNeedsIsLoaded_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QByteArray>("links");   // settings lines after the station's; %1 the port
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QStringList>("notLoaded");
        QTest::addColumn<Work>("work");
        const QByteArray rotator = "ROTATOR_MODEL=1\r\nROTATOR_FOLLOW=Y\r\n";   // Hamlib's dummy rotator
        const QByteArray wsjtx = "WSJTX_LINK=Y\r\nWSJTX_ADDRESS=127.0.0.1:%1\r\n";
        const QByteArray cluster = "CLUSTER_ADDRESS=127.0.0.1:%1\r\nCLUSTER_CALL=N0CALL\r\nCLUSTER_LINK=Y\r\n";
        for (const bool installed : {false, true}) {
            const char* where = installed ? "installed" : "build folder";
            QTest::addRow("%s, no link", where) << installed << QByteArray() << QStringList()
                                                << kHamlib + kNetwork + kSvg << Work::None;
            QTest::addRow("%s, rotator", where) << installed << rotator << kHamlib << kNetwork + kSvg << Work::None;
            QTest::addRow("%s, operating program", where)
                << installed << wsjtx << kNetwork << kHamlib + kSvg << Work::OperatingProgram;
            QTest::addRow("%s, DX cluster", where)
                << installed << cluster << kNetwork << kHamlib + kSvg << Work::Cluster;
        }
    }
    void onlyWhatALinkNeedsIsLoaded()
    {
        QFETCH(bool, installed);
        QFETCH(QByteArray, links);
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, notLoaded);
        QFETCH(Work, work);
        ProgramTree tree(installed ? Layout::Installed : Layout::BuildFolder);
        QVERIFY(tree.isReady());
        // A cluster node that asks for the call, for the cluster's link.
        QTcpServer node;
        QVERIFY(node.listen(QHostAddress::LocalHost));
        std::unique_ptr<QTcpSocket> client;
        connect(&node, &QTcpServer::newConnection, this, [&] {
            client.reset(node.nextPendingConnection());
            client->setParent(nullptr);
            client->write("login: ");
        });
        const quint16 port = work == Work::Cluster ? node.serverPort() : FreeUdpPort();
        QProcess process;
        const QByteArray settings = kStation + QByteArray(links).replace("%1", QByteArray::number(port));
        QVERIFY(tree.start(process, settings));

        // The link opens once the window is up; then it stays as it is.
        QTRY_COMPARE_WITH_TIMEOUT(Mapped(MappedFiles(process), loaded), loaded, kWaitMs);
        const QString maps = MappedFiles(process);
        QVERIFY2(Mapped(maps, notLoaded).isEmpty(), qPrintable(Mapped(maps, notLoaded).join(u' ')));

        // The link does its work. Each look at the published beam runs the
        // channel's client, which takes a while on a loaded machine: the
        // wait is measured on the clock, not in QTRY's count of steps,
        // which grows with the time each look takes.
        if (work == Work::OperatingProgram) {
            // A DX from the operating program turns the published beam
            // (Paris to Boston, about 292 degrees).
            const QString before = tree.publishedAzimuth();
            QUdpSocket program;
            const QByteArray status = orvane::test::StatusDatagram(u"W1AW"_s, u"FN42LI"_s).bytes();
            QVERIFY(QTest::qWaitFor(
                [&] {
                    program.writeDatagram(status, QHostAddress::LocalHost, port);
                    return tree.publishedAzimuth() != before;
                },
                kWaitMs));
            QVERIFY2(tree.publishedAzimuth().startsWith(u"29"_s), qPrintable(tree.publishedAzimuth()));
        } else if (work == Work::Cluster) {
            // The link logs in at the node's prompt.
            const QByteArray call = "N0CALL\r\n";
            QVERIFY(QTest::qWaitFor([&] { return client && client->bytesAvailable() >= call.size(); }, kWaitMs));
            QCOMPARE(client->readAll(), call);
        }
        End(process);
    }
};

QTEST_GUILESS_MAIN(PluginLoading)
#include "test_plugin_loading.moc"
