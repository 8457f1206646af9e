// Which windowing platform the game asks Qt for before it starts, and what the game says when
// there is none it can start on.
#pragma once

#include <string>
#include <string_view>

// The windows must be centred and typed by an X window manager, which a Wayland compositor
// does not let a client ask for; so the game runs through XWayland whenever an X display is
// there, unless the user chose a platform. Null: leave Qt's own choice.
const char *platformToForce(const char *userChoice, const char *xDisplay);

// Why the game does not start at all: with neither an X display nor a platform of the user's
// choice, Qt would try Wayland and, lacking its plugin, abort with a message about plugins.
// The game says what it needs instead. Null: start.
const char *reasonNotToStart(const char *userChoice, const char *xDisplay);

// What the game says, on one line, when Qt could not start the platform it was given (the
// user's choice, or the one the game forced): an X display that cannot be opened, or a platform
// whose plugin is missing. Qt itself would end the program with abort().
std::string reasonItCouldNotStart(const char *platform, const char *xDisplay);

// A value from the environment as a line quotes it: in double quotes, cut short past a few
// dozen characters, with control characters, quotes and backslashes escaped, so that whatever
// it holds the line stays one short line.
std::string quotedForALine(std::string_view value);
