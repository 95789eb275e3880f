// Time to load a long personal list file through the main window (reading,
// sorting, filling and painting its list box) and time of one keystroke in
// the list's search field, on a list of 100,000 rows. Goals: a load under
// 0.5 s, a keystroke under 2 ms.

#include "app/ProgramPaths.h"
#include "app/Unit1.h"
#include "lists/ListFile.h"
#include "lists/PrefixSearch.h"
#include "platform/RealPlatform.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kRowCount = 100'000;

// Call-sign-like prefixes and positions from a fixed sequence, in no order,
// so that the load has all of the sorting to do. One header row stands in
// the middle of the file.
QByteArray LongListFile()
{
    QByteArray content;
    content.reserve(kRowCount * 48);
    unsigned state = 2024;
    auto next = [&state](unsigned range) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % range;
    };
    for (int i = 0; i < kRowCount; ++i) {
        if (i == kRowCount / 2)
            content += "[Long list]\r\n";
        QByteArray prefix;
        prefix += char('A' + next(26));
        if (next(2))
            prefix += char('A' + next(26));
        prefix += char('0' + next(10));
        for (unsigned n = 1 + next(3); n > 0; --n)
            prefix += char('A' + next(26));
        content += prefix + "\tStation " + QByteArray::number(i) + " (Eu)\t"
                   + QByteArray::number(next(90)) + ',' + QByteArray::number(next(100)) + (next(2) ? "N\t" : "S\t")
                   + QByteArray::number(next(180)) + ',' + QByteArray::number(next(100)) + (next(2) ? "E\t" : "W\t")
                   + "UTC+" + QByteArray::number(next(12)) + "\r\n";
    }
    return content;
}

struct Bench {
    QTemporaryDir folder;
    QString listPath;
    QByteArray listBytes;
    orvane::RealPlatform platform;
    std::unique_ptr<orvane::TForm1> window;
};

Bench& TheBench()
{
    static Bench bench = [] {
        Bench b;
        b.listBytes = LongListFile();
        b.listPath = b.folder.filePath(QStringLiteral("long.ovn"));
        QFile file(b.listPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(b.listBytes) != b.listBytes.size())
            qFatal("cannot write the list file");
        return b;
    }();
    if (!bench.window) {
        bench.platform.setDecimalSeparator(u'.');
        bench.window = std::make_unique<orvane::TForm1>(
            bench.platform, orvane::ProgramPaths::forDirectory(bench.folder.path()));
        // A local station, so that every selection computes a beam.
        bench.window->localStation().apply({.locator = QStringLiteral("JN18DU")});
        bench.window->localStation().apply({.latitude = 48.854166L});
        bench.window->localStation().apply({.longitude = 2.291666L});
        bench.window->show();
        QCoreApplication::processEvents();
    }
    return bench;
}

// The file's content to the sorted items, without any window.
void BM_LoadListText(benchmark::State& state)
{
    const QByteArray& bytes = TheBench().listBytes;
    for (auto _ : state) {
        auto loaded = orvane::lists::LoadListFile(bytes);
        benchmark::DoNotOptimize(loaded);
    }
    state.SetItemsProcessed(state.iterations() * kRowCount);
}
BENCHMARK(BM_LoadListText)->Unit(benchmark::kMillisecond)->UseRealTime();

// The count of rows that refuses a list beyond its limits, which every load
// now runs before it makes the rows: its share of a real list's load.
void BM_CountRows(benchmark::State& state)
{
    const QString text = orvane::lists::DecodeListFileText(TheBench().listBytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(orvane::lists::CountRows(text, orvane::lists::kMaxListRows));
    state.SetItemsProcessed(state.iterations() * kRowCount);
}
BENCHMARK(BM_CountRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two million short rows ("A" and CR LF, 6 MB, under the size limit):
// decoded, counted to just past the row limit, and refused.
void BM_RefuseTwoMillionRows(benchmark::State& state)
{
    constexpr int kManyRows = 2'000'000;
    const QByteArray bytes = QByteArray("A\r\n").repeated(kManyRows);
    for (auto _ : state) {
        const QString text = orvane::lists::DecodeListFileText(bytes);
        if (orvane::lists::CountRows(text, orvane::lists::kMaxListRows) <= orvane::lists::kMaxListRows)
            state.SkipWithError("the list was not refused");
    }
}
BENCHMARK(BM_RefuseTwoMillionRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole load as the menu runs it: test open, read, decode, sort, the
// list box filled, and the window painted.
void BM_LoadListFileIntoWindow(benchmark::State& state)
{
    Bench& bench = TheBench();
    orvane::TForm1& w = *bench.window;
    for (auto _ : state) {
        w.LoadListFile(1, bench.listPath);
        QCoreApplication::processEvents();
    }
    if (w.ComboBoxPerso1->count() != kRowCount + 1 || w.ComboBoxPerso1->currentText() != QStringLiteral("[Long list]"))
        state.SkipWithError("the list was not loaded");
    state.SetItemsProcessed(state.iterations() * kRowCount);
}
BENCHMARK(BM_LoadListFileIntoWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The walk alone, for "Y" and "YZ" in turn, on the prefixes of the long list.
void BM_SearchWalk(benchmark::State& state)
{
    const auto loaded = orvane::lists::LoadListFile(TheBench().listBytes);
    const orvane::lists::PrefixIndex prefixes(loaded->list.items);
    const QString texts[] = {QStringLiteral("YZ"), QStringLiteral("Y")};
    std::size_t next = 0;
    for (auto _ : state) {
        auto best = orvane::lists::SearchPrefix(prefixes, texts[next]);
        benchmark::DoNotOptimize(best);
        next ^= 1;
    }
}
BENCHMARK(BM_SearchWalk)->Unit(benchmark::kMicrosecond)->UseRealTime();

void sendKey(QWidget* field, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &release);
}

// One keystroke in the search field of the long list, each a search and a
// selection with its beam: "Y" and "YZ" in turn, near the end of the list,
// so that the walk passes most of the rows.
void BM_SearchKeystroke(benchmark::State& state)
{
    Bench& bench = TheBench();
    orvane::TForm1& w = *bench.window;
    if (w.ComboBoxPerso1->count() != kRowCount + 1)
        w.LoadListFile(1, bench.listPath);
    w.EditList1->setText(QStringLiteral("Y"));
    bool typeNext = true;
    for (auto _ : state) {
        if (typeNext)
            sendKey(w.EditList1, Qt::Key_Z, QStringLiteral("Z"));
        else
            sendKey(w.EditList1, Qt::Key_Backspace, QString());
        typeNext = !typeNext;
    }
    if (!w.ComboBoxPerso1->currentText().startsWith(u'Y'))
        state.SkipWithError("the search did not select a row");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Opening and closing the drop-down part of the long list.
void BM_OpenDropDown(benchmark::State& state)
{
    Bench& bench = TheBench();
    orvane::TForm1& w = *bench.window;
    if (w.ComboBoxPerso1->count() != kRowCount + 1)
        w.LoadListFile(1, bench.listPath);
    for (auto _ : state) {
        w.ComboBoxPerso1->showPopup();
        QCoreApplication::processEvents();
        w.ComboBoxPerso1->hidePopup();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_OpenDropDown)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // The real window, without a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    TheBench().window.reset();
    benchmark::Shutdown();
    return 0;
}
