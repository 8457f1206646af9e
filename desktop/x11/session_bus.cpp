/*
 * Finds out, within a time limit the caller sets, whether a D-Bus bus answers at all. probeBus
 * turns the address into a socket name, connects without blocking, sends the opening of the
 * handshake and reads until a line, a close or the deadline. One deadline, fixed before
 * connecting, covers all these steps, so a slow connection leaves less time for the answer.
 * sessionBusAddress stands apart: it only picks an address from the two strings it is given.
 */
#include "desktop/x11/session_bus.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Turns a % followed by two hex digits into one byte: "%2f" gives 2 * 16 + 15 = 47, a slash. A %
// without two such digits after it is kept as it stands.
std::string unescaped(std::string_view value)
{
    std::string plain;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size() && hexDigit(value[i + 1]) >= 0
                && hexDigit(value[i + 2]) >= 0) {
            plain += char(hexDigit(value[i + 1]) * 16 + hexDigit(value[i + 2]));
            i += 2;
        } else {
            plain += value[i];
        }
    }
    return plain;
}

// The value of key in "key=value,key=value".
std::optional<std::string> valueOf(std::string_view pairs, std::string_view key)
{
    // Pairs are split before the value is unescaped, so an escaped comma (%2c) stays inside its
    // value. The first matching key wins.
    while (!pairs.empty()) {
        const std::size_t comma = pairs.find(',');
        const std::string_view pair = pairs.substr(0, comma);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && pair.substr(0, equals) == key)
            return unescaped(pair.substr(equals + 1));
        if (comma == std::string_view::npos)
            break;
        pairs.remove_prefix(comma + 1);
    }
    return std::nullopt;
}

// Owns one descriptor; copying is deleted because two owners would close the same number twice. A
// failed socket() leaves fd negative, which the user of the class has to check.
class Socket
{
public:
    Socket() : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) { }
    ~Socket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    int fd;
};

// Waits for the event on the socket until the deadline; false on timeout.
bool waitFor(int fd, short event, Clock::time_point deadline)
{
    for (;;) {
        // Worked out anew each round, so a signal that interrupts poll does not extend the wait.
        // The cast drops fractions: with 0.6 ms left the count is 0 and the wait is over.
        const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd watched{ fd, event, 0 };
        const int ready = ::poll(&watched, 1, int(left.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

enum class Connected { Yes, Waiting, Refused };

Connected connectTo(int fd, const UnixSocketName &socketName, Clock::time_point deadline)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // One byte is kept for a closing zero and, for an abstract name, one more for the leading zero
    // that marks it: of Linux's 108 bytes, 107 remain for a path and 106 for an abstract name.
    const std::size_t room = sizeof address.sun_path - (socketName.abstract ? 1 : 0) - 1;
    if (socketName.name.size() > room)
        return Connected::Refused;
    char *path = address.sun_path + (socketName.abstract ? 1 : 0);
    std::memcpy(path, socketName.name.data(), socketName.name.size());
    // Every byte the length covers belongs to an abstract name, so the closing zero is counted for
    // a path only.
    const socklen_t length =
            socklen_t(offsetof(sockaddr_un, sun_path) + (socketName.abstract ? 1 : 0)
                    + socketName.name.size() + (socketName.abstract ? 0 : 1));
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0)
        return Connected::Yes;
    // A listener whose queue is full keeps the caller waiting: as silent as one that
    // never answers.
    if (errno == EAGAIN)
        return Connected::Waiting;
    if (errno != EINPROGRESS)
        return Connected::Refused;
    if (!waitFor(fd, POLLOUT, deadline))
        return Connected::Waiting;
    // Writable only means that the attempt is over; SO_ERROR tells how it ended.
    int failure = 0;
    socklen_t size = sizeof failure;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &size);
    return failure == 0 ? Connected::Yes : Connected::Refused;
}

// The first words of a D-Bus client: a zero byte, then the request to be known by the
// process's own user id, in hexadecimal digits of its decimal form.
std::string handshakeOpening()
{
    // User id 1000 becomes "31303030", the character codes of its four digits.
    const std::string uid = std::to_string(::getuid());
    std::string hex;
    char digits[3];
    for (char c : uid) {
        std::snprintf(digits, sizeof digits, "%02x", unsigned(static_cast<unsigned char>(c)));
        hex += digits;
    }
    return std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\n";
}

} // namespace

std::optional<UnixSocketName> unixSocketOf(std::string_view address)
{
    const std::string_view first = address.substr(0, address.find(';'));
    const std::size_t colon = first.find(':');
    if (colon == std::string_view::npos || first.substr(0, colon) != "unix")
        return std::nullopt;
    const std::string_view pairs = first.substr(colon + 1);
    if (auto path = valueOf(pairs, "path"))
        return UnixSocketName{ *path, false };
    if (auto name = valueOf(pairs, "abstract"))
        return UnixSocketName{ *name, true };
    return std::nullopt;
}

std::string sessionBusAddress(const char *fromEnvironment, const char *runtimeFolder)
{
    if (fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    if (runtimeFolder && *runtimeFolder)
        return std::string("unix:path=") + runtimeFolder + "/bus";
    return {};
}

BusAnswer probeBus(std::string_view address, std::chrono::milliseconds patience)
{
    const std::optional<UnixSocketName> socketName = unixSocketOf(address);
    if (!socketName)
        return BusAnswer::NotProbed;
    const Clock::time_point deadline = Clock::now() + patience;
    const Socket bus;
    if (bus.fd < 0)
        return BusAnswer::NotProbed;
    switch (connectTo(bus.fd, *socketName, deadline)) {
    case Connected::Refused:
        return BusAnswer::Unreachable;
    case Connected::Waiting:
        return BusAnswer::Silent;
    case Connected::Yes:
        break;
    }
    const std::string opening = handshakeOpening();
    // With MSG_NOSIGNAL, a bus that has already hung up gives an error here instead of a SIGPIPE,
    // which by default ends the process.
    if (::send(bus.fd, opening.data(), opening.size(), MSG_NOSIGNAL) < 0)
        return errno == EAGAIN ? BusAnswer::Silent : BusAnswer::Answers;
    char answer[256];
    std::size_t got = 0;
    while (waitFor(bus.fd, POLLIN, deadline)) {
        const ssize_t n = ::recv(bus.fd, answer + got, sizeof answer - got, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        // Closed on us, or a line: either way the D-Bus library would not be left waiting.
        if (n <= 0 || std::memchr(answer + got, '\n', std::size_t(n)))
            return BusAnswer::Answers;
        got += std::size_t(n);
        // A full buffer without a line end still counts as an answer; going on would call recv
        // with no room left.
        if (got == sizeof answer)
            return BusAnswer::Answers;
    }
    return BusAnswer::Silent;
}
