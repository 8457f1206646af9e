// A tiny toolkit for drawing the pictures one pixel at a time: hard edges, no blending.
#pragma once

#include <QImage>

#include <span>

struct PixelPoint
{
    int x;
    int y;
};

// A size x size picture on a fully transparent ground, so every pixel left undrawn shows the
// board beneath it.
QImage blankPicture(int size);

// Whether (x, y) lies within the disc of squared radius r2 around (cx, cy). The centres and
// radii the pictures use are whole or half numbers, which a double holds exactly, so an edge
// pixel never falls in or out on a rounding error.
constexpr bool inDisc(int x, int y, double cx, double cy, double r2)
{
    const double dx = x - cx;
    const double dy = y - cy;
    return dx * dx + dy * dy <= r2;
}

// Sets every pixel where inside(x, y) holds to colour; later strokes paint over earlier ones.
template <typename Inside> void fillWhere(QImage &image, QRgb colour, Inside inside)
{
    Q_ASSERT(image.depth() == 32);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        // One row at a time: a pixel-by-pixel setter checks the image at every call.
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (inside(x, y))
                row[x] = colour;
        }
    }
}

// Sets each of the points, moved by offset, to colour.
void plotPoints(QImage &image, QRgb colour, std::span<const PixelPoint> points,
        PixelPoint offset = { 0, 0 });
