// A look at the session bus before Qt talks to it. Qt's first call to the session bus waits
// for the answer with no time limit, and the screen reader bridge makes that call while the
// main window is being shown: a bus that accepts and never answers would keep the window from
// ever opening.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// A socket in the file system, or in the abstract namespace (no file, name only).
struct UnixSocketName
{
    std::string name;
    bool abstract = false;
};

// The socket of the first entry of a D-Bus address ("unix:path=/run/user/1000/bus;..."), with
// its %-escapes undone; none when that entry is not a unix socket (tcp, launchd, ...), since
// that is the entry a D-Bus client tries first.
std::optional<UnixSocketName> unixSocketOf(std::string_view address);

// The address the D-Bus library goes to for the session bus: the environment's, else the
// socket "bus" in the user's runtime folder.
std::string sessionBusAddress(const char *fromEnvironment, const char *runtimeFolder);

enum class BusAnswer {
    Answers, // it answered the start of the handshake, or closed the connection
    Silent, // it took the connection, or kept it waiting, and said nothing
    Unreachable, // nothing listens there: the D-Bus library gives up at once too
    NotProbed, // not a unix socket
};

// Connects to the bus and opens the D-Bus handshake (AUTH), waiting at most that long for
// the first line of the answer; then hangs up, having asked the bus for nothing.
BusAnswer probeBus(std::string_view address, std::chrono::milliseconds patience);
