// X's cursor library takes the size from XCURSOR_SIZE, else from the resource Xcursor.size that
// desktops put into the root window's resource database; the game's pointer does the same.
#include "desktop/desktop.h"
#include "desktop/x11/x11_calls.h"

#include <cstdlib>
#include <string>
#include <string_view>

using x11_calls::connection;
using x11_calls::owned;

namespace {

// A whole number of pixels, else 0.
int sizeIn(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    int size = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        size = size * 10 + (c - '0');
        if (size > 1024)
            return 0;
    }
    return size;
}

// The value of Xcursor.size in a resource database's text, one "name: value" to a line.
int sizeInResources(std::string_view resources)
{
    constexpr std::string_view Name = "Xcursor.size:";
    int size = 0;
    while (!resources.empty()) {
        const std::size_t end = resources.find('\n');
        const std::string_view line = resources.substr(0, end);
        if (line.substr(0, Name.size()) == Name)
            size = sizeIn(line.substr(Name.size())); // the last one counts, as in xrdb
        resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
    }
    return size;
}

std::string rootResources()
{
    xcb_connection_t *c = connection();
    if (!c)
        return {};
    const auto reply = owned(xcb_get_property_reply(c,
            xcb_get_property(c, 0, x11_calls::rootOf(c), XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING,
                    0, 1 << 16),
            nullptr));
    if (!reply || reply->format != 8)
        return {};
    return std::string(static_cast<const char *>(xcb_get_property_value(reply.get())),
            xcb_get_property_value_length(reply.get()));
}

} // namespace

int desktop::pointerSize()
{
    if (const char *size = std::getenv("XCURSOR_SIZE"); size && sizeIn(size) > 0)
        return sizeIn(size);
    return sizeInResources(rootResources());
}
