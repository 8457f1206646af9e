#include "controls/picture_box.h"

#include "pictures/picture_set.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    // Transparent parts show whatever lies below, so nothing is filled behind the picture.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // A picture takes nothing from the style, so the style need not polish it: with some 160
    // of them on the board that is the larger part of the window's polish at its first show.
    setAttribute(Qt::WA_WState_Polished);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    shown = picture;
    resize(picture.size());
    update();
}

void PictureBox::setMark(int colour)
{
    if (colour == markColour)
        return;
    markColour = colour;
    if (marksShown)
        update();
}

void PictureBox::copyPictureOf(const PictureBox &source)
{
    setPicture(source.picture());
    setMark(source.mark());
}

void PictureBox::setMarksShown(bool on)
{
    if (on == marksShown)
        return;
    marksShown = on;
    if (markColour != 0)
        update();
}

QPixmap PictureBox::shownPicture() const
{
    return marksShown ? withMark(shown, markColour) : shown;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (shown.isNull())
        return;
    // Painted directly rather than through a label, which would grey it while disabled.
    // At the picture's scale, unblended: a mark's pixels grow with the ball's.
    QPainter painter(this);
    painter.drawPixmap(0, 0, shownPicture());
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    const int button = mouseButtonNumber(event->button());
    if (button != 0 && onMouseDown)
        onMouseDown(button);
}

int mouseButtonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}
