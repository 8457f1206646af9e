// The border of a captioned frame, without its caption.
#pragma once

class QGroupBox;
class QPainter;
class QStyleOptionGroupBox;

// Draws the border the frame's style gives a group box, at the painter's origin, when that
// border is nine pieces (corners, edges repeated along their length, a repeated middle): the
// style draws it once, small, and each frame's border is built from those pieces. The style's
// own drawing stretches its border picture over the whole frame, which at the board's size
// costs more than anything else on the first frame. Returns false, having drawn nothing, for
// a style that draws its borders otherwise, or a frame too small for the pieces.
bool drawFrameBorder(QPainter *painter, const QStyleOptionGroupBox &option, const QGroupBox *frame);

// Whether the frame's style draws its border in pieces, so that frames of its look and at least
// the probe's size are built from them.
bool borderComesInPieces(const QGroupBox *frame);
