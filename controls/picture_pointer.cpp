#include "controls/picture_pointer.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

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
    QImage image(qRound(picture.width() * scale), qRound(picture.height() * scale),
            QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Without smooth transformation, the painter's default, just as on the board: at a scale
    // that is no whole number some pixels grow a device pixel more than others, none blurs.
    painter.scale(scale, scale);
    painter.drawPixmap(0, 0, picture);
    painter.end();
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
