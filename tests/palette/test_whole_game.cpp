// Whole sessions through the real widgets: a game won with colours picked by mouse and by
// key, then a second game given up with "Visa mej raden".
#include "palette_helpers.h"

#include <QTest>

using namespace palette_test;

namespace {

enum class PickBy { Mouse, Keys, Both };

// How "OK" is pressed: clicked, or given the focus and pressed with the space bar, which
// leaves the pointer where it was.
enum class ScoreBy { Click, SpaceBar };

// One scored row: the guess, how its colours are picked, the key pegs it must earn as the
// legend numbers them (2 black, 1 white, 0 ring), blacks first, and how it is scored.
struct Guess
{
    QList<int> colours;
    PickBy by;
    QList<int> pegs;
    ScoreBy scoreBy = ScoreBy::Click;
};

bool wins(const Guess &guess)
{
    return guess.pegs == QList<int>({ 2, 2, 2, 2 });
}

void placeGuess(Board &board, const Guess &guess)
{
    for (int p = 1; p <= 4; ++p) {
        const int colour = guess.colours[p - 1];
        const bool byKey = guess.by == PickBy::Keys || (guess.by == PickBy::Both && p % 2 == 0);
        if (byKey)
            pressKeyOf(board, colour);
        else
            board.pick(colour);
        QCOMPARE(int(board.state().pickedColour), colour);
        QCOMPARE(pointerBall(board.form.get()), colour);
        board.click(board.holeOfOpenRow(p));
    }
}

bool secretRowWindowShows(const frmKlurva *form, const QList<int> &secret)
{
    const frmHjälp *window = form->secretRowWindow();
    if (!window || !window->isVisible())
        return false;
    for (int i = 1; i <= 4; ++i)
        if (!samePicture(window->imgHidden[i]->picture(), form->imgFärg[secret[i - 1]]->picture()))
            return false;
    return true;
}

// Eleven rows that never win against a secret without orange.
QList<Guess> elevenOrangeRows()
{
    return QList<Guess>(11, { { Orange, Orange, Orange, Orange }, PickBy::Keys, { 0, 0, 0, 0 } });
}

} // namespace

Q_DECLARE_METATYPE(Guess)

class TestWholeGame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { form_driver::quietOffscreenRaise(); }

    // The parts only work together: a win must score every row right, beep once, reveal the
    // secret and leave the window ready for the next game, which must start from a clean
    // board and end on "Visa mej raden" without a beep.
    void wonGameThenRevealedGame_data();
    void wonGameThenRevealedGame();

private:
    static void playGame(Board &board, const QList<int> &secret, const QList<Guess> &rows);
};

void TestWholeGame::playGame(Board &board, const QList<int> &secret, const QList<Guess> &rows)
{
    frmKlurva *form = board.form.get();
    board.scriptSecret({ secret.begin(), secret.end() });
    board.start();
    QCOMPARE(board.state().playing, True);
    QVERIFY(!form->comStart->isEnabled());
    QCOMPARE(enabledHoles(form), holesOfRow(1));
    for (int n = 1; n <= 48; ++n) {
        QCOMPARE(shownInHole(form, n), 0);
        QVERIFY(samePicture(form->imgKoll[n]->picture(), form->imgKoll[0]->picture()));
    }
    board.tick();
    QVERIFY(form->secretRowWindow() && form->secretRowWindow()->isVisible());
    board.finishScramble();
    QVERIFY(!form->secretRowWindow()->isVisible());
    activateMainWindow(board);
    QCOMPARE(int(board.state().pickedColour), 0);

    const int beepsBefore = board.beeps;
    for (int r = 0; r < rows.size(); ++r) {
        const Guess &guess = rows[r];
        const int row = r + 1;
        placeGuess(board, guess);
        QVERIFY(form->comOK->isEnabled());
        if (guess.scoreBy == ScoreBy::SpaceBar) {
            form->comOK->setFocus();
            QCOMPARE(focusName(), QString("comOK"));
            QVERIFY(!hasDefaultPointer(form));
            board.key(Qt::Key_Space);
        } else {
            board.click(form->comOK);
        }
        QCOMPARE(rowPegs(form, row), guess.pegs);
        for (int p = 1; p <= 4; ++p)
            QCOMPARE(shownInHole(form, firstHoleOfRow(row) + p - 1), guess.colours[p - 1]);
        QCOMPARE(int(board.state().pickedColour), 0);
        QVERIFY(hasDefaultPointer(form));
        QVERIFY(!form->comOK->isEnabled());
        QCOMPARE(enabledHoles(form), holesOfRow(qMin(row + 1, 12)));
        QCOMPARE(board.beeps, beepsBefore + (wins(guess) ? 1 : 0));
        QCOMPARE(board.state().playing, wins(guess) ? False : True);
        if (wins(guess))
            QVERIFY(r == rows.size() - 1);
    }
}

void TestWholeGame::wonGameThenRevealedGame_data()
{
    QTest::addColumn<QList<int>>("firstSecret");
    QTest::addColumn<QList<Guess>>("firstRows"); // the last one wins
    QTest::addColumn<QList<int>>("secondSecret");
    QTest::addColumn<QList<Guess>>("secondRows"); // played before "Visa mej raden"
    QTest::addColumn<Qt::MouseButton>("revealButton");

    QTest::newRow("won in row 5, revealed with the left button")
            << QList<int>({ Blue, Green, Green, Red })
            << QList<Guess>({ { { Red, Red, Blue, Blue }, PickBy::Mouse, { 1, 1, 0, 0 } },
                       { { Green, Green, Green, Green }, PickBy::Keys, { 2, 2, 0, 0 } },
                       { { Blue, Green, Red, Green }, PickBy::Both, { 2, 2, 1, 1 } },
                       { { Yellow, Orange, Yellow, Orange }, PickBy::Mouse, { 0, 0, 0, 0 },
                               ScoreBy::SpaceBar },
                       { { Blue, Green, Green, Red }, PickBy::Both, { 2, 2, 2, 2 } } })
            << QList<int>({ Orange, Yellow, Yellow, Orange })
            << QList<Guess>({ { { Yellow, Orange, Orange, Yellow }, PickBy::Keys, { 1, 1, 1, 1 } },
                       { { Orange, Yellow, Red, Red }, PickBy::Mouse, { 2, 2, 0, 0 },
                               ScoreBy::SpaceBar },
                       { { Orange, Orange, Yellow, Blue }, PickBy::Both, { 2, 2, 1, 0 } } })
            << Qt::LeftButton;
    QTest::newRow("won in row 1, revealed at once with the right button")
            << QList<int>({ Red, Blue, Yellow, Green })
            << QList<Guess>({ { { Red, Blue, Yellow, Green }, PickBy::Keys, { 2, 2, 2, 2 } } })
            << QList<int>({ Yellow, Yellow, Yellow, Yellow }) << QList<Guess>() << Qt::RightButton;
    QTest::newRow("won in row 3 by mouse, revealed after one row")
            << QList<int>({ Red, Blue, Yellow, Green })
            << QList<Guess>({ { { Green, Yellow, Blue, Red }, PickBy::Mouse, { 1, 1, 1, 1 } },
                       { { Red, Blue, Green, Yellow }, PickBy::Mouse, { 2, 2, 1, 1 } },
                       { { Red, Blue, Yellow, Green }, PickBy::Mouse, { 2, 2, 2, 2 },
                               ScoreBy::SpaceBar } })
            << QList<int>({ Yellow, Yellow, Yellow, Yellow })
            << QList<Guess>({ { { Yellow, Red, Red, Red }, PickBy::Keys, { 2, 0, 0, 0 } } })
            << Qt::RightButton;
    QList<Guess> lastRowWin = elevenOrangeRows();
    lastRowWin.append({ { Green, Green, Blue, Blue }, PickBy::Both, { 2, 2, 2, 2 } });
    QList<Guess> twelveLosing = elevenOrangeRows();
    twelveLosing.append({ { Blue, Red, Red, Blue }, PickBy::Both, { 2, 2, 1, 1 } });
    QTest::newRow("won in row 12, revealed after all twelve rows")
            << QList<int>({ Green, Green, Blue, Blue }) << lastRowWin
            << QList<int>({ Red, Blue, Red, Blue }) << twelveLosing << Qt::LeftButton;
}

void TestWholeGame::wonGameThenRevealedGame()
{
    QFETCH(QList<int>, firstSecret);
    QFETCH(QList<Guess>, firstRows);
    QFETCH(QList<int>, secondSecret);
    QFETCH(QList<Guess>, secondRows);
    QFETCH(Qt::MouseButton, revealButton);
    Board board;
    frmKlurva *form = board.form.get();

    playGame(board, firstSecret, firstRows);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(board.beeps, 1);
    QVERIFY(secretRowWindowShows(form, firstSecret));
    QCOMPARE(board.state().playing, False);
    QVERIFY(form->comStart->isEnabled());
    QVERIFY(!form->comOK->isEnabled());
    QVERIFY(hasDefaultPointer(form));
    for (int c = 1; c <= 5; ++c) {
        QCOMPARE(board.state().colourOn[c], True);
        QVERIFY(samePicture(board.ball(c)->picture(), form->imgFärg[c]->picture()));
        QVERIFY(form->Label3[c]->isEnabled());
    }

    playGame(board, secondSecret, secondRows);
    if (QTest::currentTestFailed())
        return;
    const int openRow = qMin(int(secondRows.size()) + 1, 12);
    QCOMPARE(enabledHoles(form), holesOfRow(openRow));
    // Hold a colour so that the reveal has one to drop.
    board.pick(Yellow);
    board.click(form->Label4, revealButton);
    QCOMPARE(board.state().playing, False);
    QCOMPARE(board.beeps, 1);
    QVERIFY(secretRowWindowShows(form, secondSecret));
    QCOMPARE(enabledHoles(form), QList<int>());
    QCOMPARE(int(board.state().pickedColour), 0);
    QVERIFY(hasDefaultPointer(form));
    QVERIFY(form->comStart->isEnabled());
    QVERIFY(!form->comOK->isEnabled());
    // The scored rows stay on the board for the player to look back at.
    for (int r = 0; r < secondRows.size(); ++r)
        QCOMPARE(rowPegs(form, r + 1), secondRows[r].pegs);
}

QTEST_MAIN(TestWholeGame)
#include "test_whole_game.moc"
