#include "packaging/ico_file.h"

#include <QtEndian>

#include <cstdint>

namespace {

constexpr int HeaderSize = 6, EntrySize = 16, BitmapHeaderSize = 40;
constexpr int LargestSide = 256;

void append16(QByteArray &out, std::uint16_t value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void append32(QByteArray &out, std::uint32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// A row of the mask holds one bit a pixel and, like every bitmap row, fills whole 32-bit words.
int maskRowBytes(int width)
{
    return (width + 31) / 32 * 4;
}

// The bitmap as an icon stores it: a header whose height counts the colour rows and the mask
// rows together, then both, each from the bottom row up.
QByteArray iconBitmap(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int side = argb.width();
    QByteArray out;
    append32(out, BitmapHeaderSize);
    append32(out, side);
    append32(out, 2 * side);
    append16(out, 1); // planes
    append16(out, 32); // bits a pixel
    append32(out, 0); // uncompressed
    append32(out, side * side * 4 + maskRowBytes(side) * side);
    append32(out, 0); // no resolution of its own
    append32(out, 0);
    append32(out, 0); // no palette
    append32(out, 0);
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; ++x)
            append32(out, argb.pixel(x, y)); // little-endian ARGB is the bitmap's B, G, R, A
    }
    for (int y = side - 1; y >= 0; --y) {
        QByteArray row(maskRowBytes(side), '\0');
        for (int x = 0; x < side; ++x) {
            if (qAlpha(argb.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out += row;
    }
    return out;
}

bool fits(const QImage &image)
{
    return !image.isNull() && image.width() == image.height() && image.width() <= LargestSide;
}

} // namespace

QByteArray icoFile(const QList<QImage> &images)
{
    QList<QByteArray> bitmaps;
    for (const QImage &image : images) {
        if (!fits(image))
            return {};
        bitmaps << iconBitmap(image);
    }
    QByteArray out;
    append16(out, 0); // reserved
    append16(out, 1); // an icon, not a cursor
    append16(out, std::uint16_t(images.size()));
    std::uint32_t offset = HeaderSize + EntrySize * images.size();
    for (qsizetype i = 0; i < images.size(); ++i) {
        // A side of 256 does not fit the entry's byte, which says 0 for it.
        const char side = char(images[i].width() % LargestSide);
        out.append(side).append(side);
        out.append('\0'); // no palette
        out.append('\0'); // reserved
        append16(out, 1); // planes
        append16(out, 32); // bits a pixel
        append32(out, std::uint32_t(bitmaps[i].size()));
        append32(out, offset);
        offset += bitmaps[i].size();
    }
    for (const QByteArray &bitmap : bitmaps)
        out += bitmap;
    return out;
}
