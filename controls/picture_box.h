// The image control: shows one picture at one pixel per pixel and takes its size.
#pragma once

#include "speech/described.h"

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

    // The colour the picture stands for, whose mark it carries while marks are shown; 0 for
    // none. A switched-off colour's grey ball still stands for its colour.
    void setMark(int colour);
    int mark() const { return markColour; }
    // Takes the picture that source holds, with the colour it stands for.
    void copyPictureOf(const PictureBox &source);
    void setMarksShown(bool on);
    // The picture as it shows now: with its mark while marks are shown.
    QPixmap shownPicture() const;

    // Called with the button number (1 left, 2 right, 4 middle). Without a handler the
    // press is swallowed all the same: an enabled picture never passes it to its frame.
    std::function<void(int button)> onMouseDown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPixmap shown;
    int markColour = 0;
    bool marksShown = false;
};

// The numbers the handlers receive for the three mouse buttons; 0 for any other.
int mouseButtonNumber(Qt::MouseButton button);
