#include "desktop/desktop.h"
#include "desktop/platform.h"
#include "desktop/x11/first_frame.h"
#include "desktop/x11/x11_calls.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <initializer_list>

namespace desktop {

using namespace x11_calls;

namespace {

struct Atoms
{
    xcb_atom_t wmState, netWmState, skipTaskbar, skipPager, activeWindow, hidden;
};

// Interned once: each costs a round trip to the server.
const Atoms &atoms(xcb_connection_t *c)
{
    static const Atoms names{ atom(c, "WM_STATE"), atom(c, "_NET_WM_STATE"),
        atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER"),
        atom(c, "_NET_ACTIVE_WINDOW"), atom(c, "_NET_WM_STATE_HIDDEN") };
    return names;
}

// Reads the window's _NET_WM_STATE, lets edit change it, and writes it back if edit says so.
template <typename Edit> void editNetWmState(const QWidget *window, Edit edit)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = idOf(window);
    if (!c || !w)
        return;
    const Atoms &a = atoms(c);
    std::vector<uint32_t> states = property(c, w, a.netWmState, XCB_ATOM_ATOM);
    if (!edit(states, a))
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, a.netWmState, XCB_ATOM_ATOM, 32,
            uint32_t(states.size()), states.data());
}

// Adds _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER to the window's states. For a
// window that is not mapped only: a window manager reads the states as it maps the window and
// drops them when the window is withdrawn, so they have to be set again before every show.
// Qt keeps states it finds when it adds its own.
void keepOffTaskbarAndPager(const QWidget *window)
{
    editNetWmState(window, [](std::vector<uint32_t> &states, const Atoms &a) {
        for (const xcb_atom_t state : { a.skipTaskbar, a.skipPager })
            if (std::find(states.begin(), states.end(), state) == states.end())
                states.push_back(state);
        return true;
    });
}

// Removes _NET_WM_STATE_HIDDEN from the states of a window that is not mapped: left there from
// a minimise, it would map the window minimised again.
void dropMinimisedState(const QWidget *window)
{
    editNetWmState(window, [](std::vector<uint32_t> &states, const Atoms &a) {
        const auto kept = std::remove(states.begin(), states.end(), a.hidden);
        if (kept == states.end())
            return false;
        states.erase(kept, states.end());
        return true;
    });
}

} // namespace

void prepareToShow(QWidget *window)
{
    dropMinimisedState(window);
    keepOffTaskbarAndPager(window);
    // Mapped without, the window's first frame is black under a compositor.
    paintBeforeMapping(window);
}

namespace {

std::vector<xcb_atom_t> stretchedStates(xcb_connection_t *c)
{
    static const std::vector<xcb_atom_t> names{ atom(c, "_NET_WM_STATE_MAXIMIZED_VERT"),
        atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ"), atom(c, "_NET_WM_STATE_FULLSCREEN") };
    return names;
}

} // namespace

void fixFrameSize(QWidget *) { }

// A hidden window's show waits until the window manager has withdrawn it (isManaged).
bool isStaleFocusLoss(const QWidget *)
{
    return false;
}

bool isStretchedOnServer(const QWidget *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = idOf(window);
    if (!c || !w)
        return false;
    const std::vector<uint32_t> states = property(c, w, atoms(c).netWmState, XCB_ATOM_ATOM);
    const std::vector<xcb_atom_t> stretched = stretchedStates(c);
    return std::any_of(states.begin(), states.end(), [&stretched](uint32_t s) {
        return std::find(stretched.begin(), stretched.end(), s) != stretched.end();
    });
}

void askToUnstretch(const QWidget *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = idOf(window);
    if (!c || !w)
        return;
    const std::vector<xcb_atom_t> stretched = stretchedStates(c);
    // Two states a message; the window manager hears it on the root window.
    for (std::size_t first = 0; first < stretched.size(); first += 2) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = w;
        message.type = atoms(c).netWmState;
        message.data.data32[0] = 0; // remove
        message.data.data32[1] = stretched[first];
        message.data.data32[2] = first + 1 < stretched.size() ? stretched[first + 1] : 0;
        message.data.data32[3] = 1; // from an application
        xcb_send_event(c, 0, rootOf(c),
                XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                reinterpret_cast<const char *>(&message));
    }
    xcb_flush(c);
}

void fillGrowthWithFace(const QWidget *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = idOf(window);
    if (!c || !w)
        return;
    // A TrueColor visual's pixel, as Qt's windows on xcb use.
    const uint32_t face = window->palette().color(QPalette::Window).rgb() & 0xffffffu;
    xcb_change_window_attributes(c, w, XCB_CW_BACK_PIXEL, &face);
    xcb_flush(c);
}

bool isViewableOnServer(const QWidget *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = idOf(window);
    if (!c || !w)
        return true; // a platform that does not say
    const auto attributes =
            owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool isMinimisedOnServer(const QWidget *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = idOf(window);
    if (!c || !w)
        return false;
    const Atoms &a = atoms(c);
    constexpr uint32_t Iconic = 3;
    const std::vector<uint32_t> state = property(c, w, a.wmState, a.wmState);
    if (!state.empty() && state.front() == Iconic)
        return true;
    const std::vector<uint32_t> states = property(c, w, a.netWmState, XCB_ATOM_ATOM);
    return std::find(states.begin(), states.end(), a.hidden) != states.end();
}

bool countsInDevicePixels()
{
    return x11_calls::onX11();
}

bool isManaged(const QWidget *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = idOf(window);
    if (!c || !w)
        return false;
    const xcb_atom_t wmState = atoms(c).wmState;
    const std::vector<uint32_t> state = property(c, w, wmState, wmState);
    constexpr uint32_t Normal = 1, Iconic = 3;
    // Some window managers keep a withdrawn window in their frame (weston's XWayland), so the
    // state alone says it.
    return !state.empty() && (state.front() == Normal || state.front() == Iconic);
}

namespace {

bool isPropertyChange(const QWidget *window, const QByteArray &eventType, const void *message,
        xcb_atom_t (*which)(xcb_connection_t *))
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = idOf(window);
    if (!c || !w || eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
    return change->window == w && change->atom == which(c);
}

// The event of that window, if it is one of these kinds.
const xcb_generic_event_t *eventOf(const QWidget *window, const QByteArray &eventType,
        const void *message, std::initializer_list<uint8_t> kinds)
{
    const xcb_window_t w = idOf(window);
    if (!w || eventType != "xcb_generic_event_t" || !message)
        return nullptr;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const uint8_t kind = event->response_type & 0x7f;
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        return nullptr;
    // The window the event tells of is the second field of each of these.
    xcb_window_t about = 0;
    switch (kind) {
    case XCB_UNMAP_NOTIFY:
        about = static_cast<const xcb_unmap_notify_event_t *>(message)->window;
        break;
    case XCB_REPARENT_NOTIFY:
        about = static_cast<const xcb_reparent_notify_event_t *>(message)->window;
        break;
    case XCB_CONFIGURE_NOTIFY:
        about = static_cast<const xcb_configure_notify_event_t *>(message)->window;
        break;
    default:
        break;
    }
    return about == w ? event : nullptr;
}

} // namespace

bool isManagementChange(const QWidget *window, const QByteArray &eventType, const void *message)
{
    return isPropertyChange(window, eventType, message, [](xcb_connection_t *c) {
        return atoms(c).wmState;
    }) || eventOf(window, eventType, message, { XCB_UNMAP_NOTIFY, XCB_REPARENT_NOTIFY });
}

bool isPlaceChange(const QWidget *window, const QByteArray &eventType, const void *message)
{
    return eventOf(window, eventType, message, { XCB_CONFIGURE_NOTIFY }) != nullptr;
}

bool isStateChange(const QWidget *window, const QByteArray &eventType, const void *message)
{
    return isPropertyChange(
            window, eventType, message, [](xcb_connection_t *c) { return atoms(c).netWmState; });
}

bool holdsInputFocus(const QWidget *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = idOf(window);
    if (!c || !w)
        return false;
    const auto focus = owned(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return focus && focus->focus == w;
}

void giveInputFocus(const QWidget *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = idOf(window);
    if (!c || !w)
        return;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, w, XCB_CURRENT_TIME);
    xcb_flush(c);
}

void forgetManagement(const QWidget *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = idOf(window);
    if (!c || !w || !isManaged(window))
        return;
    xcb_delete_property(c, w, atoms(c).wmState);
    xcb_flush(c);
}

void tellQtItIsActive(const QWidget *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = idOf(window);
    if (!c || !w)
        return;
    // Qt takes its own request for the active window, echoed back, for the window manager's
    // word. Sent to the window alone, with no event mask, it reaches this program only.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = atoms(c).activeWindow;
    message.data.data32[0] = 1; // from an application
    xcb_send_event(c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    xcb_flush(c);
}

std::optional<QPoint> serverPlace(const QWidget *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = idOf(window);
    if (!c || !w)
        return std::nullopt;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const Owned<xcb_translate_coordinates_reply_t> at(
            xcb_translate_coordinates_reply(
                    c, xcb_translate_coordinates(c, w, screen->root, 0, 0), nullptr),
            &std::free);
    if (!at)
        return std::nullopt;
    return QPoint(at->dst_x, at->dst_y);
}

void placeUnmapped(const QWidget *window, QPoint onServer)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = idOf(window);
    if (!c || !w)
        return;
    // Still in a frame of the window manager, the window would be placed inside the frame.
    const Owned<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr), &std::free);
    if (!tree || tree->parent != tree->root)
        return;
    const uint32_t place[] = { uint32_t(onServer.x()), uint32_t(onServer.y()) };
    xcb_configure_window(c, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
}

namespace {

// The point a window manager places a window by, for a client area meant to stand at onServer:
// the client's own corner with static gravity, else the frame's (north-west, the default and
// the only other gravity Qt sets).
QPoint referencePoint(xcb_connection_t *c, xcb_window_t w, QPoint onServer)
{
    constexpr uint32_t HasGravity = 1 << 9;
    constexpr std::size_t GravityItem = 17;
    const std::vector<uint32_t> hints =
            property(c, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
    const bool staticGravity = hints.size() > GravityItem && (hints[0] & HasGravity)
            && hints[GravityItem] == XCB_GRAVITY_STATIC;
    if (staticGravity)
        return onServer;
    // Left, right, top, bottom.
    const std::vector<uint32_t> frame =
            property(c, w, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (frame.size() != 4)
        return onServer;
    return onServer - QPoint(int(frame[0]), int(frame[2]));
}

} // namespace

void placeManaged(const QWidget *window, QPoint onServer)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = idOf(window);
    if (!c || !w)
        return;
    const QPoint at = referencePoint(c, w, onServer);
    const uint32_t place[] = { uint32_t(at.x()), uint32_t(at.y()) };
    xcb_configure_window(c, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    xcb_flush(c);
}

} // namespace desktop
