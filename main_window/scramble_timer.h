// Timer1: the one timed activity, a tick every 50 ms while the scramble runs, each on the
// schedule set by "Start": tick n falls n x 50 ms after it.
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

class ScrambleTimer
{
public:
    static constexpr int IntervalMs = 50;

    explicit ScrambleTimer(std::function<void()> onTick);

    // On: the schedule starts now. On while on leaves the schedule alone.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled; }

    // From now on ticks come only from whoever drives the timer by hand (a test), never
    // from the clock, so a test decides when each tick runs.
    void driveByHand();

    // Holds the next tick until release(): a tick that the player cannot see yet is a tick of
    // the scramble lost. Released late, the tick comes at once and the ones after it keep
    // their places on the schedule. A window that never comes holds it for HoldLimitMs at most.
    static constexpr int HoldLimitMs = 1000;
    void hold();
    void release();

    // What the clock's timeout does: the tick that is due, then the wait for the next one.
    void tickDue();

    // The clock's seam: milliseconds on a steady clock.
    std::function<qint64()> now;
    // When the next tick is due, on that clock; and the clock as set, for whoever checks
    // what the timer was told.
    qint64 nextDue() const { return startedAt + qint64(ticks + 1) * IntervalMs; }
    const QTimer &clock() const { return timer; }

private:
    void stopHolding();
    void waitForTheNextTick();

    std::function<void()> onTick;
    QElapsedTimer steady;
    QTimer timer;
    QTimer holdLimit;
    qint64 startedAt = 0;
    int ticks = 0;
    bool enabled = false;
    bool byHand = false;
    bool held = false;
};
