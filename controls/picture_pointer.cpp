#include "controls/picture_pointer.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

QCursor picturePointer(const QPixmap &picture, QPoint hotSpot, qreal ratio)
{
    if (ratio == 1)
        return QCursor(picture, hotSpot.x(), hotSpot.y());
    QImage image(qRound(picture.width() * ratio), qRound(picture.height() * ratio),
            QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Without smooth transformation, the painter's default, just as on the board.
    painter.scale(ratio, ratio);
    painter.drawPixmap(0, 0, picture);
    painter.end();
    QPixmap scaled = QPixmap::fromImage(image);
    scaled.setDevicePixelRatio(ratio);
    // The X server takes the pointer's image and its hot spot in device pixels alike.
    return QCursor(scaled, qRound(hotSpot.x() * ratio), qRound(hotSpot.y() * ratio));
}
