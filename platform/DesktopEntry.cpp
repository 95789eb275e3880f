#include "platform/DesktopEntry.h"

namespace orvane::desktopentry {

namespace {

const QString kMainGroup = QStringLiteral("[Desktop Entry]");
const QString kApplicationType = QStringLiteral("Application");

// A string value's escapes: \s \n \t \r and \\.
QString unescapeValue(const QString& value)
{
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            text.append(value[i]);
            continue;
        }
        switch (value[++i].unicode()) {
        case u's': text.append(u' '); break;
        case u'n': text.append(u'\n'); break;
        case u't': text.append(u'\t'); break;
        case u'r': text.append(u'\r'); break;
        default: text.append(value[i]); break;
        }
    }
    return text;
}

bool isTrue(const QString& value)
{
    return value == u"true";
}

// The Exec line's words: blanks separate them outside double quotes; inside
// them a backslash keeps the next of " ` $ \ as it is.
std::optional<QStringList> splitWords(const QString& exec)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'"')
                quoted = false;
            else if (c == u'\\' && i + 1 < exec.size())
                word.append(exec[++i]);
            else
                word.append(c);
        } else if (c == u'"') {
            quoted = true;
            inWord = true;
        } else if (c == u' ' || c == u'\t') {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word.append(c);
            inWord = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inWord)
        words.append(word);
    return words;
}

}  // namespace

std::optional<Entry> parse(const QByteArray& text)
{
    Entry entry;
    bool inMainGroup = false;
    bool seenMainGroup = false;
    QString type;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inMainGroup = line == kMainGroup;
            seenMainGroup = seenMainGroup || inMainGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inMainGroup || equals < 0)
            continue;
        // Translated values (Key[fr]=...) are not needed here.
        const QString key = line.left(equals).trimmed();
        const QString value = unescapeValue(line.mid(equals + 1).trimmed());
        if (key == u"Type")
            type = value;
        else if (key == u"Exec")
            entry.exec = value;
        else if (key == u"TryExec")
            entry.tryExec = value;
        else if (key == u"Terminal")
            entry.terminal = isTrue(value);
        else if (key == u"Hidden")
            entry.hidden = isTrue(value);
        else if (key == u"Categories")
            entry.categories = value.split(u';', Qt::SkipEmptyParts);
    }
    if (!seenMainGroup || type != kApplicationType)
        return std::nullopt;
    return entry;
}

QStringList command(const Entry& entry, const QUrl& target)
{
    const std::optional<QStringList> words = splitWords(entry.exec);
    if (!words || words->isEmpty())
        return {};
    const QString address = target.toString(QUrl::FullyEncoded);
    const QString file = target.isLocalFile() ? target.toLocalFile() : address;
    QStringList command;
    bool targetGiven = false;
    for (const QString& word : *words) {
        QString expanded;
        bool onlyDroppedCodes = true;
        for (qsizetype i = 0; i < word.size(); ++i) {
            if (word[i] != u'%' || i + 1 == word.size()) {
                expanded.append(word[i]);
                onlyDroppedCodes = false;
                continue;
            }
            const QChar code = word[++i];
            if (code == u'%') {
                expanded.append(u'%');
                onlyDroppedCodes = false;
            } else if (code == u'f' || code == u'F') {
                expanded.append(file);
                onlyDroppedCodes = false;
                targetGiven = true;
            } else if (code == u'u' || code == u'U') {
                expanded.append(address);
                onlyDroppedCodes = false;
                targetGiven = true;
            }
            // The icon, name and entry codes and the deprecated ones are
            // left out: a browser needs none of them to show a page.
        }
        if (!onlyDroppedCodes)
            command.append(expanded);
    }
    if (command.isEmpty())
        return {};
    if (!targetGiven)
        command.append(file);
    return command;
}

}  // namespace orvane::desktopentry
