// The search for another program's top-level window by title, on a real X
// server (Xvfb), first bare and then under a reparenting window manager.

#include "platform/RealPlatform.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <xcb/xcb.h>

using namespace Qt::StringLiterals;
using namespace orvane;

namespace {

constexpr int kWaitMs = 10000;
constexpr uint32_t kIconicState = 3;

enum class TitleProperty { NetWmName, WmName };

bool contains(const std::vector<uint32_t>& values, uint32_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The test's own X client: makes the windows the search must find or miss.
class XClient {
public:
    bool open(const QByteArray& display)
    {
        connection_ = xcb_connect(display.constData(), nullptr);
        if (xcb_connection_has_error(connection_))
            return false;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        return true;
    }
    ~XClient()
    {
        if (connection_)
            xcb_disconnect(connection_);
    }

    xcb_atom_t atom(const char* name)
    {
        const auto cookie = xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    xcb_window_t makeWindow(const QByteArray& title, TitleProperty property, bool mapped)
    {
        const xcb_window_t window = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, 10, 10, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        if (property == TitleProperty::NetWmName)
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_NAME"),
                                atom("UTF8_STRING"), 8, static_cast<uint32_t>(title.size()), title.constData());
        else
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                                static_cast<uint32_t>(title.size()), title.constData());
        if (mapped)
            xcb_map_window(connection_, window);
        sync();
        windows_.push_back(window);
        return window;
    }

    void destroyWindows()
    {
        for (const xcb_window_t window : windows_)
            xcb_destroy_window(connection_, window);
        windows_.clear();
        sync();
    }

    // Asks the window manager to minimise the window, as a taskbar would.
    void iconify(xcb_window_t window)
    {
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_CHANGE_STATE");
        event.data.data32[0] = kIconicState;
        xcb_send_event(connection_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        sync();
    }

    std::vector<uint32_t> cardinals(xcb_window_t window, const char* name)
    {
        const auto cookie = xcb_get_property(connection_, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
        std::vector<uint32_t> values;
        if (reply && reply->format == 32) {
            const auto* first = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            values.assign(first, first + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return values;
    }

    bool isViewable(xcb_window_t window)
    {
        xcb_get_window_attributes_reply_t* reply =
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
        const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return viewable;
    }

    // The manager announces itself a little before it takes over mapping;
    // a window mapped in between stays unmanaged, so it is mapped again.
    bool waitManaged(xcb_window_t window)
    {
        constexpr int kRemapMs = 250;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kWaitMs) {
            if (QTest::qWaitFor([&] { return contains(cardinals(root_, "_NET_CLIENT_LIST"), window); }, kRemapMs))
                return true;
            xcb_unmap_window(connection_, window);
            xcb_map_window(connection_, window);
            sync();
        }
        return false;
    }

    xcb_window_t root() const { return root_; }

private:
    void sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    std::vector<xcb_window_t> windows_;
};

}  // namespace

class TestWindowSearch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void withoutWindowManager_data();
    void withoutWindowManager();
    void underWindowManager();
    void withoutDisplay_data();
    void withoutDisplay();

private:
    QProcess xvfb_;
    QProcess openbox_;
    XClient x_;
    RealPlatform platform_;
};

void TestWindowSearch::initTestCase()
{
    const QString xvfb = QStandardPaths::findExecutable(u"Xvfb"_s);
    if (xvfb.isEmpty())
        QSKIP("Xvfb is not installed");
    // Xvfb picks a free display itself and writes its number to us.
    xvfb_.start(xvfb, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"640x480x24"_s, u"-nolisten"_s, u"tcp"_s});
    QVERIFY(QTest::qWaitFor([this] { return xvfb_.canReadLine() || xvfb_.state() == QProcess::NotRunning; }, kWaitMs));
    const QByteArray number = xvfb_.readLine().trimmed();
    QVERIFY2(!number.isEmpty(), "Xvfb gave no display");
    const QByteArray display = ':' + number;
    qputenv("DISPLAY", display);
    QVERIFY(x_.open(display));
}

void TestWindowSearch::cleanup()
{
    x_.destroyWindows();
}

void TestWindowSearch::cleanupTestCase()
{
    for (QProcess* process : {&openbox_, &xvfb_}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        process->waitForFinished(kWaitMs);
    }
}

void TestWindowSearch::withoutWindowManager_data()
{
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<TitleProperty>("property");
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<QString>("sought");
    QTest::addColumn<bool>("found");

    const auto net = TitleProperty::NetWmName;
    QTest::newRow("same title") << QByteArray("Rotaview") << net << true << u"Rotaview"_s << true;
    QTest::newRow("other case") << QByteArray("Rotaview") << net << true << u"rOTAVIEW"_s << true;
    QTest::newRow("old title property") << QByteArray("ROTAVIEW") << TitleProperty::WmName << true << u"Rotaview"_s
                                        << true;
    QTest::newRow("accented title") << QByteArray("Rotaview é") << net << true << u"ROTAVIEW É"_s << true;
    QTest::newRow("another title") << QByteArray("Rotaview 2") << net << true << u"Rotaview"_s << false;
    QTest::newRow("title is longer") << QByteArray("Rotaview") << net << true << u"Rotaview 2"_s << false;
    QTest::newRow("not mapped") << QByteArray("Rotaview") << net << false << u"Rotaview"_s << false;
}

void TestWindowSearch::withoutWindowManager()
{
    QFETCH(QByteArray, title);
    QFETCH(TitleProperty, property);
    QFETCH(bool, mapped);
    QFETCH(QString, sought);
    QFETCH(bool, found);

    x_.makeWindow("Unrelated", TitleProperty::NetWmName, true);
    x_.makeWindow(title, property, mapped);
    QCOMPARE(platform_.topLevelWindowExists(sought), found);
}

void TestWindowSearch::underWindowManager()
{
    const QString openbox = QStandardPaths::findExecutable(u"openbox"_s);
    if (openbox.isEmpty())
        QSKIP("openbox is not installed");
    openbox_.start(openbox, {u"--sm-disable"_s});
    QVERIFY(QTest::qWaitFor([this] { return !x_.cardinals(x_.root(), "_NET_SUPPORTING_WM_CHECK").empty(); }, kWaitMs));

    const xcb_window_t shown = x_.makeWindow("Rotaview", TitleProperty::NetWmName, true);
    x_.makeWindow("Rotaview", TitleProperty::NetWmName, false);   // never shown: not managed
    QVERIFY(x_.waitManaged(shown));
    QVERIFY(platform_.topLevelWindowExists(u"ROTAVIEW"_s));
    QVERIFY(!platform_.topLevelWindowExists(u"Rotaview 2"_s));

    // A minimised program is still running.
    x_.iconify(shown);
    QVERIFY(QTest::qWaitFor([&] {
        const auto state = x_.cardinals(shown, "WM_STATE");
        return !state.empty() && state.front() == kIconicState;
    }, kWaitMs));
    QVERIFY(!x_.isViewable(shown));
    QVERIFY(platform_.topLevelWindowExists(u"rotaview"_s));

    x_.destroyWindows();
    QVERIFY(QTest::qWaitFor([&] { return !contains(x_.cardinals(x_.root(), "_NET_CLIENT_LIST"), shown); }, kWaitMs));
    QVERIFY(!platform_.topLevelWindowExists(u"Rotaview"_s));
}

void TestWindowSearch::withoutDisplay_data()
{
    QTest::addColumn<QByteArray>("display");
    QTest::newRow("none") << QByteArray();
    QTest::newRow("no server there") << QByteArray(":250");
}

void TestWindowSearch::withoutDisplay()
{
    QFETCH(QByteArray, display);
    const QByteArray saved = qgetenv("DISPLAY");
    x_.makeWindow("Rotaview", TitleProperty::NetWmName, true);
    qputenv("DISPLAY", display);
    const bool found = platform_.topLevelWindowExists(u"Rotaview"_s);
    qputenv("DISPLAY", saved);
    QVERIFY(!found);
}

QTEST_GUILESS_MAIN(TestWindowSearch)
#include "test_window_search.moc"
