/*
 * Makes the blank canvas and sets listed pixels on it.
 */
#include "pictures/pixel_art.h"

QImage blankPicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels until it is filled.
    image.fill(qRgba(0, 0, 0, 0));
    return image;
}

void plotPoints(QImage &image, QRgb colour, std::span<const PixelPoint> points, PixelPoint offset)
{
    for (const PixelPoint point : points)
        image.setPixel(point.x + offset.x, point.y + offset.y, colour);
}
