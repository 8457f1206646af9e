/*
 * Picks the windowing platform or a refusal from two strings, null and empty alike counting as
 * unset.
 */
#include "app/platform_choice.h"

namespace {

bool isSet(const char *value)
{
    return value && *value;
}

} // namespace

const char *platformToForce(const char *userChoice, const char *xDisplay)
{
    // The user's choice outranks the display: "wayland" with ":0" gives null, no choice with ":0"
    // gives "xcb".
    return !isSet(userChoice) && isSet(xDisplay) ? "xcb" : nullptr;
}

const char *reasonNotToStart(const char *userChoice, const char *xDisplay)
{
    if (isSet(userChoice) || isSet(xDisplay))
        return nullptr;
    return "klurva: no X display (DISPLAY is not set).\n"
           "The game needs X11, or XWayland in a Wayland session: its windows are placed by an "
           "X window manager.\n";
}
