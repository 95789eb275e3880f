// The main window following the operating program: datagrams sent to the
// link's port set the DX as the operator's typing would. The local station is
// JN18DU (48.854 N, 2.292 E); the expected azimuths come from the spherical
// initial-bearing formula worked out apart from the program.

#include "app/OperatingProgramHookup.h"
#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "links/OperatingProgramLink.h"
#include "support/WindowTestCase.h"
#include "support/WsjtxDatagram.h"

#include <QCheckBox>
#include <QFile>
#include <QNetworkInterface>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <sys/stat.h>

using namespace orvane;
using namespace Qt::StringLiterals;
using orvane::test::CloseDatagram;
using orvane::test::DoubleClickedDx;
using orvane::test::StatusDatagram;
using orvane::test::StatusFrom;
using orvane::test::TypedDx;
using orvane::test::WindowFixture;
using orvane::test::WindowTestCase;

namespace {

const char* const kDebianCountryFile = "/usr/share/hamradio-files/cty.dat";
const QHostAddress kGroup(u"239.255.0.1"_s);

// A port that nobody uses right now.
quint16 FreePort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

}  // namespace

class OperatingProgramWindow : public WindowTestCase {
    Q_OBJECT

    quint16 port_ = 0;
    std::unique_ptr<OperatingProgramHookup> hookup_;
    QUdpSocket program_;

    // The windows started as the program starts them, with these lines of
    // the link after the station's.
    void startWith(const QByteArray& linkLines)
    {
        createWindows([&](WindowFixture& fixture) {
            fixture.writeSettings("[ORVANE]\r\nQRA_LOCATOR=JN18DU\r\n" + linkLines);
        });
        hookup_ = std::make_unique<OperatingProgramHookup>(*w, f->platform);
        QVERIFY(f->start());
    }
    void startListening(const QString& host = u"127.0.0.1"_s)
    {
        port_ = FreePort();
        startWith("WSJTX_LINK=Y\r\nWSJTX_ADDRESS=" + host.toLatin1() + ':' + QByteArray::number(port_)
                  + "\r\nCTY_PATH=" + kDebianCountryFile + "\r\n");
        QVERIFY(hookup_->program().link().isListening());
    }
    void send(const QByteArray& datagram, const QHostAddress& to = QHostAddress::LocalHost)
    {
        QCOMPARE(program_.writeDatagram(datagram, to, port_), datagram.size());
    }
    // Sends each and waits until the link has read it, as when they come
    // apart on air (keystrokes, decodes every 15 s).
    void sendApart(const QList<QByteArray>& datagrams)
    {
        const links::OperatingProgramListener& link = hookup_->program().link();
        for (const QByteArray& datagram : datagrams) {
            const quint64 read = link.datagramsRead();
            send(datagram);
            QTRY_COMPARE(link.datagramsRead(), read + 1);
        }
    }
    QString azimuth(const QString& pointText) const
    {
        return w->language().AzimuthPrefix() + QString(pointText).replace(u'.', f->platform.separator);
    }
    QString degrees(const QString& pointText) const { return QString(pointText).replace(u'.', f->platform.separator); }

private slots:
    void initTestCase() { QVERIFY(program_.bind(QHostAddress(QHostAddress::AnyIPv4), 0)); }
    // The link goes before the window it feeds.
    void cleanup()
    {
        hookup_.reset();
        w = nullptr;
        f.reset();
    }

    void sixCharacterGrid();
    void fourCharacterGrid();
    void callWithoutGrid();
    void aPipeAsCountryFileHoldsNothing();
    void emptyCallLeavesTheDx();
    void offWithoutSettings();
    void settingsFollowChanges();
    void multicastWithASecondListener();
    void replayedOnAir();
    void remoteSendersFromTheSettings();
};

void OperatingProgramWindow::sixCharacterGrid()
{
    startListening();
    send(StatusDatagram(u"DL1ABC"_s, u"jo62qm"_s));
    QTRY_COMPARE(w->EditDXLocator->text(), u"JO62QM"_s);
    QCOMPARE(w->EditAzimut->text(), azimuth(u"58.2"_s));
    QCOMPARE(w->EditDXLattitude->text(), degrees(u"52.521"_s));
    QCOMPARE(w->EditDXLongitude->text(), degrees(u"13.375"_s));
    QVERIFY(w->EditUTC->text().isEmpty());
}

void OperatingProgramWindow::fourCharacterGrid()
{
    startListening();
    send(StatusDatagram(u"K1JT"_s, u"FN20"_s));
    QTRY_COMPARE(w->EditDXLattitude->text(), degrees(u"40.500"_s));
    QCOMPARE(w->EditDXLongitude->text(), degrees(u"75.000"_s));
    QVERIFY(w->CheckBoxLattitudeNordDX->isChecked());
    QVERIFY(w->CheckBoxLongitudeOuestDX->isChecked());
    QVERIFY(!w->CheckBoxLongitudeEstDX->isChecked());
    QCOMPARE(w->EditDXLocator->text(), u"FN20MM"_s);
    QCOMPARE(w->EditAzimut->text(), azimuth(u"292.1"_s));
}

void OperatingProgramWindow::callWithoutGrid()
{
    startListening();
    // A station list's pick stands before, to show that the link's DX
    // replaces it.
    w->EditUTC->setText(u"UTC+1*"_s);
    send(StatusDatagram(u"EA8/DL1ABC"_s, QString()));
    QTRY_COMPARE(w->EditDXLattitude->text(), degrees(u"28.320"_s));
    QCOMPARE(w->EditDXLongitude->text(), degrees(u"15.850"_s));
    QVERIFY(w->CheckBoxLongitudeOuestDX->isChecked());
    QCOMPARE(w->EditDXLocator->text(), u"IL28BH"_s);
    QCOMPARE(w->EditAzimut->text(), azimuth(u"220.8"_s));
    QCOMPARE(w->EditUTC->text(), u"Canary Islands UTC+0"_s);
    // The field shows the text's beginning, the country's name.
    QCOMPARE(w->EditUTC->cursorPosition(), 0);

    // A call of no country moves nothing.
    send(StatusDatagram(u"DL1ABC/MM"_s, QString()));
    QTRY_COMPARE(hookup_->program().link().dxCall(), u"DL1ABC/MM"_s);
    QCOMPARE(w->EditDXLocator->text(), u"IL28BH"_s);
    QCOMPARE(w->EditUTC->text(), u"Canary Islands UTC+0"_s);
}

// A pipe put where the country file should be is not waited on: the call
// finds no country, and the window goes on taking what comes next.
void OperatingProgramWindow::aPipeAsCountryFileHoldsNothing()
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(u"cty.dat"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    port_ = FreePort();
    startWith("WSJTX_LINK=Y\r\nWSJTX_ADDRESS=127.0.0.1:" + QByteArray::number(port_) + "\r\nCTY_PATH="
              + QFile::encodeName(pipe) + "\r\n");
    send(StatusDatagram(u"EA8/DL1ABC"_s, QString()));
    QTRY_COMPARE(hookup_->program().link().dxCall(), u"EA8/DL1ABC"_s);
    QCOMPARE(w->EditDXLattitude->text(), u"latitude"_s);
    send(StatusDatagram(u"DL1ABC"_s, u"JO62QM"_s));
    QTRY_COMPARE(w->EditDXLocator->text(), u"JO62QM"_s);
}

void OperatingProgramWindow::emptyCallLeavesTheDx()
{
    startListening();
    send(StatusDatagram(u"DL1ABC"_s, u"JO62QM"_s));
    QTRY_COMPARE(w->EditDXLocator->text(), u"JO62QM"_s);
    send(StatusDatagram(QString(), u"FN20"_s));
    QTRY_COMPARE(hookup_->program().link().dxCall(), QString());
    QCOMPARE(w->EditDXLocator->text(), u"JO62QM"_s);
    QCOMPARE(w->EditAzimut->text(), azimuth(u"58.2"_s));
}

// A settings file without the link's lines: the link stays off, and the file
// is written back without them.
void OperatingProgramWindow::offWithoutSettings()
{
    startWith(QByteArray());
    QVERIFY(!hookup_->program().isEnabled());
    QVERIFY(!hookup_->program().link().isListening());
    QVERIFY(!w->extensions().value(settingsfile::kWsjtxLinkKey));
    QVERIFY(!w->extensions().value(settingsfile::kWsjtxAddressKey));
    QVERIFY(!w->extensions().value(settingsfile::kCountryFileKey));
}

void OperatingProgramWindow::settingsFollowChanges()
{
    startWith(QByteArray());
    links::OperatingProgram& program = hookup_->program();
    port_ = FreePort();
    const QString address = u"127.0.0.1:"_s + QString::number(port_);
    program.setAddress(address);
    program.setEnabled(true);
    QVERIFY(program.link().isListening());
    QCOMPARE(w->extensions().value(settingsfile::kWsjtxLinkKey), u"Y"_s);
    QCOMPARE(w->extensions().value(settingsfile::kWsjtxAddressKey), address);
    QCOMPARE(w->extensions().value(settingsfile::kCountryFileKey), QString());

    // Written after the file's own lines at exit; the next run listens from
    // its start.
    w->close();
    QFile file(f->paths.ConfigPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY2(written.endsWith("WSJTX_LINK=Y\r\nWSJTX_ADDRESS=" + address.toLatin1() + "\r\nCTY_PATH=\r\n"),
             written.constData());
    hookup_.reset();
    f->restart();
    w = f->form1.get();
    hookup_ = std::make_unique<OperatingProgramHookup>(*w, f->platform);
    QVERIFY(hookup_->program().link().isListening());
    QCOMPARE(hookup_->program().address(), address);

    hookup_->program().setEnabled(false);
    QVERIFY(!hookup_->program().link().isListening());
    QCOMPARE(w->extensions().value(settingsfile::kWsjtxLinkKey), u"N"_s);
}

// WSJT-X's advice for several listeners: a multicast group on the loopback
// interface. Another listener of the group keeps receiving beside Orvane.
void OperatingProgramWindow::multicastWithASecondListener()
{
    startListening(kGroup.toString());
    links::OperatingProgramLink logger;
    QVERIFY2(logger.listen(kGroup.toString() + u':' + QString::number(port_)), qPrintable(logger.errorText()));

    for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces()) {
        if (candidate.flags().testFlag(QNetworkInterface::IsLoopBack))
            program_.setMulticastInterface(candidate);
    }
    send(StatusDatagram(u"DL1ABC"_s, u"JO62QM"_s), kGroup);
    QTRY_COMPARE(w->EditDXLocator->text(), u"JO62QM"_s);
    QTRY_COMPARE(logger.dxCall(), u"DL1ABC"_s);
}

// Two instances of WSJT-X as they send on air: the operator of the first
// types a call letter by letter, the second double-clicks a decode, both
// send a status at every decode, the second closes, then the first
// double-clicks another decode. The beam moves once per selection, never to
// an intermediate, and the first is still heard after the second's Close.
void OperatingProgramWindow::replayedOnAir()
{
    startListening();
    QStringList azimuths;
    connect(w, &TForm1::beamOrStationShown, this, [&] {
        const QString shown = w->EditAzimut->text();
        if (azimuths.isEmpty() || azimuths.last() != shown)
            azimuths.append(shown);
    });
    // What the azimuth channel's clients and a following rotator are told,
    // whole degrees, each change once.
    QStringList published;
    connect(w, &TForm1::azimuthPublished, this, [&](int degrees) {
        const QString told = QString::number(degrees);
        if (published.isEmpty() || published.last() != told)
            published.append(told);
    });
    const QString first = u"WSJT-X"_s;
    const QString second = u"WSJT-X - IC7300"_s;
    const links::OperatingProgramListener& link = hookup_->program().link();

    sendApart(TypedDx(first, u"EA8/DL1ABC"_s, QString()));
    QTRY_COMPARE(w->EditUTC->text(), u"Canary Islands UTC+0"_s);
    QCOMPARE(w->EditAzimut->text(), azimuth(u"220.8"_s));

    sendApart(DoubleClickedDx(second, QString(), u"DL1ABC"_s, u"JO62QM"_s));
    QTRY_COMPARE(w->EditDXLocator->text(), u"JO62QM"_s);
    QCOMPARE(link.dxSender(), second);

    for (int period = 0; period < 3; ++period)
        sendApart({StatusFrom(first, u"EA8/DL1ABC"_s, QString()), StatusFrom(second, u"DL1ABC"_s, u"JO62QM"_s)});
    sendApart({CloseDatagram(second)});
    QVERIFY(link.isHeard());
    sendApart(DoubleClickedDx(first, u"EA8/DL1ABC"_s, u"K1JT"_s, u"FN20"_s));
    QTRY_COMPARE(w->EditDXLocator->text(), u"FN20MM"_s);
    QCOMPARE(link.dxSender(), first);
    QVERIFY(link.isHeard());
    QCOMPARE(link.datagramsRead(), quint64(10 + 3 + 6 + 1 + 3));

    const QStringList expected{azimuth(u"220.8"_s), azimuth(u"58.2"_s), azimuth(u"292.1"_s)};
    // At most the azimuth shown before any DX comes first.
    const qsizetype firstDx = azimuths.indexOf(expected.first());
    QVERIFY2(firstDx == 0 || firstDx == 1, qPrintable(azimuths.join(u" | ")));
    QCOMPARE(azimuths.mid(firstDx), expected);
    const qsizetype firstPublished = published.indexOf(u"221"_s);
    QVERIFY2(firstPublished == 0 || firstPublished == 1, qPrintable(published.join(u" | ")));
    QCOMPARE(published.mid(firstPublished), (QStringList{u"221"_s, u"58"_s, u"292"_s}));
}

// Another computer may send only when the settings file says so; the line
// is kept as written.
void OperatingProgramWindow::remoteSendersFromTheSettings()
{
    startWith(QByteArray());
    QVERIFY(!hookup_->program().remoteSendersAllowed());
    cleanup();
    startWith("WSJTX_LINK=N\r\nWSJTX_ADDRESS=\r\nCTY_PATH=\r\nWSJTX_REMOTE=Y\r\n");
    QVERIFY(hookup_->program().remoteSendersAllowed());
    hookup_->program().setEnabled(true);
    QCOMPARE(w->extensions().value(settingsfile::kWsjtxRemoteKey), u"Y"_s);
}

QTEST_MAIN(OperatingProgramWindow)
#include "test_operating_program.moc"
