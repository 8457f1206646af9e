// Pictures as players without full colour vision see them: the three dichromacies at full
// severity (Machado, Oliveira and Fernandes, 2009) and greyscale, each applied in linear RGB,
// and the CIE76 difference between two colours as seen. Whether two pictures can be told
// apart is counted pixel by pixel.
#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace colour_vision {

enum class Vision { Protanopia, Deuteranopia, Tritanopia, Greyscale };
inline constexpr std::array<Vision, 4> EveryVision{ Vision::Protanopia, Vision::Deuteranopia,
    Vision::Tritanopia, Vision::Greyscale };

inline QString nameOf(Vision vision)
{
    switch (vision) {
    case Vision::Protanopia:
        return "protanopia";
    case Vision::Deuteranopia:
        return "deuteranopia";
    case Vision::Tritanopia:
        return "tritanopia";
    case Vision::Greyscale:
        return "greyscale";
    }
    return {};
}

struct Lab
{
    double L, a, b;
};

using Linear = std::array<double, 3>;
using Matrix = std::array<std::array<double, 3>, 3>;

inline double toLinear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline Linear apply(const Matrix &m, const Linear &rgb)
{
    Linear out{};
    for (int row = 0; row < 3; ++row)
        out[row] = m[row][0] * rgb[0] + m[row][1] * rgb[1] + m[row][2] * rgb[2];
    return out;
}

// The simulation matrices at severity 1, on linear RGB.
inline const Matrix &dichromacy(Vision vision)
{
    static const Matrix protanopia{ { { 0.152286, 1.052583, -0.204868 },
            { 0.114503, 0.786281, 0.099216 }, { -0.003882, -0.048116, 1.051998 } } };
    static const Matrix deuteranopia{ { { 0.367322, 0.860646, -0.227968 },
            { 0.280085, 0.672501, 0.047413 }, { -0.011820, 0.042940, 0.968881 } } };
    static const Matrix tritanopia{ { { 1.255528, -0.076749, -0.178779 },
            { -0.078411, 0.930809, 0.147602 }, { 0.004733, 0.691367, 0.303900 } } };
    return vision == Vision::Protanopia      ? protanopia
            : vision == Vision::Deuteranopia ? deuteranopia
                                             : tritanopia;
}

// Rec. 709 weights: the luminance of linear RGB.
inline double luminance(const Linear &rgb)
{
    return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
}

inline Linear simulate(const Linear &rgb, Vision vision)
{
    Linear seen = vision == Vision::Greyscale
            ? Linear{ luminance(rgb), luminance(rgb), luminance(rgb) }
            : apply(dichromacy(vision), rgb);
    for (double &c : seen)
        c = std::clamp(c, 0.0, 1.0);
    return seen;
}

// CIE L*a*b* of linear sRGB, D65 white.
inline Lab labOf(const Linear &rgb)
{
    static const Matrix toXyz{ { { 0.4124564, 0.3575761, 0.1804375 },
            { 0.2126729, 0.7151522, 0.0721750 }, { 0.0193339, 0.1191920, 0.9503041 } } };
    const Linear xyz = apply(toXyz, rgb);
    const auto f = [](double t) {
        constexpr double delta = 6.0 / 29.0;
        return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
    };
    const double fx = f(xyz[0] / 0.95047), fy = f(xyz[1] / 1.0), fz = f(xyz[2] / 1.08883);
    return { 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz) };
}

inline Lab seenAs(QRgb colour, Vision vision)
{
    return labOf(simulate(
            { toLinear(qRed(colour)), toLinear(qGreen(colour)), toLinear(qBlue(colour)) }, vision));
}

inline double cie76(const Lab &p, const Lab &q)
{
    return std::sqrt(
            (p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

// The picture as it shows over a plain ground: what a screen grab of it would hold.
inline QImage onGround(const QImage &picture, QRgb ground)
{
    QImage image(picture.size(), QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    painter.drawImage(0, 0, picture);
    painter.end();
    return image;
}

// The pixels, at the same place in two opaque pictures of one size, whose colours as seen
// differ by at least minDelta.
inline int pixelsApart(const QImage &a, const QImage &b, Vision vision, double minDelta)
{
    const QImage p = a.convertToFormat(QImage::Format_RGB32);
    const QImage q = b.convertToFormat(QImage::Format_RGB32);
    if (p.size() != q.size())
        return -1;
    int count = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            count +=
                    cie76(seenAs(p.pixel(x, y), vision), seenAs(q.pixel(x, y), vision)) >= minDelta;
    return count;
}

// How far apart two pictures are under one vision.
struct Pair
{
    int first, second; // indexes into the pictures
    Vision vision;
    int pixels;
};

// Every pair of pictures, under every vision, with the pixels that tell them apart.
inline QList<Pair> everyPair(const QList<QImage> &pictures, double minDelta)
{
    QList<Pair> pairs;
    for (int i = 0; i < pictures.size(); ++i)
        for (int j = i + 1; j < pictures.size(); ++j)
            for (const Vision vision : EveryVision)
                pairs.append(
                        { i, j, vision, pixelsApart(pictures[i], pictures[j], vision, minDelta) });
    return pairs;
}

// The pairs that fewer than minPixels pixels tell apart, described with names[i] for
// picture i; empty if every pair can be told apart.
inline QString pairsTooClose(
        const QList<QImage> &pictures, const QStringList &names, int minPixels, double minDelta)
{
    QStringList close;
    for (const Pair &pair : everyPair(pictures, minDelta))
        if (pair.pixels < minPixels)
            close << QStringLiteral("%1/%2 under %3: %4 pixels")
                             .arg(names.value(pair.first), names.value(pair.second),
                                     nameOf(pair.vision))
                             .arg(pair.pixels);
    return close.join("; ");
}

// The bound a player is held to: this many pixels, each apart by this CIE76 difference.
inline constexpr int ApartPixels = 30;
inline constexpr double ApartDelta = 20;

} // namespace colour_vision
