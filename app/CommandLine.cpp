#include "app/CommandLine.h"

#include <algorithm>
#include <cstdio>

namespace orvane::commandline {

namespace {

constexpr Option kProgramOptions[] = {
    {"help", 'h', nullptr, "print this help and exit"},
    {"version", 'v', nullptr, "print the version and exit"},
    {"map-image", 0, "FILE", "write the whole-Earth map centred on the station to FILE (.png, .svg or .pdf) and exit"},
    {"locator", 0, "LOC", "with --map-image: the centre's locator (6 or 4 characters) instead of the saved local station"},
    {"size", 0, "PIXELS", "with --map-image: the side of a PNG or SVG picture in pixels (1000 when not given)"},
    {"page", 0, "A4|A3", "with --map-image: the page of a PDF (A4 when not given)"},
    {"title", 0, nullptr, "with --map-image: the heading, scale and date on a PNG or SVG picture too"},
};

// The toolkit's own options, which QApplication takes out of the command
// line itself: a desktop restoring its session starts the program with
// "-session ID", and an operator may choose "-style Fusion". They are let
// through untouched and are not listed in the usage.
constexpr Option kToolkitOptions[] = {
    {"platform", 0, "NAME", ""},     {"platformpluginpath", 0, "PATH", ""}, {"platformtheme", 0, "NAME", ""},
    {"plugin", 0, "NAME", ""},       {"qwindowgeometry", 0, "GEOMETRY", ""}, {"qwindowicon", 0, "ICON", ""},
    {"qwindowtitle", 0, "TITLE", ""}, {"session", 0, "ID", ""},             {"display", 0, "DISPLAY", ""},
    {"geometry", 0, "GEOMETRY", ""}, {"style", 0, "STYLE", ""},             {"stylesheet", 0, "FILE", ""},
    {"reverse", 0, nullptr, ""},     {"widgetcount", 0, nullptr, ""},
};

const Option* findLong(std::span<const Option> options, const QString& name)
{
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const Option& option) { return name == QLatin1String(option.longName); });
    return found == options.end() ? nullptr : &*found;
}

const Option* findShort(std::span<const Option> options, QChar letter)
{
    const auto found = std::find_if(options.begin(), options.end(), [&](const Option& option) {
        return option.shortName != 0 && letter == QLatin1Char(option.shortName);
    });
    return found == options.end() ? nullptr : &*found;
}

// How many arguments from arguments[i] on are one of the toolkit's options
// with its value: none when arguments[i] is not one of them. The toolkit takes
// them with one dash or two; the program's own long names come first.
qsizetype toolkitArguments(const QStringList& arguments, qsizetype i, std::span<const Option> options)
{
    const QString& argument = arguments[i];
    if (argument.size() <= 2 || !argument.startsWith(QLatin1Char('-')))
        return 0;
    const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    const QString word = argument.mid(dashes, equals < 0 ? -1 : equals - dashes);
    const Option* toolkit = findLong(options, word) == nullptr ? findLong(kToolkitOptions, word) : nullptr;
    if (toolkit == nullptr)
        return 0;
    // A value of its own follows unless it came after "="; whatever it looks like, it is the toolkit's.
    return toolkit->valueName != nullptr && equals < 0 ? 2 : 1;
}

// "-h, --help" or "    --size PIXELS": the left column of the usage text.
QString optionColumn(const Option& option)
{
    QString column = option.shortName != 0 ? QStringLiteral("-%1, ").arg(QLatin1Char(option.shortName))
                                           : QStringLiteral("    ");
    column += QStringLiteral("--") + QLatin1String(option.longName);
    if (option.valueName != nullptr)
        column += QLatin1Char(' ') + QLatin1String(option.valueName);
    return column;
}

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

std::span<const Option> ProgramOptions()
{
    return kProgramOptions;
}

Parsed Parse(const QStringList& arguments, std::span<const Option> options)
{
    Parsed parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (const qsizetype taken = toolkitArguments(arguments, i, options); taken > 0) {
            i += taken - 1;
            continue;
        }
        const QString& argument = arguments[i];
        const Option* option = nullptr;
        QString attached;  // the value after "=" of "--name=value"
        bool hasAttached = false;
        if (argument.startsWith(QLatin1String("--")) && argument.size() > 2) {
            const qsizetype equals = argument.indexOf(QLatin1Char('='));
            option = findLong(options, argument.mid(2, equals < 0 ? -1 : equals - 2));
            if (equals >= 0) {
                attached = argument.mid(equals + 1);
                hasAttached = true;
            }
        } else if (argument.size() == 2 && argument[0] == QLatin1Char('-')) {
            option = findShort(options, argument[1]);
        } else if (!argument.startsWith(QLatin1Char('-'))) {
            parsed.error = QStringLiteral("unexpected argument '%1'").arg(argument);
            return parsed;
        }
        if (option == nullptr) {
            parsed.error = QStringLiteral("unknown option '%1'").arg(argument);
            return parsed;
        }

        const QString name = QLatin1String(option->longName);
        if (option->valueName == nullptr) {
            if (hasAttached) {
                parsed.error = QStringLiteral("option '--%1' takes no value").arg(name);
                return parsed;
            }
            parsed.switches.insert(name);
        } else if (hasAttached) {
            parsed.values.insert(name, attached);
        } else if (i + 1 < arguments.size()) {
            parsed.values.insert(name, arguments[++i]);
        } else {
            parsed.error = QStringLiteral("option '%1' needs a value %2").arg(argument, QLatin1String(option->valueName));
            return parsed;
        }
    }
    return parsed;
}

QString UsageText(std::span<const Option> options)
{
    QString text = QStringLiteral(
        "Usage: Orvane [OPTION]\n"
        "Great-circle beam heading and distance from your station to a DX station.\n"
        "Without an option, Orvane opens its main window.\n\n");
    qsizetype width = 0;
    for (const Option& option : options)
        width = std::max(width, optionColumn(option).size());
    for (const Option& option : options)
        text += QStringLiteral("  ") + optionColumn(option).leftJustified(width + 2) +
                QLatin1String(option.description) + QLatin1Char('\n');
    return text;
}

QString VersionText()
{
    return QStringLiteral("Orvane " ORVANE_VERSION "\n");
}

QStringList ArgumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

std::optional<int> AnswerEarly(const Parsed& parsed)
{
    if (!parsed.ok()) {
        print(stderr, QStringLiteral("Orvane: ") + parsed.error + QStringLiteral("\n") + UsageText());
        return kUsageErrorStatus;
    }
    if (parsed.has(QStringLiteral("help"))) {
        print(stdout, UsageText());
        return 0;
    }
    if (parsed.has(QStringLiteral("version"))) {
        print(stdout, VersionText());
        return 0;
    }
    return std::nullopt;
}

}  // namespace orvane::commandline
