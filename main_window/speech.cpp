// What a screen reader says after each action: one short line, the result first, then what
// else changed, then nothing more. A refused action says why.
#include "main_window/frmKlurva.h"

#include "speech/spoken_names.h"
#include "speech/swedish_words.h"
#include "main_window/row_pegs.h"
#include "secret_row_window/secret_row_window.h"

#include <QStringList>

// A handler overwrites these values, so the snapshot has to be taken before it runs: comOK_Click,
// for one, lets go of the picked colour and moves rowBase on.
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

// The changes are told at once with an empty line; the words themselves wait until the window is
// active.
void frmKlurva::tellScreenReadersOnceShown(QWidget *window, const QString &said)
{
    if (!QAccessible::isActive())
        return;
    tellScreenReaders();
    frmHjälp *secretRow = secretRowWindow();
    // Without the null test, a null window would equal a missing secret row and be used; as it is,
    // null falls to the main window.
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
            return asSentence(name + " vald");
        if (before.picked != NoColour && pickedColour == NoColour)
            return asSentence(colourName(before.picked) + " släppt");
        return {}; // a middle press does nothing
    }
    QString said = asSentence(name + (colourOn[colour] == True ? " på" : " av"));
    if (before.startEnabled && !comStart->isEnabled())
        said += " Start kräver två färger.";
    else if (!before.startEnabled && comStart->isEnabled())
        said += " Start går igen.";
    return said;
}

// A function key while a button holds the focus picks nothing: what does the same there.
QString frmKlurva::functionKeySaid(int colour, bool buttonFocused) const
{
    if (buttonFocused && playing == True)
        return QStringLiteral("En knapp har fokus. Alt %1 väljer %2.")
                .arg(colour)
                .arg(colourName(colour));
    if (buttonFocused) {
        QString said = QStringLiteral("En knapp har fokus. Alt %1 slår %2 %3.")
                               .arg(colour)
                               .arg(colourOn[colour] == True ? "av" : "på")
                               .arg(colourName(colour));
        if (comStart->isEnabled())
            said += " Enter trycker på Start.";
        return said;
    }
    if (colourOn[colour] != True)
        return asSentence(colourName(colour) + " är av");
    return asSentence(colourName(colour) + " vald");
}

// A ball put is the most frequent line of all: the colour and the hole, in as few words as
// Swedish allows.
QString frmKlurva::holeSaid(int hole, bool emptying, const Heard &before) const
{
    const int place = hole - before.rowBase;
    if (!imgRad[hole]->isEnabled())
        return "Ingen rad öppen. Enter startar ett nytt spel.";
    if (emptying)
        return QStringLiteral("Plats %1 tom.").arg(place);
    if (pickedColour == NoColour)
        return "Ingen färg vald.";
    QString said = asSentence(QStringLiteral("%1 på %2").arg(colourName(guess[place])).arg(place));
    if (before.startEnabled && !comStart->isEnabled())
        said += " Start gråad.";
    return said;
}

QString frmKlurva::dropSaid(const Heard &before) const
{
    if (before.picked == NoColour)
        return "Ingen färg vald.";
    return asSentence(colourName(before.picked) + " släppt");
}

// What to press next, for a key that does nothing.
QString frmKlurva::nextStepSaid() const
{
    if (playing == True) {
        if (comOK->isEnabled())
            return "Enter bedömer raden.";
        if (pickedColour != NoColour)
            return "Lägg färgen med 1 till 4.";
        return "Välj en färg med F1 till F5.";
    }
    if (comStart->isEnabled())
        return "Enter startar ett spel.";
    return "Slå på färger med Alt 1 till Alt 5.";
}

QString frmKlurva::unusedKeySaid(int key) const
{
    if (key >= Qt::Key_5 && key <= Qt::Key_9) {
        if (playing == True)
            return "Raden har fyra hål, 1 till 4.";
        return "Ingen rad öppen. " + nextStepSaid();
    }
    if (key == Qt::Key_Space)
        return "Mellanslag gör inget. " + nextStepSaid();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return "Ingen knapp att gå till. " + nextStepSaid();
    return "Pilarna gör inget. " + nextStepSaid();
}

QString frmKlurva::rowOpenSaid() const
{
    QString said = QStringLiteral("Rad %1 öppen.").arg(rowOfHole(rowBase + 1));
    if (coloursInPlay < ColourCount) {
        QStringList on;
        for (int c = 1; c <= ColourCount; ++c)
            if (colourOn[c] == True)
                on << colourName(c);
        const QString last = on.takeLast();
        said += " Färgerna är " + on.join(", ") + " och " + last + ".";
    }
    return said;
}

QString frmKlurva::endSaid(const Heard &before) const
{
    QStringList balls;
    for (int i = 1; i <= 4; ++i)
        balls << colourName(secret[i]);
    QString said = "Raden var " + balls.join(", ") + ".";
    // EndGame sets coloursInPlay back to ColourCount, so only the snapshot can tell that some were
    // off.
    if (before.coloursOn < ColourCount)
        said += " Alla färger på igen.";
    return said;
}

// After "OK": the pegs, and nothing the player knows already (the next row opens and the
// colour is let go after every row); row 12 opened again is news.
QString frmKlurva::scoredSaid(const Heard &before) const
{
    const int row = rowOfHole(before.rowBase + 1);
    QString said = asSentence(pegsSaid(rowPegs(imgKoll, row)));
    if (rowBase == before.rowBase)
        said += QStringLiteral(" Rad %1 igen.").arg(row);
    return said;
}

// A screen reader announces a window as it becomes active, and passes over a line from a
// window that is no longer active: so the win is said as it is scored, before the secret-row
// window is shown, and the secret row follows from that window once it is active.
namespace {
// "Du vann!" may still wait in the screen reader's queue behind the events of the game's end
// as the secret-row window becomes active; Orca was seen to take up to 170 ms.
constexpr int AfterTheWinMs = 600;
} // namespace

void frmKlurva::sayTheWin()
{
    if (QAccessible::isActive())
        spoken.say("Du vann!");
}

void frmKlurva::sayAfterOk(const Heard &before)
{
    if (before.playing && playing != True) {
        if (frmHjälp *window = secretRowWindow())
            window->spokenLine().sayWhenActive(window, endSaid(before), AfterTheWinMs);
        tellChangesWithin(this);
        return;
    }
    tellScreenReaders(scoredSaid(before));
}

QString frmKlurva::enterRefusedSaid() const
{
    if (playing != True && coloursInPlay < 2)
        return "Start kräver två färger.";
    if (imgRad[rowBase + 1]->isEnabled()) {
        if (pegsPlaced == 0)
            return "Raden är tom.";
        return "Raden är inte full, " + countWord(pegsPlaced) + " av fyra.";
    }
    return "Ingen rad öppen.";
}

// One row as the board shows it: its balls, then its pegs.
QString frmKlurva::rowReview(int row) const
{
    return QStringLiteral("Rad %1. ").arg(row) + asSentence(ballsShown(row).join(", ")) + ' '
            + asSentence(pegsSaid(rowPegs(imgKoll, row)));
}

// A row's holes as the board shows them, as their names say: row 12 opened again still shows
// the balls last scored until new ones are put.
QStringList frmKlurva::ballsShown(int row) const
{
    QStringList balls;
    for (int n = firstHoleOfRow(row); n < firstHoleOfRow(row) + 4; ++n) {
        const PictureIdentity ball = identify(imgRad[n]->picture());
        balls << (ball.kind == PictureKind::Ball ? colourName(ball.colour) : QString("tom"));
    }
    return balls;
}

QString frmKlurva::openRowReview() const
{
    if (!imgRad[rowBase + 1]->isEnabled())
        return "Ingen rad öppen.";
    return QStringLiteral("Rad %1 öppen. ").arg(rowOfHole(rowBase + 1))
            + asSentence(ballsShown(rowOfHole(rowBase + 1)).join(", "));
}

int frmKlurva::lastScoredRow() const
{
    for (int row = RowCount; row >= 1; --row)
        if (rowPegs(imgKoll, row).scored > 0)
            return row;
    return 0;
}

QString frmKlurva::scoredRowReview(int row) const
{
    if (row < 1)
        return lastScoredRow() ? QString("Inga fler rader.") : QString("Ingen rad bedömd.");
    return rowReview(row);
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
    // Added whether or not a row was scored, so the answer is never empty.
    rows << openRowReview();
    return rows.join(" ");
}
