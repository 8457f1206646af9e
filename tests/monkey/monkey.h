// A seeded random walk over every event the game handles, sent through the real widgets,
// with the game's invariants checked after every single event.
#pragma once

#include "invariants.h"
#include "support/form_driver.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace monkey {

enum class Kind : std::uint8_t {
    Click, // press and release on a control or a spot of a frame
    DoubleClick,
    Key,
    MoveOver,
    Tick, // one tick of the scramble timer, if it is on
    SecretPress, // on the secret-row window: its background or one of its balls
    SecretLoseFocus,
    SecretClose,
};

struct Event
{
    Kind kind;
    int target; // index into the target list; -1 to -4: that position of the open row
    int button; // 0 left, 1 right, 2 middle; or the key's index
};

std::string describe(const Event &event);

// Where the presses land: every control and frame surface of the main window.
struct Target
{
    std::string name;
    QWidget *widget;
    QPoint at; // inside the widget
};
std::vector<Target> targetsOf(frmKlurva &form);

// How far a walk got: a walk that never wins nor reaches row 12 tests little.
struct Coverage
{
    long games = 0;
    long rowsScored = 0;
    long wins = 0;
    int lastRow = 1;
};

// An extra rule a test may add to the invariants, e.g. to check the shrinker itself.
using ExtraCheck = std::function<std::optional<std::string>(const frmKlurva &)>;

class Walk
{
public:
    explicit Walk(std::uint64_t seed, ExtraCheck extra = {});

    form_driver::Board &board() { return *boardPtr; }
    Coverage coverage() const;

    Event randomEvent();
    void send(const Event &event);
    // The first broken invariant, described; nothing when all hold.
    std::optional<std::string> brokenInvariant();

private:
    std::mt19937_64 random;
    std::unique_ptr<form_driver::Board> boardPtr;
    std::vector<Target> targets;
    std::vector<int> palette; // targets where games move on
    int start = 0, ok = 0, reveal = 0;
    ExtraCheck extra;
    Coverage counted;

    int randomTarget();
    const Target &resolve(int target);
    Target openRowHole;
};

struct Failure
{
    std::uint64_t seed;
    std::vector<Event> events; // shortest found that still fails
    std::string what;
};

// Runs `count` random events from `seed`; on a broken invariant shrinks the events to the
// shortest list that still fails.
std::optional<Failure> run(
        std::uint64_t seed, int count, const ExtraCheck &extra = {}, Coverage *coverage = nullptr);

// Replays a fixed list of events; returns the first broken invariant, if any.
std::optional<std::string> replay(
        std::uint64_t seed, const std::vector<Event> &events, const ExtraCheck &extra = {});

std::string report(const Failure &failure);

} // namespace monkey
