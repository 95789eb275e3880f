#include "platform/X11WindowSearch.h"

#include <QByteArray>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <xcb/xcb.h>

namespace orvane::x11 {
namespace {

// Longest title read, in the 32-bit units of the X protocol.
constexpr uint32_t kTitleUnits = 1024;
// ICCCM WM_STATE value of a window that its manager has minimised.
constexpr uint32_t kIconicState = 3;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

struct Atoms {
    xcb_atom_t clientList = XCB_ATOM_NONE;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t utf8String = XCB_ATOM_NONE;
    xcb_atom_t wmState = XCB_ATOM_NONE;
};

// The atoms are created when missing (every desktop program creates these
// anyway), so that each later request names a valid atom; a property that no
// window carries simply reads as absent.
Atoms internAtoms(xcb_connection_t* c)
{
    constexpr uint8_t kCreateIfMissing = 0;
    const auto ask = [c](const char* name) {
        return xcb_intern_atom(c, kCreateIfMissing, static_cast<uint16_t>(std::strlen(name)), name);
    };
    const auto clientList = ask("_NET_CLIENT_LIST");
    const auto netWmName = ask("_NET_WM_NAME");
    const auto utf8String = ask("UTF8_STRING");
    const auto wmState = ask("WM_STATE");
    const auto answer = [c](xcb_intern_atom_cookie_t cookie) {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    return {answer(clientList), answer(netWmName), answer(utf8String), answer(wmState)};
}

std::vector<xcb_window_t> children(xcb_connection_t* c, xcb_window_t parent)
{
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    return {first, first + xcb_query_tree_children_length(tree.get())};
}

// The managed windows as the window manager lists them; empty without one.
std::vector<xcb_window_t> managedWindows(xcb_connection_t* c, xcb_window_t root, const Atoms& atoms)
{
    if (atoms.clientList == XCB_ATOM_NONE)
        return {};
    constexpr uint32_t kMostWindows = 65536;
    const Reply<xcb_get_property_reply_t> list(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atoms.clientList, XCB_ATOM_WINDOW, 0, kMostWindows), nullptr));
    if (!list || list->type != XCB_ATOM_WINDOW || list->format != 32)
        return {};
    const auto* first = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
    return {first, first + xcb_get_property_value_length(list.get()) / sizeof(xcb_window_t)};
}

// Without a window manager the top-level windows are the root's children;
// a reparenting manager puts each client one level further down, inside its
// frame, so both levels are looked at.
std::vector<xcb_window_t> treeWindows(xcb_connection_t* c, xcb_window_t root)
{
    std::vector<xcb_window_t> found;
    for (const xcb_window_t top : children(c, root)) {
        found.push_back(top);
        const auto inner = children(c, top);
        found.insert(found.end(), inner.begin(), inner.end());
    }
    return found;
}

struct Pending {
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_property_cookie_t netWmName;
    xcb_get_property_cookie_t wmName;
    xcb_get_property_cookie_t wmState;
};

Pending ask(xcb_connection_t* c, xcb_window_t window, const Atoms& atoms)
{
    return {xcb_get_window_attributes(c, window),
            xcb_get_property(c, 0, window, atoms.netWmName, atoms.utf8String, 0, kTitleUnits),
            xcb_get_property(c, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, kTitleUnits),
            xcb_get_property(c, 0, window, atoms.wmState, atoms.wmState, 0, 1)};
}

QByteArray propertyBytes(const xcb_get_property_reply_t* reply)
{
    if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                      xcb_get_property_value_length(reply));
}

struct Seen {
    bool shown = false;
    QString title;
};

Seen collect(xcb_connection_t* c, const Pending& pending, bool managed)
{
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, pending.attributes, nullptr));
    const Reply<xcb_get_property_reply_t> netWmName(xcb_get_property_reply(c, pending.netWmName, nullptr));
    const Reply<xcb_get_property_reply_t> wmName(xcb_get_property_reply(c, pending.wmName, nullptr));
    const Reply<xcb_get_property_reply_t> wmState(xcb_get_property_reply(c, pending.wmState, nullptr));

    Seen seen;
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    // A minimised window is unmapped but still running; only a window
    // manager sets this state, so the many never-mapped windows every
    // toolkit program owns do not count.
    const bool iconic = managed && wmState && wmState->format == 32 &&
                        xcb_get_property_value_length(wmState.get()) >= 4 &&
                        *static_cast<const uint32_t*>(xcb_get_property_value(wmState.get())) == kIconicState;
    seen.shown = viewable || iconic;

    const QByteArray utf8 = propertyBytes(netWmName.get());
    if (!utf8.isEmpty())
        seen.title = QString::fromUtf8(utf8);
    else
        seen.title = QString::fromLatin1(propertyBytes(wmName.get()));
    return seen;
}

bool searchScreen(xcb_connection_t* c, xcb_window_t root, const Atoms& atoms, const QString& title)
{
    auto windows = managedWindows(c, root, atoms);
    const bool managed = !windows.empty();
    if (!managed)
        windows = treeWindows(c, root);

    std::vector<Pending> pending;
    pending.reserve(windows.size());
    for (const xcb_window_t window : windows)
        pending.push_back(ask(c, window, atoms));

    bool found = false;
    for (const Pending& p : pending) {
        const Seen seen = collect(c, p, managed);   // every reply is taken, found or not
        if (seen.shown && seen.title.compare(title, Qt::CaseInsensitive) == 0)
            found = true;
    }
    return found;
}

}  // namespace

bool topLevelWindowExists(const QString& title)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    const Connection connection(xcb_connect(nullptr, nullptr));
    xcb_connection_t* c = connection.get();
    if (!c || xcb_connection_has_error(c))
        return false;

    const Atoms atoms = internAtoms(c);
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(c)); screen.rem > 0; xcb_screen_next(&screen))
        if (searchScreen(c, screen.data->root, atoms, title))
            return true;
    return false;
}

}  // namespace orvane::x11
