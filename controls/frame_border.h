// The border of a captioned frame, without its caption.
#pragma once

class QGroupBox;
class QPainter;

// A style whose group-box border is nine pieces (corners, edges repeated along their length,
// a repeated middle) draws it once, small, and each frame's border is built from those
// pieces. The style's own drawing stretches its border picture over the whole frame, which
// at the board's size costs more than anything else on the first frame.

// Whether the frame's style draws its border in pieces.
bool borderComesInPieces(const QGroupBox *frame);

// Whether this frame's border, painted through this painter, is laid from the pieces: its
// style's border comes in pieces, the frame is at least the size they are drawn at, and
// nothing scales it.
bool borderFromPieces(const QGroupBox *frame, const QPainter &painter);

// Lays the frame's border, without its caption, at the painter's origin; only where
// borderFromPieces holds.
void layFrameBorder(QPainter *painter, const QGroupBox *frame);
