// Cost of one keystroke in the main window: a DX locator, a DX latitude, a
// prefix search and a typed azimuth, each typed and erased again with real
// key events sent to the window (they reach the focused field as a keyboard's
// would), each followed by the repaint it causes. The windows are built as
// the program builds them, around the recording platform of the tests.
//
//   bench_keystrokes                      Google Benchmark: time per keystroke
//   bench_keystrokes --rotctld            the same with the rotator link
//                                         connected to a real rotctld and
//                                         following the beam
//   bench_keystrokes --callgrind-cycles=N types every sequence N times and,
//                                         under callgrind, collects only while
//                                         typing, one dump per sequence
//                                         (bench/keystrokes-callgrind)

#include "bench/RunBenchmarks.h"
#include "support/Rotctld.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

using orvane::TEdit;
using orvane::TForm1;

// In a key sequence, this character stands for the Backspace key.
constexpr char16_t kBackspace = u'\b';

// A field cleared and typed into; the azimuth field keeps its prefix.
struct Entry {
    TEdit* TForm1::*field;
    const char16_t* keys;
};

// Every sequence ends with the field as it began, so that it can be typed
// again and again.
struct Sequence {
    const char* name;
    Entry typed;
    // Typed first, untimed, when the sequence needs another field filled.
    Entry before;
};

const Sequence kSequences[] = {
    // From empty to a complete locator (beam computed) and back to empty.
    {"DxLocator", {&TForm1::EditDXLocator, u"jn18eu\b\b\b\b\b\b"}, {}},
    // With the longitude typed, every readable latitude gives a locator and
    // a beam.
    {"DxLatitude", {&TForm1::EditDXLattitude, u"48.854\b\b\b\b\b\b"}, {&TForm1::EditDXLongitude, u"2.375"}},
    // One prefix near the end of the table, one near its start.
    {"PrefixSearch", {&TForm1::EditDXCC, u"zl7\b\b\b3db\b\b\b"}, {}},
    // After the blank prefix of the field; the decimal is rounded away.
    {"Azimuth", {&TForm1::EditAzimut, u"123.4\b\b\b\b\b"}, {}},
};

class Bench {
public:
    explicit Bench(const QString& rotctldAddress)
    {
        // Only keystrokes cause paints: no blinking caret, and no clock tick
        // (a run slowed down by callgrind would see many more of them than
        // a real one).
        QApplication::setCursorFlashTime(0);
        QByteArray settings = QByteArrayLiteral("[ORVANE]\r\nQRA_LOCATOR=JN18DU\r\n");
        // Following the beam at start, with the default settle time.
        if (!rotctldAddress.isEmpty())
            settings += "ROTATOR_MODEL=2\r\nROTATOR_PORT=" + rotctldAddress.toUtf8() + "\r\nROTATOR_FOLLOW=Y\r\n";
        fixture_.writeSettings(settings);
        fixture_.create();
        TForm1& form = *fixture_.form1;
        form.TimerSeconde->stop();
        started_ = fixture_.start() && orvane::test::WindowFixture::activate(form);
    }

    bool started() const { return started_; }

    // Fills the field the sequence needs, puts the focus into the
    // sequence's field, clears it and types the sequence once, so that the
    // first measured keystroke finds every cache as the later ones do.
    void prepare(const Sequence& sequence)
    {
        if (sequence.before.field)
            enter(sequence.before);
        enter({sequence.typed.field, u""});
        type(sequence.typed.keys);
    }

    // Types the keys; returns how many there were. QTest runs the event
    // loop after each press and each release, so every repaint they ask for
    // is done before the next key.
    int type(std::u16string_view keys)
    {
        QWindow* target = window();
        for (const char16_t key : keys) {
            if (key == kBackspace)
                QTest::keyClick(target, Qt::Key_Backspace);
            else
                QTest::keyClick(target, static_cast<char>(key));
        }
        return static_cast<int>(keys.size());
    }

private:
    QWindow* window() const { return fixture_.form1->windowHandle(); }

    // Focus, clear, type.
    void enter(const Entry& entry)
    {
        TEdit& field = *(fixture_.form1.get()->*entry.field);
        field.setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        if (entry.field == &TForm1::EditAzimut)
            QTest::keyClick(window(), Qt::Key_End);   // the value goes, the prefix stays
        else
            field.selectAll();
        type(u"\b");
        type(entry.keys);
    }

    orvane::test::WindowFixture fixture_;
    bool started_ = false;
};

Bench* theBench = nullptr;

void TypeSequence(benchmark::State& state, const Sequence& sequence)
{
    theBench->prepare(sequence);
    const std::u16string_view keys(sequence.typed.keys);
    for (auto _ : state)
        theBench->type(keys);
    state.counters["per_keystroke"] = benchmark::Counter(
        static_cast<double>(state.iterations() * keys.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(TypeSequence, DxLocator, kSequences[0])->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TypeSequence, DxLatitude, kSequences[1])->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TypeSequence, PrefixSearch, kSequences[2])->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TypeSequence, Azimuth, kSequences[3])->Unit(benchmark::kMicrosecond);

// Types every sequence `cycles` times, collecting only while typing; one
// callgrind dump per sequence, named after it. Prints, per sequence, its name
// and the number of keystrokes collected.
void TypeForCallgrind(int cycles)
{
    for (const Sequence& sequence : kSequences) {
        theBench->prepare(sequence);
        int keystrokes = 0;
        CALLGRIND_TOGGLE_COLLECT;
        for (int i = 0; i < cycles; ++i)
            keystrokes += theBench->type(sequence.typed.keys);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(sequence.name);
        std::printf("%s %d\n", sequence.name, keystrokes);
    }
    std::fflush(stdout);
}

// The value of --callgrind-cycles=N, or 0 when absent or unreadable.
int CallgrindCycles(int argc, char** argv)
{
    constexpr std::string_view option = "--callgrind-cycles=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg.substr(0, option.size()) != option)
            continue;
        int cycles = 0;
        const std::string_view value = arg.substr(option.size());
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), cycles);
        return error == std::errc() && end == value.data() + value.size() && cycles > 0 ? cycles : 0;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Offscreen unless told otherwise, and a private runtime folder, so that
    // the window's azimuth channel meets no other program's.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    QApplication app(argc, argv);
    // --rotctld: a real daemon with the dummy rotator, the link connected.
    std::unique_ptr<orvane::test::Rotctld> rotctld;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) != "--rotctld")
            continue;
        rotctld = std::make_unique<orvane::test::Rotctld>();
        if (!rotctld->start()) {
            std::fputs("bench_keystrokes: rotctld did not start\n", stderr);
            return 1;
        }
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        break;
    }
    Bench bench(rotctld ? rotctld->address() : QString());
    if (!bench.started()) {
        std::fputs("bench_keystrokes: the main window did not become active\n", stderr);
        return 1;
    }
    theBench = &bench;

    if (const int cycles = CallgrindCycles(argc, argv)) {
        TypeForCallgrind(cycles);
        return 0;
    }
    return orvane::bench::RunBenchmarks(argc, argv);
}
