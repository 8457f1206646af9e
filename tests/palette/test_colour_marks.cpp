// The colours' marks in the real window: M switches them wherever the keyboard focus is, every
// ball that stands for a colour carries its colour's mark (a switched-off colour's grey ball
// too, struck through), balls of no colour carry none, the key pegs change only where the white
// peg and the unscored spot need it, the pointer in use is
// made again at once, and nothing else changes.
#include "palette_helpers.h"

#include "pictures/picture_set.h"
#include "pictures/pictures.h"

#include <QApplication>
#include <QTest>

using namespace palette_test;

namespace {

// The pointer's picture, in the pictures' own format.
QImage pointerShows(const frmKlurva *form)
{
    return pointerImage(form).convertToFormat(QImage::Format_ARGB32);
}

// What an image shows, as an image.
QImage shown(const PictureBox *image)
{
    return image->shownPicture().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage marked(int ball, int mark)
{
    return markedBall(colourBall(ball), mark);
}

// A switched-off colour's grey ball, with the mark of the colour it stands for struck through.
QImage struck(int mark)
{
    return struckMarkedBall(colourBall(0), mark);
}

QImage plain(int ball)
{
    return colourBall(ball);
}

// A key-peg picture as the marks show it: the white peg outlined, the unscored spot hollow,
// and the rest as they are.
QString keyPegMarkedWrongly(const PictureBox *image)
{
    const PictureKind kind = identify(image->picture()).kind;
    const QImage expected = kind == PictureKind::WhitePeg ? outlinedWhiteKeyPeg()
            : kind == PictureKind::UnscoredSpot           ? hollowUnscoredSpot()
                                                          : image->picture().toImage();
    return shown(image) == expected.convertToFormat(QImage::Format_ARGB32)
            ? QString()
            : image->objectName() + " shows the wrong picture";
}

// Everything a player could notice besides the marks: the selection, the focus, which
// controls take presses, and which picture each image holds.
QStringList everythingButTheMarks(const frmKlurva *form)
{
    const GameState &state = form->state();
    QStringList facts{ QStringLiteral("picked %1").arg(state.pickedColour),
        QStringLiteral("focus %1").arg(focusName()),
        QStringLiteral("pointer %1").arg(form->cursor().shape()),
        QStringLiteral("playing %1").arg(state.playing),
        QStringLiteral("pegs %1").arg(state.pegsPlaced) };
    for (int c = 1; c <= 5; ++c)
        facts << QStringLiteral("colour %1 on %2").arg(c).arg(state.colourOn[c]);
    QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        QString fact = widget->objectName() + (widget->isEnabled() ? " enabled" : " disabled")
                + (widget->isVisible() ? " shown" : " hidden");
        if (auto *image = dynamic_cast<const PictureBox *>(widget))
            fact += QStringLiteral(" picture %1").arg(image->picture().cacheKey());
        facts << fact;
    }
    return facts;
}

// A key as a player types it: to the widget that holds the focus, or to the active window.
void typeKey(Qt::Key key)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QVERIFY2(target, "no window takes the keys");
    QTest::keyClick(target, key);
}

void addSwitchedOffRows()
{
    QTest::addColumn<bool>("switchedOff");
    QTest::newRow("colour on") << false;
    QTest::newRow("colour switched off: its grey ball") << true;
}

} // namespace

class TestColourMarks : public QObject
{
    Q_OBJECT

private slots:
    // The game keeps no settings: a player who never pressed M sees the balls as drawn.
    void marksAreOnAtStart();
    // M must work wherever the player's focus happens to be.
    void keyMLeavesTheMarksAlone_data();
    void keyMLeavesTheMarksAlone();
    // A ball that stands for a colour and lacks its mark is the ball a colour-blind player
    // cannot read.
    void paletteBallLacksItsMark_data() { addSwitchedOffRows(); }
    void paletteBallLacksItsMark();
    void ballInAHoleLacksItsMark_data() { addSwitchedOffRows(); }
    void ballInAHoleLacksItsMark();
    void pointerLacksItsMark_data() { addSwitchedOffRows(); }
    void pointerLacksItsMark();
    void secretRowBallsLackTheirMarks();
    void secretRowWindowMadeAfterMLacksTheMarks();
    // A mark on a ball of no colour, or on a hole or a peg, would tell of a colour not there.
    void pictureOfNoColourCarriesAMark();
    // The board cleared for a new game must show empty holes, not the marks of the balls
    // that stood there in the last one.
    void holesOfASecondGameCarryNoMarks_data();
    void holesOfASecondGameCarryNoMarks();
    // The pointer in use shows what was picked: made again at once, from the picture it
    // was made from, not from what the palette ball shows now.
    void pointerInUseKeepsItsOldPicture();
    void defaultPointerBecomesABall();
    // Switching the marks is no move in the game.
    void switchingTheMarksChangesMoreThanTheMarks_data();
    void switchingTheMarksChangesMoreThanTheMarks();
};

void TestColourMarks::marksAreOnAtStart()
{
    Board board;
    QVERIFY(!board.form->marksShown());
    for (int c = 1; c <= 5; ++c)
        QCOMPARE(shown(board.ball(c)), plain(c));
}

void TestColourMarks::keyMLeavesTheMarksAlone_data()
{
    QTest::addColumn<QString>("where"); // where the focus is when M is typed
    QTest::newRow("on the Start button") << "Start";
    QTest::newRow("in the main window itself") << "main window";
    QTest::newRow("on the OK button") << "OK";
    QTest::newRow("in the secret-row window") << "secret row";
}

void TestColourMarks::keyMLeavesTheMarksAlone()
{
    QFETCH(QString, where);
    Board board;
    frmKlurva *form = board.form.get();
    if (where == "Start") {
        form->comStart->setFocus();
        QCOMPARE(QApplication::focusWidget(), form->comStart);
    } else if (where == "main window") {
        startGame(board, { 1, 2, 3, 4 });
        QVERIFY(!QApplication::focusWidget() || QApplication::focusWidget() == form);
    } else if (where == "OK") {
        startGame(board, { 1, 2, 3, 4 });
        board.placeRow({ 1, 1, 1, 1 });
        form->comOK->setFocus();
        QCOMPARE(QApplication::focusWidget(), form->comOK);
    } else {
        startGame(board, { 5, 2, 3, 4 });
        form->Label4_Click();
        QVERIFY(QTest::qWaitForWindowActive(form->secretRowWindow()));
    }
    typeKey(Qt::Key_M);
    QVERIFY(form->marksShown());
    QCOMPARE(shown(board.ball(2)), marked(2, 2));
    if (where == "secret row") {
        QVERIFY(form->secretRowWindow()->isVisible());
        QCOMPARE(shown(form->secretRowWindow()->imgHidden[1]), marked(5, 5));
    }
    typeKey(Qt::Key_M);
    QVERIFY(!form->marksShown());
    QCOMPARE(shown(board.ball(2)), plain(2));
}

void TestColourMarks::paletteBallLacksItsMark()
{
    QFETCH(bool, switchedOff);
    Board board;
    if (switchedOff)
        for (int c = 1; c <= 5; ++c)
            board.click(board.ball(c));
    board.key(Qt::Key_M);
    QVERIFY(board.form->marksShown());
    for (int c = 1; c <= 5; ++c)
        QCOMPARE(shown(board.ball(c)), switchedOff ? struck(c) : marked(c, c));
}

void TestColourMarks::ballInAHoleLacksItsMark()
{
    QFETCH(bool, switchedOff);
    Board board;
    if (switchedOff)
        board.click(board.ball(3));
    startGame(board, { 1, 2, 4, 5 });
    board.key(Qt::Key_M);
    board.placeRow({ 3, 1, 3, 5 });
    QCOMPARE(shown(board.holeOfOpenRow(1)), switchedOff ? struck(3) : marked(3, 3));
    QCOMPARE(shown(board.holeOfOpenRow(2)), marked(1, 1));
    QCOMPARE(shown(board.holeOfOpenRow(4)), marked(5, 5));
    // An emptied hole is an empty hole again, with no mark left behind.
    board.click(board.holeOfOpenRow(2), Qt::RightButton);
    QCOMPARE(shown(board.holeOfOpenRow(2)), emptyHole());
}

void TestColourMarks::pointerLacksItsMark()
{
    QFETCH(bool, switchedOff);
    Board board;
    if (switchedOff)
        board.click(board.ball(4));
    startGame(board, { 1, 2, 3, 5 });
    board.key(Qt::Key_M);
    board.pick(4);
    QCOMPARE(pointerShows(board.form.get()), switchedOff ? struck(4) : marked(4, 4));
    board.pick(1);
    QCOMPARE(pointerShows(board.form.get()), marked(1, 1));
}

void TestColourMarks::secretRowBallsLackTheirMarks()
{
    Board board;
    board.key(Qt::Key_M);
    board.scriptSecret({ 5, 4, 3, 2 });
    board.start();
    for (int i = 1; i <= 4; ++i)
        board.script.push_back(form_driver::fractionFor(i, 4)); // the first tick's balls
    QVERIFY(board.tick());
    const frmHjälp *window = board.form->secretRowWindow();
    QVERIFY(window);
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(shown(window->imgHidden[i]), marked(i, i));
    board.finishScramble();
    board.form->Label4_Click();
    const int secret[] = { 0, 5, 4, 3, 2 };
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(shown(window->imgHidden[i]), marked(secret[i], secret[i]));
}

void TestColourMarks::secretRowWindowMadeAfterMLacksTheMarks()
{
    Board board;
    startGame(board, { 2, 2, 3, 3 });
    board.form->Label4_Click();
    board.form->secretRowWindow()->close(); // discarded with its close box
    form_driver::runDeferredDeletes();
    board.key(Qt::Key_M);
    board.scriptSecret({ 1, 2, 3, 5 });
    board.start();
    board.finishScramble();
    board.form->Label4_Click();
    const frmHjälp *window = board.form->secretRowWindow();
    QVERIFY(window);
    const int secret[] = { 0, 1, 2, 3, 5 };
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(shown(window->imgHidden[i]), marked(secret[i], secret[i]));
}

void TestColourMarks::pictureOfNoColourCarriesAMark()
{
    Board board;
    board.key(Qt::Key_M);
    QVERIFY(board.form->marksShown());
    // Shown before the first game: four grey balls that stand for nothing.
    board.form->Label4_Click();
    const frmHjälp *window = board.form->secretRowWindow();
    QVERIFY(window);
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(shown(window->imgHidden[i]), plain(0));
    for (int n = 1; n <= 48; ++n) {
        QCOMPARE(shown(board.hole(n)), emptyHole());
        QCOMPARE(identify(board.form->imgKoll[n]->picture()).kind, PictureKind::UnscoredSpot);
        const QString wrong = keyPegMarkedWrongly(board.form->imgKoll[n]);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    for (int s = 0; s <= 2; ++s) {
        const QString wrong = keyPegMarkedWrongly(board.form->imgStatus[s]);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    // Scored key pegs too.
    startGame(board, { 1, 2, 3, 4 });
    board.placeRow({ 1, 3, 2, 5 });
    board.click(board.form->comOK);
    QStringList kinds;
    for (int n = 1; n <= 4; ++n) {
        const QString wrong = keyPegMarkedWrongly(board.form->imgKoll[n]);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        kinds << QString::number(int(identify(board.form->imgKoll[n]->picture()).kind));
    }
    // One black peg, two white ones and a spot without a hit, the spots of the rows below still
    // unscored.
    kinds.sort();
    const QStringList expected{ QString::number(int(PictureKind::NoHit)),
        QString::number(int(PictureKind::WhitePeg)), QString::number(int(PictureKind::WhitePeg)),
        QString::number(int(PictureKind::BlackPeg)) };
    QCOMPARE(kinds, expected);
    for (int n = 5; n <= 48; ++n) {
        const QString wrong = keyPegMarkedWrongly(board.form->imgKoll[n]);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

void TestColourMarks::holesOfASecondGameCarryNoMarks_data()
{
    QTest::addColumn<QString>("whenM"); // when the player switched the marks on
    QTest::newRow("before the first game") << "before";
    QTest::newRow("during the first game") << "during";
    QTest::newRow("between the games") << "between";
}

void TestColourMarks::holesOfASecondGameCarryNoMarks()
{
    QFETCH(QString, whenM);
    Board board;
    if (whenM == "before")
        board.key(Qt::Key_M);
    startGame(board, { 1, 2, 3, 4 });
    if (whenM == "during")
        board.key(Qt::Key_M);
    // Three rows: two scored, one left half full, each hole with another colour than its
    // neighbour, so that a left-over mark of any colour would show.
    board.placeRow({ 5, 4, 3, 2 });
    board.click(board.form->comOK);
    board.placeRow({ 2, 5, 4, 1 });
    board.click(board.form->comOK);
    board.pick(3);
    board.click(board.holeOfOpenRow(1));
    board.pick(5);
    board.click(board.holeOfOpenRow(2));
    board.form->Label4_Click(); // ends the game
    if (whenM == "between")
        board.key(Qt::Key_M);
    QVERIFY(board.form->comStart->isEnabled());
    startGame(board, { 4, 3, 2, 1 });
    QVERIFY(board.form->marksShown());
    QCOMPARE(int(board.state().rowBase), 0);
    for (int n = 1; n <= 48; ++n) {
        QVERIFY2(board.hole(n)->mark() == 0, qPrintable(QStringLiteral("hole %1").arg(n)));
        QVERIFY2(shown(board.hole(n)) == emptyHole(), qPrintable(QStringLiteral("hole %1").arg(n)));
    }
    // And the first ball of the new game carries its own mark.
    board.placeRow({ 2, 2, 2, 2 });
    QCOMPARE(shown(board.holeOfOpenRow(1)), marked(2, 2));
}

void TestColourMarks::pointerInUseKeepsItsOldPicture()
{
    Board board;
    takeFocusFromStart(board);
    // Picked with its key outside a game, then switched off: the pointer still shows the
    // colour ball, while the palette ball turns grey.
    board.key(Qt::Key_F2);
    QCOMPARE(int(board.state().pickedColour), 2);
    board.click(board.ball(2));
    QCOMPARE(shown(board.ball(2)), plain(0));
    QCOMPARE(pointerShows(board.form.get()), plain(2));
    board.key(Qt::Key_M);
    QCOMPARE(pointerShows(board.form.get()), marked(2, 2));
    board.key(Qt::Key_M);
    QCOMPARE(pointerShows(board.form.get()), plain(2));
}

void TestColourMarks::defaultPointerBecomesABall()
{
    Board board;
    startGame(board, { 1, 2, 3, 4 });
    board.pick(3);
    board.form->Label4_MouseMove(); // the pointer goes back to the default, 3 stays picked
    QVERIFY(hasDefaultPointer(board.form.get()));
    board.key(Qt::Key_M);
    QVERIFY(hasDefaultPointer(board.form.get()));
    QCOMPARE(int(board.state().pickedColour), 3);
}

void TestColourMarks::switchingTheMarksChangesMoreThanTheMarks_data()
{
    QTest::addColumn<bool>("playing");
    QTest::newRow("before a game, colours switched off") << false;
    QTest::newRow("during a game, a colour picked, balls placed") << true;
}

void TestColourMarks::switchingTheMarksChangesMoreThanTheMarks()
{
    QFETCH(bool, playing);
    Board board;
    board.click(board.ball(5));
    if (playing) {
        startGame(board, { 1, 2, 3, 4 });
        board.placeRow({ 1, 5, 2, 2 });
        board.pick(4);
    }
    const QStringList before = everythingButTheMarks(board.form.get());
    typeKey(Qt::Key_M);
    QVERIFY(board.form->marksShown());
    QCOMPARE(everythingButTheMarks(board.form.get()), before);
    typeKey(Qt::Key_M);
    QCOMPARE(everythingButTheMarks(board.form.get()), before);
}

QTEST_MAIN(TestColourMarks)
#include "test_colour_marks.moc"
