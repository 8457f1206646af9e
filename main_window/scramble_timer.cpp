#include "main_window/scramble_timer.h"

#include <algorithm>

ScrambleTimer::ScrambleTimer(std::function<void()> onTick) : onTick(std::move(onTick))
{
    steady.start();
    now = [this] { return steady.elapsed(); };
    // A coarse timer may fire up to 5 % late; each wait is set from the schedule, so a late
    // tick never moves the ones after it, but a precise one keeps each tick itself in place.
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.setInterval(IntervalMs);
    QObject::connect(&timer, &QTimer::timeout, [this] { tickDue(); });
    holdLimit.setSingleShot(true);
    holdLimit.setInterval(HoldLimitMs);
    QObject::connect(&holdLimit, &QTimer::timeout, [this] { release(); });
}

void ScrambleTimer::setEnabled(bool on)
{
    if (on && enabled)
        return;
    enabled = on;
    stopHolding();
    timer.stop();
    if (!on || byHand)
        return;
    startedAt = now();
    ticks = 0;
    waitForTheNextTick();
}

void ScrambleTimer::driveByHand()
{
    byHand = true;
    timer.stop();
}

void ScrambleTimer::tickDue()
{
    ++ticks;
    onTick();
    if (enabled && !held && !byHand)
        waitForTheNextTick();
}

void ScrambleTimer::waitForTheNextTick()
{
    timer.start(int(std::max<qint64>(0, nextDue() - now())));
}

void ScrambleTimer::hold()
{
    if (!enabled || byHand)
        return;
    held = true;
    timer.stop();
    holdLimit.start();
}

void ScrambleTimer::release()
{
    if (!held)
        return;
    stopHolding();
    if (enabled && !byHand)
        waitForTheNextTick();
}

void ScrambleTimer::stopHolding()
{
    held = false;
    holdLimit.stop();
}
