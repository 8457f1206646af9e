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
    QPoint best = frame.topLeft();
    long long bestDistance = std::numeric_limits<long long>::max();
    int bestMove = std::numeric_limits<int>::max();
    for (const QRect &monitor : monitors) {
        if (monitor.contains(caption))
            return frame.topLeft();
        // Of monitors the caption bar is as near to (several it overlaps), the one it takes
        // the least move to reach.
        const QPoint onIt(within(frame.left(), frame.width(), monitor.left(), monitor.width()),
                within(frame.top(), frame.height(), monitor.top(), monitor.height()));
        const long long distance = distanceSquared(caption, monitor);
        const int move = (onIt - frame.topLeft()).manhattanLength();
        if (distance < bestDistance || (distance == bestDistance && move < bestMove)) {
            bestDistance = distance;
            bestMove = move;
            best = onIt;
        }
    }
    return best;
}

QPoint clientCornerCentred(QSize client, const QMargins &frame, const QRect &monitor)
{
    // Halves taken apart, as Qt's own centring takes them.
    const QPoint centred(monitor.left() + monitor.width() / 2 - client.width() / 2,
            monitor.top() + monitor.height() / 2 - client.height() / 2);
    return { std::max(centred.x(), monitor.left() + frame.left()),
        std::max(centred.y(), monitor.top() + frame.top()) };
}
