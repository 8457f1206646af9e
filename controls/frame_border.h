// How a captioned frame looks: a line sunk into the face around it, and its caption on the top
// line, which breaks off around it. The frame draws this itself, the same under every style:
// the window is laid out for a caption on the line, and a style that puts the caption above
// its line runs that line through the controls laid out under the caption.
#pragma once

#include <QRect>

class QFontMetrics;
class QPainter;
class QPalette;
class QSize;
class QString;

struct FramePlaces
{
    int topLine; // from the frame's top: half the caption's height down
    QRect caption; // the caption and a blank, the caption centred: where the top line breaks off
};

FramePlaces framePlaces(const QFontMetrics &metrics, const QString &caption);

// Draws the border and the caption of a frame of that size, in the painter's font, in the
// palette's colours and without filling the face. Each line is a whole number of device pixels
// thick, so it stays sharp at a fractional scale.
void drawFrame(QPainter *painter, QSize size, const QString &caption, const QPalette &palette);
