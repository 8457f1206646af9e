#include "desktop/desktop.h"
#include "desktop/x11/platform_choice.h"
#include "desktop/x11/start_check.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

using start_check::Stage;

bool playsOnX(const char *platform)
{
    return platform && std::string_view(platform).substr(0, 3) == "xcb";
}

std::string displayName()
{
    const char *display = std::getenv("DISPLAY");
    return quotedForALine(display ? display : "");
}

void sayWhatItWaitsFor(Stage stage)
{
    const std::string line = stage == Stage::XDisplay
            ? "klurva: waiting for the X display " + displayName() + " (DISPLAY) to answer.\n"
            : stage == Stage::SessionBus
            ? std::string("klurva: waiting for the session bus to answer.\n")
            : std::string("klurva: waiting for the accessibility bus to answer.\n");
    std::fputs(line.c_str(), stderr);
}

// An address of a kind no D-Bus library knows: every call to the session bus fails at once,
// and Qt's screen-reader bridge stays off. Unset, the address would send the library on to
// the same socket in the runtime folder, or have it launch a bus of its own.
void leaveTheBusesOut()
{
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    ::unsetenv("AT_SPI_BUS_ADDRESS");
}

} // namespace

bool desktop::keepOutOfAHangingSession()
{
    // Qt registers with the session manager named here, and waits for it without limit.
    ::unsetenv("SESSION_MANAGER");
    start_check::Places places;
    if (playsOnX(std::getenv("QT_QPA_PLATFORM")) && std::getenv("DISPLAY"))
        places.display = std::getenv("DISPLAY");
    places.sessionBus = start_check::sessionBusAddress(
            std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"));
    if (const char *accessibility = std::getenv("AT_SPI_BUS_ADDRESS"))
        places.accessibilityBus = accessibility;
    switch (start_check::check(places, {}, sayWhatItWaitsFor).silent) {
    case Stage::Done:
        return true;
    case Stage::XDisplay:
        std::fputs(("klurva: the X display " + displayName() + " (DISPLAY) does not answer.\n")
                           .c_str(),
                stderr);
        return false;
    case Stage::SessionBus:
        leaveTheBusesOut();
        std::fputs("klurva: the session bus does not answer; starting without it, so screen "
                   "readers may not reach the game.\n",
                stderr);
        return true;
    case Stage::AccessibilityAddress:
    case Stage::AccessibilityBus:
        leaveTheBusesOut();
        std::fputs("klurva: the accessibility bus does not answer; starting without it, so "
                   "screen readers may not reach the game.\n",
                stderr);
        return true;
    }
    return true;
}
