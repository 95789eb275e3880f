// Which web browser shows a page: the desktop entries read, their commands
// made, and the choice among the desktop's handlers, Debian's browser and
// none, with the system's answers given by the test.

#include "platform/DesktopEntry.h"
#include "platform/WebBrowser.h"

#include <QHash>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvane;

namespace {

// Desktop entries as packages install them.
const QHash<QString, QByteArray> kEntries{
    {u"firefox-esr.desktop"_s,
     "[Desktop Entry]\nName=Firefox ESR\nExec=/usr/lib/firefox-esr/firefox-esr %u\nTerminal=false\n"
     "Type=Application\nCategories=Network;WebBrowser;\n"
     "[Desktop Action new-private-window]\nExec=/usr/lib/firefox-esr/firefox-esr --private-window %u\n"},
    {u"chromium.desktop"_s,
     "[Desktop Entry]\nType=Application\nExec=/usr/bin/chromium %U\nCategories=Network;WebBrowser;\n"},
    {u"vim.desktop"_s,
     "[Desktop Entry]\nType=Application\nTryExec=vim\nExec=vim %F\nTerminal=true\n"
     "Categories=Utility;TextEditor;\nMimeType=text/plain;text/html;\n"},
    {u"gedit.desktop"_s,
     "[Desktop Entry]\nType=Application\nExec=gedit %U\nCategories=GNOME;GTK;Utility;TextEditor;\n"},
    {u"hidden.desktop"_s,
     "[Desktop Entry]\nType=Application\nExec=/usr/bin/chromium %U\nHidden=true\nCategories=WebBrowser;\n"},
    {u"tryexec.desktop"_s,
     "[Desktop Entry]\nType=Application\nTryExec=/opt/gone/browser\nExec=/usr/bin/chromium %U\n"
     "Categories=WebBrowser;\n"},
    {u"quoted.desktop"_s,
     "[Desktop Entry]\nType=Application\nExec=\"/opt/My Browser/browser\" --new-window %u\n"
     "Categories=Network;WebBrowser;\n"},
};

// The system as the test describes it; notes what was started.
class FakeHandlers : public DesktopHandlers {
public:
    QHash<QString, QString> defaults;   // type -> entry name
    QSet<QString> installedEntries;
    QSet<QString> programs;
    QList<QStringList> started;

    QString defaultHandler(const QString& type) override { return defaults.value(type); }
    std::optional<QByteArray> desktopEntry(const QString& name) override
    {
        if (!installedEntries.contains(name) || !kEntries.contains(name))
            return std::nullopt;
        return kEntries.value(name);
    }
    bool programExists(const QString& program) override { return programs.contains(program); }
    bool start(const QStringList& command) override
    {
        started.append(command);
        return true;
    }
};

const QString kPage = u"/usr/share/orvane/Orvane_EN.htm"_s;
const QString kPageAddress = u"file:///usr/share/orvane/Orvane_EN.htm"_s;

// "type=name,type=name"
QHash<QString, QString> defaultsFrom(const QString& text)
{
    QHash<QString, QString> defaults;
    for (const QString& pair : text.split(u',', Qt::SkipEmptyParts))
        defaults.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    return defaults;
}

}  // namespace

class TestWebBrowser : public QObject {
    Q_OBJECT
private slots:
    void choosesABrowserThatShowsThePage_data();
    void choosesABrowserThatShowsThePage();
    void entryCommands_data();
    void entryCommands();
    void entriesWithoutAnApplication();
};

void TestWebBrowser::choosesABrowserThatShowsThePage_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("defaults");
    QTest::addColumn<QStringList>("entries");    // installed desktop entries
    QTest::addColumn<QStringList>("programs");   // installed programs
    QTest::addColumn<QStringList>("expected");   // empty: no browser, the box

    const QStringList everyEntry = kEntries.keys();
    QTest::newRow("the page type's handler")
        << kPage << u"text/html=firefox-esr.desktop,x-scheme-handler/http=chromium.desktop"_s << everyEntry
        << QStringList{u"/usr/lib/firefox-esr/firefox-esr"_s, u"/usr/bin/chromium"_s}
        << QStringList{u"/usr/lib/firefox-esr/firefox-esr"_s, kPageAddress};
    // What xdg-open did: vim, which needs a terminal, for the page.
    QTest::newRow("terminal editor for pages, browser for the web")
        << kPage << u"text/html=vim.desktop,x-scheme-handler/http=chromium.desktop"_s << everyEntry
        << QStringList{u"vim"_s, u"/usr/bin/chromium"_s} << QStringList{u"/usr/bin/chromium"_s, kPageAddress};
    QTest::newRow("terminal editor only")
        << kPage << u"text/html=vim.desktop"_s << everyEntry << QStringList{u"vim"_s} << QStringList{};
    QTest::newRow("text editor for pages, Debian's browser")
        << kPage << u"text/html=gedit.desktop"_s << everyEntry << QStringList{u"gedit"_s, u"x-www-browser"_s}
        << QStringList{u"x-www-browser"_s, kPage};
    QTest::newRow("text editor only")
        << kPage << u"text/html=gedit.desktop"_s << everyEntry << QStringList{u"gedit"_s} << QStringList{};
    QTest::newRow("nothing at all") << kPage << QString() << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("Debian's browser alone")
        << kPage << QString() << QStringList{} << QStringList{u"x-www-browser"_s}
        << QStringList{u"x-www-browser"_s, kPage};
    QTest::newRow("handler's entry not installed")
        << kPage << u"text/html=firefox-esr.desktop"_s << QStringList{}
        << QStringList{u"/usr/lib/firefox-esr/firefox-esr"_s} << QStringList{};
    QTest::newRow("handler's program removed")
        << kPage << u"text/html=firefox-esr.desktop"_s << everyEntry << QStringList{} << QStringList{};
    QTest::newRow("hidden entry")
        << kPage << u"text/html=hidden.desktop"_s << everyEntry << QStringList{u"/usr/bin/chromium"_s}
        << QStringList{};
    QTest::newRow("TryExec not installed")
        << kPage << u"text/html=tryexec.desktop"_s << everyEntry << QStringList{u"/usr/bin/chromium"_s}
        << QStringList{};
    QTest::newRow("quoted program path")
        << kPage << u"text/html=quoted.desktop"_s << everyEntry << QStringList{u"/opt/My Browser/browser"_s}
        << QStringList{u"/opt/My Browser/browser"_s, u"--new-window"_s, kPageAddress};
    QTest::newRow("web address: its scheme's handler")
        << u"https://example.org/orvane/"_s
        << u"x-scheme-handler/https=firefox-esr.desktop,x-scheme-handler/http=chromium.desktop"_s << everyEntry
        << QStringList{u"/usr/lib/firefox-esr/firefox-esr"_s, u"/usr/bin/chromium"_s}
        << QStringList{u"/usr/lib/firefox-esr/firefox-esr"_s, u"https://example.org/orvane/"_s};
    QTest::newRow("web address: the web's handler")
        << u"https://example.org/orvane/"_s << u"x-scheme-handler/http=chromium.desktop"_s << everyEntry
        << QStringList{u"/usr/bin/chromium"_s}
        << QStringList{u"/usr/bin/chromium"_s, u"https://example.org/orvane/"_s};
    QTest::newRow("web address: Debian's browser")
        << u"https://example.org/orvane/"_s << QString() << everyEntry << QStringList{u"x-www-browser"_s}
        << QStringList{u"x-www-browser"_s, u"https://example.org/orvane/"_s};
}

void TestWebBrowser::choosesABrowserThatShowsThePage()
{
    QFETCH(QString, target);
    QFETCH(QString, defaults);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, programs);
    QFETCH(QStringList, expected);
    FakeHandlers handlers;
    handlers.defaults = defaultsFrom(defaults);
    handlers.installedEntries = QSet<QString>(entries.begin(), entries.end());
    handlers.programs = QSet<QString>(programs.begin(), programs.end());
    const QUrl url = target.startsWith(u'/') ? QUrl::fromLocalFile(target) : QUrl(target);

    const bool opened = OpenInBrowser(url, handlers);
    QCOMPARE(opened, !expected.isEmpty());
    QCOMPARE(handlers.started, expected.isEmpty() ? QList<QStringList>{} : QList<QStringList>{expected});
}

void TestWebBrowser::entryCommands_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("expected");
    const QByteArray head = "[Desktop Entry]\nType=Application\n";
    QTest::newRow("file code takes the path")
        << head + "Exec=browser %f\n" << kPage << QStringList{u"browser"_s, kPage};
    QTest::newRow("files code takes the path")
        << head + "Exec=browser %F\n" << kPage << QStringList{u"browser"_s, kPage};
    QTest::newRow("file code takes an address that is no file")
        << head + "Exec=browser %f\n" << u"https://example.org/"_s
        << QStringList{u"browser"_s, u"https://example.org/"_s};
    QTest::newRow("no code: the target appended")
        << head + "Exec=browser --new-window\n" << kPage << QStringList{u"browser"_s, u"--new-window"_s, kPage};
    QTest::newRow("icon and name codes dropped, percent kept")
        << head + "Exec=browser %i %c --zoom=100%% %U\n" << kPage
        << QStringList{u"browser"_s, u"--zoom=100%"_s, kPageAddress};
    QTest::newRow("code inside a word")
        << head + "Exec=browser --url=%u\n" << kPage << QStringList{u"browser"_s, u"--url="_s + kPageAddress};
    QTest::newRow("string escapes and quoted escapes")
        << head + "Exec=\"/opt/a\\\\\"b\\\\$c/browser\"\\s%u\n" << kPage
        << QStringList{u"/opt/a\"b$c/browser"_s, kPageAddress};
    QTest::newRow("blanks around the key")
        << head + "Exec = browser %u\n" << kPage << QStringList{u"browser"_s, kPageAddress};
    QTest::newRow("unclosed quote") << head + "Exec=\"browser %u\n" << kPage << QStringList{};
    QTest::newRow("empty Exec") << head + "Exec=\n" << kPage << QStringList{};
    QTest::newRow("translated keys ignored")
        << head + "Exec=browser %u\nExec[fr]=navigateur %u\n" << kPage << QStringList{u"browser"_s, kPageAddress};
}

void TestWebBrowser::entryCommands()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, target);
    QFETCH(QStringList, expected);
    const std::optional<desktopentry::Entry> parsed = desktopentry::parse(entry);
    QVERIFY(parsed);
    const QUrl url = target.startsWith(u'/') ? QUrl::fromLocalFile(target) : QUrl(target);
    QCOMPARE(desktopentry::command(*parsed, url), expected);
}

void TestWebBrowser::entriesWithoutAnApplication()
{
    QVERIFY(!desktopentry::parse(QByteArray()));
    QVERIFY(!desktopentry::parse("[Desktop Entry]\nType=Link\nURL=https://example.org/\n"));
    QVERIFY(!desktopentry::parse("[Desktop Action new]\nType=Application\nExec=browser\n"));
    QVERIFY(!desktopentry::parse("Type=Application\nExec=browser\n"));
}

QTEST_GUILESS_MAIN(TestWebBrowser)
#include "test_web_browser.moc"
