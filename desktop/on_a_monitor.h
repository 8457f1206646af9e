// Where a window that comes back goes, when the monitor it stood on is gone.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// The top-left corner for a window's frame: where it stands, as long as any of its caption
// bar (the frame's top band, captionHeight high) lies on one of the monitors, however much
// of the rest does not; else on the monitor nearest to the caption bar, moved as little as
// takes to bring the whole frame onto it. With no monitor known it stays.
QPoint frameCornerOnAMonitor(const QRect &frame, int captionHeight, const QList<QRect> &monitors);
