/*
 * Settles which widget a mouse press ends at, by accepting an event or letting Qt offer it to the
 * parent, and paints frames and filled circles directly. Enabled buttons and labels keep presses
 * to themselves, while those that reach a frame stop there and go to its callback as a button
 * number. Callbacks are optional and are tested before each call.
 */
#include "controls/controls.h"

#include "controls/frame_border.h"
#include "controls/picture_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

Frame::Frame(const QString &caption, QWidget *parent) : QGroupBox(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Frame::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    const int button = mouseButtonNumber(event->button());
    // A button numbered 0 is still swallowed, but not reported.
    if (button != 0 && onMouseDown)
        onMouseDown(button);
}

void Frame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter, size(), title(), palette());
}

Button::Button(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    // Inside a dialog, an auto-default button becomes the default one on gaining focus, and is
    // drawn differently.
    setAutoDefault(false);
}

bool Button::event(QEvent *event)
{
    // Qt's buttons swallow every mouse event while disabled; a disabled button should let a
    // press through to its frame, as a disabled picture or label does.
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
            || type == QEvent::MouseButtonDblClick;
    // For a disabled widget QWidget::event returns false on these events, which makes Qt offer
    // them to the parent.
    if (press && !isEnabled())
        return QWidget::event(event);
    return QPushButton::event(event);
}

void Button::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the focused button as Space does; Qt leaves that to default buttons, and
    // a default button would look different.
    const int key = event->key();
    // The keypad's Enter arrives with KeypadModifier set, so that bit is ignored; Ctrl+Enter and
    // the like go on to Qt.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter)
            && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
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
    // The latest press replaces an earlier one: left down, right down, left up gives no click,
    // since left is not right, and the right release that follows finds NoButton.
    pressedWith = event->button();
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Qt sends the release to the pressed label even when the pointer has left it, hence the test
    // of the position.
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

Shape::Shape(QColor fill, QWidget *parent) : QWidget(parent), fill(fill)
{
    // Mouse events pass to whatever lies beneath the circle.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(fill);
    // A one-pixel outline reaches one pixel past the rectangle to the right and below, so a 20 by
    // 20 widget draws in 19 by 19 to keep it whole.
    painter.drawEllipse(rect().adjusted(0, 0, -1, -1));
}
