// Driving the real main window from a test: presses routed by Qt as a player's would be,
// a scripted secret, and the scramble's ticks under the test's control.
#pragma once

#include "game/state.h"
#include "main_window/frmKlurva.h"

#include <QTest>
#include <QList>
#include <QWindow>

#include <deque>
#include <memory>
#include <vector>

namespace form_driver {

// The offscreen platform cannot raise a window and says so each time a tool window is shown;
// the tests have no use for that line among their own.
inline void quietOffscreenRaise()
{
    static QtMessageHandler previous = nullptr;
    static const bool installed = [] {
        previous = qInstallMessageHandler(
                [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                    if (message == QLatin1String("This plugin does not support raise()"))
                        return;
                    if (previous)
                        previous(type, context, message);
                });
        return true;
    }();
    (void)installed;
}

// The fraction that makes a draw of colour c from n colours (5 for the secret, 4 for the
// scramble): the middle of its interval, well clear of both edges.
inline double fractionFor(int colour, int of = 5)
{
    return (colour - 0.5) / of;
}

// A window built, loaded and shown, whose chance and clock the test controls.
struct Board
{
    std::unique_ptr<frmKlurva> form = std::make_unique<frmKlurva>();
    std::deque<double> script; // fractions handed out first; after them, 0.0 (red)
    int beeps = 0;
    int drawsTaken = 0;
    // Draws since the last tick with the script used up. A game takes four draws and a tick
    // four more, so thousands in a row mean a draw that rejects every fraction it is given:
    // the test must stop there, not wait for its timeout.
    int dryDrawsSinceTick = 0;
    static constexpr int DryDrawLimit = 1000;

    explicit Board(bool show = true)
    {
        quietOffscreenRaise();
        form->Timer1.driveByHand();
        form->drawFraction = [this] {
            ++drawsTaken;
            if (script.empty()) {
                if (++dryDrawsSinceTick >= DryDrawLimit)
                    qFatal("the scripted chance ran dry: %d draws of 0.0 in a row since the last "
                           "tick, and the draw still wants more",
                            dryDrawsSinceTick);
                return 0.0;
            }
            const double f = script.front();
            script.pop_front();
            return f;
        };
        form->beep = [this] { ++beeps; };
        if (show) {
            form->showCentred();
            if (!QTest::qWaitForWindowExposed(form.get()))
                qWarning("the main window was not exposed");
        }
    }

    const GameState &state() const { return form->state(); }

    // The next secret drawn will be these four colours, in order.
    void scriptSecret(std::vector<int> colours)
    {
        for (int c : colours)
            script.push_back(fractionFor(c));
    }

    // Runs one tick, as the timer would, if the timer is on.
    bool tick()
    {
        if (!form->Timer1.isEnabled())
            return false;
        dryDrawsSinceTick = 0;
        form->Timer1_Timer();
        return true;
    }
    void finishScramble()
    {
        while (tick()) { }
    }

    // A press (and release) at the centre of a control, sent to the window and routed by Qt:
    // a press on a disabled control reaches its frame, as it would for a player.
    void click(QWidget *control, Qt::MouseButton button = Qt::LeftButton)
    {
        clickAt(control, control->rect().center(), button);
    }
    void clickAt(QWidget *control, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget *top = control->window();
        const QPoint inWindow = control->mapTo(top, at);
        QTest::mouseClick(top->windowHandle(), button, Qt::NoModifier, inWindow);
    }
    void moveOver(QWidget *control)
    {
        QWidget *top = control->window();
        QTest::mouseMove(top->windowHandle(), control->mapTo(top, control->rect().center()));
    }
    void key(Qt::Key key) { QTest::keyClick(form->windowHandle(), key); }

    // Shortcuts for the common controls.
    PictureBox *hole(int n) const { return form->imgRad[n]; }
    PictureBox *holeOfOpenRow(int p) const { return form->imgRad[state().rowBase + p]; }
    PictureBox *ball(int colour) const { return form->imgPlopp[colour]; }

    void start() { click(form->comStart); }
    void pick(int colour) { click(ball(colour)); }
    // Places the four colours into the open row, picking each from the palette first.
    void placeRow(const std::vector<int> &colours)
    {
        for (int p = 1; p <= 4; ++p) {
            pick(colours[p - 1]);
            click(holeOfOpenRow(p));
        }
    }
};

// Whether two pictures are the same picture (shared, not merely alike).
inline bool samePicture(const QPixmap &a, const QPixmap &b)
{
    return a.cacheKey() == b.cacheKey();
}

// Whether the window's pointer is the default one.
inline bool hasDefaultPointer(const QWidget *window)
{
    return !window->testAttribute(Qt::WA_SetCursor) || window->cursor().shape() == Qt::ArrowCursor;
}

// The picture the window's pointer is made from; null for the default pointer.
inline QImage pointerImage(const QWidget *window)
{
    if (hasDefaultPointer(window))
        return {};
    return window->cursor().pixmap().toImage();
}

// The holes that take presses, in order.
inline QList<int> enabledHoles(const frmKlurva *form)
{
    QList<int> holes;
    for (int n = 1; n <= 48; ++n)
        if (form->imgRad[n]->isEnabled())
            holes.append(n);
    return holes;
}

// The four holes of a row, or none for row 0.
inline QList<int> holesOfRow(int row)
{
    QList<int> holes;
    if (row > 0)
        for (int p = 1; p <= 4; ++p)
            holes.append(4 * (row - 1) + p);
    return holes;
}

// The key pegs of a row as the legend numbers them: 0 no-hit ring, 1 white, 2 black;
// -1 unscored, -2 a picture that is none of these.
inline QList<int> rowPegs(const frmKlurva *form, int row)
{
    QList<int> pegs;
    for (int p = 1; p <= 4; ++p) {
        const QPixmap &shown = form->imgKoll[4 * (row - 1) + p]->picture();
        int code = -2;
        if (samePicture(shown, form->imgKoll[0]->picture()))
            code = -1;
        for (int s = 0; s <= 2; ++s)
            if (samePicture(shown, form->imgStatus[s]->picture()))
                code = s;
        pegs.append(code);
    }
    return pegs;
}

// Lets a window closed with its close box be deleted, as the event loop would.
inline void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace form_driver
