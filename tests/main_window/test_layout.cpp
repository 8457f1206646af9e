// The main window as laid out: every control's container, place, size and state after load.
#include "support/form_driver.h"

#include "main_window/frmKlurva.h"

#include <QTest>

using namespace form_driver;

namespace {

// One row of the table: container is the object name of the direct parent, and rect is in pixels
// counted from that parent's corner, so the two mean something only together. visible is the state
// relative to the window.
struct Expected
{
    QString name;
    QString container;
    QRect rect;
    bool enabled;
    bool visible;
};

// Divides by 15, rounding to the nearest pixel: 200 gives 415 / 30 = 13, and 5950 gives 11915 / 30
// = 397. An exact half cannot come up with whole twips. This holds from zero upwards; integer
// division cuts towards zero, so -15 would give 0.
int px(int twips)
{
    return (2 * twips + 15) / 30;
}

// Rounds each of the four numbers on its own, so the size does not depend on where the control
// stands.
QRect twips(int left, int top, int width, int height)
{
    return { px(left), px(top), px(width), px(height) };
}

// Every control's place as the window is shown, in pixels, after load.
std::vector<Expected> expectedControls()
{
    // Label3, Label4 and the Shape1 circles have no rows here; selfSizingLabelsKeepTheirCorner()
    // and shapesLieOutsideTheClientArea() check them.
    std::vector<Expected> rows;
    const QString win = "frmKlurva", controls = "Frame1(0)";
    rows.push_back({ "Frame1(0)", win, twips(270, 105, 9210, 990), true, true });
    rows.push_back({ "Frame2", win, twips(255, 1230, 9255, 4230), true, true });
    // The step of 550 twips is no whole number of pixels, so the sum is made in twips and rounded
    // once. The lefts come out as 13, 50, 87, 123 and 160, with steps of 37, 37, 36 and 37.
    for (int c = 1; c <= 5; ++c)
        rows.push_back({ QString("imgPlopp(%1)").arg(c), controls,
                twips(200 + 550 * (c - 1), 260, 480, 480), true, true });
    rows.push_back({ "comStart", controls, twips(3255, 195, 800, 320), true, true });
    rows.push_back({ "comOK", controls, twips(3255, 570, 800, 320), false, true });
    rows.push_back({ "imgStatus(2)", controls, twips(4755, 125, 360, 360), true, true });
    rows.push_back({ "Label1", controls, twips(4485, 425, 1005, 585), true, true });
    rows.push_back({ "imgStatus(1)", controls, twips(5950, 125, 360, 360), true, true });
    rows.push_back({ "Label2", controls, twips(5700, 425, 1050, 525), true, true });
    rows.push_back({ "Frame3", controls, twips(6850, 200, 2070, 600), true, true });

    // The twelve rows stand in three columns of four. Each has its own left, while the tops
    // repeat: row 6 takes frameLefts[5] = 3190 and frameTops[1] = 1200, which is pixel 213, 80
    // inside Frame2.
    const int frameLefts[] = { 195, 195, 210, 210, 3190, 3190, 3190, 3190, 6195, 6180, 6195, 6210 };
    const int frameTops[] = { 240, 1200, 2145, 3090 };
    const bool shiftedHoles[] = { false, false, true, false, true, false, false, true, false, true,
        true, true }; // holes at 75 rather than 60
    const int holeTops[] = { 270, 255, 270, 285, 270, 270, 255, 270, 285, 270, 270, 270 };
    const int spotTops[] = { 225, 210, 225, 240, 225, 225, 210, 225, 240, 225, 225, 225 };
    for (int r = 1; r <= 12; ++r) {
        const QString frame = QString("Frame1(%1)").arg(r);
        rows.push_back({ frame, "Frame2",
                twips(frameLefts[r - 1], frameTops[(r - 1) % 4], 2835, 900), true, true });
        // 15 twips are exactly one pixel. The shift moves the holes and the spots of a row alike:
        // the first hole of row 3 stands at 75 twips, pixel 5, that of row 1 at pixel 4.
        const int shift = shiftedHoles[r - 1] ? 15 : 0;
        const int holeLefts[] = { 60, 570, 1080, 1575 };
        for (int p = 1; p <= 4; ++p) {
            // Holes and spots are numbered through from 1 to 48, four to a row: row 3, place 2 is
            // 4 * 2 + 2 = 10. Index 0 is left to the hidden pictures added further down.
            const int n = 4 * (r - 1) + p;
            // The second hole of rows 11 and 12 stands one pixel above its neighbours, 17 against
            // 18.
            const int top = (p == 2 && r >= 11) ? 255 : holeTops[r - 1];
            rows.push_back({ QString("imgRad(%1)").arg(n), frame,
                    twips(holeLefts[p - 1] + shift, top, 480, 480), r == 1, true });
            // Every spot takes the 24 x 24 unscored picture at load, corner unchanged.
            const int spotLeft = (p % 2 == 1 ? 2175 : 2430) + shift;
            // The four spots form a square: odd places left, even ones right, places 3 and 4 lower
            // by 255 twips. Spot 4 of row 1 stands at 2430, 480 twips, which is pixel 162, 32.
            const int spotTop = spotTops[r - 1] + (p >= 3 ? 255 : 0);
            rows.push_back({ QString("imgKoll(%1)").arg(n), frame,
                    QRect(px(spotLeft), px(spotTop), 24, 24), true, true });
        }
    }
    // From here on come pictures lying directly on the window, enabled but hidden.
    rows.push_back({ "imgRad(0)", win, twips(7035, 4620, 480, 480), true, false });
    rows.push_back({ "imgKoll(0)", win, twips(285, 5670, 360, 360), true, false });
    rows.push_back({ "imgStatus(0)", win, twips(300, 6000, 360, 360), true, false });
    const QRect stores[] = { twips(8610, 5625, 480, 480), twips(5520, 5640, 480, 480),
        twips(6180, 5625, 480, 480), twips(6810, 5625, 480, 480), twips(7395, 5640, 480, 480),
        twips(7995, 5610, 480, 480) };
    for (int c = 0; c <= 5; ++c)
        rows.push_back({ QString("imgFärg(%1)").arg(c), win, stores[c], true, false });
    rows.push_back({ "imgPlopp(0)", win, twips(7515, 4575, 480, 480), true, false });
    return rows;
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    // A control out of place or in the wrong frame changes where a press lands.
    void everyControlStandsWhereLaidOut_data();
    void everyControlStandsWhereLaidOut();
    // Labels that size themselves keep their corner; a key label stays under its ball.
    void selfSizingLabelsKeepTheirCorner();
    // The window must be exactly the board's size, fixed, titled, and without maximise.
    void windowIsFixedAndTitled();
    // Two fonts only: captions 8.25 pt bold, labels 9.75 pt regular.
    void fontsAreTheTwoLaidOut();
    // The legend labels must break at a blank onto two lines inside their fixed boxes.
    void legendLabelsWrapOntoTwoLines_data();
    void legendLabelsWrapOntoTwoLines();
    // Only the two buttons can take the keyboard focus, "OK" first in the tab order.
    void onlyButtonsTakeFocus();
    // Captions are the game's own texts, blanks included.
    void captionsAreExact();
    // The four circles right of the client area must never be seen nor take a press.
    void shapesLieOutsideTheClientArea();

private:
    // One window serves all the tests. It is built with the test object, which QTEST_MAIN creates
    // after the QApplication that widgets need. A test that changed the window would change what
    // the later ones see.
    Board board;
};

void TestLayout::everyControlStandsWhereLaidOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    // The control's name is also the row's tag, so a failure names the control.
    for (const Expected &row : expectedControls())
        QTest::newRow(row.name.toUtf8())
                << row.name << row.container << row.rect << row.enabled << row.visible;
}

void TestLayout::everyControlStandsWhereLaidOut()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, rect);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    QWidget *control = board.form->findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    QVERIFY(control->parentWidget());
    // findChild() searches at any depth, so a control put in the wrong frame is still found; only
    // this comparison catches it.
    QCOMPARE(control->parentWidget()->objectName(), container);
    QCOMPARE(control->geometry(), rect);
    // isEnabled() is also false when a parent is disabled, so a row expecting true needs its
    // containers enabled as well.
    QCOMPARE(control->isEnabled(), enabled);
    // isVisibleTo() leaves the window's own state out: it asks whether the control would show once
    // the window does.
    QCOMPARE(control->isVisibleTo(board.form.get()), visible);
}

void TestLayout::selfSizingLabelsKeepTheirCorner()
{
    for (int c = 1; c <= 5; ++c) {
        Label *key = board.form->Label3[c];
        QCOMPARE(key->parentWidget(), board.form->Frame1[0]);
        QCOMPARE(key->text(), QString("F%1").arg(c));
        QCOMPARE(key->pos(), QPoint(px(320 + 550 * (c - 1)), px(735)));
        // The width follows from the font and the text, so it is compared with the label's own
        // hint and not with a fixed number.
        QCOMPARE(key->size(), key->sizeHint());
        // Under its ball: the label's middle within two pixels of the ball's middle.
        QVERIFY(qAbs(key->geometry().center().x() - board.ball(c)->geometry().center().x()) <= 2);
        QVERIFY(key->isEnabled());
    }
    Label *reveal = board.form->Label4;
    QCOMPARE(reveal->parentWidget(), board.form->Frame3);
    QCOMPARE(reveal->pos(), QPoint(px(30), px(210)));
    QCOMPARE(reveal->size(), reveal->sizeHint());
    QVERIFY(reveal->alignment() & Qt::AlignHCenter);
    QVERIFY(!reveal->wordWrap());
    // On one line, inside its frame.
    QVERIFY(reveal->height() < 2 * reveal->fontMetrics().height());
    QVERIFY(board.form->Frame3->rect().contains(reveal->geometry()));
}

void TestLayout::windowIsFixedAndTitled()
{
    frmKlurva *form = board.form.get();
    QCOMPARE(form->windowTitle(), QString(" Klurva av Snurrebo"));
    QCOMPARE(form->size(), QSize(653, 380));
    QCOMPARE(form->minimumSize(), QSize(653, 380));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(form->maximumSize(), QSize(653, 380));
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Compared whole, not as a bit: Qt::Dialog contains the Qt::Window bit and would pass a mask
    // test.
    QCOMPARE(form->windowType(), Qt::Window);
    QVERIFY(!form->windowIcon().isNull());
}

void TestLayout::fontsAreTheTwoLaidOut()
{
    const QStringList captions = { "Frame1(0)", "Frame2", "Frame3", "comStart", "comOK",
        "Label3(1)", "Label3(5)", "Frame1(1)", "Frame1(12)" };
    for (const QString &name : captions) {
        const QFont font = board.form->findChild<QWidget *>(name)->font();
        QCOMPARE(font.family(), QString("Verdana"));
        // 8.25 pt at 96 dpi is 8.25 * 96 / 72 = 11 pixels, and 9.75 pt below is 13. pixelSize() is
        // -1 for a font set in points, so the fonts must be set in pixels.
        QCOMPARE(font.pixelSize(), 11);
        QVERIFY2(font.bold(), qPrintable(name));
    }
    for (const char *name : { "Label1", "Label2", "Label4" }) {
        const QFont font = board.form->findChild<QWidget *>(name)->font();
        QCOMPARE(font.family(), QString("Verdana"));
        QCOMPARE(font.pixelSize(), 13);
        QVERIFY(!font.bold());
    }
}

void TestLayout::legendLabelsWrapOntoTwoLines_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("right colour, right place") << "Label1";
    QTest::newRow("right colour, wrong place") << "Label2";
}

void TestLayout::legendLabelsWrapOntoTwoLines()
{
    QFETCH(QString, name);
    auto *label = board.form->findChild<QLabel *>(name);
    QVERIFY(label->wordWrap());
    const QFontMetrics metrics(label->font());
    // Too wide for one line, and two lines fit the fixed box.
    QVERIFY(metrics.horizontalAdvance(label->text()) > label->width());
    // The height of 1000 only gives the text room to wrap freely; the width is the real limit, 67
    // pixels for Label1 and 70 for Label2.
    const QRect needed = metrics.boundingRect(
            QRect(0, 0, label->width(), 1000), Qt::TextWordWrap | Qt::AlignLeft, label->text());
    QVERIFY(needed.height() >= 2 * metrics.height());
    QVERIFY(needed.height() < 3 * metrics.height());
    QVERIFY(needed.height() <= label->height());
    // Wrapping breaks only between words, so a single word wider than the box would show up here.
    QVERIFY(needed.width() <= label->width());
}

void TestLayout::onlyButtonsTakeFocus()
{
    const auto widgets = board.form->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        const bool isButton = w == board.form->comStart || w == board.form->comOK;
        QCOMPARE(w->focusPolicy() != Qt::NoFocus, isButton);
    }
    // findChildren() does not return the window itself, so it is checked separately.
    QCOMPARE(board.form->focusPolicy(), Qt::NoFocus);
    // The chain also runs through widgets that refuse the focus, so nothing at all may stand
    // between the two. "OK" is disabled at load, which is why the focus passes on to "Start"; it
    // arrives only once the window is active, hence the waiting comparison.
    QCOMPARE(board.form->comOK->nextInFocusChain(), board.form->comStart);
    // At open the focus goes to the first enabled button in the tab order: "Start".
    QTRY_COMPARE(QApplication::focusWidget(), board.form->comStart);
}

void TestLayout::captionsAreExact()
{
    frmKlurva *form = board.form.get();
    QCOMPARE(form->Frame1[0]->title(), QString("Kontroller"));
    QCOMPARE(form->Frame2->title(), QString("Spelplan"));
    QCOMPARE(form->Frame3->title(), QString("Hjälp"));
    for (int r = 1; r <= 12; ++r)
        QCOMPARE(form->Frame1[r]->title(), QString::number(r));
    QCOMPARE(form->comStart->text(), QString("Start"));
    QCOMPARE(form->comOK->text(), QString("OK"));
    QCOMPARE(form->Label1->text(), QString("Rätt färg rätt plats"));
    // The run of four blanks is part of the text and counts in the width the wrapping test
    // measures.
    QCOMPARE(form->Label2->text(), QString("Rätt färg    fel plats"));
    QCOMPARE(form->Label4->text(), QString("Visa mej raden"));
}

void TestLayout::shapesLieOutsideTheClientArea()
{
    const int lefts[] = { 10245, 10170, 10200, 10230 };
    const int tops[] = { 5835, 5760, 5790, 5820 };
    for (int i = 0; i < 4; ++i) {
        QWidget *shape = board.form->findChild<QWidget *>(QString("Shape1(%1)").arg(i));
        QVERIFY(shape);
        QCOMPARE(shape->parentWidget(), board.form.get());
        QCOMPARE(shape->pos(), QPoint(px(lefts[i]), px(tops[i])));
        // The leftmost circle is at 10170 twips, pixel 678, against a window 653 wide. A child is
        // clipped to its parent, so none of it shows.
        QVERIFY(shape->x() >= board.form->width());
        QVERIFY(shape->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(shape->focusPolicy(), Qt::NoFocus);
    }
}

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
