// The frames, buttons and labels of both windows, with the press routing the game needs.
#pragma once

#include "speech/described.h"

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <functional>

// A captioned frame. It takes every press on its own surface, its caption and the disabled
// controls inside it, so none of them ever reaches the window behind.
class Frame : public QGroupBox, public Described
{
    // Its own class name lets a screen reader hear the row's pegs, not a plain group.
    Q_OBJECT

public:
    Frame(const QString &caption, QWidget *parent);
    std::function<void(int button)> onMouseDown;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // The frame draws its own border and caption: every style draws a group box its own way.
    void paintEvent(QPaintEvent *event) override;
};

// A push button that swallows right and middle presses while enabled (Qt would pass them
// on to the frame, which would drop the picked colour).
class Button : public QPushButton
{
public:
    Button(const QString &caption, QWidget *parent);
    std::function<void()> onMouseMove;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

// A label with a transparent back that swallows presses while enabled. Its click comes for
// the left and the right button: released over the label after a press on it.
class Label : public QLabel
{
public:
    Label(const QString &caption, QWidget *parent);
    std::function<void()> onClick;
    std::function<void()> onMouseMove;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Qt::MouseButton pressedWith = Qt::NoButton;
};

// A filled circle that takes no events.
class Shape : public QWidget
{
public:
    Shape(QColor fill, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor fill;
};
