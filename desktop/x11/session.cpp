#include "desktop/desktop.h"
#include "desktop/x11/session_bus.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A bus that is alive answers within milliseconds; this is what a hanging one costs the start.
constexpr std::chrono::milliseconds BusPatience{ 1000 };

} // namespace

void desktop::keepOutOfAHangingSession()
{
    // Qt registers with the session manager named here, and waits for it without limit.
    ::unsetenv("SESSION_MANAGER");
    const std::string bus = sessionBusAddress(
            std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"));
    if (probeBus(bus, BusPatience) != BusAnswer::Silent)
        return;
    // An address of a kind no D-Bus library knows: every call to the session bus fails at
    // once. Unset, the address would send the library on to the same socket in the runtime
    // folder, or have it launch a bus of its own.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    std::fputs("klurva: the session bus does not answer; starting without it, so screen readers "
               "may not reach the game.\n",
            stderr);
}
