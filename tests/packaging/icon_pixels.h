// Reading a painted icon's pixels: how far apart two colours are, whether a pixel is one of the
// description's colours or a blend, and where along a line an edge falls.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>

// The summed difference of the premultiplied channels.
int colourDistance(QRgb a, QRgb b);

// A pixel in one of the description's colours, or fully transparent, rather than a blend of two;
// an edge that only grazes a pixel, covering a twentieth of it or less, leaves it flat.
bool isFlat(QRgb pixel);

QString hex(QRgb colour);

// The longest run of blended pixels among the given number of pixels from one rightwards, or
// downwards.
int longestBlend(const QImage &icon, QPoint from, bool rightwards, int length);

// How many pixels from the left (or top) of `from` a shape's colour gives way to the colour
// beyond it, rightwards (or downwards): the pixel where it ends adds the shape's share of it.
// Negative if the line does not start in the shape's colour.
double edgeAlong(const QImage &icon, QPoint from, bool rightwards, QRgb colour, QRgb beyond);
