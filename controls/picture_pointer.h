// A mouse pointer made from a picture, as large and as sharp as an image control shows it.
#pragma once

#include <QCursor>

// The picture at `ratio` device pixels to each of its pixels, each device pixel taken from the
// picture pixel under its centre, unblended: the way an image control paints it at that scale.
// The hot spot is given in picture pixels and lands on the same picture pixel.
QCursor picturePointer(const QPixmap &picture, QPoint hotSpot, qreal ratio);
