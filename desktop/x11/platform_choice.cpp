/*
 * Picks the Qt platform to force and words the messages for a start that cannot succeed, from the
 * user's platform choice and the X display name. Null and empty strings both count as unset.
 * Nothing here reads the environment or prints; a null result means nothing to force or no
 * objection.
 */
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
    // Without a colon, find gives npos and the whole string is compared: "xcb:x" matches,
    // "xcb;wayland" does not.
    return platforms.substr(0, platforms.find(':')) == "xcb";
}

constexpr std::size_t QuotedAtMost = 64;

void escapeInto(std::string &line, char c)
{
    static constexpr char Digits[] = "0123456789abcdef";
    // Plain char may be signed; a UTF-8 byte such as 0xc3 would then compare below 0x20 and be
    // escaped.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
        line += '\\';
        line += c;
    } else if (byte < 0x20 || byte == 0x7f) {
        line += "\\x";
        // High digit first: a newline, 0x0a, becomes \x0a.
        line += Digits[byte >> 4];
        line += Digits[byte & 15];
    } else {
        line += c;
    }
}

} // namespace

std::string quotedForALine(std::string_view value)
{
    std::string line = "\"";
    // The limit counts bytes before escaping, so the quoted text can grow longer.
    for (char c : value.substr(0, QuotedAtMost))
        escapeInto(line, c);
    line += '"';
    if (value.size() > QuotedAtMost)
        line += "...";
    return line;
}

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
        // xDisplay is not null here, as string_view requires.
        return "klurva: cannot open the X display " + quotedForALine(xDisplay) + " (DISPLAY).\n";
    }
    return "klurva: cannot start the windowing platform " + quotedForALine(asked)
            + " named by QT_QPA_PLATFORM; unset it to play on X11 or XWayland.\n";
}
