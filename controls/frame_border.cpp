#include "controls/frame_border.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QString>

#include <algorithm>

namespace {

// How far in from the frame's left edge the caption's gap starts.
constexpr int CaptionIndent = 8;

// One straight piece of the border, between its edges in device pixels.
struct Stroke
{
    int left, top, right, bottom;
    QPalette::ColorRole colour;
};

void fill(QPainter *painter, const Stroke &stroke, const QPalette &palette)
{
    if (stroke.right > stroke.left && stroke.bottom > stroke.top)
        painter->fillRect(
                QRect(QPoint(stroke.left, stroke.top), QPoint(stroke.right - 1, stroke.bottom - 1)),
                palette.color(stroke.colour));
}

// A stroke along the top line, broken off between the gap's edges.
void fillAround(
        QPainter *painter, const Stroke &stroke, int gapLeft, int gapRight, const QPalette &palette)
{
    fill(painter,
            { stroke.left, stroke.top, std::min(stroke.right, gapLeft), stroke.bottom,
                    stroke.colour },
            palette);
    fill(painter,
            { std::max(stroke.left, gapRight), stroke.top, stroke.right, stroke.bottom,
                    stroke.colour },
            palette);
}

// The border in device pixels: each edge on the device pixel nearest to it, each line as many
// device pixels thick as the scale rounds to. So at a fractional scale no line blurs, and none
// is thicker than another.
void drawBorder(QPainter *painter, QSize size, const FramePlaces &places, const QPalette &palette)
{
    const QTransform toDevice = painter->deviceTransform();
    const QRectF frame = toDevice.mapRect(QRectF(QPointF(0, 0), size));
    const QRectF caption = toDevice.mapRect(QRectF(places.caption));
    const int left = qRound(frame.left()), right = qRound(frame.right());
    const int top = qRound(toDevice.map(QPointF(0, places.topLine)).y());
    const int bottom = qRound(frame.bottom());
    const int t = std::max(1, qRound(toDevice.m11())); // one line's thickness
    constexpr auto Dark = QPalette::Dark, Light = QPalette::Light;

    painter->save();
    painter->setWorldTransform(toDevice.inverted() * painter->worldTransform());
    // A groove cut into the face and lit from the upper left: the dark line with a light one
    // inside it at the top and left, outside it at the right and bottom, where the groove's far
    // lip catches the light.
    const int gapLeft = qRound(caption.left()), gapRight = qRound(caption.right());
    fillAround(painter, { left, top, right - t, top + t, Dark }, gapLeft, gapRight, palette);
    fillAround(painter, { left + t, top + t, right - 2 * t, top + 2 * t, Light }, gapLeft, gapRight,
            palette);
    const Stroke rest[] = {
        { left, top + t, left + t, bottom - t, Dark }, // left
        { left + t, top + 2 * t, left + 2 * t, bottom - 2 * t, Light },
        { right - 2 * t, top + t, right - t, bottom - t, Dark }, // right
        { right - t, top, right, bottom - t, Light },
        { left + t, bottom - 2 * t, right - 2 * t, bottom - t, Dark }, // bottom
        { left, bottom - t, right, bottom, Light },
    };
    for (const Stroke &stroke : rest)
        fill(painter, stroke, palette);
    painter->restore();
}

} // namespace

FramePlaces framePlaces(const QFontMetrics &metrics, const QString &caption)
{
    const int height = metrics.height();
    const int width = metrics.size(Qt::TextSingleLine, caption + QLatin1Char(' ')).width();
    return { height / 2, QRect(CaptionIndent, 0, width, height) };
}

void drawFrame(QPainter *painter, QSize size, const QString &caption, const QPalette &palette)
{
    const FramePlaces places = framePlaces(painter->fontMetrics(), caption);
    drawBorder(painter, size, places, palette);
    painter->setPen(palette.color(QPalette::WindowText));
    painter->drawText(
            places.caption, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, caption);
}
