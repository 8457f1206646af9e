// What a screen reader hears of the main window: a Swedish name for every control a player
// uses, carrying what the control shows now, and a description of its state; what a screen
// reader says after each action is in speech.cpp.
#include "main_window/frmKlurva.h"

#include "speech/spoken_names.h"
#include "main_window/row_pegs.h"

namespace {

QString rowPegsDescription(const std::array<PictureBox *, 49> &spots, int row)
{
    const RowPegs pegs = rowPegs(spots, row);
    return pegs.scored == 0 ? QString("ej bedömd") : pegsSaid(pegs);
}

// What the game is, and where the keys are told.
const char *const WindowDescription = "Gissa den hemliga raden. H läser tangenterna.";

// What a key-peg spot shows, in a word or two.
QString pegWord(PictureKind kind)
{
    switch (kind) {
    case PictureKind::BlackPeg:
        return "svart";
    case PictureKind::WhitePeg:
        return "vit";
    case PictureKind::NoHit:
        return "ingen träff";
    default:
        return "ej bedömd";
    }
}

} // namespace

// The keys, told when H asks for them, in short sentences with nothing in them that a screen
// reader would read out as a sign; the README says the same.
QString frmKlurva::keyList()
{
    return QString::fromUtf8(
            "Tangenterna. F1 till F5 väljer en färg. Alt 1 till Alt 5 väljer också, och före "
            "spelet slår de av och på färgerna. 1 till 4 lägger färgen i den öppna raden. Ctrl 1 "
            "till Ctrl 4 tömmer ett hål. Enter bedömer raden, eller startar ett spel. Escape "
            "släpper färgen och stänger fönstret med raden. V visar den hemliga raden. R läser "
            "den senast bedömda raden, och R igen raden före. Ctrl R läser alla rader, Skift R "
            "den öppna raden. M visar eller gömmer märken på kulorna. H läser tangenterna.");
}

void frmKlurva::describeControls()
{
    spokenRole = QAccessible::Window;
    // A screen reader reads the window's description each time the window becomes active, and
    // from the first game on the secret-row window takes the focus and hands it back at every
    // game and every Escape: the description is for the player who has just opened the game.
    describe = [this] {
        return firstGameStarted ? QString() : QString::fromUtf8(WindowDescription);
    };
    for (int c = 1; c <= ColourCount; ++c) {
        imgPlopp[c]->setAccessibleName(QStringLiteral("Färg %1, F%2").arg(colourName(c)).arg(c));
        imgPlopp[c]->describe = [this, c] {
            QString text = colourOn[c] == True ? "på" : "av";
            if (pickedColour == c)
                text += ", vald";
            return text;
        };
        imgPlopp[c]->spokenName = [this, c] {
            return imgPlopp[c]->accessibleName() + ", " + imgPlopp[c]->describe();
        };
    }
    for (int n = 1; n <= HoleCount; ++n) {
        const QString where =
                QStringLiteral("Rad %1, plats %2").arg(rowOfHole(n)).arg(positionOfHole(n));
        imgRad[n]->setAccessibleName(where + ", hål");
        imgRad[n]->describe = [this, n] {
            return pictureDescription(identify(imgRad[n]->picture()));
        };
        imgRad[n]->spokenName = [this, n, where] { return where + ", " + imgRad[n]->describe(); };
        const QString spot =
                QStringLiteral("Rad %1, stift %2").arg(rowOfHole(n)).arg(positionOfHole(n));
        imgKoll[n]->setAccessibleName(spot);
        imgKoll[n]->describe = [this, n] {
            return pictureDescription(identify(imgKoll[n]->picture()));
        };
        imgKoll[n]->spokenName = [this, n, spot] {
            return spot + ", " + pegWord(identify(imgKoll[n]->picture()).kind);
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
            const bool won = pegs == "fyra svarta";
            return name + ", " + pegs + (won ? ". Rätt rad, du vann!" : "");
        };
    }
    imgStatus[2]->setAccessibleName("Svart stift");
    imgStatus[2]->setAccessibleDescription("Rätt färg rätt plats");
    imgStatus[1]->setAccessibleName("Vitt stift");
    imgStatus[1]->setAccessibleDescription("Rätt färg, fel plats");
    comOK->setAccessibleDescription("Bedömer raden");
    Label4->setAccessibleDescription("Visar den hemliga raden och avslutar spelet, tangent V");
}

void frmKlurva::tellMarks()
{
    tellScreenReaders(QString::fromUtf8(marksOn ? "Märken på." : "Märken av."));
}
