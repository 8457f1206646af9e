// While Qt builds the application, a windowing platform that cannot start (a missing plugin, an
// X display that cannot be opened) ends the program through Qt's fatal message, with abort()
// and a core dump. The guard ends it instead with the game's own line and status 1.
#pragma once

#include <string>

class StartGuard
{
public:
    // Qt's messages are held back while the guard stands, so that a failed start says one
    // thing, not Qt's long list of plugins as well.
    explicit StartGuard(std::string lineOnFailure);
    ~StartGuard() { standDown(); }

    // Once the application stands: puts Qt's own message handling back and writes the
    // messages held back.
    void standDown();

    StartGuard(const StartGuard &) = delete;
    StartGuard &operator=(const StartGuard &) = delete;

private:
    bool standing = true;
};
