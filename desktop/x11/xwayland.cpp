/*
 * Tells an XWayland server from other X servers by two signs, either of which is enough. Off X11
 * the answer is false before either is looked at, and the monitor names, which Qt already holds,
 * are tried before the extension, which takes a question to the server.
 */
#include "desktop/x11/xwayland.h"

#include "desktop/platform.h"
#include "desktop/x11/x11_calls.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// XWayland from 23.1 on says so itself, through an extension of that name.
bool serverHasXWaylandExtension()
{
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    constexpr char Name[] = "XWAYLAND";
    const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
            xcb_query_extension_reply(
                    c, xcb_query_extension(c, uint16_t(std::strlen(Name)), Name), nullptr),
            &std::free);
    return reply && reply->present;
}

// Before that, it names every monitor after itself.
bool everyMonitorNamedXWayland()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // all_of is true for an empty list, so without this check having no screens would pass for
    // XWayland.
    return !screens.isEmpty()
            && std::all_of(screens.begin(), screens.end(), [](const QScreen *screen) {
                   return screen->name().startsWith(QLatin1String("XWAYLAND"));
               });
}

} // namespace

bool underXWayland()
{
    return x11_calls::onX11() && (everyMonitorNamedXWayland() || serverHasXWaylandExtension());
}

bool desktop::compositorKnowsThePlayersMonitor()
{
    return underXWayland();
}
