// The few xcb calls the X11 helpers share, over Qt's own connection to the server, so that
// they reach the server in order with Qt's requests. Inside the X11 half only.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>

#include <cstdlib>
#include <memory>
#include <vector>

class QWidget;

namespace x11_calls {

bool onX11();

// Qt's connection on xcb, else null.
xcb_connection_t *connection();
// The window's id, if Qt has made it.
xcb_window_t idOf(const QWidget *window);
xcb_window_t rootOf(xcb_connection_t *c);

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <typename Reply> Owned<Reply> owned(Reply *reply)
{
    return Owned<Reply>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t *c, const char *name);

// The 32-bit items of a property; empty when it is absent or of another kind.
std::vector<uint32_t> property(
        xcb_connection_t *c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type);

// Adds events to those this program hears from a window, keeping Qt's.
void listenTo(xcb_connection_t *c, xcb_window_t w, uint32_t events);

} // namespace x11_calls
