// What the two yardsticks share with the game's main window: its client size, its client
// area in the middle of the screen, and one palette ball where the game shows its red one.
#pragma once

#include "pictures/pictures.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace reference {

inline constexpr QSize ClientSize(653, 380);
// Where the game's red palette ball sits: inside "Kontroller" at (18, 7), itself at (13, 17).
inline constexpr QPoint ControlsFrameInClient(18, 7);
inline constexpr QPoint BallInControlsFrame(13, 17);

class Ball : public QWidget
{
public:
    explicit Ball(QWidget *parent)
        : QWidget(parent),
          lit(QPixmap::fromImage(colourBall(1))),
          off(QPixmap::fromImage(colourBall(0)))
    {
        // As the game's pictures: the ground shows through the transparent corners.
        setAttribute(Qt::WA_NoSystemBackground);
        resize(lit.size());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, on ? lit : off);
    }

    // A press switches the colour off and on again, as the game's palette does before a
    // game, so that press-to-frame latency compares like with like.
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        on = !on;
        update();
    }

private:
    QPixmap lit;
    QPixmap off;
    bool on = true;
};

// setGeometry rather than move, as the game does: the client rectangle is what is centred.
inline void showCentred(QWidget *window)
{
    window->setFixedSize(ClientSize);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->setGeometry(QStyle::alignedRect(
                Qt::LeftToRight, Qt::AlignCenter, window->size(), screen->geometry()));
    window->show();
}

} // namespace reference
