// The palette through the real window: switching colours between games, picking and dropping
// during one, the F-keys, and every place a right press may or may not drop the colour.
#include "palette_helpers.h"

#include <QTest>

using namespace palette_test;

namespace {

const QList<int> Secret = { Red, Blue, Yellow, Green };

enum class Phase {
    BeforeFirstStart, // "Start" still holds the focus from start-up
    AfterReveal, // a game ended with "Visa mej raden"
};

// The colour next to c, so that a test can hold one colour while pressing another.
int otherThan(int c)
{
    return c % 5 + 1;
}

// A secret the draw can make with colour c switched off: it draws again for a colour off, so a
// scripted fraction for c would be drawn past.
QList<int> secretWithout(int c)
{
    const int d = otherThan(c), e = otherThan(d);
    return { d, e, e, d };
}

// Where a right press lands in the right-press table.
enum class Spot {
    ControlsSurface,
    ControlsCaption,
    OpenRowSurface,
    OpenRowCaption,
    ClosedRowSurface,
    ClosedRowCaption,
    ClosedRowHole,
    LastClosedRowHole,
    RowOneHole,
    OffKeyLabel,
    DisabledStart,
    DisabledOk,
    OpenRowKeyPegSpot,
    ClosedRowKeyPegSpot,
    BlackLegendPeg,
    WhiteLegendPeg,
    BlackLegendLabel,
    WhiteLegendLabel,
    OnKeyLabel,
    EnabledStart,
    EnabledOk,
    HelpSurface,
    HelpCaption,
    OpenRowHole,
    BoardBetweenRows,
    BoardCaption,
    WindowSurface,
    RevealLabel,
};

// The situations the right-press table starts from; in each, red is picked.
enum class Setting {
    InGame, // orange switched off before the start, row 1 open and empty
    InGameRowFull, // as InGame with four balls in row 1, so "OK" is enabled
    AfterReveal, // a game ended by "Visa mej raden", red picked with F1
    BeforeFirstStart, // "Start" lost the focus by switching colours, red picked with F1
};

} // namespace

Q_DECLARE_METATYPE(Phase)
Q_DECLARE_METATYPE(Spot)
Q_DECLARE_METATYPE(Setting)

class TestPalette : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { form_driver::quietOffscreenRaise(); }

    // Between games every button must switch the colour and nothing else: a switch that
    // picked or dropped would leave the player holding the wrong ball.
    void setUpPressSwitchesColourAndLeavesSelection_data();
    void setUpPressSwitchesColourAndLeavesSelection();
    // A game needs two colours; "Start" must follow the count both ways, down to none.
    void startFollowsTheCountOfColoursOn();
    // Four placed balls disable "Start"; switching a colour back on must free it again, or
    // the player could never start a game after filling row 1.
    void switchingOnReenablesStartDisabledByFourBalls();
    // During a game the buttons pick, drop or do nothing; the pointer must show the ball
    // picked, or the player places a colour other than the one shown.
    void playPressPicksDropsOrIgnores_data();
    void playPressPicksDropsOrIgnores();
    // The player may pick while the scramble still runs; a tick must not take the pick away.
    void pickDuringTheScrambleSurvivesIt();
    // The pointer is a 32 x 32 ball on a transparent ground held at its middle.
    void pickedPointerIsTheBallHeldAtItsMiddle();
    // Right after start-up the keys belong to "Start"; a pick then would come from nowhere.
    void keysIgnoredWhileStartHoldsFocusAtStartUp_data();
    void keysIgnoredWhileStartHoldsFocusAtStartUp();
    // Once "Start" is gone the F-keys pick the colours on and leave the pick for those off.
    void keysPickOnlyColoursOn_data();
    void keysPickOnlyColoursOn();
    // A focused "OK" owns the keys; the window must not pick behind its back.
    void keysIgnoredWhileOkHoldsFocus_data();
    void keysIgnoredWhileOkHoldsFocus();
    // A right press drops the colour only where a frame takes the press; anywhere else the
    // player keeps the ball.
    void rightPressDropsOnlyWhereAFrameTakesIt_data();
    void rightPressDropsOnlyWhereAFrameTakesIt();
    // Only the right button drops the colour on a frame; a left or middle press that misses
    // a hole must not cost the player the ball they hold.
    void leftOrMiddlePressOnAFrameKeepsTheColour_data();
    void leftOrMiddlePressOnAFrameKeepsTheColour();
    // "Visa mej raden" ends the game on a left or right click only.
    void revealLabelEndsGameOnLeftOrRightClick_data();
    void revealLabelEndsGameOnLeftOrRightClick();
    // Moving over an enabled "OK" or "Visa mej raden" shows the default pointer but keeps the
    // colour; a disabled "OK" changes nothing.
    void pointerMoveOverButtonsKeepsTheColour_data();
    void pointerMoveOverButtonsKeepsTheColour();
    // A key-picked colour switched off keeps its pointer, yet fills with what the palette
    // shows now: the grey ball.
    void keyPickedColourSwitchedOffFillsGrey();

private:
    static void enterPhase(Board &board, Phase phase);
    static void enterSetting(Board &board, Setting setting);
    static void pressAt(Board &board, Spot spot, Qt::MouseButton button);
};

void TestPalette::enterPhase(Board &board, Phase phase)
{
    if (phase == Phase::AfterReveal) {
        startGame(board, Secret);
        board.click(board.form->Label4);
        QCOMPARE(board.state().playing, False);
    }
}

void TestPalette::setUpPressSwitchesColourAndLeavesSelection_data()
{
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("colour");
    const std::pair<Phase, const char *> phases[] = { { Phase::BeforeFirstStart, "before start" },
        { Phase::AfterReveal, "after a game" } };
    const std::pair<Qt::MouseButton, const char *> buttons[] = { { Qt::LeftButton, "left" },
        { Qt::RightButton, "right" }, { Qt::MiddleButton, "middle" } };
    for (const auto &[phase, phaseName] : phases)
        for (const auto &[button, buttonName] : buttons)
            for (int c = 1; c <= 5; ++c)
                QTest::addRow("%s, %s on %d", phaseName, buttonName, c) << phase << button << c;
}

void TestPalette::setUpPressSwitchesColourAndLeavesSelection()
{
    QFETCH(Phase, phase);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, colour);
    Board board;
    enterPhase(board, phase);
    frmKlurva *form = board.form.get();
    // After a game the keys are free: hold another colour to see that the switch leaves it.
    const int held = phase == Phase::AfterReveal ? otherThan(colour) : 0;
    if (held)
        pressKeyOf(board, held);
    QCOMPARE(int(board.state().pickedColour), held);
    const int pointer = held ? held : -1;
    QCOMPARE(pointerBall(form), pointer);

    board.click(board.ball(colour), button);
    QCOMPARE(board.state().colourOn[colour], False);
    QVERIFY(samePicture(board.ball(colour)->picture(), form->imgFärg[0]->picture()));
    QVERIFY(!form->Label3[colour]->isEnabled());
    QCOMPARE(int(board.state().coloursInPlay), 4);
    QVERIFY(form->comStart->isEnabled());
    QCOMPARE(int(board.state().pickedColour), held);
    QCOMPARE(pointerBall(form), pointer);
    for (int other = 1; other <= 5; ++other)
        if (other != colour)
            QCOMPARE(board.state().colourOn[other], True);

    board.click(board.ball(colour), button);
    QCOMPARE(board.state().colourOn[colour], True);
    QVERIFY(samePicture(board.ball(colour)->picture(), form->imgFärg[colour]->picture()));
    QVERIFY(form->Label3[colour]->isEnabled());
    QCOMPARE(int(board.state().coloursInPlay), 5);
    QVERIFY(form->comStart->isEnabled());
    QCOMPARE(int(board.state().pickedColour), held);
    QCOMPARE(pointerBall(form), pointer);
    QCOMPARE(board.state().playing, False);
}

void TestPalette::startFollowsTheCountOfColoursOn()
{
    Board board;
    frmKlurva *form = board.form.get();
    for (int c = 1; c <= 3; ++c) {
        board.click(board.ball(c));
        QVERIFY2(form->comStart->isEnabled(), "two or more colours are still on");
    }
    board.click(board.ball(4));
    QCOMPARE(int(board.state().coloursInPlay), 1);
    QVERIFY(!form->comStart->isEnabled());
    board.click(board.ball(5));
    QCOMPARE(int(board.state().coloursInPlay), 0);
    QVERIFY(!form->comStart->isEnabled());
    for (int c = 1; c <= 5; ++c) {
        QVERIFY(samePicture(board.ball(c)->picture(), form->imgFärg[0]->picture()));
        QVERIFY(!form->Label3[c]->isEnabled());
    }

    // "Start" has lost the focus, so the keys reach the window; with every colour off none
    // of them may pick.
    QVERIFY(QApplication::focusWidget() != form->comStart);
    for (int c = 1; c <= 5; ++c)
        pressKeyOf(board, c);
    QCOMPARE(int(board.state().pickedColour), 0);
    QVERIFY(hasDefaultPointer(form));

    board.click(board.ball(2));
    QCOMPARE(int(board.state().coloursInPlay), 1);
    QVERIFY(!form->comStart->isEnabled());
    // The keys were live all along: the one colour on is picked by its key.
    pressKeyOf(board, 2);
    QCOMPARE(int(board.state().pickedColour), 2);
    board.click(board.ball(4));
    QCOMPARE(int(board.state().coloursInPlay), 2);
    QVERIFY(form->comStart->isEnabled());
}

void TestPalette::switchingOnReenablesStartDisabledByFourBalls()
{
    Board board;
    frmKlurva *form = board.form.get();
    takeFocusFromStart(board);
    pressKeyOf(board, Yellow);
    for (int p = 1; p <= 4; ++p)
        board.click(board.hole(p));
    QVERIFY(form->comOK->isEnabled());
    QVERIFY(!form->comStart->isEnabled());

    board.click(board.ball(Blue));
    QCOMPARE(int(board.state().coloursInPlay), 4);
    QVERIFY2(!form->comStart->isEnabled(), "switching off never enables Start");
    board.click(board.ball(Blue));
    QCOMPARE(int(board.state().coloursInPlay), 5);
    QVERIFY(form->comStart->isEnabled());
}

void TestPalette::playPressPicksDropsOrIgnores_data()
{
    QTest::addColumn<int>("switchedOff"); // a colour switched off before the start, or 0
    QTest::addColumn<int>("held"); // picked before the press, or 0
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("picked");
    QTest::addColumn<int>("pointer"); // the ball the pointer shows, 0 grey, -1 the default
    for (int c = 1; c <= 5; ++c) {
        const int d = otherThan(c);
        QTest::addRow("left on %d picks it", c) << 0 << 0 << Qt::LeftButton << c << c << c;
        QTest::addRow("left on %d replaces %d", c, d) << 0 << d << Qt::LeftButton << c << c << c;
        QTest::addRow("left on %d again keeps it", c) << 0 << c << Qt::LeftButton << c << c << c;
        QTest::addRow("right on %d drops %d", c, d) << 0 << d << Qt::RightButton << c << 0 << -1;
        QTest::addRow("right on %d drops itself", c) << 0 << c << Qt::RightButton << c << 0 << -1;
        QTest::addRow("middle on %d keeps %d", c, d) << 0 << d << Qt::MiddleButton << c << d << d;
        QTest::addRow("middle on %d picks nothing", c)
                << 0 << 0 << Qt::MiddleButton << c << 0 << -1;
        QTest::addRow("left on switched-off %d picks it grey", c)
                << c << d << Qt::LeftButton << c << c << 0;
        QTest::addRow("right on switched-off %d drops", c)
                << c << d << Qt::RightButton << c << 0 << -1;
    }
}

void TestPalette::playPressPicksDropsOrIgnores()
{
    QFETCH(int, switchedOff);
    QFETCH(int, held);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, colour);
    QFETCH(int, picked);
    QFETCH(int, pointer);
    Board board;
    if (switchedOff)
        board.click(board.ball(switchedOff));
    startGame(board, switchedOff ? secretWithout(switchedOff) : Secret);
    QCOMPARE(board.state().playing, True);
    if (held) {
        board.pick(held);
        QCOMPARE(int(board.state().pickedColour), held);
    }

    board.click(board.ball(colour), button);
    QCOMPARE(int(board.state().pickedColour), picked);
    QCOMPARE(pointerBall(board.form.get()), pointer);
    // In a game no press switches a colour.
    QCOMPARE(board.state().colourOn[colour], switchedOff == colour ? False : True);
    QCOMPARE(int(board.state().coloursInPlay), switchedOff ? 4 : 5);
}

void TestPalette::pickDuringTheScrambleSurvivesIt()
{
    Board board;
    board.scriptSecret({ Secret.begin(), Secret.end() });
    board.start();
    board.tick();
    board.pick(Blue);
    board.tick();
    pressKeyOf(board, Orange);
    board.finishScramble();
    QCOMPARE(int(board.state().pickedColour), int(Orange));
    QCOMPARE(pointerBall(board.form.get()), int(Orange));
    board.click(board.hole(1));
    QCOMPARE(int(board.state().guess[1]), int(Orange));
}

void TestPalette::pickedPointerIsTheBallHeldAtItsMiddle()
{
    Board board;
    startGame(board, Secret);
    board.pick(Green);
    const QCursor pointer = board.form->cursor();
    QCOMPARE(pointer.pixmap().size(), QSize(32, 32));
    QCOMPARE(pointer.hotSpot(), QPoint(15, 15));
    const QImage image = pointer.pixmap().toImage();
    QVERIFY(image.hasAlphaChannel());
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(15, 15)), 255);
    QVERIFY(samePixels(image, board.ball(Green)->picture().toImage()));
}

void TestPalette::keysIgnoredWhileStartHoldsFocusAtStartUp_data()
{
    QTest::addColumn<int>("colour");
    for (int c = 1; c <= 5; ++c)
        QTest::addRow("F%d", c) << c;
}

void TestPalette::keysIgnoredWhileStartHoldsFocusAtStartUp()
{
    QFETCH(int, colour);
    Board board;
    QTRY_COMPARE(focusName(), QString("comStart"));
    pressKeyOf(board, colour);
    QCOMPARE(int(board.state().pickedColour), 0);
    QVERIFY(hasDefaultPointer(board.form.get()));
    QCOMPARE(focusName(), QString("comStart"));
}

void TestPalette::keysPickOnlyColoursOn_data()
{
    QTest::addColumn<int>("key"); // a Qt::Key
    QTest::addColumn<int>("colour"); // the colour the key names, 0 for none
    QTest::addColumn<bool>("switchedOff");
    for (int c = 1; c <= 5; ++c) {
        QTest::addRow("F%d, colour on", c) << int(Qt::Key_F1 + c - 1) << c << false;
        QTest::addRow("F%d, colour off", c) << int(Qt::Key_F1 + c - 1) << c << true;
    }
    QTest::newRow("F6") << int(Qt::Key_F6) << 0 << false;
    QTest::newRow("F12") << int(Qt::Key_F12) << 0 << false;
    QTest::newRow("digit 1") << int(Qt::Key_1) << 0 << false;
    QTest::newRow("letter R") << int(Qt::Key_R) << 0 << false;
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << false;
}

void TestPalette::keysPickOnlyColoursOn()
{
    QFETCH(int, key);
    QFETCH(int, colour);
    QFETCH(bool, switchedOff);
    Board board;
    if (switchedOff)
        board.click(board.ball(colour));
    // Clicking "Start" disables it, which is what frees the keys.
    startGame(board, colour ? secretWithout(colour) : Secret);
    QVERIFY(QApplication::focusWidget() != board.form->comStart);
    const int held = otherThan(colour);
    board.pick(held);

    board.key(static_cast<Qt::Key>(key));
    const int expected = colour && !switchedOff ? colour : held;
    QCOMPARE(int(board.state().pickedColour), expected);
    QCOMPARE(pointerBall(board.form.get()), expected);
}

void TestPalette::keysIgnoredWhileOkHoldsFocus_data()
{
    keysIgnoredWhileStartHoldsFocusAtStartUp_data();
}

void TestPalette::keysIgnoredWhileOkHoldsFocus()
{
    QFETCH(int, colour);
    Board board;
    frmKlurva *form = board.form.get();
    startGame(board, Secret);
    board.placeRow({ Orange, Orange, Orange, Orange });
    QVERIFY(form->comOK->isEnabled());
    board.click(board.ball(Orange), Qt::RightButton);
    QCOMPARE(int(board.state().pickedColour), 0);
    form->comOK->setFocus();
    QCOMPARE(focusName(), QString("comOK"));

    pressKeyOf(board, colour);
    QCOMPARE(int(board.state().pickedColour), 0);
    QVERIFY(hasDefaultPointer(form));

    // Once "OK" lets go of the focus the same key picks.
    form->comOK->clearFocus();
    pressKeyOf(board, colour);
    QCOMPARE(int(board.state().pickedColour), colour);
}

void TestPalette::enterSetting(Board &board, Setting setting)
{
    switch (setting) {
    case Setting::InGame:
    case Setting::InGameRowFull:
        board.click(board.ball(Orange));
        startGame(board, Secret);
        if (setting == Setting::InGameRowFull)
            board.placeRow({ Blue, Blue, Blue, Blue });
        board.pick(Red);
        break;
    case Setting::AfterReveal:
        startGame(board, Secret);
        board.click(board.form->Label4);
        pressKeyOf(board, Red);
        break;
    case Setting::BeforeFirstStart:
        takeFocusFromStart(board);
        pressKeyOf(board, Red);
        break;
    }
}

void TestPalette::pressAt(Board &board, Spot spot, Qt::MouseButton button)
{
    frmKlurva *form = board.form.get();
    const int openRow = board.state().rowBase / 4 + 1;
    const int closedRow = openRow == 7 ? 8 : 7;
    auto atSurface = [&](QWidget *widget) {
        const std::optional<QPoint> at = bareSurfacePoint(widget);
        QVERIFY2(at, qPrintable(widget->objectName()));
        board.clickAt(widget, *at, button);
    };
    auto atCaption = [&](QGroupBox *frame) {
        const std::optional<QPoint> at = bareCaptionPoint(frame);
        QVERIFY2(at, qPrintable(frame->objectName()));
        board.clickAt(frame, *at, button);
    };
    switch (spot) {
    case Spot::ControlsSurface:
        return atSurface(form->Frame1[0]);
    case Spot::ControlsCaption:
        return atCaption(form->Frame1[0]);
    case Spot::OpenRowSurface:
        return atSurface(form->Frame1[openRow]);
    case Spot::OpenRowCaption:
        return atCaption(form->Frame1[openRow]);
    case Spot::ClosedRowSurface:
        return atSurface(form->Frame1[closedRow]);
    case Spot::ClosedRowCaption:
        return atCaption(form->Frame1[12]);
    case Spot::ClosedRowHole:
        return board.click(board.hole(firstHoleOfRow(closedRow) + 1), button);
    case Spot::LastClosedRowHole:
        return board.click(board.hole(48), button);
    case Spot::RowOneHole:
        return board.click(board.hole(2), button);
    case Spot::OffKeyLabel:
        QVERIFY(!form->Label3[Orange]->isEnabled());
        return board.click(form->Label3[Orange], button);
    case Spot::DisabledStart:
        QVERIFY(!form->comStart->isEnabled());
        return board.click(form->comStart, button);
    case Spot::DisabledOk:
        QVERIFY(!form->comOK->isEnabled());
        return board.click(form->comOK, button);
    case Spot::OpenRowKeyPegSpot:
        return board.click(form->imgKoll[board.state().rowBase + 1], button);
    case Spot::ClosedRowKeyPegSpot:
        return board.click(form->imgKoll[firstHoleOfRow(closedRow) + 3], button);
    case Spot::BlackLegendPeg:
        return board.click(form->imgStatus[2], button);
    case Spot::WhiteLegendPeg:
        return board.click(form->imgStatus[1], button);
    case Spot::BlackLegendLabel:
        return board.click(form->Label1, button);
    case Spot::WhiteLegendLabel:
        return board.click(form->Label2, button);
    case Spot::OnKeyLabel:
        QVERIFY(form->Label3[Blue]->isEnabled());
        return board.click(form->Label3[Blue], button);
    case Spot::EnabledStart:
        QVERIFY(form->comStart->isEnabled());
        return board.click(form->comStart, button);
    case Spot::EnabledOk:
        QVERIFY(form->comOK->isEnabled());
        return board.click(form->comOK, button);
    case Spot::HelpSurface:
        return atSurface(form->Frame3);
    case Spot::HelpCaption:
        return atCaption(form->Frame3);
    case Spot::OpenRowHole:
        QVERIFY(board.holeOfOpenRow(2)->isEnabled());
        return board.click(board.holeOfOpenRow(2), button);
    case Spot::BoardBetweenRows: {
        // Half-way across the gap between the first and the second column of rows.
        const QRect left = form->Frame1[1]->geometry(), right = form->Frame1[5]->geometry();
        const QPoint at((left.right() + right.left()) / 2, left.center().y());
        QVERIFY(bareAt(form->Frame2, at));
        return board.clickAt(form->Frame2, at, button);
    }
    case Spot::BoardCaption:
        return atCaption(form->Frame2);
    case Spot::WindowSurface:
        return atSurface(form);
    case Spot::RevealLabel:
        return board.click(form->Label4, button);
    }
}

void TestPalette::rightPressDropsOnlyWhereAFrameTakesIt_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<bool>("drops");
    const Setting game = Setting::InGame;
    QTest::newRow("Kontroller surface") << game << Spot::ControlsSurface << true;
    QTest::newRow("Kontroller caption") << game << Spot::ControlsCaption << true;
    QTest::newRow("open row frame surface") << game << Spot::OpenRowSurface << true;
    QTest::newRow("open row frame caption") << game << Spot::OpenRowCaption << true;
    QTest::newRow("closed row frame surface") << game << Spot::ClosedRowSurface << true;
    QTest::newRow("closed row frame caption") << game << Spot::ClosedRowCaption << true;
    QTest::newRow("hole of a closed row") << game << Spot::ClosedRowHole << true;
    QTest::newRow("hole 48 of the closed last row") << game << Spot::LastClosedRowHole << true;
    QTest::newRow("key label of a colour off") << game << Spot::OffKeyLabel << true;
    QTest::newRow("disabled Start") << game << Spot::DisabledStart << true;
    QTest::newRow("disabled OK") << game << Spot::DisabledOk << true;
    QTest::newRow("Visa mej raden") << game << Spot::RevealLabel << true;
    QTest::newRow("key-peg spot of the open row") << game << Spot::OpenRowKeyPegSpot << false;
    QTest::newRow("key-peg spot of a closed row") << game << Spot::ClosedRowKeyPegSpot << false;
    QTest::newRow("black legend peg") << game << Spot::BlackLegendPeg << false;
    QTest::newRow("white legend peg") << game << Spot::WhiteLegendPeg << false;
    QTest::newRow("Label1") << game << Spot::BlackLegendLabel << false;
    QTest::newRow("Label2") << game << Spot::WhiteLegendLabel << false;
    QTest::newRow("key label of a colour on") << game << Spot::OnKeyLabel << false;
    QTest::newRow("Hjälp surface") << game << Spot::HelpSurface << false;
    QTest::newRow("Hjälp caption") << game << Spot::HelpCaption << false;
    QTest::newRow("hole of the open row") << game << Spot::OpenRowHole << false;
    QTest::newRow("Spelplan between rows") << game << Spot::BoardBetweenRows << false;
    QTest::newRow("Spelplan caption") << game << Spot::BoardCaption << false;
    QTest::newRow("window surface") << game << Spot::WindowSurface << false;
    QTest::newRow("enabled OK") << Setting::InGameRowFull << Spot::EnabledOk << false;
    QTest::newRow("full open row frame") << Setting::InGameRowFull << Spot::OpenRowSurface << true;
    QTest::newRow("enabled Start after a game")
            << Setting::AfterReveal << Spot::EnabledStart << false;
    QTest::newRow("disabled OK after a game") << Setting::AfterReveal << Spot::DisabledOk << true;
    QTest::newRow("Kontroller after a game")
            << Setting::AfterReveal << Spot::ControlsSurface << true;
    QTest::newRow("row 1 hole, closed by the end of a game")
            << Setting::AfterReveal << Spot::RowOneHole << true;
    QTest::newRow("window surface after a game")
            << Setting::AfterReveal << Spot::WindowSurface << false;
    QTest::newRow("enabled Start before the first game")
            << Setting::BeforeFirstStart << Spot::EnabledStart << false;
    QTest::newRow("row 1 hole before the first game")
            << Setting::BeforeFirstStart << Spot::OpenRowHole << false;
    QTest::newRow("Kontroller caption before the first game")
            << Setting::BeforeFirstStart << Spot::ControlsCaption << true;
    QTest::newRow("closed row hole before the first game")
            << Setting::BeforeFirstStart << Spot::ClosedRowHole << true;
}

void TestPalette::rightPressDropsOnlyWhereAFrameTakesIt()
{
    QFETCH(Setting, setting);
    QFETCH(Spot, spot);
    QFETCH(bool, drops);
    Board board;
    enterSetting(board, setting);
    QCOMPARE(int(board.state().pickedColour), int(Red));
    QCOMPARE(pointerBall(board.form.get()), int(Red));
    const Flag playing = board.state().playing;

    pressAt(board, spot, Qt::RightButton);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(int(board.state().pickedColour), drops ? 0 : int(Red));
    // The pointer reaches an enabled "OK" before it presses there, and the move over it
    // shows the default pointer while the colour stays picked.
    const bool movedOverOk = spot == Spot::EnabledOk;
    QCOMPARE(pointerBall(board.form.get()), drops || movedOverOk ? -1 : int(Red));
    // Only "Visa mej raden" ends the game; no other right press touches the phase.
    QCOMPARE(board.state().playing, spot == Spot::RevealLabel ? False : playing);
}

void TestPalette::leftOrMiddlePressOnAFrameKeepsTheColour_data()
{
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<Qt::MouseButton>("button");
    const struct
    {
        const char *name;
        Spot spot;
    } frames[] = {
        { "Kontroller surface", Spot::ControlsSurface },
        { "Kontroller caption", Spot::ControlsCaption },
        { "open row frame surface", Spot::OpenRowSurface },
        { "closed row frame surface", Spot::ClosedRowSurface },
        { "hole of a closed row", Spot::ClosedRowHole },
        { "disabled OK", Spot::DisabledOk },
    };
    for (const auto &frame : frames) {
        QTest::addRow("left, %s", frame.name) << frame.spot << Qt::LeftButton;
        QTest::addRow("middle, %s", frame.name) << frame.spot << Qt::MiddleButton;
    }
}

void TestPalette::leftOrMiddlePressOnAFrameKeepsTheColour()
{
    QFETCH(Spot, spot);
    QFETCH(Qt::MouseButton, button);
    Board board;
    enterSetting(board, Setting::InGame);
    QCOMPARE(int(board.state().pickedColour), int(Red));

    pressAt(board, spot, button);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(int(board.state().pickedColour), int(Red));
    QCOMPARE(pointerBall(board.form.get()), int(Red));
    QCOMPARE(board.state().playing, True);
}

void TestPalette::revealLabelEndsGameOnLeftOrRightClick_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("releasedOff");
    QTest::newRow("left") << Qt::LeftButton << true << false;
    QTest::newRow("right") << Qt::RightButton << true << false;
    QTest::newRow("middle") << Qt::MiddleButton << false << false;
    // A press that slides off the label before its release is a player changing their mind.
    QTest::newRow("left, released off the label") << Qt::LeftButton << false << true;
    QTest::newRow("right, released off the label") << Qt::RightButton << false << true;
}

void TestPalette::revealLabelEndsGameOnLeftOrRightClick()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, ends);
    QFETCH(bool, releasedOff);
    Board board;
    frmKlurva *form = board.form.get();
    startGame(board, { Orange, Green, Blue, Red });
    board.pick(Yellow);

    if (releasedOff) {
        QWindow *window = form->windowHandle();
        const QPoint onLabel = form->Label4->mapTo(form, form->Label4->rect().center());
        const QPoint offLabel = form->Label4->mapTo(form, QPoint(form->Label4->width() + 20, -15));
        QVERIFY(!form->Label4->geometry().contains(
                form->Label4->parentWidget()->mapFrom(form, offLabel)));
        QTest::mousePress(window, button, Qt::NoModifier, onLabel);
        QTest::mouseMove(window, offLabel);
        QTest::mouseRelease(window, button, Qt::NoModifier, offLabel);
    } else {
        board.click(form->Label4, button);
    }
    QCOMPARE(board.state().playing, ends ? False : True);
    QCOMPARE(int(board.state().pickedColour), ends ? 0 : int(Yellow));
    // Reaching the label shows the default pointer, click or no click.
    QVERIFY(hasDefaultPointer(form));
    const frmHjälp *window = form->secretRowWindow();
    QCOMPARE(window && window->isVisible(), ends);
    QCOMPARE(form->comStart->isEnabled(), ends);
}

void TestPalette::pointerMoveOverButtonsKeepsTheColour_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("fullRow"); // four balls placed, so "OK" is enabled
    QTest::addColumn<bool>("defaultPointer");
    QTest::newRow("enabled OK") << "comOK" << true << true;
    QTest::newRow("disabled OK") << "comOK" << false << false;
    QTest::newRow("Visa mej raden") << "Label4" << false << true;
    QTest::newRow("Visa mej raden, row full") << "Label4" << true << true;
}

void TestPalette::pointerMoveOverButtonsKeepsTheColour()
{
    QFETCH(QString, control);
    QFETCH(bool, fullRow);
    QFETCH(bool, defaultPointer);
    Board board;
    frmKlurva *form = board.form.get();
    startGame(board, Secret);
    board.pick(Blue);
    for (int p = 1; p <= (fullRow ? 4 : 3); ++p)
        board.click(board.holeOfOpenRow(p));
    QCOMPARE(form->comOK->isEnabled(), fullRow);
    board.pick(Orange);
    QCOMPARE(pointerBall(form), int(Orange));

    board.moveOver(form->findChild<QWidget *>(control));
    QCOMPARE(pointerBall(form), defaultPointer ? -1 : int(Orange));
    QCOMPARE(int(board.state().pickedColour), int(Orange));
    QCOMPARE(board.state().playing, True);

    // The colour is still in hand: the next press on a hole places it.
    board.click(board.holeOfOpenRow(1));
    QCOMPARE(int(board.state().guess[1]), int(Orange));
    QCOMPARE(shownInHole(form, board.state().rowBase + 1), int(Orange));
}

void TestPalette::keyPickedColourSwitchedOffFillsGrey()
{
    Board board;
    frmKlurva *form = board.form.get();
    takeFocusFromStart(board);
    pressKeyOf(board, Green);
    QCOMPARE(pointerBall(form), int(Green));

    board.click(board.ball(Green));
    QCOMPARE(board.state().colourOn[Green], False);
    QCOMPARE(int(board.state().pickedColour), int(Green));
    QCOMPARE(pointerBall(form), int(Green));

    board.click(board.hole(3));
    QCOMPARE(int(board.state().guess[3]), int(Green));
    QCOMPARE(int(board.state().pegsPlaced), 1);
    QCOMPARE(shownInHole(form, 3), 6);
    // A key for a colour that is off picks nothing, and the pick held stays.
    pressKeyOf(board, Green);
    QCOMPARE(int(board.state().pickedColour), int(Green));
    pressKeyOf(board, Blue);
    QCOMPARE(int(board.state().pickedColour), int(Blue));
    pressKeyOf(board, Green);
    QCOMPARE(int(board.state().pickedColour), int(Blue));
}

QTEST_MAIN(TestPalette)
#include "test_palette.moc"
