/*
 * Draws the board's pictures once, on first use, and keeps them as pixmaps in two sets, for light
 * and dark window backgrounds. Lookups compare cache keys, not pixels: a copy of a QPixmap keeps
 * its key, while one rebuilt from the same image gets a new one. So withMark and identify
 * recognise only pixmaps that come from these sets. A QGuiApplication must exist before the first
 * call, as QPixmap requires.
 */
#include "pictures/picture_set.h"

#include "pictures/pictures.h"

#include <QGuiApplication>
#include <QPalette>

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
    // Colour 0 has no mark, so this starts at 1. A struck ball is the grey ball bearing the given
    // colour's mark.
    for (int colour = 1; colour < 6; ++colour) {
        set.marks[colour] = QPixmap::fromImage(colourMark(colour));
        set.markedBalls[colour] = QPixmap::fromImage(markedBall(colourBall(colour), colour));
        set.struckBalls[colour] = QPixmap::fromImage(struckMarkedBall(colourBall(0), colour));
    }
    set.markedWhitePeg = QPixmap::fromImage(outlinedWhiteKeyPeg());
    set.markedUnscoredSpot = QPixmap::fromImage(hollowUnscoredSpot());
    return set;
}

const PictureSet &lightFaceSet()
{
    static const PictureSet set = drawPictureSet();
    return set;
}

// Only the unscored spot loses its meaning on a dark face; every other picture is shared.
const PictureSet &darkFaceSet()
{
    static const PictureSet set = [] {
        // The copied pixmaps keep their cache keys, so a lookup in the light set also finds the
        // pictures both sets share.
        PictureSet set = lightFaceSet();
        set.unscoredSpot = QPixmap::fromImage(unscoredSpotOnDarkFace());
        set.markedUnscoredSpot = QPixmap::fromImage(hollowUnscoredSpotOnDarkFace());
        return set;
    }();
    return set;
}

bool isDark(QColor face)
{
    // qGray weighs the channels 11:16:5, so even pure green, at 255 * 16 / 32 = 127, counts as
    // dark.
    return qGray(face.rgb()) < 128;
}

} // namespace

const PictureSet &pictureSet()
{
    // The palette is read at each call, so a change of theme takes effect at the next one; pixmaps
    // handed out earlier stay as they were.
    return isDark(QGuiApplication::palette().color(QPalette::Window)) ? darkFaceSet()
                                                                      : lightFaceSet();
}

QPixmap withMark(const QPixmap &picture, int colour)
{
    const qint64 key = picture.cacheKey();
    const PictureSet &set = lightFaceSet();
    if (key == set.whitePeg.cacheKey())
        return set.markedWhitePeg;
    // Both faces are searched, since the spot may have been taken before the palette changed. Peg
    // and spot come ahead of the range check because their marked forms do not depend on the
    // colour.
    for (const PictureSet *face : { &lightFaceSet(), &darkFaceSet() })
        if (key == face->unscoredSpot.cacheKey())
            return face->markedUnscoredSpot;
    if (colour < 1 || colour > 5)
        return picture;
    // The pictures the board shows are drawn once; anything else is marked as it comes.
    if (key == set.balls[colour].cacheKey())
        return set.markedBalls[colour];
    if (key == set.balls[0].cacheKey())
        return set.struckBalls[colour];
    // This pixmap gets a new cache key each time, so identify reports it as Other.
    return QPixmap::fromImage(markedBall(picture.toImage(), colour));
}

PictureIdentity identify(const QPixmap &picture)
{
    const PictureSet &set = lightFaceSet();
    const qint64 key = picture.cacheKey();
    for (int c = 0; c < int(set.balls.size()); ++c)
        if (key == set.balls[c].cacheKey())
            return { PictureKind::Ball, c };
    const std::pair<const QPixmap *, PictureKind> others[] = { { &set.emptyHole,
                                                                       PictureKind::EmptyHole },
        { &set.unscoredSpot, PictureKind::UnscoredSpot },
        { &darkFaceSet().unscoredSpot, PictureKind::UnscoredSpot },
        { &set.noHit, PictureKind::NoHit }, { &set.whitePeg, PictureKind::WhitePeg },
        { &set.blackPeg, PictureKind::BlackPeg } };
    for (const auto &[candidate, kind] : others)
        if (key == candidate->cacheKey())
            return { kind, 0 };
    // Marked pictures and the window icon are not among the candidates and end here too.
    return { PictureKind::Other, 0 };
}
