/*
 * Recovers a row's score from the pictures on its four spots, then words the counts in Swedish.
 */
#include "main_window/row_pegs.h"

#include "game/state.h"
#include "pictures/picture_set.h"
#include "speech/swedish_words.h"

RowPegs rowPegs(const std::array<PictureBox *, 49> &spots, int row)
{
    RowPegs pegs;
    for (int n = firstHoleOfRow(row); n < firstHoleOfRow(row) + 4; ++n) {
        const PictureKind kind = identify(spots[n]->picture()).kind;
        pegs.black += kind == PictureKind::BlackPeg;
        pegs.white += kind == PictureKind::WhitePeg;
        // A spot scored without a hit counts here alone, so a row with no pegs still differs from
        // one not yet scored.
        pegs.scored += kind != PictureKind::UnscoredSpot;
    }
    return pegs;
}

QString pegsSaid(const RowPegs &pegs)
{
    if (pegs.black == 4)
        return "fyra svarta"; // no white can go with four black
    return counted(pegs.black, "svart", "svarta") + ", " + counted(pegs.white, "vit", "vita");
}
