// Timer1: the one timed activity, a 50 ms tick while the scramble runs.
#pragma once

#include <QTimer>

#include <functional>

class ScrambleTimer
{
public:
    static constexpr int IntervalMs = 50;

    explicit ScrambleTimer(std::function<void()> onTick);

    void setEnabled(bool on);
    bool isEnabled() const { return enabled; }

    // From now on ticks come only from whoever drives the timer by hand (a test), never
    // from the clock, so a test decides when each tick runs.
    void driveByHand();

private:
    QTimer timer;
    bool enabled = false;
    bool byHand = false;
};
