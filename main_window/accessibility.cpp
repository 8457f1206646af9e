// What a screen reader hears of the main window: a Swedish name for every control a player
// uses, carrying what the control shows now, and a description of its state.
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

// The keys, as the window tells them to whoever asks; the README says the same.
const char *const KeyScheme =
        "Tangenter: F1 till F5 väljer en färg när ingen knapp har fokus. 1 till 4 lägger den valda "
        "färgen i hål 1 till 4 "
        "i den öppna raden, Ctrl+1 till 4 tömmer hålet. Alt+1 till 5 trycker på färg 1 till 5: "
        "före spelet slår det av eller på färgen, under spelet väljer det färgen. Enter trycker "
        "på knappen som har fokus, annars på OK eller på Start. V visar den hemliga raden. "
        "Escape släpper färgen och stänger fönstret med den hemliga raden. M sätter på eller "
        "stänger av märken som skiljer färgerna åt till formen.";

} // namespace

void frmKlurva::describeControls()
{
    spokenRole = QAccessible::Window;
    setAccessibleDescription(QString::fromUtf8(KeyScheme));
    for (int c = 1; c <= ColourCount; ++c) {
        imgPlopp[c]->setAccessibleName(QStringLiteral("Färg %1 (F%2)").arg(colourName(c)).arg(c));
        imgPlopp[c]->describe = [this, c] {
            QString text = colourOn[c] == True ? "på" : "av";
            if (pickedColour == c)
                text += ", vald";
            return text;
        };
        imgPlopp[c]->spokenName = [this, c] {
            return imgPlopp[c]->accessibleName() + ": " + imgPlopp[c]->describe();
        };
    }
    for (int n = 1; n <= HoleCount; ++n) {
        const QString where =
                QStringLiteral("Rad %1, plats %2").arg(rowOfHole(n)).arg(positionOfHole(n));
        imgRad[n]->setAccessibleName(where + ", hål");
        imgRad[n]->describe = [this, n] {
            return pictureDescription(identify(imgRad[n]->picture()));
        };
        imgRad[n]->spokenName = [this, n, where] { return where + ": " + imgRad[n]->describe(); };
        imgKoll[n]->setAccessibleName(where + ", stift");
        imgKoll[n]->describe = [this, n] {
            return pictureDescription(identify(imgKoll[n]->picture()));
        };
    }
    for (int row = 1; row <= RowCount; ++row) {
        Frame1[row]->setAccessibleName(QStringLiteral("Rad %1").arg(row));
        Frame1[row]->describe = [this, row] { return rowPegsDescription(imgKoll, row); };
        Frame1[row]->spokenName = [this, row] {
            const QString name = Frame1[row]->accessibleName();
            const QString pegs = Frame1[row]->describe();
            if (pegs == "ej bedömd")
                return name;
            const bool won = pegs.startsWith("4 svarta");
            return name + ": " + pegs + (won ? ". Rätt rad, du vann!" : "");
        };
    }
    imgStatus[2]->setAccessibleName("Svart stift");
    imgStatus[2]->setAccessibleDescription("Rätt färg rätt plats");
    imgStatus[1]->setAccessibleName("Vitt stift");
    imgStatus[1]->setAccessibleDescription("Rätt färg, fel plats");
    comStart->setAccessibleDescription("Startar ett nytt spel");
    comOK->setAccessibleDescription("Bedömer raden");
    Label4->setAccessibleDescription("Visar den hemliga raden och avslutar spelet (V)");
}

void frmKlurva::tellMarks()
{
    // The marks belong to the palette, so its frame says whether they are on.
    Frame1[0]->setAccessibleDescription(marksOn ? "Märken på" : "Märken av");
    tellScreenReaders(Frame1[0]);
}

void frmKlurva::tellScreenReaders(QWidget *actedOn)
{
    if (!QAccessible::isActive())
        return;
    tellChangesWithin(this);
    if (frmHjälp *window = secretRowWindow())
        tellChangesWithin(window);
    speakAbout(actedOn);
}
