/*
 * Compares pixels by the summed distance of their premultiplied channels and builds the line scans
 * on it. longestBlend and edgeAlong both step right or down from a pixel and stop at the icon's
 * border.
 */
#include "icon_pixels.h"

#include "packaging/icon_shapes.h"

#include <algorithm>
#include <cstdlib>

int colourDistance(QRgb a, QRgb b)
{
    // Premultiplied, all fully transparent colours become equal, whatever their red, green and
    // blue hold.
    const QRgb pa = qPremultiply(a);
    const QRgb pb = qPremultiply(b);
    return std::abs(qRed(pa) - qRed(pb)) + std::abs(qGreen(pa) - qGreen(pb))
            + std::abs(qBlue(pa) - qBlue(pb)) + std::abs(qAlpha(pa) - qAlpha(pb));
}

bool isFlat(QRgb pixel)
{
    if (qAlpha(pixel) == 0)
        return true;
    const auto shapes = iconShapes();
    return std::any_of(shapes.begin(), shapes.end(),
            [pixel](const IconShape &shape) { return colourDistance(pixel, shape.colour) <= 12; });
}

QString hex(QRgb colour)
{
    return QStringLiteral("#%1").arg(colour, 8, 16, QLatin1Char('0'));
}

int longestBlend(const QImage &icon, QPoint from, bool rightwards, int length)
{
    int longest = 0;
    int run = 0;
    const QPoint step = rightwards ? QPoint(1, 0) : QPoint(0, 1);
    for (QPoint p = from; icon.rect().contains(p) && length-- > 0; p += step) {
        const QRgb pixel = icon.pixel(p);
        run = isFlat(pixel) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

double edgeAlong(const QImage &icon, QPoint from, bool rightwards, QRgb colour, QRgb beyond)
{
    const QPoint step = rightwards ? QPoint(1, 0) : QPoint(0, 1);
    QPoint p = from;
    int whole = 0;
    for (; icon.rect().contains(p) && colourDistance(icon.pixel(p), colour) <= 12; p += step)
        ++whole;
    // A line that reaches the border still in the shape's colour has no edge to measure either, so
    // it also gives -1.
    if (whole == 0 || !icon.rect().contains(p))
        return -1;
    // The closer the first differing pixel is to `colour`, the larger its share: ten whole pixels
    // and one halfway to `beyond` give 10.5.
    const double share =
            1.0 - double(colourDistance(icon.pixel(p), colour)) / colourDistance(colour, beyond);
    return whole + std::clamp(share, 0.0, 1.0);
}
