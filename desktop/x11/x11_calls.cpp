/*
 * Wraps single xcb requests, each taking the connection that connection() hands out, which is null
 * off X11 and has to be checked first. The calls that read something wait for the server's reply,
 * and a missing reply becomes an empty result.
 */
#include "desktop/x11/x11_calls.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstring>

namespace x11_calls {

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

xcb_connection_t *connection()
{
    if (!onX11())
        return nullptr;
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t idOf(const QWidget *window)
{
    return window && window->windowHandle() ? xcb_window_t(window->internalWinId()) : 0;
}

xcb_window_t rootOf(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    // The 0 asks the server to create the atom if no client has named it yet.
    const auto reply = owned(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<uint32_t> property(
        xcb_connection_t *c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type)
{
    const auto reply = owned(
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 1024), nullptr));
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto *items = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // The length comes in bytes: 12 bytes are 3 items. The request above asks for at most 1024
    // items.
    return { items, items + xcb_get_property_value_length(reply.get()) / 4 };
}

void listenTo(xcb_connection_t *c, xcb_window_t w, uint32_t events)
{
    const auto now =
            owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
    if (!now)
        return;
    // The server replaces this client's whole mask, so the events already chosen are read and
    // merged in.
    const uint32_t mask = now->your_event_mask | events;
    xcb_change_window_attributes(c, w, XCB_CW_EVENT_MASK, &mask);
}

} // namespace x11_calls
