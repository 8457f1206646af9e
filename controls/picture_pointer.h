// A mouse pointer made from a picture, as large and as sharp as an image control shows it.
#pragma once

#include <QCursor>

// The picture at `ratio` times `size` device pixels to each of its pixels, each device pixel
// taken from the picture pixel under its centre, unblended: the way an image control paints it
// at that scale. `ratio` is the screen's and `size` the player's pointer size's share (see
// pointerSizeScale). The hot spot is given in picture pixels and lands on the device pixel at
// the middle of that picture pixel.
QCursor picturePointer(const QPixmap &picture, QPoint hotSpot, qreal ratio, qreal size = 1);

// How much larger than usual the player's pointer is: a pointer size of 24, the usual one, or
// none at all, gives 1; 48 gives 2.
qreal pointerSizeScale(int pointerSize);
