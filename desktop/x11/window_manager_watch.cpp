#include "desktop/desktop.h"
#include "desktop/x11/x11_calls.h"

#include <QCoreApplication>
#include <QTimer>

using namespace x11_calls;

namespace desktop {

WindowManagerWatch::WindowManagerWatch(std::function<void()> changed) : changed(std::move(changed))
{
    xcb_connection_t *c = connection();
    listening = c != nullptr;
    if (!listening)
        return;
    supportingCheck = atom(c, "_NET_SUPPORTING_WM_CHECK");
    manager = atom(c, "MANAGER");
    // The selection of the first screen, the one Qt's windows are on.
    managerSelection = atom(c, "WM_S0");
    listenTo(c, rootOf(c), XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE);
    look();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowManagerWatch::~WindowManagerWatch()
{
    if (listening && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void WindowManagerWatch::look()
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    // The root window names a window of the window manager's, which names itself: a root
    // property left by a window manager that died names a window that is gone.
    const std::vector<uint32_t> named = property(c, rootOf(c), supportingCheck, XCB_ATOM_WINDOW);
    const uint32_t candidate = named.empty() ? 0 : named.front();
    const std::vector<uint32_t> itself = candidate
            ? property(c, candidate, supportingCheck, XCB_ATOM_WINDOW)
            : std::vector<uint32_t>{};
    checkWindow = !itself.empty() && itself.front() == candidate ? candidate : 0;
    if (checkWindow)
        listenTo(c, checkWindow, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    // A window manager that has not yet set its check window has taken the selection.
    const auto owner = owned(xcb_get_selection_owner_reply(
            c, xcb_get_selection_owner(c, managerSelection), nullptr));
    runs = checkWindow != 0 || (owner && owner->owner != XCB_WINDOW_NONE);
}

bool WindowManagerWatch::isArrivalOrDeparture(const void *message) const
{
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    switch (event->response_type & 0x7f) {
    case XCB_CLIENT_MESSAGE: {
        const auto *m = static_cast<const xcb_client_message_event_t *>(message);
        return m->type == manager && m->format == 32 && m->data.data32[1] == managerSelection;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto *p = static_cast<const xcb_property_notify_event_t *>(message);
        return p->atom == supportingCheck;
    }
    case XCB_DESTROY_NOTIFY:
        return checkWindow
                && static_cast<const xcb_destroy_notify_event_t *>(message)->window == checkWindow;
    default:
        return false;
    }
}

bool WindowManagerWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !message || !isArrivalOrDeparture(message))
        return false;
    const bool ran = runs;
    look();
    if (runs != ran)
        // Qt's handling of this event comes first: whoever is told may act on the windows.
        QTimer::singleShot(0, &pending, [this] {
            if (changed)
                changed();
        });
    return false;
}

} // namespace desktop
