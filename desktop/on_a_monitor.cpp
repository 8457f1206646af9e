#include "desktop/on_a_monitor.h"

#include <algorithm>
#include <limits>

namespace {

// Squared, from the nearest point of one rectangle to the nearest of the other.
long long distanceSquared(const QRect &a, const QRect &b)
{
    const long long dx = std::max({ 0, b.left() - a.right(), a.left() - b.right() });
    const long long dy = std::max({ 0, b.top() - a.bottom(), a.top() - b.bottom() });
    return dx * dx + dy * dy;
}

// The least move along one axis that brings [start, start + length) inside the span; a
// window longer than the span keeps its start at the span's.
int within(int start, int length, int spanStart, int spanLength)
{
    const int last = spanStart + spanLength - length;
    return last < spanStart ? spanStart : std::clamp(start, spanStart, last);
}

} // namespace

QPoint frameCornerOnAMonitor(const QRect &frame, int captionHeight, const QList<QRect> &monitors)
{
    const QRect caption(frame.topLeft(), QSize(frame.width(), std::max(1, captionHeight)));
    const QRect *nearest = nullptr;
    long long nearestDistance = std::numeric_limits<long long>::max();
    for (const QRect &monitor : monitors) {
        if (monitor.intersects(caption))
            return frame.topLeft();
        const long long d = distanceSquared(caption, monitor);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = &monitor;
        }
    }
    if (!nearest)
        return frame.topLeft();
    return { within(frame.left(), frame.width(), nearest->left(), nearest->width()),
        within(frame.top(), frame.height(), nearest->top(), nearest->height()) };
}
