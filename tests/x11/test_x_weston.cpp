// Under weston's XWayland, whose window manager maps the secret-row window but never gives
// it the focus: the keyboard must keep reaching the board, and a shown row must still go
// away when the player turns back to the board. Pointer and keys come through the
// compositor, as a player's would.
#include "x11/live_form.h"

#include <QTest>

using namespace live_form;
using namespace x_probe;

namespace {

// The longest a step of the game is waited for: a scramble takes a second.
constexpr int PatienceMs = 5000;

QString functionKey(int colour)
{
    return QStringLiteral("F%1").arg(colour);
}

} // namespace

class TestXWeston : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Once the row had been shown, every key went to that hidden window: Return, V, the
    // function keys and the digits did nothing, and the game could only be played by mouse.
    void aWholeGameByKeyboardAfterTwoScrambles();
    // A row shown without the focus never lost it, so going back to the board left it up.
    void clickIntoTheBoardHidesAShownRow();
    // Nor could Escape, the keyboard's way to put it away, reach it.
    void escapeHidesAShownRow();

private:
    // Presses the keys and waits until the game has done what they should.
    bool keysDo(const QStringList &keys, const std::function<bool()> &done, const char *what);
    // "Start" from the keyboard and the scramble to its end, the row hidden again.
    bool scrambleByKeyboard();
    bool revealByKeyboard();
    frmHjälp *secretWindow() const { return form->secretRowWindow(); }

    std::unique_ptr<frmKlurva> form;
};

void TestXWeston::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("KLURVA_X_INPUT_DISPLAY"),
            "not under weston: KLURVA_WM=weston tests/x11/x-session runs this test");
    form = shownForm();
    QVERIFY(isOnScreen(form.get()));
    // Weston activates a new window as it maps it; the keys go where it puts the focus.
    QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == xWindowOf(form.get()), PatienceMs);
    waitAsAHandWould();
}

void TestXWeston::cleanupTestCase()
{
    form.reset();
}

bool TestXWeston::keysDo(
        const QStringList &keys, const std::function<bool()> &done, const char *what)
{
    if (!pressKeys(keys)) {
        qWarning("xdotool failed on %s", qPrintable(keys.join(' ')));
        return false;
    }
    if (!QTest::qWaitFor(done, PatienceMs)) {
        qWarning("%s: never happened after %s", what, qPrintable(keys.join(' ')));
        return false;
    }
    return true;
}

bool TestXWeston::scrambleByKeyboard()
{
    if (!keysDo(
                { "Return" }, [this] { return form->Timer1.isEnabled(); }, "the scramble"))
        return false;
    return QTest::qWaitFor(
                   [this] {
                       return !form->Timer1.isEnabled() && secretWindow()
                               && !isOnScreen(secretWindow());
                   },
                   PatienceMs)
            || (qWarning("the scramble never ended with the row hidden"), false);
}

bool TestXWeston::revealByKeyboard()
{
    return keysDo(
            { "v" }, [this] { return secretWindow() && isOnScreen(secretWindow()); },
            "the row shown by V");
}

void TestXWeston::aWholeGameByKeyboardAfterTwoScrambles()
{
    QVERIFY(scrambleByKeyboard());
    // V ends the first game and shows its row; Return starts the next one over it.
    QVERIFY(revealByKeyboard());
    QVERIFY(keysDo(
            { "Escape" }, [this] { return !isOnScreen(secretWindow()); },
            "the row hidden by Escape"));
    QVERIFY(scrambleByKeyboard());
    QVERIFY(form->state().playing);
    const Colours secret = form->state().secret;
    for (int i = 1; i <= 4; ++i) {
        const int colour = secret[i];
        QVERIFY(keysDo(
                { functionKey(colour) },
                [this, colour] { return form->state().pickedColour == colour; },
                "the colour picked by its function key"));
        QVERIFY(keysDo(
                { QString::number(i) },
                [this, i, colour] { return form->state().guess[i] == colour; },
                "the colour placed by its digit"));
    }
    form->beep = [] {};
    QVERIFY(keysDo(
            { "Return" }, [this] { return !form->state().playing; }, "the row scored"));
    // The win reveals the row.
    QTRY_VERIFY_WITH_TIMEOUT(isOnScreen(secretWindow()), PatienceMs);
}

void TestXWeston::clickIntoTheBoardHidesAShownRow()
{
    if (!secretWindow())
        QVERIFY(scrambleByKeyboard());
    if (!isOnScreen(secretWindow()))
        QVERIFY(revealByKeyboard());
    waitAsAHandWould();
    // The window's own background, below the board: nothing there takes the press.
    QVERIFY(clickOn(form.get(), QPoint(5, 372)));
    QTRY_VERIFY2_WITH_TIMEOUT(!isOnScreen(secretWindow()), "the row stayed up", PatienceMs);
    QVERIFY(!secretWindow()->isVisible());
}

void TestXWeston::escapeHidesAShownRow()
{
    if (!secretWindow())
        QVERIFY(scrambleByKeyboard());
    if (!isOnScreen(secretWindow()))
        QVERIFY(revealByKeyboard());
    waitAsAHandWould();
    QVERIFY(keysDo(
            { "Escape" }, [this] { return !isOnScreen(secretWindow()); },
            "the row hidden by Escape"));
    // And the keys still reach the board: between games, Alt+2 switches blue off or on.
    const Flag blueWasOn = form->state().colourOn[2];
    QVERIFY(keysDo(
            { "alt+2" }, [this, blueWasOn] { return form->state().colourOn[2] != blueWasOn; },
            "blue switched after the row went"));
}

QTEST_MAIN(TestXWeston)
#include "test_x_weston.moc"
