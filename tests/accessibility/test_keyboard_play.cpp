// A whole game without the mouse: the keys routed by Qt as a player's would be, whichever
// control holds the focus, and the keys the game answered before doing what they did.
#include "support/form_driver.h"

#include <QApplication>
#include <QTest>

using namespace form_driver;

namespace {

void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

// A board whose window is active, so that the keys go where the focus is.
struct ActiveBoard : Board
{
    ActiveBoard()
    {
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("the main window did not become active");
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(form.get(), key, modifiers);
    }
    bool startHoldsTheFocus() const { return QApplication::focusWidget() == form->comStart; }
};

} // namespace

class TestKeyboardPlay : public QObject
{
    Q_OBJECT

private slots:
    // Before the first game "Start" holds the focus and the function keys pick nothing; the
    // colours must still be switchable, and "Start" pressable, from the keyboard.
    void altDigitSwitchesAColourWhileStartHoldsTheFocus();
    void enterPressesTheFocusedButton();
    // During a game the same keys pick, as a left press on the palette ball does.
    void altDigitPicksDuringAGame();
    // The digits act on the open row as presses on its holes do.
    void digitsFillAndEmptyTheOpenRow_data();
    void digitsFillAndEmptyTheOpenRow();
    void digitOnAClosedHoleDoesNothing();
    // With no button focused, Enter scores a full row, or starts a game.
    void enterWithoutAFocusedButtonPressesOkThenStart();
    void vRevealsAndEscapeHidesTheSecretRow();
    void escapeDropsTheColour();
    // The function keys keep their own rule: nothing while a button holds the focus.
    void functionKeyStillPicksNothingWhileStartHoldsTheFocus();
};

void TestKeyboardPlay::altDigitSwitchesAColourWhileStartHoldsTheFocus()
{
    ActiveBoard board;
    QVERIFY(board.startHoldsTheFocus());
    board.key(Qt::Key_3, Qt::AltModifier);
    QCOMPARE(board.state().colourOn[3], False);
    QCOMPARE(board.state().coloursInPlay, 4);
    QVERIFY(!board.form->Label3[3]->isEnabled());
    QCOMPARE(board.state().pickedColour, 0);
    QVERIFY(board.startHoldsTheFocus());
    board.key(Qt::Key_3, Qt::AltModifier);
    QCOMPARE(board.state().colourOn[3], True);
    QCOMPARE(board.state().coloursInPlay, 5);
}

void TestKeyboardPlay::enterPressesTheFocusedButton()
{
    ActiveBoard board;
    QVERIFY(board.startHoldsTheFocus());
    board.key(Qt::Key_Return);
    QCOMPARE(board.state().playing, True);
    QVERIFY(!board.form->comStart->isEnabled());
    QVERIFY(board.form->Timer1.isEnabled());
}

void TestKeyboardPlay::altDigitPicksDuringAGame()
{
    ActiveBoard board;
    board.start();
    board.finishScramble();
    board.key(Qt::Key_4, Qt::AltModifier);
    QCOMPARE(board.state().pickedColour, 4);
    QCOMPARE(board.state().colourOn[4], True);
}

void TestKeyboardPlay::digitsFillAndEmptyTheOpenRow_data()
{
    QTest::addColumn<int>("openRow");
    QTest::newRow("row 1") << 1;
    QTest::newRow("row 2") << 2;
}

void TestKeyboardPlay::digitsFillAndEmptyTheOpenRow()
{
    QFETCH(int, openRow);
    ActiveBoard board;
    board.scriptSecret({ 1, 1, 1, 1 });
    board.start();
    board.finishScramble();
    if (openRow == 2) {
        board.placeRow({ 2, 2, 2, 2 });
        board.click(board.form->comOK);
    }
    const int base = board.state().rowBase;
    QCOMPARE(base, 4 * (openRow - 1));
    board.key(Qt::Key_F2);
    for (Qt::Key digit : { Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4 })
        board.key(digit);
    QCOMPARE(board.state().pegsPlaced, 4);
    QVERIFY(samePicture(board.hole(base + 3)->picture(), board.ball(2)->picture()));
    QVERIFY(board.form->comOK->isEnabled());
    board.key(Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(board.state().pegsPlaced, 3);
    QCOMPARE(board.state().guess[3], 0);
    QVERIFY(samePicture(board.hole(base + 3)->picture(), board.form->imgRad[0]->picture()));
    QVERIFY(!board.form->comOK->isEnabled());
    QCOMPARE(board.state().pickedColour, 2); // emptying keeps the colour, as a right press does
}

void TestKeyboardPlay::digitOnAClosedHoleDoesNothing()
{
    ActiveBoard board;
    board.start();
    board.finishScramble();
    board.click(board.form->Label4); // ends the game: every hole closed
    board.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(board.form.get()));
    board.key(Qt::Key_F1);
    QCOMPARE(board.state().pickedColour, 1);
    board.key(Qt::Key_1);
    QCOMPARE(board.state().pegsPlaced, 0);
    QVERIFY(samePicture(board.hole(1)->picture(), board.form->imgRad[0]->picture()));
    board.key(Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(board.state().pickedColour, 1); // no press reached the frame either
}

void TestKeyboardPlay::enterWithoutAFocusedButtonPressesOkThenStart()
{
    ActiveBoard board;
    board.scriptSecret({ 3, 3, 3, 3 });
    board.start();
    board.finishScramble();
    QCOMPARE(QApplication::focusWidget(), nullptr);
    board.key(Qt::Key_F3);
    for (Qt::Key digit : { Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4 })
        board.key(digit);
    board.key(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(board.beeps, 1); // won
    QCOMPARE(board.state().rowBase, 4);
    QCOMPARE(board.state().playing, False);
    board.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(board.form.get()));
    board.key(Qt::Key_Return);
    QCOMPARE(board.state().playing, True);
    QCOMPARE(board.state().rowBase, 0);
}

void TestKeyboardPlay::vRevealsAndEscapeHidesTheSecretRow()
{
    ActiveBoard board;
    board.start();
    board.finishScramble();
    board.key(Qt::Key_V);
    QCOMPARE(board.state().playing, False);
    frmHjälp *window = board.form->secretRowWindow();
    QVERIFY(window && window->isVisible());
    press(window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QVERIFY(board.form->secretRowWindow()); // hidden, not discarded
}

void TestKeyboardPlay::escapeDropsTheColour()
{
    ActiveBoard board;
    board.start();
    board.finishScramble();
    board.key(Qt::Key_F5);
    QCOMPARE(board.state().pickedColour, 5);
    QVERIFY(!hasDefaultPointer(board.form.get()));
    board.key(Qt::Key_Escape);
    QCOMPARE(board.state().pickedColour, 0);
    QVERIFY(hasDefaultPointer(board.form.get()));
}

void TestKeyboardPlay::functionKeyStillPicksNothingWhileStartHoldsTheFocus()
{
    ActiveBoard board;
    QVERIFY(board.startHoldsTheFocus());
    board.key(Qt::Key_F2);
    QCOMPARE(board.state().pickedColour, 0);
    board.key(Qt::Key_1); // the open row 1 takes nothing with nothing picked
    QCOMPARE(board.state().pegsPlaced, 0);
}

QTEST_MAIN(TestKeyboardPlay)
#include "test_keyboard_play.moc"
