// What a screen reader hears of the main window: a Swedish name for every control a player
// uses, and for those that hold a state, a description of it as it is now.
#include "main_window/frmKlurva.h"

#include "controls/spoken_names.h"

namespace {

QString rowPegsDescription(const std::array<PictureBox *, 49> &spots, int row)
{
    int black = 0, white = 0, scored = 0;
    for (int n = firstHoleOfRow(row); n < firstHoleOfRow(row) + 4; ++n) {
        const PictureKind kind = identify(spots[n]->picture()).kind;
        black += kind == PictureKind::BlackPeg;
        white += kind == PictureKind::WhitePeg;
        scored += kind != PictureKind::UnscoredSpot;
    }
    if (scored == 0)
        return "ej bedömd";
    return QStringLiteral("%1 %2 och %3 %4")
            .arg(black)
            .arg(black == 1 ? "svart" : "svarta")
            .arg(white)
            .arg(white == 1 ? "vit" : "vita");
}

} // namespace

void frmKlurva::describeControls()
{
    installDescribedAccessibility();
    for (int c = 1; c <= ColourCount; ++c) {
        imgPlopp[c]->setAccessibleName(QStringLiteral("Färg %1 (F%2)").arg(colourName(c)).arg(c));
        imgPlopp[c]->describe = [this, c] {
            QString text = colourOn[c] == True ? "på" : "av";
            if (pickedColour == c)
                text += ", vald";
            return text;
        };
    }
    for (int n = 1; n <= HoleCount; ++n) {
        const QString where =
                QStringLiteral("Rad %1, plats %2").arg(rowOfHole(n)).arg(positionOfHole(n));
        imgRad[n]->setAccessibleName(where + ", hål");
        imgRad[n]->describe = [this, n] {
            return pictureDescription(identify(imgRad[n]->picture()));
        };
        imgKoll[n]->setAccessibleName(where + ", stift");
        imgKoll[n]->describe = [this, n] {
            return pictureDescription(identify(imgKoll[n]->picture()));
        };
    }
    for (int row = 1; row <= RowCount; ++row) {
        Frame1[row]->setAccessibleName(QStringLiteral("Rad %1").arg(row));
        Frame1[row]->describe = [this, row] { return rowPegsDescription(imgKoll, row); };
    }
    imgStatus[2]->setAccessibleName("Svart stift");
    imgStatus[2]->setAccessibleDescription("Rätt färg rätt plats");
    imgStatus[1]->setAccessibleName("Vitt stift");
    imgStatus[1]->setAccessibleDescription("Rätt färg, fel plats");
    comStart->setAccessibleDescription("Startar ett nytt spel");
    comOK->setAccessibleDescription("Bedömer raden");
    Label4->setAccessibleDescription("Visar den hemliga raden och avslutar spelet");
}
