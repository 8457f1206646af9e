#include "controls/picture_pointer.h"

#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

int middleOf(int pixel, qreal scale)
{
    return int(std::floor((pixel + 0.5) * scale));
}

} // namespace

QCursor picturePointer(const QPixmap &picture, QPoint hotSpot, qreal ratio, qreal size)
{
    const qreal scale = ratio * size;
    if (scale == 1)
        return QCursor(picture, hotSpot.x(), hotSpot.y());
    // Each device pixel takes the picture pixel under its centre, unblended, as the board's
    // painter does: at a scale that is no whole number some pixels grow a device pixel more
    // than others, and none blurs.
    const QImage source = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage image(
            qRound(source.width() * scale), qRound(source.height() * scale), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const int sy = std::min(int((y + 0.5) / scale), source.height() - 1);
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(
                    x, y, source.pixel(std::min(int((x + 0.5) / scale), source.width() - 1), sy));
    }
    QPixmap scaled = QPixmap::fromImage(image);
    // The pointer size makes the pointer larger on the screen, so only the screen's own scale
    // is the picture's device pixel ratio.
    scaled.setDevicePixelRatio(ratio);
    // The X server takes the pointer's image and its hot spot in device pixels alike.
    return QCursor(scaled, middleOf(hotSpot.x(), scale), middleOf(hotSpot.y(), scale));
}

qreal pointerSizeScale(int pointerSize)
{
    return pointerSize > 0 ? pointerSize / 24.0 : 1.0;
}
