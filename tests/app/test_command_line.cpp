// The command line: the table-driven reading of options, and the built
// program answering --help, --version and wrong usage without a display.

#include "app/CommandLine.h"

#include <QProcess>
#include <QTest>

namespace cl = orvane::commandline;

namespace {

// A table with an option that takes a value, as later options will.
constexpr cl::Option kTable[] = {
    {"help", 'h', nullptr, "print this help and exit"},
    {"size", 's', "PIXELS", "side of the picture"},
};

constexpr int kProgramWaitMs = 20000;

const QString kUsage = QStringLiteral(
    "Usage: Orvane [OPTION]\n"
    "Great-circle beam heading and distance from your station to a DX station.\n"
    "Without an option, Orvane opens its main window.\n"
    "\n"
    "  -h, --help            print this help and exit\n"
    "  -v, --version         print the version and exit\n"
    "      --map-image FILE  write the whole-Earth map centred on the station to FILE (.png, .svg or .pdf) and "
    "exit\n"
    "      --locator LOC     with --map-image: the centre's locator (6 or 4 characters) instead of the saved local station\n"
    "      --size PIXELS     with --map-image: the side of a PNG or SVG picture in pixels (1000 when not given)\n"
    "      --page A4|A3      with --map-image: the page of a PDF (A4 when not given)\n"
    "      --title           with --map-image: the heading, scale and date on a PNG or SVG picture too\n");

}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the arguments, the expected error (empty for success), the switches expected
    // in the result, and the expected value of size, with empty text standing for both no value
    // and an empty one.
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<QString>("size");

        QTest::newRow("nothing") << QStringList{} << "" << QStringList{} << "";
        QTest::newRow("long switch") << QStringList{"--help"} << "" << QStringList{"help"} << "";
        QTest::newRow("short switch") << QStringList{"-h"} << "" << QStringList{"help"} << "";
        // A value may follow as the next argument or after an equals sign; both rows must give the
        // same "512".
        QTest::newRow("value as next argument") << QStringList{"--size", "512"} << "" << QStringList{} << "512";
        QTest::newRow("value after equals") << QStringList{"--size=512"} << "" << QStringList{} << "512";
        // The option is there with an empty value, which parse() tells apart from no option at all
        // by looking for "--size=" in the arguments.
        QTest::newRow("empty value after equals") << QStringList{"--size="} << "" << QStringList{} << "";
        // A short option takes the next argument as its value, and reading goes on after it, so
        // the "-h" that follows is still a switch.
        QTest::newRow("short option with value") << QStringList{"-s", "64", "-h"} << ""
                                                 << QStringList{"help"} << "64";
        // A value that looks like an option is still the value.
        QTest::newRow("value beginning with a dash") << QStringList{"--size", "-h"} << "" << QStringList{}
                                                     << "-h";
        // The toolkit's own options are left to it, with their values.
        QTest::newRow("toolkit option with value") << QStringList{"-session", "1a2b", "-h"} << ""
                                                   << QStringList{"help"} << "";
        QTest::newRow("toolkit option with equals") << QStringList{"-style=Fusion"} << "" << QStringList{} << "";
        // A toolkit switch takes no value, so the "--size 8" after it is still the program's.
        QTest::newRow("toolkit switch") << QStringList{"-reverse", "--size", "8"} << "" << QStringList{} << "8";
        // Here the toolkit's option takes "--size" as its value, so no size is read and has()
        // stays false.
        QTest::newRow("toolkit value that looks like an option") << QStringList{"-style", "--size"} << ""
                                                                 << QStringList{} << "";
        // A single-dash word that is neither a toolkit option nor a table letter is an error.
        QTest::newRow("unknown single-dash word") << QStringList{"-verbose"} << "unknown option '-verbose'"
                                                  << QStringList{} << "";
        // With two dashes the toolkit's option and its value are still left to the toolkit.
        QTest::newRow("toolkit option with two dashes") << QStringList{"--session", "1a2b"} << ""
                                                        << QStringList{} << "";
        // One dash is the toolkit's way only: the program's long names need two.
        QTest::newRow("long name with one dash") << QStringList{"-help"} << "unknown option '-help'"
                                                 << QStringList{} << "";
        QTest::newRow("unknown long option") << QStringList{"--helpme"} << "unknown option '--helpme'"
                                             << QStringList{} << "";
        QTest::newRow("unknown short option") << QStringList{"-x"} << "unknown option '-x'" << QStringList{}
                                              << "";
        // Short letters cannot be run together: "-hs" is one unknown option and not "-h -s".
        QTest::newRow("short switches run together") << QStringList{"-hs"} << "unknown option '-hs'"
                                                     << QStringList{} << "";
        QTest::newRow("lone dash") << QStringList{"-"} << "unknown option '-'" << QStringList{} << "";
        QTest::newRow("double dash alone") << QStringList{"--"} << "unknown option '--'" << QStringList{} << "";
        // Any word that is not an option, and not a toolkit option's value, is refused.
        QTest::newRow("bare argument") << QStringList{"list.ovn"} << "unexpected argument 'list.ovn'"
                                       << QStringList{} << "";
        // The error names the long form and the value name from the table; the "-h" before it does
        // not make the row succeed.
        QTest::newRow("missing value") << QStringList{"-h", "--size"} << "option '--size' needs a value PIXELS"
                                       << QStringList{} << "";
        QTest::newRow("value given to a switch") << QStringList{"--help=yes"} << "option '--help' takes no value"
                                                 << QStringList{} << "";
    }

    // On an error only the message and ok() are checked, since the return below skips the switches
    // and values.
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QFETCH(QStringList, switches);
        QFETCH(QString, size);

        const cl::Parsed parsed = cl::Parse(arguments, kTable);
        QCOMPARE(parsed.error, error);
        QCOMPARE(parsed.ok(), error.isEmpty());
        if (!parsed.ok())
            return;
        QCOMPARE(parsed.switches, QSet<QString>(switches.begin(), switches.end()));
        // Worked case: for "-style", "--size" the size is empty and no "--size=" is given, so
        // has("size") must be false.
        QCOMPARE(parsed.has(QStringLiteral("size")), !size.isEmpty() || arguments.contains(QStringLiteral("--size=")));
        QCOMPARE(parsed.values.value(QStringLiteral("size")), size);
    }

    void usageOfATableWithValues()
    {
        // The descriptions start two spaces past the longest option text: "  -s, --size PIXELS" is
        // 19 characters, so each description starts at column 21, and "  -h, --help" is padded
        // with nine spaces.
        QCOMPARE(cl::UsageText(kTable), QStringLiteral(
                                            "Usage: Orvane [OPTION]\n"
                                            "Great-circle beam heading and distance from your station to a DX station.\n"
                                            "Without an option, Orvane opens its main window.\n"
                                            "\n"
                                            "  -h, --help         print this help and exit\n"
                                            "  -s, --size PIXELS  side of the picture\n"));
    }

    // The real program, with no display to open a window on: whatever it
    // answers, it answers without one.
    void program_data()
    {
        // Each row gives the arguments, the exit code and the exact text expected on standard
        // output and standard error.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        QTest::newRow("--help") << QStringList{"--help"} << 0 << kUsage << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << kUsage << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "Orvane 1.5.7\n" << "";
        QTest::newRow("-v") << QStringList{"-v"} << 0 << "Orvane 1.5.7\n" << "";
        // The toolkit's option and its value beside the program's switch do not stop the version
        // from being printed.
        QTest::newRow("beside the toolkit's options") << QStringList{"-style", "Fusion", "--version"} << 0
                                                      << "Orvane 1.5.7\n" << "";
        // Help is answered even when version comes first on the line.
        QTest::newRow("help before version") << QStringList{"-v", "--help"} << 0 << kUsage << "";
        // Wrong usage exits with 2, writes nothing on standard output, and on standard error
        // writes the program's name, the parser's message and then the whole usage.
        QTest::newRow("unknown option") << QStringList{"--verbose"} << 2 << ""
                                        << "Orvane: unknown option '--verbose'\n" + kUsage;
        // An error wins over a help switch that comes before it.
        QTest::newRow("unknown beside help") << QStringList{"--help", "-x"} << 2 << ""
                                             << "Orvane: unknown option '-x'\n" + kUsage;
        QTest::newRow("bare argument") << QStringList{"JN18DU"} << 2 << ""
                                       << "Orvane: unexpected argument 'JN18DU'\n" + kUsage;
    }

    void program()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);

        // With no display variables, and the toolkit made to use the X11 platform, the program
        // could not open a window, so a row passes only when the answer comes before any display
        // is needed.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        QProcess orvane;
        orvane.setProcessEnvironment(environment);
        // ORVANE_BIN_DIR is a macro defined at build time; the test runs the program built beside
        // it.
        orvane.start(QStringLiteral(ORVANE_BIN_DIR "/Orvane"), arguments);
        QVERIFY(orvane.waitForFinished(kProgramWaitMs));
        // A crash would end as CrashExit and fail here, before the texts are compared.
        QCOMPARE(orvane.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromLocal8Bit(orvane.readAllStandardOutput()), out);
        QCOMPARE(QString::fromLocal8Bit(orvane.readAllStandardError()), err);
        // The exit code is compared last, so a wrong text shows first when both differ.
        QCOMPARE(orvane.exitCode(), status);
    }
};

// The test itself needs no GUI application; only the started process is run without a display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
