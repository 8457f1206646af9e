// The colours' marks, for players who cannot tell the colours apart: each ball that stands for
// a colour carries that colour's shape while the marks are on.
#include "main_window/frmKlurva.h"

void frmKlurva::switchMarks()
{
    marksOn = !marksOn;
    // The secret-row window is a child of this one, so its balls are among these.
    for (PictureBox *image : findChildren<PictureBox *>())
        image->setMarksShown(marksOn);
    // Only a pick sets a pointer of the window's own, so a pointer set is the ball pointer.
    if (testAttribute(Qt::WA_SetCursor))
        setCursor(ballPointer());
    tellMarks();
}
