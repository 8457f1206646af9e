// The keys that let a player do without the mouse. They work wherever the keyboard focus
// is, and none of them is a key the game answers otherwise: the function keys keep their
// own rule (see keyPressEvent).
#include "main_window/frmKlurva.h"

#include <QKeyEvent>

#include <chrono>

bool frmKlurva::playKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const int digit = key - Qt::Key_0;
    const bool plain = modifiers == Qt::NoModifier;
    const Heard before = heard();
    if (key != Qt::Key_R)
        reviewedAtMs = -1; // another key ends a walk back through the rows
    if (digit >= 1 && digit <= ColourCount && modifiers == Qt::AltModifier) {
        imgPlopp_MouseDown(digit, 1); // as a left press on the palette ball
        tellScreenReaders(paletteSaid(digit, before));
    } else if (digit >= 1 && digit <= 4 && (plain || modifiers == Qt::ControlModifier)) {
        // As a left or a right press on the hole of the open row; a closed hole takes none.
        const int hole = rowBase + digit;
        if (imgRad[hole]->isEnabled())
            imgRad_MouseDown(hole, plain ? 1 : 2);
        tellScreenReaders(holeSaid(hole, !plain, before));
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && plain) {
        // A focused button takes Enter itself; this is Enter with no button focused.
        if (comOK->isEnabled())
            comOK->click();
        else if (comStart->isEnabled())
            comStart->click();
        else
            tellScreenReaders(enterRefusedSaid());
    } else if (key == Qt::Key_V && plain) {
        Label4_Click();
        tellScreenReadersOnceShown(secretRowWindow(), endSaid(before));
    } else if (key == Qt::Key_M && plain) {
        switchMarks();
    } else if (key == Qt::Key_Escape && plain) {
        Frame1_MouseDown(0, 2); // as a right press on the frame: drops the colour
        tellScreenReaders(dropSaid(before));
    } else if (isUnusedKey(key, modifiers)) {
        tellScreenReaders(unusedKeySaid(key));
    } else {
        return helpKey(event) || reviewKey(event);
    }
    event->accept();
    return true;
}

// Keys a player may try that do nothing here; a focused button takes its own first.
bool frmKlurva::isUnusedKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers != Qt::NoModifier && !(key == Qt::Key_Backtab && modifiers == Qt::ShiftModifier))
        return false;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Space:
    case Qt::Key_Tab: // reaches the window only with no control to move to
    case Qt::Key_Backtab:
        return true;
    default:
        return key >= Qt::Key_5 && key <= Qt::Key_9;
    }
}

qint64 frmKlurva::nowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::duration(readClock())).count();
}

// H: the list of keys, only when asked for.
bool frmKlurva::helpKey(QKeyEvent *event)
{
    if (event->key() != Qt::Key_H || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    event->accept();
    tellScreenReaders(keyList());
    return true;
}

// R: the last scored row, and each further R within a few seconds the row before it; Ctrl+R:
// every scored row from the first, then the open row; Shift+R: the open row alone.
bool frmKlurva::reviewKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() != Qt::Key_R
            || (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier
                    && modifiers != Qt::ControlModifier))
        return false;
    event->accept();
    if (modifiers == Qt::ShiftModifier)
        tellScreenReaders(openRowReview());
    else if (modifiers == Qt::ControlModifier)
        tellScreenReaders(boardReview());
    else
        tellScreenReaders(scoredRowReview(nextReviewedRow()));
    return true;
}

int frmKlurva::nextReviewedRow()
{
    const qint64 now = nowMs();
    const bool goingBack = reviewedAtMs >= 0 && now - reviewedAtMs <= ReviewChainMs;
    const int row = goingBack ? reviewedRow - 1 : lastScoredRow();
    reviewedRow = row;
    reviewedAtMs = row >= 1 ? now : -1; // past row 1 the next R starts again at the last
    return row;
}

// In the secret-row window the keys that only speak speak as on the board, M is the board's,
// and any other key says how to leave, or during the scramble that the row is being drawn.
void frmKlurva::secretRowKey(QKeyEvent *event)
{
    event->accept();
    if (helpKey(event) || reviewKey(event))
        return;
    switch (event->key()) {
    case Qt::Key_M: // the board's own key
        playKey(event);
        return;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return; // a modifier alone is no key yet
    default:
        if (Timer1.isEnabled())
            answerDuringScramble();
        else
            tellScreenReaders("Escape stänger fönstret.");
    }
}

// A key held down repeats many times a second: one answer is enough.
void frmKlurva::answerDuringScramble()
{
    const qint64 now = nowMs();
    if (scrambleAnsweredAtMs >= 0 && now - scrambleAnsweredAtMs < ScrambleAnswerGapMs)
        return;
    scrambleAnsweredAtMs = now;
    tellScreenReaders("Raden blandas.");
}
