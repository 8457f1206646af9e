// The small window that shows the secret row, and the scramble before each game.
#pragma once

#include "controls/picture_box.h"

#include <QWidget>

#include <array>

// No Q_OBJECT: moc cannot take a class whose own name has a non-ASCII letter, and the
// window needs no signals or slots.
class frmHjälp : public QWidget, public Described
{
public:
    // A tool window of the main window: transient for it, no taskbar entry. Closing it
    // with its close box discards it.
    explicit frmHjälp(QWidget *mainWindow);

    std::array<PictureBox *, 5> imgHidden{}; // 1 to 4, leftmost first; no index 0

    // Shows the window, making it the active window with the input focus.
    void showActive();

    void Form_MouseDown();
    void Form_LostFocus();

    // While the scramble runs, a screen reader hears that the balls are being shuffled,
    // not each random ball.
    void setShuffling(bool shuffling) { this->shuffling = shuffling; }

    // Closed with its close box: gone for the game, though Qt deletes it only later.
    bool isDiscarded() const { return discarded; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void describeForScreenReaders();

    bool discarded = false;
    bool shuffling = false;
};
