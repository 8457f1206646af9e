#include "desktop/x11/platform_choice.h"

#include <string_view>

namespace {

bool isSet(const char *value)
{
    return value && *value;
}

// Qt takes a list of platforms to try in turn, each with options after a colon.
bool namesXcbAlone(std::string_view platforms)
{
    return platforms.substr(0, platforms.find(':')) == "xcb";
}

} // namespace

const char *platformToForce(const char *userChoice, const char *xDisplay)
{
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

std::string reasonItCouldNotStart(const char *platform, const char *xDisplay)
{
    const std::string_view asked = isSet(platform) ? platform : "";
    if (namesXcbAlone(asked)) {
        if (!isSet(xDisplay))
            return "klurva: no X display (DISPLAY is not set).\n";
        return "klurva: cannot open the X display \"" + std::string(xDisplay) + "\" (DISPLAY).\n";
    }
    return "klurva: cannot start the windowing platform \"" + std::string(asked)
            + "\" named by QT_QPA_PLATFORM; unset it to play on X11 or XWayland.\n";
}
