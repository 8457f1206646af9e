#include "pictures/picture_set.h"

#include "pictures/pictures.h"

namespace {

PictureSet drawPictureSet()
{
    PictureSet set;
    for (int colour = 0; colour < 6; ++colour)
        set.balls[colour] = QPixmap::fromImage(colourBall(colour));
    set.emptyHole = QPixmap::fromImage(emptyHole());
    set.unscoredSpot = QPixmap::fromImage(unscoredSpot());
    set.noHit = QPixmap::fromImage(noHitPicture());
    set.whitePeg = QPixmap::fromImage(whiteKeyPeg());
    set.blackPeg = QPixmap::fromImage(blackKeyPeg());
    set.icon = QPixmap::fromImage(windowIconPicture());
    return set;
}

} // namespace

const PictureSet &pictureSet()
{
    static const PictureSet set = drawPictureSet();
    return set;
}
