#pragma once
// The program's command line: a table of options, read before any window or
// display exists, so that `Orvane --version` works on a machine without one.
// An option is one row of the table; its value, if it takes one, is looked up
// by its long name in the parsed result.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace orvane::commandline {

// Exit status of a command line that cannot be understood, as the shell's own
// tools use it for wrong usage.
inline constexpr int kUsageErrorStatus = 2;

struct Option {
    const char* longName;     // "help" is given as "--help"
    char shortName;           // 'h' is given as "-h"; 0 for none
    const char* valueName;    // "FILE" when the option takes a value; nullptr for a switch
    const char* description;  // one line of the usage text
};

// The options of the program itself.
std::span<const Option> ProgramOptions();

struct Parsed {
    QString error;                  // empty when the command line was understood
    QSet<QString> switches;         // long names of the switches given
    QHash<QString, QString> values; // long name -> value of the options given with one

    bool ok() const { return error.isEmpty(); }
    bool has(const QString& longName) const { return switches.contains(longName) || values.contains(longName); }
};

// Reads the arguments after the program's name. A value follows its option
// as the next argument or after "=" ("--size 512", "--size=512"); anything
// not in the table, a missing value and a bare argument are errors. The
// toolkit's own options ("-style Fusion", "-session ID") are passed over:
// QApplication takes them out of the command line itself.
Parsed Parse(const QStringList& arguments, std::span<const Option> options = ProgramOptions());

// "Usage: ..." and one line per option, ending with a line feed.
QString UsageText(std::span<const Option> options = ProgramOptions());

// "Orvane 1.5.7" and a line feed.
QString VersionText();

// The arguments after the program's name, as the system passed them.
QStringList ArgumentsOf(int argc, char* argv[]);

// Answers the options that end the program before any window: prints the
// error with the usage, the usage or the version and gives the exit status;
// gives nothing when the program is to go on.
std::optional<int> AnswerEarly(const Parsed& parsed);

}  // namespace orvane::commandline
