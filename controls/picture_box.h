// The image control: shows one picture at one pixel per pixel and takes its size.
#pragma once

#include "controls/described.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

class PictureBox : public QWidget, public Described
{
public:
    explicit PictureBox(QWidget *parent);

    // Shows the picture whole and takes its size, the top-left corner staying put.
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return shown; }

    // Called with the button number (1 left, 2 right, 4 middle). Without a handler the
    // press is swallowed all the same: an enabled picture never passes it to its frame.
    std::function<void(int button)> onMouseDown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPixmap shown;
};

// The numbers the handlers receive for the three mouse buttons; 0 for any other.
int mouseButtonNumber(Qt::MouseButton button);
