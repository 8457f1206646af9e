#include "main_window/scramble_timer.h"

ScrambleTimer::ScrambleTimer(std::function<void()> onTick)
{
    // A coarse timer drifts by several per cent over twenty ticks; the scramble should last
    // one second, not nearly one.
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(IntervalMs);
    QObject::connect(&timer, &QTimer::timeout, std::move(onTick));
    holdLimit.setSingleShot(true);
    holdLimit.setInterval(HoldLimitMs);
    QObject::connect(&holdLimit, &QTimer::timeout, [this] { release(); });
}

void ScrambleTimer::setEnabled(bool on)
{
    enabled = on;
    stopHolding();
    if (!on || byHand)
        timer.stop();
    else if (!timer.isActive()) // enabling a running timer leaves its rhythm alone
        timer.start();
}

void ScrambleTimer::driveByHand()
{
    byHand = true;
    timer.stop();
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
        timer.start();
}

void ScrambleTimer::stopHolding()
{
    held = false;
    holdLimit.stop();
}
