// Filling and emptying the holes of the open row through the real window: the count behind
// "OK", what each hole shows, and the rows that open outside a game.
#include "palette_helpers.h"

#include <QTest>

using namespace palette_test;

namespace {

const QList<int> Secret = { Red, Blue, Yellow, Green };

// The phases in which a row is open for filling.
enum class Phase {
    BeforeFirstStart, // row 1, "Start" enabled but without the focus
    InGame, // row 1 of a started game
    AfterWin, // row 2, opened by "OK" after the winning row 1
};

void enterPhase(Board &board, Phase phase)
{
    switch (phase) {
    case Phase::BeforeFirstStart:
        takeFocusFromStart(board);
        break;
    case Phase::InGame:
        startGame(board, Secret);
        break;
    case Phase::AfterWin:
        startGame(board, Secret);
        board.placeRow({ Secret.begin(), Secret.end() });
        board.click(board.form->comOK);
        QCOMPARE(board.beeps, 1);
        QCOMPARE(board.state().playing, False);
        break;
    }
}

// Fills the open row with one key pick per colour change and scores it with "OK".
void playRowByKeys(Board &board, const QList<int> &guess)
{
    for (int p = 1; p <= 4; ++p) {
        if (board.state().pickedColour != guess[p - 1])
            pressKeyOf(board, guess[p - 1]);
        board.click(board.holeOfOpenRow(p));
    }
    board.click(board.form->comOK);
}

} // namespace

Q_DECLARE_METATYPE(Phase)

class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { form_driver::quietOffscreenRaise(); }

    // Each button on each kind of hole: a wrong count lets "OK" score a row with a gap or
    // keeps it from scoring a full one; a wrong picture hides the guess from the player.
    void pressOnHoleFollowsButtonPickAndHole_data();
    void pressOnHoleFollowsButtonPickAndHole();
    // One pick fills any number of holes; only the fourth ball enables "OK" and disables
    // "Start", in every phase in which a row is open.
    void onePickFillsTheRowAndTheFourthBallFreesOk_data();
    void onePickFillsTheRowAndTheFourthBallFreesOk();
    // A gap anywhere in a full row must take "OK" away until it is filled again.
    void emptyingAnyHoleOfAFullRowDisablesOk_data();
    void emptyingAnyHoleOfAFullRowDisablesOk();
    // A colour switched off before the start is placed grey, yet scored as itself.
    void switchedOffColourFillsGreyButCountsAsItself_data();
    void switchedOffColourFillsGreyButCountsAsItself();
    // Row 12 reopens after scoring with its balls still shown but counted empty.
    void reopenedLastRowCountsItsHolesAsEmpty_data();
    void reopenedLastRowCountsItsHolesAsEmpty();
    // Before the first game row 1 can be filled and scored against the empty secret.
    void rowOneBeforeTheFirstStartScoresFourRings();
    // After a win the next row is open and takes colours picked with the keys.
    void rowAfterAWinTakesKeyColours();
};

void TestPlacement::pressOnHoleFollowsButtonPickAndHole_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("picked"); // 0 for nothing picked
    QTest::addColumn<int>("before"); // what hole 2 holds, 0 for empty
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("count"); // hole 1 always holds a ball
    const Qt::MouseButton L = Qt::LeftButton, M = Qt::MiddleButton, R = Qt::RightButton;
    const int B = Blue, Y = Yellow;
    QTest::newRow("left, nothing picked, empty") << L << 0 << 0 << 0 << 1;
    QTest::newRow("left, nothing picked, filled") << L << 0 << B << B << 2;
    QTest::newRow("middle, nothing picked, empty") << M << 0 << 0 << 0 << 1;
    QTest::newRow("middle, nothing picked, filled") << M << 0 << B << B << 2;
    QTest::newRow("left, yellow, empty") << L << Y << 0 << Y << 2;
    QTest::newRow("left, yellow, filled blue") << L << Y << B << Y << 2;
    QTest::newRow("left, blue, filled blue") << L << B << B << B << 2;
    QTest::newRow("middle, yellow, empty") << M << Y << 0 << Y << 2;
    QTest::newRow("middle, yellow, filled blue") << M << Y << B << Y << 2;
    QTest::newRow("right, yellow, filled blue") << R << Y << B << 0 << 1;
    QTest::newRow("right, nothing picked, filled") << R << 0 << B << 0 << 1;
    QTest::newRow("right, yellow, empty") << R << Y << 0 << 0 << 1;
    QTest::newRow("right, nothing picked, empty") << R << 0 << 0 << 0 << 1;
}

void TestPlacement::pressOnHoleFollowsButtonPickAndHole()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, picked);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, count);
    Board board;
    frmKlurva *form = board.form.get();
    startGame(board, Secret);
    board.pick(Green);
    board.click(board.hole(1));
    if (before) {
        board.pick(before);
        board.click(board.hole(2));
    }
    if (picked)
        board.pick(picked);
    else
        board.click(board.ball(Red), Qt::RightButton);
    QCOMPARE(int(board.state().pickedColour), picked);

    board.click(board.hole(2), button);
    QCOMPARE(int(board.state().guess[2]), after);
    QCOMPARE(int(board.state().pegsPlaced), count);
    QCOMPARE(shownInHole(form, 2), after);
    QCOMPARE(int(board.state().guess[1]), int(Green));
    QCOMPARE(shownInHole(form, 1), int(Green));
    QCOMPARE(int(board.state().pickedColour), picked);
    QCOMPARE(pointerBall(form), picked ? picked : -1);
    QVERIFY(!form->comOK->isEnabled());
}

void TestPlacement::onePickFillsTheRowAndTheFourthBallFreesOk_data()
{
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<int>("row");
    QTest::newRow("before the first start") << Phase::BeforeFirstStart << 1;
    QTest::newRow("in a game") << Phase::InGame << 1;
    QTest::newRow("after a win") << Phase::AfterWin << 2;
}

void TestPlacement::onePickFillsTheRowAndTheFourthBallFreesOk()
{
    QFETCH(Phase, phase);
    QFETCH(int, row);
    Board board;
    frmKlurva *form = board.form.get();
    enterPhase(board, phase);
    QCOMPARE(enabledHoles(form), holesOfRow(row));
    const bool startBefore = form->comStart->isEnabled();
    QCOMPARE(startBefore, phase != Phase::InGame);

    // In a game the palette would pick as well, but between games only a key can.
    pressKeyOf(board, Orange);
    QCOMPARE(int(board.state().pickedColour), int(Orange));
    for (int p = 1; p <= 4; ++p) {
        board.click(board.holeOfOpenRow(p));
        QCOMPARE(int(board.state().pegsPlaced), p);
        QCOMPARE(int(board.state().guess[p]), int(Orange));
        QCOMPARE(shownInHole(form, board.state().rowBase + p), int(Orange));
        QCOMPARE(int(board.state().pickedColour), int(Orange));
        QCOMPARE(form->comOK->isEnabled(), p == 4);
        QCOMPARE(form->comStart->isEnabled(), startBefore && p < 4);
    }
    // A fifth press on a filled hole neither counts nor changes the buttons.
    board.click(board.holeOfOpenRow(2));
    QCOMPARE(int(board.state().pegsPlaced), 4);
    QVERIFY(form->comOK->isEnabled());
    QVERIFY(!form->comStart->isEnabled());
}

void TestPlacement::emptyingAnyHoleOfAFullRowDisablesOk_data()
{
    QTest::addColumn<int>("position");
    for (int p = 1; p <= 4; ++p)
        QTest::addRow("hole %d", p) << p;
}

void TestPlacement::emptyingAnyHoleOfAFullRowDisablesOk()
{
    QFETCH(int, position);
    Board board;
    frmKlurva *form = board.form.get();
    startGame(board, Secret);
    board.placeRow({ Red, Blue, Yellow, Green });
    QVERIFY(form->comOK->isEnabled());

    board.click(board.hole(position), Qt::RightButton);
    QCOMPARE(int(board.state().pegsPlaced), 3);
    QVERIFY(!form->comOK->isEnabled());
    QCOMPARE(shownInHole(form, position), 0);
    // Emptying it a second time counts nothing more.
    board.click(board.hole(position), Qt::RightButton);
    QCOMPARE(int(board.state().pegsPlaced), 3);

    board.pick(Orange);
    board.click(board.hole(position));
    QCOMPARE(int(board.state().pegsPlaced), 4);
    QVERIFY(form->comOK->isEnabled());
    QCOMPARE(int(board.state().guess[position]), int(Orange));
}

void TestPlacement::switchedOffColourFillsGreyButCountsAsItself_data()
{
    QTest::addColumn<int>("colour");
    for (int c = 1; c <= 5; ++c)
        QTest::addRow("colour %d", c) << c;
}

void TestPlacement::switchedOffColourFillsGreyButCountsAsItself()
{
    QFETCH(int, colour);
    Board board;
    frmKlurva *form = board.form.get();
    board.click(board.ball(colour));
    // The secret avoids the colour that is off: the draw would pass over it.
    const int other = colour % 5 + 1;
    startGame(board, { other, other, other, other });

    board.pick(colour);
    QCOMPARE(pointerBall(form), 0);
    board.click(board.hole(1));
    board.click(board.hole(4), Qt::MiddleButton);
    for (int p : { 1, 4 }) {
        QCOMPARE(int(board.state().guess[p]), colour);
        QCOMPARE(shownInHole(form, p), 6);
    }
    QCOMPARE(int(board.state().pegsPlaced), 2);
    // The palette ball stays grey and the colour stays off.
    QCOMPARE(board.state().colourOn[colour], False);
    QVERIFY(samePicture(board.ball(colour)->picture(), form->imgFärg[0]->picture()));
}

void TestPlacement::reopenedLastRowCountsItsHolesAsEmpty_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("count");
    for (int p = 1; p <= 4; ++p) {
        QTest::addRow("left on hole %d", p) << Qt::LeftButton << p << int(Red) << 1;
        QTest::addRow("right on hole %d", p) << Qt::RightButton << p << 0 << 0;
    }
}

void TestPlacement::reopenedLastRowCountsItsHolesAsEmpty()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, position);
    QFETCH(int, shown);
    QFETCH(int, count);
    Board board;
    frmKlurva *form = board.form.get();
    startGame(board, { Red, Red, Red, Red });
    const QList<int> lastGuess = { Blue, Yellow, Green, Orange };
    for (int row = 1; row <= 12; ++row)
        playRowByKeys(board, lastGuess);
    QCOMPARE(int(board.state().rowBase), 44);
    QCOMPARE(enabledHoles(form), holesOfRow(12));
    QCOMPARE(board.state().playing, True);
    QCOMPARE(int(board.state().pegsPlaced), 0);
    for (int p = 1; p <= 4; ++p) {
        QCOMPARE(int(board.state().guess[p]), 0);
        QCOMPARE(shownInHole(form, 44 + p), lastGuess[p - 1]);
    }
    QCOMPARE(rowPegs(form, 12), QList<int>({ 0, 0, 0, 0 }));

    board.pick(Red);
    board.click(board.hole(44 + position), button);
    QCOMPARE(int(board.state().pegsPlaced), count);
    QCOMPARE(shownInHole(form, 44 + position), shown);
    QCOMPARE(int(board.state().guess[position]), shown);
    QVERIFY(!form->comOK->isEnabled());

    // Counted from empty, the row needs all four presses again before "OK" scores it.
    for (int p = 1; p <= 4; ++p)
        board.click(board.hole(44 + p));
    QCOMPARE(int(board.state().pegsPlaced), 4);
    QVERIFY(form->comOK->isEnabled());
    board.click(form->comOK);
    QCOMPARE(rowPegs(form, 12), QList<int>({ 2, 2, 2, 2 }));
    QCOMPARE(board.beeps, 1);
}

void TestPlacement::rowOneBeforeTheFirstStartScoresFourRings()
{
    Board board;
    frmKlurva *form = board.form.get();
    takeFocusFromStart(board);
    QVERIFY(form->comStart->isEnabled());
    QVERIFY(QApplication::focusWidget() != form->comStart);

    pressKeyOf(board, Blue);
    for (int p = 1; p <= 4; ++p)
        board.click(board.hole(p));
    QVERIFY(form->comOK->isEnabled());
    QVERIFY(!form->comStart->isEnabled());
    pressKeyOf(board, Red);
    board.click(board.hole(1));
    pressKeyOf(board, Orange);
    board.click(board.hole(4));
    board.click(form->comOK);
    QCOMPARE(rowPegs(form, 1), QList<int>({ 0, 0, 0, 0 }));
    QCOMPARE(QList<int>({ shownInHole(form, 1), shownInHole(form, 2), shownInHole(form, 3),
                     shownInHole(form, 4) }),
            QList<int>({ Red, Blue, Blue, Orange }));
    QCOMPARE(enabledHoles(form), holesOfRow(2));
    QCOMPARE(int(board.state().rowBase), 4);
    QCOMPARE(int(board.state().pegsPlaced), 0);
    QCOMPARE(int(board.state().pickedColour), 0);
    QVERIFY(hasDefaultPointer(form));
    QVERIFY(!form->comOK->isEnabled());
    QCOMPARE(board.state().playing, False);
    QCOMPARE(board.beeps, 0);
    QCOMPARE(board.drawsTaken, 0);
}

void TestPlacement::rowAfterAWinTakesKeyColours()
{
    Board board;
    frmKlurva *form = board.form.get();
    enterPhase(board, Phase::AfterWin);
    QCOMPARE(enabledHoles(form), holesOfRow(2));
    QCOMPARE(int(board.state().pickedColour), 0);
    // The player goes back to the board, which the secret row had taken over: the window
    // itself, which held the focus through the game, keeps it, and no button takes it.
    form->activateWindow();
    QTRY_VERIFY(form->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), nullptr);

    const QList<int> guess = { Red, Green, Orange, Red };
    for (int p = 1; p <= 4; ++p) {
        pressKeyOf(board, guess[p - 1]);
        QCOMPARE(int(board.state().pickedColour), guess[p - 1]);
        QCOMPARE(pointerBall(form), guess[p - 1]);
        board.click(board.hole(4 + p));
        QCOMPARE(shownInHole(form, 4 + p), guess[p - 1]);
        QCOMPARE(int(board.state().guess[p]), guess[p - 1]);
    }
    QVERIFY(form->comOK->isEnabled());
    QVERIFY(!form->comStart->isEnabled());
    // The first win's secret still stands behind the row.
    board.click(form->comOK);
    QCOMPARE(rowPegs(form, 2), QList<int>({ 2, 1, 0, 0 }));
    QCOMPARE(enabledHoles(form), holesOfRow(3));
}

QTEST_MAIN(TestPlacement)
#include "test_placement.moc"
