// The operating program's link on the window's thread: the country file's
// reading (Debian's file, and files made to be slow), one status and one DX
// followed (a normal call, and a 64 KB one), and a flood of valid statuses
// with the time the window waits between two of its turns meanwhile.
// Goals: a status and a DX each under 1 ms; the window's turn never held
// longer than a frame (16 ms) by a flood.

#include "links/OperatingProgram.h"
#include "links/OperatingProgramLink.h"
#include "lists/CountryFile.h"
#include "support/WsjtxDatagram.h"

#include "RunBenchmarks.h"
#include "WindowTurns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QUdpSocket>

#include <atomic>
#include <string>
#include <thread>

using orvane::links::OperatingProgram;
using orvane::links::OperatingProgramLink;
using orvane::links::OperatingProgramListener;
using orvane::lists::CountryFile;
using orvane::test::StatusDatagram;

namespace {

const QString kDebianCountryFile = QStringLiteral("/usr/share/hamradio-files/cty.dat");

std::string DebianCountryFile()
{
    QFile file(kDebianCountryFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

void ParseText(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        const CountryFile file = CountryFile::Parse(text);
        benchmark::DoNotOptimize(file.entityCount());
    }
    state.counters["bytes"] = double(text.size());
}

void BM_ParseDebianCountryFile(benchmark::State& state)
{
    const std::string text = DebianCountryFile();
    if (text.empty())
        state.SkipWithError("install hamradio-files");
    ParseText(state, text);
}
BENCHMARK(BM_ParseDebianCountryFile)->Unit(benchmark::kMillisecond);

// 200 000 ";" and as many blanks after them (400 KB).
void BM_ParseSemicolonsAndBlanks(benchmark::State& state)
{
    ParseText(state, std::string(200'000, ';') + std::string(200'000, ' '));
}
BENCHMARK(BM_ParseSemicolonsAndBlanks)->Unit(benchmark::kMillisecond);

// One entity with 2.1 million aliases (16 MiB); read up to the cap.
void BM_ParseMillionsOfAliases(benchmark::State& state)
{
    std::string text = "Testland: 14: 28: EU: 50.00: -10.00: -1.0: TT:\n    ";
    while (text.size() < 16 * 1024 * 1024)
        text += "=TT1ABC,";
    text += "TT;";
    ParseText(state, text);
}
BENCHMARK(BM_ParseMillionsOfAliases)->Unit(benchmark::kMillisecond);

// A call without a grid followed to its country, as the window's thread
// does once the DX has stood: the table read, the lookup, the position told.
void FollowCall(benchmark::State& state, const QString& call)
{
    OperatingProgram program;
    program.setCountryFilePath(kDebianCountryFile);
    int told = 0;
    QObject::connect(&program, &OperatingProgram::positionReceived, [&told] { ++told; });
    // The bench plays the listener's part: a DX that has stood its quiet time.
    auto& listener = const_cast<OperatingProgramListener&>(program.link());
    // The file read once, off the thread, before the timing.
    emit listener.dxReceived(QStringLiteral("DL1ABC"), QString());
    QElapsedTimer waited;
    waited.start();
    while (told == 0 && waited.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    for (auto _ : state)
        emit listener.dxReceived(call, QString());
    state.counters["told"] = told;
}

void BM_FollowNormalCall(benchmark::State& state)
{
    FollowCall(state, QStringLiteral("EA8/DL1ABC"));
}
BENCHMARK(BM_FollowNormalCall)->Unit(benchmark::kMicrosecond);

void BM_FollowCallOf64KB(benchmark::State& state)
{
    FollowCall(state, QString(65536, u'K'));
}
BENCHMARK(BM_FollowCallOf64KB)->Unit(benchmark::kMicrosecond);

// One status sent over loopback and read by the link: sending, reading,
// checking its fields and its sender.
void StatusRead(benchmark::State& state, const QString& call)
{
    OperatingProgramLink link;
    if (!link.listen(QStringLiteral("127.0.0.1:0")))
        state.SkipWithError("cannot listen");
    QUdpSocket sender;
    const QByteArray status = StatusDatagram(call, QStringLiteral("JO62QM"));
    for (auto _ : state) {
        const quint64 before = link.datagramsRead();
        sender.writeDatagram(status, QHostAddress::LocalHost, link.port());
        while (link.datagramsRead() == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    state.counters["datagram_bytes"] = double(status.size());
}

void BM_StatusNormalCall(benchmark::State& state)
{
    StatusRead(state, QStringLiteral("DL1ABC"));
}
BENCHMARK(BM_StatusNormalCall)->Unit(benchmark::kMicrosecond);

void BM_StatusCallOf64KB(benchmark::State& state)
{
    // The largest a datagram can carry with the other fields.
    StatusRead(state, QString(65000, u'K'));
}
BENCHMARK(BM_StatusCallOf64KB)->Unit(benchmark::kMicrosecond);

// Another thread sends valid statuses as fast as it can for one second;
// the window's thread reads them and meanwhile runs a zero timer, whose
// longest wait is the window's longest frame.
void BM_FloodOfStatuses(benchmark::State& state)
{
    constexpr int kFloodMs = 1000;
    for (auto _ : state) {
        OperatingProgramLink link;
        if (!link.listen(QStringLiteral("127.0.0.1:0"))) {
            state.SkipWithError("cannot listen");
            return;
        }
        const quint16 port = link.port();
        std::atomic<bool> stop = false;
        std::atomic<quint64> sent = 0;
        std::thread flood([&] {
            QUdpSocket sender;
            const QByteArray status = StatusDatagram(QStringLiteral("DL1ABC"), QStringLiteral("JO62QM"));
            while (!stop) {
                sender.writeDatagram(status, QHostAddress::LocalHost, port);
                ++sent;
            }
        });
        orvane::bench::WindowTurns window;
        while (window.elapsedMs() < kFloodMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        stop = true;
        flood.join();
        const double seconds = window.elapsedSeconds();
        state.counters["datagrams_read_per_s"] = double(link.datagramsRead()) / seconds;
        state.counters["datagrams_sent_per_s"] = double(sent) / seconds;
        state.counters["longest_frame_ms"] = window.longestFrameMs();
    }
}
BENCHMARK(BM_FloodOfStatuses)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return orvane::bench::RunBenchmarks(argc, argv);
}
