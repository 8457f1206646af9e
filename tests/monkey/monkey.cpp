/*
 * Plays random events on a real game window and, when a rule breaks, cuts the list of events down
 * to a short one that still fails. A Walk owns the board and two random streams, one choosing
 * events and one feeding the game's own draws. Choosing an event looks at the board, so each event
 * has to be sent before the next is drawn. Replaying needs only the seed and the list, because
 * events are stored as plain numbers and resolved against the board when sent.
 */
#include "monkey.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <sstream>

namespace monkey {

namespace {

// Events store an index into this array, and keys an index into the one below, so reordering
// either changes what a recorded list replays.
constexpr Qt::MouseButton Buttons[] = { Qt::LeftButton, Qt::RightButton, Qt::MiddleButton };
const char *const ButtonNames[] = { "left", "right", "middle" };
constexpr Qt::Key Keys[] = { Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6,
    Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_A };
constexpr int KeyCount = int(std::size(Keys));
constexpr int SecretSpots = 5; // 0 the background, 1 to 4 the balls

// Picks the window that gets a key press, which may be the secret-row window when that one is
// active.
QWidget *keyboardWindow(frmKlurva &form)
{
    // Keys go to the active window, as the X server sends them to the focused one. With none
    // active, the window manager would hand the focus back to the main window.
    if (!QApplication::activeWindow()) {
        form.activateWindow();
        QApplication::setActiveWindow(&form);
    }
    return QApplication::activeWindow() ? QApplication::activeWindow() : &form;
}

} // namespace

// Writes the event as a C++ initialiser, such as {Kind::Key, 0, 4}, so a reported list can be
// pasted into a call to replay. Fields a kind does not use are written as 0, the value randomEvent
// gives them.
std::string describe(const Event &event)
{
    std::ostringstream out;
    switch (event.kind) {
    case Kind::Click:
        out << "{Kind::Click, " << event.target << ", " << event.button << "}";
        break;
    case Kind::DoubleClick:
        out << "{Kind::DoubleClick, " << event.target << ", " << event.button << "}";
        break;
    case Kind::Key:
        out << "{Kind::Key, 0, " << event.button << "}";
        break;
    case Kind::MoveOver:
        out << "{Kind::MoveOver, " << event.target << ", 0}";
        break;
    case Kind::Tick:
        out << "{Kind::Tick, 0, 0}";
        break;
    case Kind::SecretPress:
        out << "{Kind::SecretPress, " << event.target << ", " << event.button << "}";
        break;
    case Kind::SecretLoseFocus:
        out << "{Kind::SecretLoseFocus, 0, 0}";
        break;
    case Kind::SecretClose:
        out << "{Kind::SecretClose, 0, 0}";
        break;
    }
    return out.str();
}

// Builds the list that Event::target indexes, so its order is part of what a recorded event means:
// inserting an entry shifts those after it. Points are in each widget's own coordinates, and send
// maps them to the window.
std::vector<Target> targetsOf(frmKlurva &form)
{
    std::vector<Target> list;
    auto add = [&list](const QString &name, QWidget *widget, QPoint at) {
        list.push_back({ name.toStdString(), widget, at });
    };
    auto centre = [&add](QWidget *widget) {
        add(widget->objectName(), widget, widget->rect().center());
    };
    for (int c = 1; c <= 5; ++c) {
        centre(form.imgPlopp[c]);
        centre(form.Label3[c]);
    }
    for (int n = 1; n <= 48; ++n) {
        centre(form.imgRad[n]);
        centre(form.imgKoll[n]);
    }
    // Each frame gets two points, one near its top left corner and one near its bottom right.
    for (int r = 0; r <= 12; ++r) {
        Frame *frame = form.Frame1[r];
        add(frame->objectName() + " caption", frame, QPoint(4, 4));
        add(frame->objectName() + " surface", frame,
                QPoint(frame->width() - 3, frame->height() - 3));
    }
    add("Frame2 between rows", form.Frame2, QPoint(5, 100));
    add("Frame2 caption", form.Frame2, QPoint(6, 4));
    centre(form.Frame3);
    add("Frame3 caption", form.Frame3, QPoint(6, 4));
    for (QWidget *w : std::initializer_list<QWidget *>{ form.comStart, form.comOK, form.Label1,
                 form.Label2, form.Label4, form.imgStatus[1], form.imgStatus[2] })
        centre(w);
    add("window surface", &form, QPoint(2, 2));
    add("window corner", &form, QPoint(form.width() - 3, form.height() - 3));
    return list;
}

Walk::Walk(std::uint64_t seed, ExtraCheck extraCheck)
    : random(seed), boardPtr(std::make_unique<form_driver::Board>()), extra(std::move(extraCheck))
{
    // The game draws from a generator of its own. A replay never calls randomEvent, so with a
    // shared stream the secrets would come out differently than in the walk that failed. The
    // shared pointer keeps one generator state however often the lambda is copied.
    auto chance = std::make_shared<std::mt19937_64>(seed ^ 0x5eedULL);
    // Chance leans to red, so that secrets of one colour come up and walks win now and then.
    boardPtr->form->drawFraction = [chance] {
        std::uniform_real_distribution<double> fraction(0.0, 1.0);
        return fraction(*chance) < 0.6 ? 0.05 : fraction(*chance);
    };
    targets = targetsOf(*boardPtr->form);
    frmKlurva &form = *boardPtr->form;
    // These lambdas hold this, so a Walk must stay where it was built. The signal also fires when
    // a button is pressed by keyboard, and such presses are counted too.
    QObject::connect(form.comStart, &QPushButton::clicked, [this] { ++counted.games; });
    QObject::connect(form.comOK, &QPushButton::clicked, [this] {
        ++counted.rowsScored;
        counted.lastRow = std::max(counted.lastRow, boardPtr->state().rowBase / 4 + 1);
    });
    // Remembers where the controls that randomTarget favours ended up in the list, so the list can
    // change without fixed numbers going stale.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const QWidget *w = targets[i].widget;
        const int index = int(i);
        if (w == form.comStart)
            start = index;
        else if (w == form.comOK)
            ok = index;
        else if (w == form.Label4)
            reveal = index;
        else if (std::find(form.imgPlopp.begin(), form.imgPlopp.end(), w) != form.imgPlopp.end())
            palette.push_back(index);
    }
}

// Wins are not counted here as they happen; they are read from the board's beep count at the time
// of the call.
Coverage Walk::coverage() const
{
    Coverage c = counted;
    c.wins = boardPtr->beeps;
    return c;
}

int Walk::randomTarget()
{
    // Most presses land anywhere; enough of them land where a game moves on that walks reach
    // full rows, wins and row 12.
    const int roll = int(random() % 1000);
    // A player presses "OK" soon once it can be pressed; so does the walk, to reach row 12.
    if (boardPtr->form->comOK->isEnabled() && roll % 2 == 0)
        return ok;
    // Gives -1 to -4, a position in whichever row is open when the event is sent. This takes 42 in
    // 100 of the rolls that get here.
    if (roll < 420)
        return -1 - int(random() % 4);
    if (roll < 570)
        return palette[random() % palette.size()];
    if (roll < 720)
        return ok;
    if (roll < 750)
        return start;
    if (roll < 751)
        return reveal;
    // The remaining rolls, 751 to 999, pick evenly from the whole list, which also holds the
    // favoured controls.
    return int(random() % targets.size());
}

// Turns a stored target into a widget and a point. The reference returned for a negative target is
// to openRowHole, which the next such call overwrites.
const Target &Walk::resolve(int target)
{
    if (target < 0) {
        const frmKlurva &form = *boardPtr->form;
        // Subtracting the negative target counts up from the row's base: with rowBase 8, -1 gives
        // hole 9 and -4 gives hole 12.
        PictureBox *hole = form.imgRad[form.state().rowBase - target];
        openRowHole = { hole->objectName().toStdString(), hole, hole->rect().center() };
        return openRowHole;
    }
    return targets[std::size_t(target) % targets.size()];
}

// Draws the next event from the event stream. The kind and button rolls are taken first for every
// event, even where the button goes unused. Since randomTarget checks whether "OK" is enabled, the
// result depends on the board as well as on the seed.
Event Walk::randomEvent()
{
    const int roll = int(random() % 100);
    const int buttonRoll = int(random() % 20);
    // Of twenty rolls, 0 to 11 press left, 12 to 16 right and 17 to 19 middle.
    const int button = buttonRoll < 12 ? 0 : buttonRoll < 17 ? 1 : 2;
    if (roll < 50)
        return { Kind::Click, randomTarget(), button };
    if (roll < 55)
        return { Kind::DoubleClick, randomTarget(), button };
    if (roll < 70)
        return { Kind::Key, 0, int(random() % KeyCount) };
    if (roll < 75)
        return { Kind::MoveOver, randomTarget(), 0 };
    if (roll < 90)
        return { Kind::Tick, 0, 0 };
    if (roll < 96)
        return { Kind::SecretPress, int(random() % SecretSpots), button };
    if (roll < 99)
        return { Kind::SecretLoseFocus, 0, 0 };
    return { Kind::SecretClose, 0, 0 };
}

// Carries out one event. Kinds that need the secret-row window do nothing to it while it is absent
// or hidden, so a list stays playable after shrinking has removed the event that opened it.
void Walk::send(const Event &event)
{
    form_driver::Board &b = *boardPtr;
    frmKlurva &form = *b.form;
    switch (event.kind) {
    case Kind::Click:
    case Kind::DoubleClick: {
        const Target &t = resolve(event.target);
        // The press goes to the window at a mapped point, not straight to the widget, so Qt itself
        // decides what receives it, disabled controls included.
        const QPoint at = t.widget->mapTo(&form, t.at);
        const Qt::MouseButton button = Buttons[event.button % 3];
        if (event.kind == Kind::Click)
            QTest::mouseClick(form.windowHandle(), button, Qt::NoModifier, at);
        else
            QTest::mouseDClick(form.windowHandle(), button, Qt::NoModifier, at);
        break;
    }
    case Kind::Key: {
        QWidget *window = keyboardWindow(form);
        if (window->windowHandle())
            QTest::keyClick(window->windowHandle(), Keys[event.button % KeyCount]);
        break;
    }
    case Kind::MoveOver: {
        const Target &t = resolve(event.target);
        QTest::mouseMove(form.windowHandle(), t.widget->mapTo(&form, t.at));
        break;
    }
    case Kind::Tick:
        b.tick();
        break;
    case Kind::SecretPress: {
        frmHjälp *window = form.secretRowWindow();
        if (!window || !window->isVisible() || !window->windowHandle())
            break;
        // Target 0 is a spot on the background; 1 to 4 are the centres of the balls.
        const QPoint at = event.target == 0 ? QPoint(4, 4)
                                            : window->imgHidden[event.target]->geometry().center();
        QTest::mouseClick(window->windowHandle(), Buttons[event.button % 3], Qt::NoModifier, at);
        break;
    }
    case Kind::SecretLoseFocus: {
        frmHjälp *window = form.secretRowWindow();
        if (window && window->isVisible()) {
            // Sent directly, so the window gets the event at once without any real change of
            // focus.
            QEvent lost(QEvent::WindowDeactivate);
            QApplication::sendEvent(window, &lost);
        }
        break;
    }
    case Kind::SecretClose:
        if (frmHjälp *window = form.secretRowWindow())
            window->close();
        form_driver::runDeferredDeletes();
        break;
    }
}

std::optional<std::string> Walk::brokenInvariant()
{
    // The qualified name is needed: inside the class, the plain one means this method. The extra
    // rule is asked only when the built-in ones hold.
    if (auto broken = monkey::brokenInvariant(*boardPtr->form))
        return broken;
    if (extra)
        return extra(*boardPtr->form);
    return std::nullopt;
}

// Plays the list on a fresh Walk, so nothing carries over from an earlier run. Rules are checked
// after each event and not before the first, so an empty list never fails.
std::optional<std::string> replay(
        std::uint64_t seed, const std::vector<Event> &events, const ExtraCheck &extra)
{
    Walk walk(seed, extra);
    for (const Event &event : events) {
        walk.send(event);
        if (auto broken = walk.brokenInvariant())
            return broken;
    }
    return std::nullopt;
}

namespace {

// Removes ever smaller chunks while the failure persists, for a minute at most.
std::vector<Event> shrink(std::uint64_t seed, std::vector<Event> events, const ExtraCheck &extra)
{
    // One deadline covers all chunk sizes. It is looked at between replays, so one already under
    // way runs to its end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // A list of 100 is tried with chunks of 50, 25, 12, 6, 3 and 1. A list of one event starts at
    // 0 and is returned as it is.
    for (std::size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
        std::size_t start = 0;
        while (start < events.size() && std::chrono::steady_clock::now() < deadline) {
            std::vector<Event> shorter = events;
            const auto from = shorter.begin() + std::ptrdiff_t(start);
            // The last chunk may be short: with 10 events, chunk 4 and start 8, two are removed.
            shorter.erase(from, from + std::ptrdiff_t(std::min(chunk, shorter.size() - start)));
            // Any broken rule counts, not just the one first seen. After a successful cut start
            // stays put, because the following events have moved down into the gap.
            if (replay(seed, shorter, extra))
                events = std::move(shorter);
            else
                start += chunk;
        }
    }
    return events;
}

} // namespace

// Stops at the first broken rule and returns nothing if all events pass. Coverage, when asked for,
// is filled in either way and describes the first walk, not the replays.
std::optional<Failure> run(
        std::uint64_t seed, int count, const ExtraCheck &extra, Coverage *coverage)
{
    std::vector<Event> events;
    events.reserve(std::size_t(count));
    {
        Walk walk(seed, extra);
        for (int i = 0; i < count; ++i) {
            events.push_back(walk.randomEvent());
            walk.send(events.back());
            if (walk.brokenInvariant())
                break;
        }
        if (coverage)
            *coverage = walk.coverage();
        // Breaking on the very last event also leaves a full list, so the size alone does not
        // prove success and the rules are checked again.
        if (events.size() == std::size_t(count) && !walk.brokenInvariant())
            return std::nullopt;
    }
    std::vector<Event> shortest = shrink(seed, events, extra);
    // The message is taken from the shortened list, since shrinking may have ended on a different
    // rule than the walk did.
    const std::optional<std::string> what = replay(seed, shortest, extra);
    return Failure{ seed, shortest, what.value_or("(did not fail again on replay)") };
}

// The seed is printed with the events because replay needs both: it decides the game's own draws.
std::string report(const Failure &failure)
{
    std::ostringstream out;
    out << "seed " << failure.seed << ": " << failure.what << "\nshortest failing events ("
        << failure.events.size() << "):\n";
    for (const Event &event : failure.events)
        out << "    " << describe(event) << ",\n";
    return out.str();
}

} // namespace monkey
