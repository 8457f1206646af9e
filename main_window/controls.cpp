/*
 * Turns Qt mouse events into plain callbacks, each tested first because an owner may leave it
 * unset. Frames, labels and non-left presses on buttons accept the event, so it does not travel on
 * to the parent widget. A label's press and release are joined through pressedWith.
 */
#include "main_window/controls.h"

#include "pictures/picture_box.h"

#include <QMouseEvent>

Frame::Frame(const QString &caption, QWidget *parent) : QGroupBox(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Frame::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    const int button = mouseButtonNumber(event->button());
    if (button != 0 && onMouseDown)
        onMouseDown(button);
}

Button::Button(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
}

void Button::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        QPushButton::mousePressEvent(event);
    else
        event->accept();
}

void Button::mouseMoveEvent(QMouseEvent *event)
{
    QPushButton::mouseMoveEvent(event);
    if (onMouseMove)
        onMouseMove();
}

Label::Label(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Label::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    pressedWith = event->button();
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Left pressed and released inside the label clicks; left pressed and right released, or a
    // release dragged outside, does not.
    const bool clicked = event->button() == pressedWith
            && (pressedWith == Qt::LeftButton || pressedWith == Qt::RightButton)
            && rect().contains(event->position().toPoint());
    pressedWith = Qt::NoButton;
    if (clicked && onClick)
        onClick();
}

void Label::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (onMouseMove)
        onMouseMove();
}
