// The pointer and the keyboard as the X server carries them: the picture the pointer takes
// when a colour is picked, the function keys, and a click that goes back to the board.
#include "x11/live_form.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QTest>

using namespace live_form;
using namespace x_probe;

namespace {

// The window's own background below the board: nothing there takes a press or sets a pointer.
const QPoint BareGround(5, 372);

// Counts the releases of each key anywhere in the program: proof that a real key press has
// been handled, whoever took it.
class KeyReleaseCounter : public QObject
{
public:
    KeyReleaseCounter() { qApp->installEventFilter(this); }
    int releasesOf(int key) const { return counts.value(key); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease)
            ++counts[static_cast<QKeyEvent *>(event)->key()];
        return false;
    }

private:
    QHash<int, int> counts;
};

bool pointerIs(const QImage &picture, QString *why)
{
    const PointerPicture pointer = pointerPicture();
    if (!pointer.valid) {
        *why = "no pointer picture from XFixes";
        return false;
    }
    if (pointer.hotSpot != QPoint(15, 15)) {
        *why = QStringLiteral("hot spot at (%1,%2)")
                       .arg(pointer.hotSpot.x())
                       .arg(pointer.hotSpot.y());
        return false;
    }
    return samePixels(pointer.image, picture, why);
}

void addFunctionKeyRows()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("colour");
    for (int c = 1; c <= 5; ++c)
        QTest::addRow("F%d", c) << QString("F%1").arg(c) << int(Qt::Key_F1) + c - 1 << c;
}

} // namespace

class TestXPointerKeys : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();

    // The pointer is how the player sees which colour is in hand.
    void pickedBallBecomesThePointer_data();
    void pickedBallBecomesThePointer();
    // Right after start-up "Start" holds the focus; a key that picked then would put a colour
    // in hand before any game.
    void functionKeysPickNothingWhileStartHoldsTheFocus_data() { addFunctionKeyRows(); }
    void functionKeysPickNothingWhileStartHoldsTheFocus();
    // Once "Start" is clicked it is disabled and the window takes the keys itself.
    void functionKeyPicksItsColourOnceStartIsClicked_data() { addFunctionKeyRows(); }
    void functionKeyPicksItsColourOnceStartIsClicked();
    // Going back to the board, wherever the press lands, puts the secret row away.
    void clickIntoTheMainWindowHidesTheSecretRowWindow_data();
    void clickIntoTheMainWindowHidesTheSecretRowWindow();

private:
    // The one window whose game has started and whose scramble is over, active.
    frmKlurva *playingForm();

    std::unique_ptr<frmKlurva> playing;
    std::unique_ptr<frmKlurva> idle; // no game started
};

void TestXPointerKeys::cleanupTestCase()
{
    idle.reset();
    playing.reset();
}

frmKlurva *TestXPointerKeys::playingForm()
{
    if (!playing) {
        playing = shownForm();
        if (!clickOn(playing->comStart))
            return nullptr;
        QElapsedTimer scramble;
        scramble.start();
        while (scramble.elapsed() < 3000
                && (playing->state().playing != True || playing->Timer1.isEnabled()
                        || isOnScreen(playing->secretRowWindow())))
            QTest::qWait(5);
        if (playing->state().playing != True || playing->Timer1.isEnabled())
            qWarning("the game did not start, or its scramble did not end");
    }
    // The window manager hands the focus back once the secret row has gone; Qt learns of it
    // a moment later.
    QElapsedTimer waited;
    waited.start();
    while (!playing->isActiveWindow() && waited.elapsed() < 1000)
        QTest::qWait(5);
    // Another test's window may have taken the focus and gone.
    if (!playing->isActiveWindow() && activate(xWindowOf(playing.get())))
        while (!playing->isActiveWindow() && waited.elapsed() < 3000)
            QTest::qWait(5);
    return playing.get();
}

void TestXPointerKeys::pickedBallBecomesThePointer_data()
{
    QTest::addColumn<int>("colour");
    for (int c = 1; c <= 5; ++c)
        QTest::addRow("ball %d", c) << c;
}

void TestXPointerKeys::pickedBallBecomesThePointer()
{
    QFETCH(int, colour);
    frmKlurva *form = playingForm();
    QVERIFY(form);
    QVERIFY(form->isActiveWindow());
    QVERIFY(clickOn(form->imgPlopp[colour]));
    QTRY_COMPARE_WITH_TIMEOUT(int(form->state().pickedColour), colour, 1000);
    QString why;
    QTRY_VERIFY2_WITH_TIMEOUT(pointerIs(colourBall(colour), &why), qPrintable(why), 1000);
}

void TestXPointerKeys::functionKeysPickNothingWhileStartHoldsTheFocus()
{
    QFETCH(QString, key);
    QFETCH(int, qtKey);
    const std::unique_ptr<frmKlurva> form = shownForm();
    QVERIFY(form->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), form->comStart);
    KeyReleaseCounter keys;
    QVERIFY(pressKeys({ key }));
    QTRY_COMPARE_WITH_TIMEOUT(keys.releasesOf(qtKey) > 0, true, 1000);
    QCOMPARE(int(form->state().pickedColour), 0);
    QVERIFY(!form->testAttribute(Qt::WA_SetCursor));
}

void TestXPointerKeys::functionKeyPicksItsColourOnceStartIsClicked()
{
    QFETCH(QString, key);
    QFETCH(int, qtKey);
    QFETCH(int, colour);
    frmKlurva *form = playingForm();
    QVERIFY(form);
    QVERIFY(form->isActiveWindow());
    QVERIFY(!form->comStart->isEnabled());
    // Held where nothing sets a pointer of its own, so that the window's pointer shows.
    QVERIFY(movePointer(onScreen(form, BareGround)));
    KeyReleaseCounter keys;
    QVERIFY(pressKeys({ key }));
    QTRY_COMPARE_WITH_TIMEOUT(keys.releasesOf(qtKey) > 0, true, 1000);
    QTRY_COMPARE_WITH_TIMEOUT(int(form->state().pickedColour), colour, 1000);
    QString why;
    QTRY_VERIFY2_WITH_TIMEOUT(pointerIs(colourBall(colour), &why), qPrintable(why), 1000);
}

void TestXPointerKeys::clickIntoTheMainWindowHidesTheSecretRowWindow_data()
{
    QTest::addColumn<QString>("control"); // its object name; empty for the window itself
    QTest::addColumn<QPoint>("at"); // inside it; (-1, -1) for its middle
    QTest::newRow("bare window ground") << QString() << BareGround;
    QTest::newRow("palette ball") << QString("imgPlopp(2)") << QPoint(-1, -1);
    QTest::newRow("hole of a closed row") << QString("imgRad(5)") << QPoint(-1, -1);
    QTest::newRow("disabled OK button") << QString("comOK") << QPoint(-1, -1);
    QTest::newRow("board frame caption") << QString("Frame2") << QPoint(20, 5);
}

void TestXPointerKeys::clickIntoTheMainWindowHidesTheSecretRowWindow()
{
    QFETCH(QString, control);
    QFETCH(QPoint, at);
    if (!idle)
        idle = shownForm();
    frmKlurva *form = idle.get();
    QWidget *target = control.isEmpty() ? form : form->findChild<QWidget *>(control);
    QVERIFY2(target, qPrintable(control));
    if (at == QPoint(-1, -1))
        at = target->rect().center();

    QVERIFY(clickOn(form->Label4));
    QTRY_VERIFY_WITH_TIMEOUT(isOnScreen(form->secretRowWindow()), 1000);
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), xWindowOf(form->secretRowWindow()), 1000);
    waitAsAHandWould();
    QVERIFY(clickOn(target, at));
    QTRY_VERIFY_WITH_TIMEOUT(!isOnScreen(form->secretRowWindow()), 1000);
}

QTEST_MAIN(TestXPointerKeys)
#include "test_x_pointer_keys.moc"
