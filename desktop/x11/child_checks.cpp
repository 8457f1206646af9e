// The child's side of the start check: the X display and the buses reached the way Qt reaches
// them, with the reference D-Bus library Qt's own D-Bus module uses, and xcb.
#include "desktop/x11/start_check.h"

#include <dbus/dbus.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace start_check {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

void say(int report, Stage stage)
{
    const char letter = char(stage);
    while (::write(report, &letter, 1) < 0 && errno == EINTR) { }
}

// Out of time: the parent's clock decides, and ends this process.
[[noreturn]] void waitForTheEnd()
{
    for (;;)
        ::pause();
}

int millisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? int(left.count()) : 1;
}

// The root window's AT_SPI_BUS property, where an accessibility bus launcher on this display
// leaves its address, and where Qt's X11 platform reads it.
std::string addressOnTheDisplay(xcb_connection_t *x, int screenNumber)
{
    static constexpr char Name[] = "AT_SPI_BUS";
    xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, sizeof Name - 1, Name), nullptr);
    if (!atom)
        return {};
    const xcb_atom_t property = atom->atom;
    std::free(atom);
    if (property == XCB_ATOM_NONE)
        return {};
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screenNumber && screen.rem; ++i)
        xcb_screen_next(&screen);
    if (!screen.rem)
        return {};
    xcb_get_property_reply_t *value = xcb_get_property_reply(x,
            xcb_get_property(x, 0, screen.data->root, property, XCB_ATOM_STRING, 0, 1024), nullptr);
    if (!value)
        return {};
    std::string address(static_cast<const char *>(xcb_get_property_value(value)),
            std::size_t(xcb_get_property_value_length(value)));
    std::free(value);
    return address;
}

struct ConnectionEnd
{
    void operator()(DBusConnection *connection) const
    {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionEnd>;

// A method call to the bus itself or to a service on it; no reply when the call failed at once.
// One that runs out of time never comes back.
std::optional<DBusMessage *> call(
        DBusConnection *bus, DBusMessage *message, Clock::time_point deadline)
{
    DBusError error;
    dbus_error_init(&error);
    DBusMessage *reply = dbus_connection_send_with_reply_and_block(
            bus, message, millisecondsLeft(deadline), &error);
    dbus_message_unref(message);
    if (dbus_error_is_set(&error)) {
        const bool outOfTime = dbus_error_has_name(&error, DBUS_ERROR_NO_REPLY)
                || dbus_error_has_name(&error, DBUS_ERROR_TIMEOUT);
        dbus_error_free(&error);
        if (outOfTime)
            waitForTheEnd();
        return std::nullopt;
    }
    return reply;
}

DBusMessage *busMethod(const char *method)
{
    return dbus_message_new_method_call(
            DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, method);
}

// Connects with every entry and kind of the address the library knows, as Qt's call does, and
// registers with Hello, as Qt's does; none if the bus cannot be reached at all.
Connection registered(const std::string &address, Clock::time_point deadline)
{
    DBusError error;
    dbus_error_init(&error);
    Connection bus(dbus_connection_open_private(address.c_str(), &error));
    dbus_error_free(&error);
    if (!bus)
        return nullptr;
    dbus_connection_set_exit_on_disconnect(bus.get(), false);
    const std::optional<DBusMessage *> welcome = call(bus.get(), busMethod("Hello"), deadline);
    if (!welcome)
        return nullptr;
    dbus_message_unref(*welcome);
    return bus;
}

std::optional<std::string> stringIn(DBusMessage *reply)
{
    DBusMessageIter values;
    std::optional<std::string> text;
    if (dbus_message_iter_init(reply, &values)
            && dbus_message_iter_get_arg_type(&values) == DBUS_TYPE_STRING) {
        const char *value = nullptr;
        dbus_message_iter_get_basic(&values, &value);
        text = value;
    }
    dbus_message_unref(reply);
    return text;
}

// Asked of the launcher on the session bus only if it runs: Qt starts none.
std::string addressFromTheLauncher(DBusConnection *session, Clock::time_point deadline)
{
    static constexpr const char *Launcher = "org.a11y.Bus";
    DBusMessage *owned = busMethod("NameHasOwner");
    dbus_message_append_args(owned, DBUS_TYPE_STRING, &Launcher, DBUS_TYPE_INVALID);
    const std::optional<DBusMessage *> answer = call(session, owned, deadline);
    if (!answer)
        return {};
    dbus_bool_t runs = false;
    dbus_message_get_args(*answer, nullptr, DBUS_TYPE_BOOLEAN, &runs, DBUS_TYPE_INVALID);
    dbus_message_unref(*answer);
    if (!runs)
        return {};
    const std::optional<DBusMessage *> address = call(session,
            dbus_message_new_method_call(Launcher, "/org/a11y/bus", Launcher, "GetAddress"),
            deadline);
    return address ? stringIn(*address).value_or("") : "";
}

} // namespace

void runInChild(int report, const Places &places, milliseconds buses)
{
    std::signal(SIGPIPE, SIG_IGN);
    // Nothing it meets is the player's business: the parent says what counts.
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (nowhere >= 0)
        ::dup2(nowhere, STDERR_FILENO);

    std::string onTheDisplay;
    if (!places.display.empty()) {
        say(report, Stage::XDisplay);
        int screen = 0;
        xcb_connection_t *x = xcb_connect(places.display.c_str(), &screen);
        if (xcb_connection_has_error(x)) {
            say(report, Stage::Done);
            ::_exit(0);
        }
        onTheDisplay = addressOnTheDisplay(x, screen);
    }

    say(report, Stage::SessionBus);
    const Clock::time_point deadline = Clock::now() + buses;
    const Connection session =
            places.sessionBus.empty() ? nullptr : registered(places.sessionBus, deadline);
    std::string accessibility = places.accessibilityBus;
    // Qt reads the display's address only once it has the session bus.
    if (accessibility.empty() && session)
        accessibility = onTheDisplay;
    if (accessibility.empty() && session) {
        say(report, Stage::AccessibilityAddress);
        accessibility = addressFromTheLauncher(session.get(), deadline);
    }
    if (!accessibility.empty()) {
        say(report, Stage::AccessibilityBus);
        registered(accessibility, deadline);
    }
    say(report, Stage::Done);
    ::_exit(0);
}

} // namespace start_check
