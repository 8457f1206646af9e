// What a screen reader says after each action: one short line, the result first, then what
// else changed, then nothing more. A refused action says why.
#include "main_window/frmKlurva.h"

#include "speech/spoken_names.h"
#include "main_window/row_pegs.h"
#include "secret_row_window/secret_row_window.h"

#include <QStringList>

frmKlurva::Heard frmKlurva::heard() const
{
    Heard now;
    now.picked = pickedColour;
    now.rowBase = rowBase;
    now.playing = playing == True;
    now.startEnabled = comStart->isEnabled();
    now.coloursOn = coloursInPlay;
    return now;
}

void frmKlurva::tellScreenReaders(const QString &said)
{
    if (!QAccessible::isActive())
        return;
    tellChangesWithin(this);
    frmHjälp *window = secretRowWindow();
    if (window)
        tellChangesWithin(window);
    // Said from the window that is active, a line comes without the other window's name.
    if (window && window->isActiveWindow())
        window->spokenLine().say(said);
    else
        spoken.say(said);
}

void frmKlurva::tellScreenReadersOnceShown(QWidget *window, const QString &said)
{
    if (!QAccessible::isActive())
        return;
    tellScreenReaders();
    frmHjälp *secretRow = secretRowWindow();
    if (secretRow && window == secretRow)
        secretRow->spokenLine().sayWhenActive(secretRow, said);
    else
        spoken.sayWhenActive(this, said);
}

QString frmKlurva::paletteSaid(int colour, const Heard &before) const
{
    const QString name = colourName(colour);
    if (before.playing) {
        if (pickedColour == colour)
            return name + " vald";
        if (before.picked != NoColour && pickedColour == NoColour)
            return colourName(before.picked) + " släppt";
        return {}; // a middle press does nothing
    }
    QString said = name + (colourOn[colour] == True ? " på" : " av");
    if (before.startEnabled && !comStart->isEnabled())
        said += ". Start kräver två färger.";
    else if (!before.startEnabled && comStart->isEnabled())
        said += ". Start går igen.";
    return said;
}

QString frmKlurva::functionKeySaid(int colour, bool buttonFocused) const
{
    if (buttonFocused)
        return QStringLiteral("En knapp har fokus: välj med Alt+%1.").arg(colour);
    if (colourOn[colour] != True)
        return colourName(colour) + " är av.";
    return colourName(colour) + " vald";
}

QString frmKlurva::holeSaid(int hole, bool emptying, const Heard &before) const
{
    const int place = hole - before.rowBase;
    if (!imgRad[hole]->isEnabled())
        return "Ingen rad öppen. Enter startar ett nytt spel.";
    if (emptying)
        return QStringLiteral("plats %1 tom").arg(place);
    if (pickedColour == NoColour)
        return "Ingen färg vald.";
    QString said = QStringLiteral("%1 på plats %2").arg(colourName(guess[place])).arg(place);
    if (before.startEnabled && !comStart->isEnabled())
        said += ". Start gråad.";
    return said;
}

QString frmKlurva::dropSaid(const Heard &before) const
{
    if (before.picked == NoColour)
        return "Ingen färg vald.";
    return colourName(before.picked) + " släppt";
}

QString frmKlurva::rowOpenSaid() const
{
    QString said = QStringLiteral("Rad %1 öppen.").arg(rowOfHole(rowBase + 1));
    if (coloursInPlay < ColourCount) {
        QStringList on;
        for (int c = 1; c <= ColourCount; ++c)
            if (colourOn[c] == True)
                on << colourName(c);
        said += " Färger på: " + on.join(", ") + ".";
    }
    return said;
}

QString frmKlurva::endSaid(const Heard &before) const
{
    QStringList balls;
    for (int i = 1; i <= 4; ++i)
        balls << colourName(secret[i]);
    QString said = "Raden var " + balls.join(", ") + ".";
    if (before.coloursOn < ColourCount)
        said += " Alla färger på igen.";
    return said;
}

// After "OK": the scored row's pegs first, then the row that opens and the colour let go; a win
// tells the secret row and what the end of the game put back.
QString frmKlurva::scoredSaid(const Heard &before) const
{
    const int row = rowOfHole(before.rowBase + 1);
    if (before.playing && playing != True)
        return QStringLiteral("Rad %1: 4 svarta. Du vann! ").arg(row) + endSaid(before);
    QString said = QStringLiteral("Rad %1: ").arg(row) + pegsSaid(rowPegs(imgKoll, row)) + ".";
    if (rowBase == before.rowBase)
        said += QStringLiteral(" Rad %1 öppen igen.").arg(row);
    else
        said += QStringLiteral(" Rad %1 öppen.").arg(rowOfHole(rowBase + 1));
    if (before.picked != NoColour)
        said += " " + colourName(before.picked) + " släppt.";
    return said;
}

void frmKlurva::sayAfterOk(const Heard &before)
{
    const QString said = scoredSaid(before);
    if (before.playing && playing != True)
        tellScreenReadersOnceShown(secretRowWindow(), said); // the secret-row window speaks first
    else
        tellScreenReaders(said);
}

QString frmKlurva::enterRefusedSaid() const
{
    if (playing != True && coloursInPlay < 2)
        return "Start kräver två färger.";
    if (imgRad[rowBase + 1]->isEnabled())
        return QStringLiteral("Raden inte full: %1 av 4.").arg(pegsPlaced);
    return "Ingen rad öppen.";
}

// One row as the board shows it: its balls, then its pegs.
QString frmKlurva::rowReview(int row) const
{
    QStringList balls;
    for (int n = firstHoleOfRow(row); n < firstHoleOfRow(row) + 4; ++n) {
        const PictureIdentity ball = identify(imgRad[n]->picture());
        balls << (ball.kind == PictureKind::Ball ? colourName(ball.colour) : QString("tom"));
    }
    return QStringLiteral("Rad %1: ").arg(row) + balls.join(", ") + "; "
            + pegsSaid(rowPegs(imgKoll, row)) + ".";
}

// The open row by what it holds now: row 12 opened again still shows the balls scored.
QString frmKlurva::openRowReview() const
{
    if (!imgRad[rowBase + 1]->isEnabled())
        return "Ingen rad öppen.";
    QStringList balls;
    for (int p = 1; p <= 4; ++p)
        balls << (guess[p] == NoColour ? QString("tom") : colourName(guess[p]));
    return QStringLiteral("Rad %1 öppen: ").arg(rowOfHole(rowBase + 1)) + balls.join(", ") + ".";
}

QString frmKlurva::boardReview() const
{
    QStringList rows;
    for (int row = 1; row <= RowCount; ++row) {
        if (rowPegs(imgKoll, row).scored > 0)
            rows << rowReview(row);
    }
    if (rows.isEmpty())
        rows << "Ingen rad bedömd.";
    rows << openRowReview();
    return rows.join(" ");
}
