// What the window holds once it has loaded, before the player does anything, and how it closes.
#include "support/form_driver.h"

#include <QApplication>
#include <QTest>

using namespace form_driver;

class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    // Any member left over from construction would leak into the first game.
    void stateAfterLoadIsAllZeroButTheColours();
    // The board must show empty holes and unscored spots from the first frame on.
    void boardShowsEmptyPicturesAfterLoad();
    // The load's board reset runs while no colour is on; the palette must still be coloured.
    void paletteShowsTheFiveColourBallsAfterLoad();
    // Only row 1 may take presses before the first game.
    void onlyRowOneIsOpenAfterLoad();
    // A disabled picture must not be greyed: closed rows show their balls as they were.
    void disabledPictureLooksTheSameAsEnabled();
    // The secret-row window costs nothing until it is first shown.
    void noSecretRowWindowAtStart();
    // Closing before any game must not create the secret-row window on the way out.
    void closingBeforeAnyGameCreatesNothing();
};

void TestStartUp::stateAfterLoadIsAllZeroButTheColours()
{
    Board board;
    const GameState &s = board.state();
    QCOMPARE(s.colourOn[0], False);
    for (int c = 1; c <= 5; ++c)
        QCOMPARE(s.colourOn[c], True);
    QCOMPARE(int(s.coloursInPlay), 5);
    QCOMPARE(int(s.scrambleTicks), 0);
    QCOMPARE(int(s.rowBase), 0);
    QCOMPARE(int(s.pickedColour), 0);
    QCOMPARE(int(s.pegsPlaced), 0);
    QCOMPARE(s.playing, False);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(int(s.guess[i]), 0);
        QCOMPARE(int(s.secret[i]), 0);
        QCOMPARE(s.settled[i], False);
    }
    for (int i = 0; i < 4; ++i)
        QCOMPARE(int(s.hits[i]), 0);
    QVERIFY(!board.form->Timer1.isEnabled());
    QVERIFY(hasDefaultPointer(board.form.get()));
    QVERIFY(board.form->comStart->isEnabled());
    QVERIFY(!board.form->comOK->isEnabled());
}

void TestStartUp::boardShowsEmptyPicturesAfterLoad()
{
    Board board;
    frmKlurva *form = board.form.get();
    for (int n = 1; n <= 48; ++n) {
        QVERIFY(samePicture(form->imgRad[n]->picture(), form->imgRad[0]->picture()));
        QVERIFY(samePicture(form->imgKoll[n]->picture(), form->imgKoll[0]->picture()));
        QCOMPARE(form->imgRad[n]->size(), QSize(32, 32));
        QCOMPARE(form->imgKoll[n]->size(), QSize(24, 24));
    }
}

void TestStartUp::paletteShowsTheFiveColourBallsAfterLoad()
{
    Board board;
    frmKlurva *form = board.form.get();
    for (int c = 1; c <= 5; ++c) {
        QVERIFY(samePicture(form->imgPlopp[c]->picture(), form->imgFärg[c]->picture()));
        QVERIFY(form->imgPlopp[c]->isEnabled());
        QVERIFY(form->Label3[c]->isEnabled());
    }
    // The five store balls really are five different pictures, the grey one a sixth.
    for (int a = 0; a <= 5; ++a)
        for (int b = a + 1; b <= 5; ++b)
            QVERIFY(form->imgFärg[a]->picture().toImage() != form->imgFärg[b]->picture().toImage());
}

void TestStartUp::onlyRowOneIsOpenAfterLoad()
{
    Board board;
    for (int n = 1; n <= 48; ++n)
        QCOMPARE(board.hole(n)->isEnabled(), n <= 4);
}

void TestStartUp::disabledPictureLooksTheSameAsEnabled()
{
    Board board;
    PictureBox *open = board.hole(1);
    PictureBox *closed = board.hole(5);
    QVERIFY(open->isEnabled());
    QVERIFY(!closed->isEnabled());
    closed->setPicture(board.form->imgFärg[1]->picture());
    open->setPicture(board.form->imgFärg[1]->picture());
    const QImage shownOpen = open->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage shownClosed = closed->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shownClosed, shownOpen);
    // And it is the ball itself, pixel for pixel, where the ball is opaque.
    const QImage ball = board.form->imgFärg[1]->picture().toImage();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (qAlpha(ball.pixel(x, y)) == 255)
                QCOMPARE(shownClosed.pixel(x, y), ball.pixel(x, y));
}

void TestStartUp::noSecretRowWindowAtStart()
{
    Board board;
    QVERIFY(!board.form->secretRowWindow());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(w == board.form.get() || !w->isVisible());
}

void TestStartUp::closingBeforeAnyGameCreatesNothing()
{
    Board board;
    QVERIFY(board.form->close());
    QVERIFY(!board.form->isVisible());
    QVERIFY(!board.form->secretRowWindow());
    QVERIFY(!board.form->Timer1.isEnabled());
}

QTEST_MAIN(TestStartUp)
#include "test_start_up.moc"
