// The colours' marks as the X server shows them: each of the five colours grabbed from the
// screen (the pointer read through XFixes), with the marks off, after a real M, and after a
// second M, then judged the way a player with a dichromacy, or with no colour vision at all,
// would see them.
#include "../shutdown/x_tools.h"
#include "support/colour_vision.h"
#include "support/form_driver.h"
#include "x11/live_form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTest>

#include <functional>

using namespace colour_vision;
using namespace live_form;
using namespace x_probe;

namespace {

// The window's own background below the board: nothing there sets a pointer of its own.
const QPoint BareGround(5, 372);
// Under the pointer's transparent ground, for judging it as it would show over the board.
constexpr QRgb PointerGround = qRgb(239, 239, 239);
const QStringList ColourNames{ "red", "blue", "yellow", "green", "orange" };
constexpr int WaitMs = 3000;

template <typename Condition> bool waitFor(Condition condition, int ms = WaitMs)
{
    return x_tools::waitUntil(condition, ms);
}

// What a colour looks like on one of the places a ball shows: the ball as grabbed, and the
// whole place around it (the window's client area, or the pointer), for the check that a
// second M leaves it as it was.
struct Seen
{
    QImage ball;
    QImage place;
};

// The place, ready to show colour c; null if it could not be made so. Then what it shows.
struct Place
{
    std::function<bool(frmKlurva *, int)> showColour;
    std::function<std::optional<Seen>(frmKlurva *, int, bool marks)> see;
};

QImage clientArea(const QWidget *window)
{
    return screenPixels(clientRect(xWindowOf(window)));
}

// The ball as the screen shows it, once the screen shows exactly its picture (with the mark
// while marks are on) over the ground around it: a grab taken before the window has been
// redrawn would judge a picture the player never sees.
std::optional<Seen> seeImage(const QWidget *image, int colour, bool marks)
{
    const QImage picture = marks ? markedBall(colourBall(colour), colour) : colourBall(colour);
    const QRect rect(onScreen(image, QPoint(0, 0)), QSize(32, 32));
    QImage grabbed;
    const bool shown = waitFor([&] {
        grabbed = screenPixels(rect);
        // The picture's corner is transparent: it shows the ground.
        return !grabbed.isNull()
                && grabbed
                == onGround(picture, grabbed.pixel(0, 0)).convertToFormat(QImage::Format_RGB32);
    });
    if (!shown) {
        qWarning("%s never showed the %s ball%s", qPrintable(image->objectName()),
                qPrintable(ColourNames.value(colour - 1)), marks ? " with its mark" : "");
        return std::nullopt;
    }
    return Seen{ grabbed, clientArea(image->window()) };
}

std::optional<Seen> seePointer(int colour, bool marks)
{
    const QImage picture = marks ? markedBall(colourBall(colour), colour) : colourBall(colour);
    PointerPicture pointer;
    QString why;
    const bool shown = waitFor([&] {
        pointer = pointerPicture();
        return pointer.valid && samePixels(pointer.image, picture, &why);
    });
    if (!shown) {
        qWarning("the pointer never showed the %s ball%s: %s",
                qPrintable(ColourNames.value(colour - 1)), marks ? " with its mark" : "",
                qPrintable(why));
        return std::nullopt;
    }
    return Seen{ onGround(pointer.image, PointerGround), pointer.image };
}

// A game started with a click on "Start", its scramble over, the main window active again.
bool startGame(frmKlurva *form)
{
    if (!clickOn(form->comStart))
        return false;
    if (!waitFor([form] { return form->state().playing == True && form->Timer1.isEnabled(); }))
        return false;
    if (!waitFor([form] { return !form->Timer1.isEnabled(); }))
        return false;
    if (!waitFor([form] { return !isOnScreen(form->secretRowWindow()); }))
        return false;
    if (!waitFor([form] { return form->isActiveWindow(); }, 1000))
        activate(xWindowOf(form));
    return waitFor([form] { return form->isActiveWindow(); });
}

bool pressKeyOf(frmKlurva *form, int colour)
{
    return pressKeys({ QStringLiteral("F%1").arg(colour) })
            && waitFor([form, colour] { return form->state().pickedColour == colour; });
}

const Place PaletteBalls{ [](frmKlurva *, int) { return true; },
    [](frmKlurva *form, int c, bool marks) { return seeImage(form->imgPlopp[c], c, marks); } };

// Colour c picked with its key and put into the first hole of row 1 with the key 1.
const Place BallsInHoles{ [](frmKlurva *form, int c) {
                             if (c == 1 && !startGame(form))
                                 return false;
                             return pressKeyOf(form, c) && pressKeys({ "1" })
                                     && waitFor([form, c] { return form->state().guess[1] == c; });
                         },
    [](frmKlurva *form, int c, bool marks) { return seeImage(form->imgRad[1], c, marks); } };

// Colour c picked with its key, the pointer resting over the window's bare ground.
const Place BallPointer{ [](frmKlurva *form, int c) {
                            if (c == 1 && !startGame(form))
                                return false;
                            return movePointer(onScreen(form, BareGround)) && pressKeyOf(form, c);
                        },
    [](frmKlurva *, int c, bool marks) { return seePointer(c, marks); } };

// A game whose secret is colour c four times, ended with a click on "Visa mej raden", which
// shows the secret-row window with the focus.
const Place SecretRowBalls{ [](frmKlurva *form, int c) {
                               form->drawFraction = [c] { return form_driver::fractionFor(c); };
                               if (!startGame(form) || !clickOn(form->Label4))
                                   return false;
                               return waitFor([form] {
                                   const frmHjälp *window = form->secretRowWindow();
                                   return window && isOnScreen(window)
                                           && activeWindow() == xWindowOf(window)
                                           && window->isActiveWindow();
                               });
                           },
    [](frmKlurva *form, int c, bool marks) -> std::optional<Seen> {
        const frmHjälp *window = form->secretRowWindow();
        std::optional<Seen> seen = seeImage(window->imgHidden[1], c, marks);
        for (int i = 2; seen && i <= 4; ++i)
            if (!seeImage(window->imgHidden[i], c, marks))
                return std::nullopt;
        return seen;
    } };

// The tooltip window, as Qt draws it, on the screen where Qt put it.
bool tipIsOnTheScreen(QWidget *tip)
{
    const QImage drawn = tip->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage seen = screenPixels(QRect(tip->pos(), drawn.size()));
    return !seen.isNull() && seen.convertToFormat(QImage::Format_RGB32) == drawn;
}

QString differenceBetween(const QImage &before, const QImage &after, const QString &what)
{
    const Difference difference = compare(after, before, before.rect(), what);
    return difference.count ? difference.firstFew : QString();
}

} // namespace

class TestXColourMarks : public QObject
{
    Q_OBJECT

private slots:
    // Five colours that a colour-blind player cannot tell apart on the screen, wherever a
    // ball shows, are a game that player cannot play; a second M that left a trace would
    // change the picture of the board.
    void coloursLookAlikeWithMarksOrChangeAfterASecondM_data();
    void coloursLookAlikeWithMarksOrChangeAfterASecondM();
    // A switched-off colour told from a colour that is on by its colour alone.
    void offLooksLikeOnOnTheScreen();
    // Nothing in the window would tell a new player that the marks exist.
    void paletteBallHoveredSaysNothing();
    // A player who set a larger pointer gets the ball at the usual size.
    void pointerIgnoresTheDesktopsPointerSize_data();
    void pointerIgnoresTheDesktopsPointerSize();
};

void TestXColourMarks::coloursLookAlikeWithMarksOrChangeAfterASecondM_data()
{
    QTest::addColumn<int>("place"); // index into the places below
    QTest::newRow("palette balls, M on the Start button") << 0;
    QTest::newRow("balls in a hole, M in the main window") << 1;
    QTest::newRow("ball pointer") << 2;
    QTest::newRow("secret-row window, M in it") << 3;
}

void TestXColourMarks::coloursLookAlikeWithMarksOrChangeAfterASecondM()
{
    QFETCH(int, place);
    const Place *const places[] = { &PaletteBalls, &BallsInHoles, &BallPointer, &SecretRowBalls };
    const Place &where = *places[place];
    const std::unique_ptr<frmKlurva> form = shownForm();
    QVERIFY(form->isActiveWindow());
    QVERIFY(!form->marksShown());
    QList<QImage> plain, marked;
    for (int c = 1; c <= 5; ++c) {
        QVERIFY2(where.showColour(form.get(), c),
                qPrintable("could not show the " + ColourNames[c - 1] + " ball"));
        const std::optional<Seen> before = where.see(form.get(), c, false);
        QVERIFY(before);
        QVERIFY(pressKeys({ "m" }));
        QVERIFY2(waitFor([&] { return form->marksShown(); }), "M did not switch the marks on");
        const std::optional<Seen> on = where.see(form.get(), c, true);
        QVERIFY(on);
        QVERIFY(pressKeys({ "m" }));
        QVERIFY2(waitFor([&] { return !form->marksShown(); }), "M did not switch them off");
        const std::optional<Seen> after = where.see(form.get(), c, false);
        QVERIFY(after);
        const QString changed = differenceBetween(
                before->place, after->place, ColourNames[c - 1] + " after M twice");
        QVERIFY2(changed.isEmpty(), qPrintable(changed));
        plain << before->ball;
        marked << on->ball;
    }
    const QString close = pairsTooClose(marked, ColourNames, ApartPixels, ApartDelta);
    QVERIFY2(close.isEmpty(), qPrintable("with the marks: " + close));
    // The measure itself: without the marks it does not pass, red and orange being one
    // colour to a deuteranope.
    QVERIFY(!pairsTooClose(plain, ColourNames, ApartPixels, ApartDelta).isEmpty());
    const int redOrange = pixelsApart(plain[0], plain[4], Vision::Deuteranopia, ApartDelta);
    QVERIFY2(redOrange < ApartPixels, qPrintable(QString::number(redOrange)));
}

void TestXColourMarks::offLooksLikeOnOnTheScreen()
{
    const std::unique_ptr<frmKlurva> form = shownForm();
    QVERIFY(pressKeys({ "m" }));
    QVERIFY(waitFor([&] { return form->marksShown(); }));
    for (int c = 1; c <= 5; ++c) {
        const std::optional<Seen> on = seeImage(form->imgPlopp[c], c, true);
        QVERIFY(on);
        QVERIFY(clickOn(form->imgPlopp[c]));
        QVERIFY(waitFor([&] { return form->state().colourOn[c] == False; }));
        // The screen shows the grey ball with the colour's mark struck through.
        const QImage struck = struckMarkedBall(colourBall(0), c);
        const QRect rect(onScreen(form->imgPlopp[c], QPoint(0, 0)), QSize(32, 32));
        QImage off;
        QVERIFY2(waitFor([&] {
            off = screenPixels(rect);
            return !off.isNull()
                    && off
                    == onGround(struck, off.pixel(0, 0)).convertToFormat(QImage::Format_RGB32);
        }),
                qPrintable(ColourNames[c - 1] + " switched off never showed its struck mark"));
        for (const Vision vision : EveryVision) {
            const int apart = pixelsApart(on->ball, off, vision, ApartDelta);
            QVERIFY2(apart >= ApartPixels,
                    qPrintable(QStringLiteral("%1 on and off: %2 pixels under %3")
                                       .arg(ColourNames[c - 1])
                                       .arg(apart)
                                       .arg(nameOf(vision))));
        }
        QVERIFY(clickOn(form->imgPlopp[c])); // on again, so that two stay on
        QVERIFY(waitFor([&] { return form->state().colourOn[c] == True; }));
    }
}

void TestXColourMarks::paletteBallHoveredSaysNothing()
{
    const std::unique_ptr<frmKlurva> form = shownForm();
    const QStringList tips{ "Röd, F1. M sätter märken på kulorna.",
        "Blå, F2. M sätter märken på kulorna.", "Gul, F3. M sätter märken på kulorna.",
        "Grön, F4. M sätter märken på kulorna.", "Orange, F5. M sätter märken på kulorna." };
    for (int c = 1; c <= 5; ++c) {
        QVERIFY(movePointer(onScreen(form.get(), BareGround)));
        QTest::qWait(100);
        QVERIFY(movePointer(onScreen(form->imgPlopp[c], { 16, 16 })));
        QString shown;
        // Qt's own tooltip window, shown once the pointer rests on the ball, and on the screen
        // as Qt draws it.
        const bool told = waitFor([&] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window->inherits("QTipLabel") && window->isVisible()) {
                    const auto *label = qobject_cast<const QLabel *>(window);
                    shown = label ? label->text() : QString();
                    if (shown == tips[c - 1] && tipIsOnTheScreen(window))
                        return true;
                }
            return false;
        });
        QVERIFY2(told, qPrintable(QStringLiteral("ball %1 showed \"%2\"").arg(c).arg(shown)));
    }
}

void TestXColourMarks::pointerIgnoresTheDesktopsPointerSize_data()
{
    QTest::addColumn<QString>("resource"); // Xcursor.size in the root window's resources
    QTest::addColumn<QByteArray>("variable"); // XCURSOR_SIZE; empty: unset
    QTest::addColumn<int>("side");
    QTest::newRow("no size") << QString() << QByteArray() << 32;
    QTest::newRow("resource 24") << "24" << QByteArray() << 32;
    QTest::newRow("resource 48") << "48" << QByteArray() << 64;
    QTest::newRow("resource 72") << "72" << QByteArray() << 96;
    // X's cursor library takes the variable before the resource.
    QTest::newRow("variable 72 over resource 48") << "48" << QByteArray("72") << 96;
    QTest::newRow("variable 48, no resource") << QString() << QByteArray("48") << 64;
}

void TestXColourMarks::pointerIgnoresTheDesktopsPointerSize()
{
    QFETCH(QString, resource);
    QFETCH(QByteArray, variable);
    QFETCH(int, side);
    QProcess xrdb;
    xrdb.start("xrdb", { "-load", "-" });
    QVERIFY(xrdb.waitForStarted());
    xrdb.write(resource.isEmpty() ? QByteArray("Klurva.test: none\n")
                                  : ("Xcursor.size: " + resource + "\n").toUtf8());
    xrdb.closeWriteChannel();
    QVERIFY(xrdb.waitForFinished() && xrdb.exitCode() == 0);
    if (variable.isEmpty())
        qunsetenv("XCURSOR_SIZE");
    else
        qputenv("XCURSOR_SIZE", variable);
    const std::unique_ptr<frmKlurva> form = shownForm();
    QVERIFY(startGame(form.get()));
    QVERIFY(movePointer(onScreen(form.get(), BareGround)) && pressKeyOf(form.get(), 2));
    PointerPicture pointer;
    const bool sized = waitFor([&] {
        pointer = pointerPicture();
        return pointer.valid && pointer.image.width() == side;
    });
    qunsetenv("XCURSOR_SIZE");
    QVERIFY2(sized,
            qPrintable(QStringLiteral("the pointer is %1 pixels wide")
                               .arg(pointer.valid ? pointer.image.width() : 0)));
    QCOMPARE(pointer.image.height(), side);
    const int middle = side * 31 / 64; // the middle of the ball's middle pixel (15, 15)
    QCOMPARE(pointer.hotSpot, QPoint(middle, middle));
    // Crisp: every pixel one of the ball's own, at the same place.
    const QImage ball = colourBall(2);
    const double f = side / 32.0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QRgb seen = pointer.image.pixel(x, y);
            const QRgb drawn = ball.pixel(int((x + 0.5) / f), int((y + 0.5) / f));
            QVERIFY2(qAlpha(seen) == qAlpha(drawn) && (qAlpha(drawn) == 0 || seen == drawn),
                    qPrintable(QStringLiteral("pixel (%1,%2)").arg(x).arg(y)));
        }
}

QTEST_MAIN(TestXColourMarks)
#include "test_x_colour_marks.moc"
