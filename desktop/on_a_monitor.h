// Where a window goes on the monitors there are: one that comes back, and one that opens.
#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner for a window's frame: where it stands, as long as its whole caption bar
// (the frame's top band, captionHeight high) lies on one of the monitors, however much of the
// rest does not; else on the monitor nearest to the caption bar, moved as little as takes to
// bring the whole frame onto it (the top-left of a frame larger than the monitor). With no
// monitor known it stays.
QPoint frameCornerOnAMonitor(const QRect &frame, int captionHeight, const QList<QRect> &monitors);

// The top-left corner of a client area centred on the monitor, its frame as given; a window
// larger than the monitor keeps its caption bar and its client area's top-left on it.
QPoint clientCornerCentred(QSize client, const QMargins &frame, const QRect &monitor);
