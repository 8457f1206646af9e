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

    // Holds the next tick until release(), and a full interval after it: a tick that the
    // player cannot see yet is a tick of the scramble lost. A window that never comes holds
    // it for HoldLimitMs at most.
    static constexpr int HoldLimitMs = 1000;
    void hold();
    void release();

    // The clock as set, for whoever checks what the timer was told.
    const QTimer &clock() const { return timer; }

private:
    void stopHolding();

    QTimer timer;
    QTimer holdLimit;
    bool enabled = false;
    bool byHand = false;
    bool held = false;
};
