// The colours' marks, for players who cannot tell the colours apart: each ball that stands for
// a colour carries that colour's shape while the marks are on.
#include "main_window/frmKlurva.h"

void frmKlurva::switchMarks()
{
    marksOn = !marksOn;
    showMarksOnEveryBall();
    tellMarks();
}

void frmKlurva::showMarksFromTheStart()
{
    marksOn = true;
    showMarksOnEveryBall();
}

void frmKlurva::showMarksOnEveryBall()
{
    // The secret-row window is a child of this one, so its balls are among these. A picture
    // box has no meta-object of its own, so findChildren cannot pick them out.
    for (QWidget *widget : findChildren<QWidget *>())
        if (auto *image = dynamic_cast<PictureBox *>(widget))
            image->setMarksShown(marksOn);
    // Only a pick sets a pointer made from a picture. (A window keeps its WA_SetCursor after
    // unsetCursor(), so that flag cannot tell.)
    if (cursor().shape() == Qt::BitmapCursor)
        setCursor(ballPointer());
}
