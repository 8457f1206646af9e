// What the game waits for before Qt builds the application, asked in a child process that the
// game ends, with every process it started, once its time is up. Qt waits without limit for an
// X display that takes the connection and never answers, and for the buses its screen-reader
// bridge connects to; the window would never open, and nothing would say why.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace start_check {

// What the check is busy with, in the order it goes.
enum class Stage : char {
    XDisplay = 'x', // the X display's answer to the connection
    SessionBus = 's', // the session bus: the connection, its handshake and Hello
    AccessibilityAddress = 'a', // the accessibility bus's address, asked of the session bus
    AccessibilityBus = 'b', // the accessibility bus: the connection, its handshake and Hello
    Done = 'd',
};

// Where each thing is, as Qt will look for it.
struct Places
{
    std::string display; // DISPLAY
    std::string sessionBus; // empty: Qt finds none either
    std::string accessibilityBus; // AT_SPI_BUS_ADDRESS, which overrides everything else
};

struct Patience
{
    // A display that answers at all answers in milliseconds; a busy one gets longer than a bus.
    std::chrono::milliseconds display{ 3000 };
    // For all the buses together: a live bus answers within milliseconds.
    std::chrono::milliseconds buses{ 1000 };
    // Until the player is told what the start waits for.
    std::chrono::milliseconds untilTold{ 2000 };
};

// The stage that did not end within its time; Done when all answered or failed at once (Qt
// fails at once too, and says so itself).
struct Outcome
{
    Stage silent = Stage::Done;
};

// Runs the check in a child process in a process group of its own; told(stage) is called once
// if the check is still waiting when patience.untilTold has passed. Returns once the check is
// over, with the child and everything it started gone.
Outcome check(
        const Places &places, const Patience &patience, const std::function<void(Stage)> &told);

// The address the D-Bus library goes to for the session bus: the environment's, else the
// socket "bus" in the user's runtime folder where there is one.
std::string sessionBusAddress(const char *fromEnvironment, const char *runtimeFolder);

// In the child: goes through the stages, writing each one's letter to the file descriptor as
// it begins, and Done at the end. A call that runs out of time leaves the child waiting for its
// end, so that the parent's clock alone decides.
[[noreturn]] void runInChild(int report, const Places &places, std::chrono::milliseconds buses);

} // namespace start_check
