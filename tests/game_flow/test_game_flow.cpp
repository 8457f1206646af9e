// A game from "Start" to its end through the real window: the phases, the secret, the rows,
// the win and the reveal.
#include "flow_helpers.h"

#include <QTest>

using namespace form_driver;
using namespace game_flow;

namespace {

// Four different colours in the order 1, 2, 3, 4. Because none repeats and Orange (5) is missing,
// a guess of Secret itself wins and a guess of Losing hits nothing.
const std::vector<int> Secret = { Red, Blue, Yellow, Green };
// Scores four rings and no peg as long as the secret holds no orange. Any test that plays these
// rows on the way down the board must keep Orange out of its scripted secret, or the expected pegs
// of the earlier rows change.
const std::vector<int> Losing = { Orange, Orange, Orange, Orange };

// Each value names a state that enterPhase reaches from a newly built Board by the player's own
// actions. A new value needs a case there and a row in eachPhaseEnablesOnlyItsControls_data.
enum class Phase {
    BeforeFirstStart,
    RevealedBeforeFirstStart,
    MidScramble,
    InPlay,
    InPlayFourPlaced,
    InPlayRowThree,
    RevealedInPlay,
    RevealedDuringScramble,
    RevealedFourPlaced,
    WonInRowOne,
    StartedAfterRowOneFilledWithStartOff,
};

// A colour picked by its key while no game runs, as a player can before "Start".
void pickByKey(Board &board, int colour)
{
    // The form takes the focus first, so that a button pressed earlier is not the one holding it
    // when the key arrives.
    board.form->setFocus();
    // Colours 1 to 5 map to F1 to F5, since Qt numbers the function keys in sequence: Yellow is 3,
    // so F1 + 3 - 1 gives F3. Colour 0 has no key and must not be passed.
    board.key(static_cast<Qt::Key>(Qt::Key_F1 + colour - 1));
}

// Expects a board on which nothing has been done yet. Phases that extend another one call this
// function again for the earlier part and then add their last step, so a change to MidScramble or
// InPlayRowThree also changes the revealed phases built on them.
void enterPhase(Board &board, Phase phase)
{
    switch (phase) {
    case Phase::BeforeFirstStart:
        return;
    case Phase::RevealedBeforeFirstStart:
        board.click(board.form->Label4);
        return;
    case Phase::MidScramble:
        board.scriptSecret(Secret);
        board.start();
        // Five of the scramble's twenty ticks: enough to bring up the secret-row window, and few
        // enough that the timer is still on.
        for (int t = 0; t < 5; ++t)
            board.tick();
        return;
    case Phase::RevealedDuringScramble:
        enterPhase(board, Phase::MidScramble);
        board.click(board.form->Label4);
        return;
    case Phase::InPlay:
        // Unlike scriptSecret followed by start, this also runs the scramble to its end, which is
        // why the table expects the timer off and the window hidden for this phase.
        startWithSecret(board, Secret);
        return;
    case Phase::InPlayFourPlaced:
        startWithSecret(board, Secret);
        // placeRow fills the four holes but does not press "OK"; playRow does both. The row
        // therefore stays open and unscored, with "OK" enabled.
        board.placeRow(Losing);
        return;
    case Phase::InPlayRowThree:
        startWithSecret(board, Secret);
        // Two losing rows are scored on the way, which leaves row 3 open and empty.
        playUntilRowIsOpen(board, 3, Losing);
        return;
    case Phase::RevealedInPlay:
        enterPhase(board, Phase::InPlayRowThree);
        board.click(board.form->Label4);
        return;
    case Phase::RevealedFourPlaced:
        startWithSecret(board, Secret);
        board.placeRow(Losing);
        board.click(board.form->Label4);
        return;
    case Phase::WonInRowOne:
        startWithSecret(board, Secret);
        playRow(board, Secret);
        return;
    case Phase::StartedAfterRowOneFilledWithStartOff:
        // Red alone left on disables "Start", so the window takes the keys: row 1 fills by
        // F1 and frees "OK" before any game; a second colour on frees "Start" again.
        for (int c = Blue; c <= Orange; ++c)
            board.click(board.ball(c));
        // The key is used because a palette press outside a game switches a colour on or off
        // instead of picking it.
        pickByKey(board, Red);
        for (int p = 1; p <= 4; ++p)
            board.click(board.hole(p));
        // Checks the set-up itself: if "OK" were not enabled here, finding it disabled after
        // "Start" would prove nothing.
        QVERIFY2(board.form->comOK->isEnabled(), "row 1 did not fill before the first game");
        board.click(board.ball(Blue));
        // Only Red and Blue are on, so the script holds only those two. A draw of another colour
        // would be skipped and the script would run short of four usable draws.
        board.scriptSecret({ Red, Blue, Red, Blue });
        // No tick follows, so the timer is on while the window is not yet up; the first tick is
        // what brings it.
        board.start();
        return;
    }
}

} // namespace

// Lets Phase be used as a test data column. The macro specialises a Qt template and has to stand
// outside every namespace, so it comes after the unnamed one is closed.
Q_DECLARE_METATYPE(Phase)

class TestGameFlow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, before the first test function.
    void initTestCase() { form_driver::quietOffscreenRaise(); }
    // A control live in the wrong phase lets the player break the game (a second "Start"
    // mid-game, "OK" on a part row, presses on closed rows).
    void eachPhaseEnablesOnlyItsControls_data();
    void eachPhaseEnablesOnlyItsControls();
    // The secret must follow the draws exactly and never hold a colour that is off.
    void secretIsDrawnFromFractionsSkippingColoursOff_data();
    void secretIsDrawnFromFractionsSkippingColoursOff();
    // Each "OK" must close the scored row as placed and open the next one empty, with
    // nothing picked, or the next guess starts with stale balls or a stale pointer.
    void okClosesTheRowAndOpensTheNextEmpty();
    // A win must end the game exactly once, after its pegs are drawn, and leave the board
    // ready for the next "Start".
    void winEndsTheGameAfterItsPegsAreDrawn_data();
    void winEndsTheGameAfterItsPegsAreDrawn();
    // The last row must stay open after a miss, or the board would run off its end.
    void okInTheLastRowReopensItForAFreshGuess();
    // A new game must close whatever row the last one left open, however far down.
    void startAfterAGameEndedLateOpensOnlyRowOne_data();
    void startAfterAGameEndedLateOpensOnlyRowOne();
    // The reveal must end the game at once from any phase, with either button.
    void revealBeforeTheFirstStartShowsGreyBalls_data();
    void revealBeforeTheFirstStartShowsGreyBalls();
    void revealDuringTheScrambleLetsItRunOn_data();
    void revealDuringTheScrambleLetsItRunOn();
    // The board is what the player compares the secret with: the reveal must leave every
    // ball and peg as it was, and drop whatever colour was in hand.
    void revealInPlayLeavesTheBoardAsItWas();
    // A colour picked before "Start" would otherwise be placed in the new game's first hole.
    void startDropsWhateverWasPicked_data();
    void startDropsWhateverWasPicked();
    // Balls left in a row when a game ends must not count in the next game's row 1: it would
    // take fewer than four balls to free "OK", or never free it.
    void newGameForgetsTheLastGuess_data();
    void newGameForgetsTheLastGuess();
};

void TestGameFlow::eachPhaseEnablesOnlyItsControls_data()
{
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("timerOn");
    // Row 0 stands for no row at all: the list of enabled holes is then expected to be empty, as
    // after a reveal.
    QTest::addColumn<int>("openRow");
    QTest::addColumn<bool>("startEnabled");
    QTest::addColumn<bool>("okEnabled");
    QTest::addColumn<bool>("windowShown");
    // Row 1 is already open on a new board although no game runs, so balls can be placed before
    // the first "Start".
    QTest::newRow("before the first start")
            << Phase::BeforeFirstStart << false << false << 1 << true << false << false;
    QTest::newRow("revealed before the first start")
            << Phase::RevealedBeforeFirstStart << false << false << 0 << true << false << true;
    QTest::newRow("mid-scramble") << Phase::MidScramble << true << true << 1 << false << false
                                  << true;
    QTest::newRow("in play") << Phase::InPlay << true << false << 1 << false << false << false;
    // Differs from plain "in play" only in "OK": the fourth ball enables it, and "Start" stays
    // disabled.
    QTest::newRow("in play, four placed")
            << Phase::InPlayFourPlaced << true << false << 1 << false << true << false;
    QTest::newRow("in play, row 3")
            << Phase::InPlayRowThree << true << false << 3 << false << false << false;
    QTest::newRow("revealed in play")
            << Phase::RevealedInPlay << false << false << 0 << true << false << true;
    // The reveal ends the game but not the scramble, so this row has playing false together with
    // the timer on.
    QTest::newRow("revealed during the scramble")
            << Phase::RevealedDuringScramble << false << true << 0 << true << false << true;
    // Row 2 is open because the winning "OK" still moves on to the next row; a reveal closes every
    // row instead.
    QTest::newRow("won in row 1") << Phase::WonInRowOne << false << false << 2 << true << false
                                  << true;
    QTest::newRow("revealed with four placed")
            << Phase::RevealedFourPlaced << false << false << 0 << true << false << true;
    // "OK" was enabled by the balls placed before the game, so "Start" has to disable it again
    // along with emptying the row.
    QTest::newRow("started after row 1 was filled with Start off")
            << Phase::StartedAfterRowOneFilledWithStartOff << true << true << 1 << false << false
            << false;
}

void TestGameFlow::eachPhaseEnablesOnlyItsControls()
{
    QFETCH(Phase, phase);
    QFETCH(bool, playing);
    QFETCH(bool, timerOn);
    QFETCH(int, openRow);
    QFETCH(bool, startEnabled);
    QFETCH(bool, okEnabled);
    QFETCH(bool, windowShown);
    Board board;
    enterPhase(board, phase);
    frmKlurva *form = board.form.get();
    // The state holds its own True and False values, so the bool from the table is translated
    // before the comparison.
    QCOMPARE(board.state().playing, playing ? True : False);
    QCOMPARE(form->Timer1.isEnabled(), timerOn);
    // The whole list is compared, so one extra enabled hole anywhere on the board fails the test
    // just as a missing one does.
    QCOMPARE(enabledHoles(form), holesOfRow(openRow));
    QCOMPARE(form->comStart->isEnabled(), startEnabled);
    QCOMPARE(form->comOK->isEnabled(), okEnabled);
    QCOMPARE(secretRowWindowShown(form), windowShown);
}

void TestGameFlow::secretIsDrawnFromFractionsSkippingColoursOff_data()
{
    QTest::addColumn<QList<double>>("fractions");
    QTest::addColumn<QList<int>>("coloursOff");
    QTest::addColumn<QList<int>>("secret");
    const auto f = [](int colour) { return fractionFor(colour); };
    QTest::newRow("one draw a position")
            << QList<double>{ f(4), f(1), f(3), f(2) } << QList<int>{} << QList<int>{ 4, 1, 3, 2 };
    QTest::newRow("orange can be drawn")
            << QList<double>{ f(5), f(5), f(1), f(5) } << QList<int>{} << QList<int>{ 5, 5, 1, 5 };
    // Five colours share the range 0 to 1 in fifths. 0.2 already belongs to colour 2, while 0.7999
    // is still colour 4 (0.7999 * 5 = 3.9995, cut to 3, plus 1), and 0.99999 gives 5, not 6.
    QTest::newRow("interval edges") << QList<double>{ 0.0, 0.2, 0.7999, 0.99999 } << QList<int>{}
                                    << QList<int>{ 1, 2, 4, 5 };
    // Seven draws for four places: 2 is skipped, 1 taken, 2 and 2 skipped, then 3, 5 and 4 taken.
    // A skipped draw repeats the same position and does not leave it empty.
    QTest::newRow("blue off is drawn again") << QList<double>{ f(2), f(1), f(2), f(2), f(3), f(5),
        f(4) } << QList<int>{ Blue } << QList<int>{ 1, 3, 5, 4 };
    // Nine draws: 1, 5 and 1 are skipped before 2 is taken, 3 follows at once, 5 and 5 are
    // skipped, then 4 and 3 are taken. Both ends of the colour range are off here.
    QTest::newRow("red and orange off")
            << QList<double>{ f(1), f(5), f(1), f(2), f(3), f(5), f(5), f(4), f(3) }
            << QList<int>{ Red, Orange } << QList<int>{ 2, 3, 4, 3 };
    QTest::newRow("only two on") << QList<double>{ f(3), f(2), f(1), f(4), f(5), f(4), f(2) }
                                 << QList<int>{ Red, Yellow, Orange } << QList<int>{ 2, 4, 4, 2 };
}

void TestGameFlow::secretIsDrawnFromFractionsSkippingColoursOff()
{
    QFETCH(QList<double>, fractions);
    QFETCH(QList<int>, coloursOff);
    QFETCH(QList<int>, secret);
    Board board;
    for (int c : coloursOff)
        board.pick(c); // while no game runs a palette press switches the colour off
    // Confirms that the presses really switched the colours off before the draws depend on it.
    for (int c : coloursOff)
        QCOMPARE(board.state().colourOn[c], False);
    // The raw fractions go into the script, because it must also contain the draws that are to be
    // skipped; a list of the secret's four colours could not express those.
    board.script.assign(fractions.begin(), fractions.end());
    board.start();
    // Every draw is used, none more: the scramble has not ticked yet.
    QCOMPARE(board.drawsTaken, int(fractions.size()));
    // Positions in the state count from 1, those in the expected list from 0.
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(int(board.state().secret[i]), secret[i - 1]);
}

void TestGameFlow::okClosesTheRowAndOpensTheNextEmpty()
{
    Board board;
    // A secret of one colour that the guesses leave out, so that no row can win and end the loop
    // early.
    startWithSecret(board, { Red, Red, Red, Red });
    frmKlurva *form = board.form.get();
    // Stops at row 11 because row 12 has no row below it to open;
    // okInTheLastRowReopensItForAFreshGuess covers that one.
    for (int row = 1; row <= 11; ++row) {
        std::vector<int> guess;
        // Gives colours 2 to 5, shifted by one place per row: row 1 is 4, 5, 2, 3 and row 2 is 5,
        // 2, 3, 4. Balls copied into the wrong row would therefore show up.
        for (int p = 1; p <= 4; ++p)
            guess.push_back(2 + (row + p) % 4); // never all red, different row to row
        board.placeRow(guess);
        // A colour must still be in hand before "OK", or the later checks for no pick and the
        // default pointer would pass without "OK" having cleared anything.
        QVERIFY(board.state().pickedColour != NoColour);
        QVERIFY(!hasDefaultPointer(form));
        board.click(form->comOK);
        // rowBase is the number of holes above the open row. After row 1 is scored it is 4, and
        // row 2 has holes 5 to 8.
        QCOMPARE(int(board.state().rowBase), 4 * row);
        QCOMPARE(enabledHoles(form), holesOfRow(row + 1));
        QVERIFY(rowHolesShow(form, row, guess));
        QVERIFY(rowHolesShow(form, row + 1, { 0, 0, 0, 0 }));
        // -1 means that nothing is drawn in a peg spot, as opposed to 0, which is the ring for a
        // miss.
        QCOMPARE(rowPegs(form, row + 1), QList<int>({ -1, -1, -1, -1 }));
        for (int p = 1; p <= 4; ++p)
            QCOMPARE(int(board.state().guess[p]), 0);
        QCOMPARE(int(board.state().pegsPlaced), 0);
        QCOMPARE(int(board.state().pickedColour), 0);
        QVERIFY(hasDefaultPointer(form));
        QVERIFY(!form->comOK->isEnabled());
        QVERIFY(!form->comStart->isEnabled());
        QCOMPARE(board.state().playing, True);
    }
}

void TestGameFlow::winEndsTheGameAfterItsPegsAreDrawn_data()
{
    QTest::addColumn<int>("winningRow");
    QTest::addColumn<int>("rowOpenAfter");
    QTest::newRow("row 1") << 1 << 2;
    QTest::newRow("row 5") << 5 << 6;
    QTest::newRow("row 11") << 11 << 12;
    // There is no row 13, so a win here leaves row 12 itself open.
    QTest::newRow("row 12") << 12 << 12;
}

void TestGameFlow::winEndsTheGameAfterItsPegsAreDrawn()
{
    QFETCH(int, winningRow);
    QFETCH(int, rowOpenAfter);
    const std::vector<int> secret = { Yellow, Red, Red, Green };
    Board board;
    frmKlurva *form = board.form.get();
    board.pick(Blue); // off before the game; a win turns every colour back on
    QList<int> pegsAtBeep;
    // Both start at the value that fails the later checks, so a beep that never comes cannot pass
    // for one at the right moment.
    bool playingAtBeep = false, windowShownAtBeep = true;
    // Takes the place of the board's own beep, so it has to count in board.beeps itself. It only
    // records what it sees; the comparisons wait until the press on "OK" has returned to the test.
    form->beep = [&] {
        ++board.beeps;
        pegsAtBeep = rowPegs(form, winningRow);
        playingAtBeep = board.state().playing == True;
        windowShownAtBeep = secretRowWindowShown(form);
    };
    // The secret avoids Blue, which is off and would be drawn again, and Orange, so that the
    // Losing rows on the way score nothing.
    startWithSecret(board, secret);
    playUntilRowIsOpen(board, winningRow, Losing);
    QCOMPARE(board.beeps, 0);
    playRow(board, secret);

    QCOMPARE(board.beeps, 1);
    QCOMPARE(pegsAtBeep, QList<int>({ 2, 2, 2, 2 }));
    QVERIFY(playingAtBeep); // the beep comes before the game ends
    QVERIFY(!windowShownAtBeep);
    QCOMPARE(board.state().playing, False);
    QVERIFY(secretRowWindowShown(form));
    QVERIFY(hiddenBallsShow(form, secret));
    // Goes over all five colours, not just Blue, so that a win which merely toggled them would be
    // caught.
    for (int c = 1; c <= 5; ++c) {
        QCOMPARE(board.state().colourOn[c], True);
        QVERIFY(samePicture(form->imgPlopp[c]->picture(), form->imgFärg[c]->picture()));
        QVERIFY(form->Label3[c]->isEnabled());
    }
    QCOMPARE(int(board.state().coloursInPlay), 5);
    QVERIFY(form->comStart->isEnabled());
    QVERIFY(!form->comOK->isEnabled());
    QCOMPARE(int(board.state().pickedColour), 0);
    QVERIFY(hasDefaultPointer(form));
    QCOMPARE(enabledHoles(form), holesOfRow(rowOpenAfter));
    QCOMPARE(rowPegs(form, winningRow), QList<int>({ 2, 2, 2, 2 }));
    QVERIFY(rowHolesShow(form, winningRow, secret));
    // After a win in row 12 the open row is the winning row, which keeps its balls and pegs; only
    // a different row can be expected to be blank.
    if (rowOpenAfter != winningRow) {
        QVERIFY(rowHolesShow(form, rowOpenAfter, { 0, 0, 0, 0 }));
        QCOMPARE(rowPegs(form, rowOpenAfter), QList<int>({ -1, -1, -1, -1 }));
    }
    for (int row = 1; row < winningRow; ++row)
        QCOMPARE(rowPegs(form, row), QList<int>({ 0, 0, 0, 0 }));
}

void TestGameFlow::okInTheLastRowReopensItForAFreshGuess()
{
    Board board;
    frmKlurva *form = board.form.get();
    startWithSecret(board, { Red, Blue, Red, Blue });
    playUntilRowIsOpen(board, 12, Losing);
    // Against Red, Blue, Red, Blue the last Blue is in place (2), the first Blue and the Red are
    // in the secret elsewhere (1, 1), and Yellow misses (0). That gives the 2, 1, 1, 0 expected
    // below.
    const std::vector<int> guess = { Blue, Red, Yellow, Blue };
    playRow(board, guess);

    // Stays at 4 * 11 = 44 rather than moving to 48, so the open holes are still 45 to 48.
    QCOMPARE(int(board.state().rowBase), 44);
    QCOMPARE(enabledHoles(form), holesOfRow(12));
    // The balls remain visible although the stored guess is cleared below; what the row shows and
    // what counts towards "OK" are separate.
    QVERIFY(rowHolesShow(form, 12, guess));
    QCOMPARE(rowPegs(form, 12), QList<int>({ 2, 1, 1, 0 }));
    for (int p = 1; p <= 4; ++p)
        QCOMPARE(int(board.state().guess[p]), 0);
    QCOMPARE(int(board.state().pegsPlaced), 0);
    QCOMPARE(int(board.state().pickedColour), 0);
    QVERIFY(hasDefaultPointer(form));
    QCOMPARE(board.state().playing, True);
    QCOMPARE(board.beeps, 0);

    // The old balls do not count: all four must be placed anew before "OK" returns.
    for (int p = 1; p <= 3; ++p) {
        board.pick(Green);
        board.click(board.hole(44 + p));
        QVERIFY(!form->comOK->isEnabled());
    }
    QCOMPARE(int(board.state().pegsPlaced), 3);
    board.pick(Green);
    board.click(board.hole(48));
    QVERIFY(form->comOK->isEnabled());
    QVERIFY(!form->comStart->isEnabled());
}

void TestGameFlow::startAfterAGameEndedLateOpensOnlyRowOne_data()
{
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<bool>("won");
    QTest::newRow("revealed in row 11") << 11 << false;
    QTest::newRow("revealed in row 12") << 12 << false;
    QTest::newRow("won in row 11") << 11 << true;
    QTest::newRow("won in row 12") << 12 << true;
}

void TestGameFlow::startAfterAGameEndedLateOpensOnlyRowOne()
{
    QFETCH(int, lastRow);
    QFETCH(bool, won);
    Board board;
    frmKlurva *form = board.form.get();
    startWithSecret(board, Secret);
    playUntilRowIsOpen(board, lastRow, Losing);
    // The two endings leave different boards: a reveal closes every row, while a win leaves one
    // open, row 12 in both of the cases listed.
    if (won)
        playRow(board, Secret);
    else
        board.click(form->Label4);
    QCOMPARE(board.state().playing, False);

    board.scriptSecret({ Green, Green, Blue, Blue });
    board.start();
    // Checked before any tick, so the clearing must be the work of "Start" and not of the scramble
    // that follows.
    QCOMPARE(int(board.state().rowBase), 0);
    QCOMPARE(enabledHoles(form), holesOfRow(1));
    for (int row = 1; row <= 12; ++row) {
        QVERIFY(rowHolesShow(form, row, { 0, 0, 0, 0 }));
        QCOMPARE(rowPegs(form, row), QList<int>({ -1, -1, -1, -1 }));
    }
    // The full scramble is then run to show that its ticks open no further row.
    runScramble(board);
    QCOMPARE(enabledHoles(form), holesOfRow(1));
    QCOMPARE(board.state().playing, True);
}

namespace {

// Shared by both reveal tests, so that each runs once per mouse button; a button added here is
// tried in both.
void addRevealButtons()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left button") << Qt::LeftButton;
    QTest::newRow("right button") << Qt::RightButton;
}

} // namespace

void TestGameFlow::revealBeforeTheFirstStartShowsGreyBalls_data()
{
    addRevealButtons();
}

void TestGameFlow::revealBeforeTheFirstStartShowsGreyBalls()
{
    QFETCH(Qt::MouseButton, button);
    Board board;
    frmKlurva *form = board.form.get();
    board.click(form->Label4, button);
    QVERIFY(secretRowWindowShown(form));
    // Zeros stand for grey balls. No secret has been drawn yet, and the reveal must not draw one,
    // as the count of draws below confirms.
    QVERIFY(hiddenBallsShow(form, { 0, 0, 0, 0 }));
    QCOMPARE(enabledHoles(form), QList<int>());
    QVERIFY(form->comStart->isEnabled());
    QVERIFY(!form->comOK->isEnabled());
    QVERIFY(!form->Timer1.isEnabled());
    QCOMPARE(board.state().playing, False);
    QCOMPARE(board.drawsTaken, 0);
}

void TestGameFlow::revealDuringTheScrambleLetsItRunOn_data()
{
    addRevealButtons();
}

void TestGameFlow::revealDuringTheScrambleLetsItRunOn()
{
    QFETCH(Qt::MouseButton, button);
    Board board;
    frmKlurva *form = board.form.get();
    // Contains Orange, which the scramble does not show, so the final balls cannot be mistaken for
    // those of a last tick.
    const std::vector<int> secret = { Orange, Yellow, Blue, Orange };
    board.scriptSecret(secret);
    board.start();
    for (int t = 0; t < 6; ++t)
        board.tick();
    board.click(form->Label4, button);

    QVERIFY(secretRowWindowShown(form));
    QCOMPARE(board.state().playing, False);
    QVERIFY(form->comStart->isEnabled());
    QCOMPARE(enabledHoles(form), QList<int>());
    QVERIFY(form->Timer1.isEnabled());
    // The reveal neither resets nor advances the count; the scramble goes on from tick 6.
    QCOMPARE(int(board.state().scrambleTicks), 6);
    int ticks = 0;
    // tick returns false once the timer is off. The limit of 1000 keeps a scramble that never
    // stops from hanging the test.
    while (ticks < 1000 && board.tick()) {
        ++ticks;
        // The last tick hides the window and stops the timer together, so the window is expected
        // only while the timer is still on.
        if (form->Timer1.isEnabled())
            QVERIFY(secretRowWindowShown(form));
    }
    // Twenty ticks in all, less the 6 made before the reveal.
    QCOMPARE(ticks, 14);
    QVERIFY(!secretRowWindowShown(form));
    QVERIFY(hiddenBallsShow(form, secret));
    QCOMPARE(board.state().playing, False);
    QCOMPARE(enabledHoles(form), QList<int>());
}

void TestGameFlow::revealInPlayLeavesTheBoardAsItWas()
{
    Board board;
    frmKlurva *form = board.form.get();
    board.pick(Orange); // off for this game; the reveal turns it back on
    startWithSecret(board, Secret);
    // Against Red, Blue, Yellow, Green the first Red is in place and one Blue is misplaced; the
    // second Red and second Blue find no partner left. The pegs are 2, 1, 0, 0.
    playRow(board, { Red, Red, Blue, Blue });
    // All four colours of the secret with each one in a wrong place, so four whites.
    playRow(board, { Green, Yellow, Blue, Red });
    board.pick(Yellow);
    // Row 3 starts after hole 8, so holes 9 and 11 are its positions 1 and 3. The gaps at 2 and 4
    // let the test see that empty holes stay empty too.
    board.click(board.hole(9));
    board.pick(Green);
    board.click(board.hole(11));
    // Placing a ball does not use up the pick. Green is still in hand here, so the reveal is what
    // has to drop it.
    QCOMPARE(int(board.state().pickedColour), int(Green));
    board.click(form->Label4);

    QCOMPARE(board.state().playing, False);
    QVERIFY(hiddenBallsShow(form, Secret));
    QVERIFY(rowHolesShow(form, 1, { Red, Red, Blue, Blue }));
    QVERIFY(rowHolesShow(form, 2, { Green, Yellow, Blue, Red }));
    QVERIFY(rowHolesShow(form, 3, { Yellow, 0, Green, 0 }));
    QCOMPARE(rowPegs(form, 1), QList<int>({ 2, 1, 0, 0 }));
    QCOMPARE(rowPegs(form, 2), QList<int>({ 1, 1, 1, 1 }));
    // Row 3 was never scored, and the reveal must not score it.
    QCOMPARE(rowPegs(form, 3), QList<int>({ -1, -1, -1, -1 }));
    QCOMPARE(enabledHoles(form), QList<int>());
    QCOMPARE(int(board.state().pickedColour), 0);
    QVERIFY(hasDefaultPointer(form));
    for (int c = 1; c <= 5; ++c) {
        QCOMPARE(board.state().colourOn[c], True);
        QVERIFY(samePicture(form->imgPlopp[c]->picture(), form->imgFärg[c]->picture()));
        QVERIFY(form->Label3[c]->isEnabled());
    }
    QCOMPARE(int(board.state().coloursInPlay), 5);
}

void TestGameFlow::startDropsWhateverWasPicked_data()
{
    QTest::addColumn<int>("gamesBefore"); // 0 none, 1 one ended by the reveal, 2 one won
    QTest::addColumn<int>("picked");
    QTest::addColumn<int>("placed");
    QTest::newRow("nothing picked") << 0 << 0 << 0;
    QTest::newRow("red picked by key") << 0 << int(Red) << 0;
    // Possible because row 1 is open before the first game; the balls and their count then have to
    // go as well as the pick.
    QTest::newRow("yellow picked, two placed in row 1") << 0 << int(Yellow) << 2;
    QTest::newRow("orange picked after a reveal") << 1 << int(Orange) << 0;
    // A win in row 1 leaves row 2 open, so the ball lands there and "Start" has to clear a row
    // other than the first.
    QTest::newRow("green picked after a win, one placed in row 2") << 2 << int(Green) << 1;
}

void TestGameFlow::startDropsWhateverWasPicked()
{
    QFETCH(int, gamesBefore);
    QFETCH(int, picked);
    QFETCH(int, placed);
    Board board;
    frmKlurva *form = board.form.get();
    if (gamesBefore > 0) {
        startWithSecret(board, Secret);
        if (gamesBefore == 1)
            board.click(form->Label4);
        else
            playRow(board, Secret);
    }
    if (picked != 0) {
        pickByKey(board, picked);
        QCOMPARE(int(board.state().pickedColour), picked);
        QVERIFY(!hasDefaultPointer(form));
    }
    for (int p = 1; p <= placed; ++p)
        board.click(board.holeOfOpenRow(p));
    QCOMPARE(int(board.state().pegsPlaced), placed);

    board.scriptSecret(Secret);
    board.start();
    QCOMPARE(int(board.state().pickedColour), 0);
    QCOMPARE(int(board.state().pegsPlaced), 0);
    QVERIFY(hasDefaultPointer(form));
    QVERIFY(rowHolesShow(form, 1, { 0, 0, 0, 0 }));
    // Row 2 is checked as well, since that is where the ball placed after a win was lying.
    QVERIFY(rowHolesShow(form, 2, { 0, 0, 0, 0 }));
    runScramble(board);
    board.click(board.hole(1)); // nothing is picked, so nothing lands
    QVERIFY(rowHolesShow(form, 1, { 0, 0, 0, 0 }));
    QCOMPARE(int(board.state().pegsPlaced), 0);
}

void TestGameFlow::newGameForgetsTheLastGuess_data()
{
    QTest::addColumn<QList<int>>("holesFilled"); // positions in the open row, then the reveal
    QTest::addColumn<int>("rowsPlayed"); // losing rows scored first
    QTest::newRow("two placed in row 1") << QList<int>{ 1, 2 } << 0;
    // Leaves positions 1 and 3 empty, so a forgotten guess would not simply be a run from the
    // left.
    QTest::newRow("positions 2 and 4 in row 1") << QList<int>{ 2, 4 } << 0;
    QTest::newRow("three placed in row 3") << QList<int>{ 1, 3, 4 } << 2;
    // "OK" is already enabled when the reveal comes, so the new game must also begin with it
    // disabled.
    QTest::newRow("four placed in row 1") << QList<int>{ 1, 2, 3, 4 } << 0;
}

void TestGameFlow::newGameForgetsTheLastGuess()
{
    QFETCH(QList<int>, holesFilled);
    QFETCH(int, rowsPlayed);
    Board board;
    frmKlurva *form = board.form.get();
    startWithSecret(board, Secret);
    for (int r = 0; r < rowsPlayed; ++r)
        playRow(board, Losing);
    // One pick serves all the holes below, since the colour stays in hand after each ball.
    board.pick(Green);
    for (int p : holesFilled)
        board.click(board.holeOfOpenRow(p));
    board.click(form->Label4);
    QCOMPARE(board.state().playing, False);

    startWithSecret(board, Secret);
    for (int p = 1; p <= 4; ++p) {
        // Checked ahead of every ball: with two balls still counted from the last game, "OK" would
        // be enabled before ball 3, and the message would name that ball.
        QVERIFY2(!form->comOK->isEnabled(), qPrintable(QStringLiteral("before ball %1").arg(p)));
        board.pick(Secret[p - 1]);
        board.click(board.holeOfOpenRow(p));
    }
    QVERIFY(form->comOK->isEnabled());
    board.click(form->comOK);
    // Four blacks show that the scored guess consists of the new balls alone; an old Green left in
    // positions 1 to 3 would spoil them.
    QCOMPARE(rowPegs(form, 1), QList<int>({ 2, 2, 2, 2 }));
    // The first game ended by a reveal, which does not beep, so the single beep belongs to this
    // win.
    QCOMPARE(board.beeps, 1);
    QCOMPARE(board.state().playing, False);
}

QTEST_MAIN(TestGameFlow)
#include "test_game_flow.moc"
