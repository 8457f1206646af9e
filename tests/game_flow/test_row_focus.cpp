// The secret-row window hides when it loses the focus, but only a focus its present showing
// had: a window manager late with the focus of an earlier showing gives it while the row is
// hidden, and takes it away again after the player has called the row back.
#include "flow_helpers.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace form_driver;
using namespace game_flow;

namespace {

// As a window manager's focus reaches Qt: the window becomes the active one, and the one
// that was active before hears of its loss.
void giveTheFocusTo(QWidget *window)
{
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

} // namespace

class TestRowFocus : public QObject
{
    Q_OBJECT

private slots:
    void aFocusGivenWhileHiddenIsNotThisShowingsToLose();
};

void TestRowFocus::aFocusGivenWhileHiddenIsNotThisShowingsToLose()
{
    Board board;
    startWithSecret(board, { Red, Green, Blue, Yellow });
    board.click(board.form->Label4);
    QPointer<frmHjälp> window = board.form->secretRowWindow();
    QVERIFY(window && window->isVisible());
    giveTheFocusTo(window);

    // The player turns to the board; the row hides, and the window manager, late, still
    // hands the row the focus of the showing that has just ended.
    board.click(board.form->Label1);
    QVERIFY(!window->isVisible());
    giveTheFocusTo(window);

    // "Visa mej raden" again, and then that stale focus goes to the board.
    board.click(board.form->Label4);
    QVERIFY(window->isVisible());
    giveTheFocusTo(board.form.get());
    QVERIFY2(window->isVisible(), "the end of an earlier showing's focus hid the row");

    // The focus this showing gets, it loses as any other.
    giveTheFocusTo(window);
    giveTheFocusTo(board.form.get());
    QVERIFY(!window->isVisible());
}

QTEST_MAIN(TestRowFocus)
#include "test_row_focus.moc"
