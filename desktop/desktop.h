// What the game's top-level windows need from the platform beyond Qt, and what the game settles
// with the platform before Qt builds the application. This is all the windows and the entry
// point see of it: X11 (with XWayland) is in x11/, Windows in windows/, and what both share
// here. Every call is safe on a platform it does not concern, and before Qt made the window.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QByteArray;
class QScreen;
class QString;
class QWidget;

namespace desktop {

// ---- Before Qt builds the application

// Why the game does not start at all, on one line or two; null: start.
const char *reasonNotToStart();
// Asks Qt for the windowing platform the game is played on, unless the player chose one.
void chooseWindowingPlatform();
// What the game says, on one line, when Qt could not start that platform.
std::string reasonItCouldNotStart();
// The game keeps no settings and has no state a session could save or restore, so it takes no
// part in session management; and a bus or an X display that does not answer must not keep it
// waiting for ever. Says on stderr what it waits for once that takes long, and on one line what
// it leaves out. False: the X display does not answer, and the game ends (the line is said).
bool keepOutOfAHangingSession();
// On Windows, where the game has no console of its own, sends stdout and stderr to the console
// it was started from, if there is one and they lead nowhere else, so that the answers to the
// command line show there. Elsewhere nothing.
void writeToStartingConsole();

// ---- The pointer

// The pointer size the player set for the desktop, on the scale of X's cursor themes, where 24
// is the usual size: XCURSOR_SIZE, else the X resource Xcursor.size, as X's own cursors take
// it; on Windows its own pointer size, put on that scale. 0 where none is set. Asked each
// time, so that a size changed during a game counts at the next pick.
int pointerSize();

// ---- Placing a window

// The monitor that holds the pointer, else the primary one: a program started from a menu or
// a launcher opens where the player is looking.
QScreen *screenUnderPointer();
// The monitor that holds the middle of the window, else the one Qt has it on.
QScreen *screenHolding(const QWidget *window);
// Puts the window's client area in the middle of the monitor. The client area, not the frame,
// because the frame's extents are only known once the window manager has mapped it.
void centreOnScreen(QWidget *window, const QScreen *screen);
// Shows a new window in the middle of the monitor the player is using: the pointer's, or the
// one a Wayland compositor, which alone knows, puts it on.
void showCentredOnPlayersMonitor(QWidget *window);

// Keeps the window at the size it was fixed to (setFixedSize), whatever a window manager or
// another program asks. Fixed min and max size hints are not enough: some window managers
// maximise such a window or resize it on request all the same, so a maximised or full-screen
// state is undone, and so is any other size.
// A window manager that stretches it again within FixedSizeQuickMs of each answer gets
// FixedSizeAnswers answers in a row, and one that does it more slowly FixedSizeAnswersAtMost
// within FixedSizeFightMs; then none, with no timer running, until the player presses a key
// or a button on the window or another window manager starts. Whatever the answers, the
// window manager is asked at most FixedSizeRequestsAtMost times within FixedSizeFightMs.
void keepFixedSize(QWidget *window);
inline constexpr int FixedSizeAnswers = 8;
inline constexpr int FixedSizeQuickMs = 150;
inline constexpr int FixedSizeAnswersAtMost = 32;
inline constexpr int FixedSizeRequestsAtMost = 64;
inline constexpr int FixedSizeFightMs = 10000;

// ---- A window that is hidden and shown again

// For a window that is not mapped, before every show: keeps it off the taskbar and the pager,
// clears a minimise left over from its last show, and gives it, as its background, its own
// picture as it stands now, so that the first frame on the screen already shows it rather than
// black. Call after the last change to what it shows.
void prepareToShow(QWidget *window);

// Whether a window manager has the window in hand. After a hide it stays so until the window
// manager has withdrawn the window; where hiding is immediate, never.
bool isManaged(const QWidget *window);
// Whether a native event may be a change of that: of the window's state, of its parent, or
// its unmapping.
bool isManagementChange(const QWidget *window, const QByteArray &eventType, const void *message);
// Whether the window system has the window minimised now, whatever Qt has heard of it yet.
bool isMinimisedOnServer(const QWidget *window);
// Whether the window system shows the window now: mapped, and the window manager's frame round
// it too. Qt calls a window exposed as soon as it is mapped, which may be before its frame is.
bool isViewableOnServer(const QWidget *window);
// Whether a native event tells that the window was placed or sized anew.
bool isPlaceChange(const QWidget *window, const QByteArray &eventType, const void *message);
// Forgets a hidden window's management, if it has one: with no window manager running, the
// next one would otherwise map the window again.
void forgetManagement(const QWidget *window);

// Sends the keys to that shown window. Only where no window manager runs, whose job it is.
void giveInputFocus(const QWidget *window);
// Whether the window system sends the keys to that window.
bool holdsInputFocus(const QWidget *window);
// Whether a focus loss Qt reports now for that shown window belongs to an earlier showing:
// where hiding is immediate (Windows), a window hidden and shown again in one pass hears of
// its hide's loss only after the new show, while the window system has given it the keys
// again. Where a show waits for the window manager, never.
bool isStaleFocusLoss(const QWidget *window);
// Makes Qt take the window for the active one, for a window that holds the input focus
// already, of which Qt will hear nothing more.
void tellQtItIsActive(const QWidget *window);

// Where the window's client area stands as the window system has it, in its own pixels. Qt's
// idea comes from the window manager's reports, which some window managers get wrong for a
// window placed by its client area. None before Qt made the window.
std::optional<QPoint> serverPlace(const QWidget *window);
// A point of the window system's in Qt's device-independent pixels.
QPoint toQt(QPoint onServer);
// And back: a point of Qt's on a monitor, in the window system's pixels.
QPoint toServer(QPoint inQt);
// The client area as the window system has it, in device-independent pixels.
QRect clientRect(const QWidget *window);
// Puts the client area's top-left corner of a hidden window at that point, in the window
// system's pixels, whatever Qt believes, so that a place read back comes back to the pixel.
void placeUnmapped(const QWidget *window, QPoint onServer);
// Asks the window manager to put the client area's top-left corner of a shown window at that
// point, in the window system's pixels, allowing for its frame as the window's gravity asks.
void placeManaged(const QWidget *window, QPoint onServer);

// ---- Screen readers

// Speaks the line through the platform's own notice for screen readers, on that window, where
// the platform has one beside the attention moving to an object: on Windows, UI Automation's
// notification event. Whether it was raised; where the platform lacks it, nothing happens.
bool announceToScreenReaders(QWidget *window, const QString &line);

// ---- The window manager

// Whether a window manager runs, heard as it comes and goes; nothing is asked in between, so
// an idle game stays idle. Where the platform has one always (Windows, a Wayland
// compositor), it runs.
class WindowManagerWatch : public QAbstractNativeEventFilter
{
public:
    // Told each time the answer changes, once Qt's event has been handled.
    explicit WindowManagerWatch(std::function<void()> changed);
    ~WindowManagerWatch() override;

    bool windowManagerRuns() const { return runs; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // Reads the root window's check window and listens for its end.
    void look();
    bool isArrivalOrDeparture(const void *message) const;

    std::function<void()> changed;
    // Ends a call to tell that is still waiting, with the watch.
    QObject pending;
    bool listening = false;
    bool runs = true;
    std::uint32_t checkWindow = 0;
    std::uint32_t supportingCheck = 0, manager = 0, managerSelection = 0;
};

} // namespace desktop
