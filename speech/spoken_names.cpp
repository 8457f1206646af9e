/*
 * Turns colour numbers and picture kinds into Swedish words by table and switch.
 */
#include "speech/spoken_names.h"

QString colourName(int colour)
{
    static const char *const names[] = { "grå", "röd", "blå", "gul", "grön", "orange" };
    // Numbers outside 0 to 5 fall back to "grå", so 6 and -1 never index past the table.
    return QString::fromUtf8(colour >= 0 && colour <= 5 ? names[colour] : names[0]);
}

QString pictureDescription(const PictureIdentity &picture)
{
    switch (picture.kind) {
    case PictureKind::Ball:
        return colourName(picture.colour) + " kula";
    case PictureKind::EmptyHole:
        return "tomt hål";
    case PictureKind::UnscoredSpot:
        return "ej bedömd";
    case PictureKind::NoHit:
        return "ingen träff";
    case PictureKind::WhitePeg:
        return "vitt stift, rätt färg, fel plats";
    case PictureKind::BlackPeg:
        return "svart stift, rätt färg, rätt plats";
    case PictureKind::Other:
        break;
    }
    // Empty for PictureKind::Other, which has no words.
    return {};
}
