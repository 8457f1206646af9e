// The small window that shows the secret row, and the scramble before each game.
#pragma once

#include "controls/picture_box.h"
#include "desktop/desktop.h"
#include "speech/spoken_line.h"

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

// No Q_OBJECT: moc cannot take a class whose own name has a non-ASCII letter, and the
// window needs no signals or slots.
class frmHjälp : public QWidget, public Described
{
public:
    // A tool window of the main window: transient for it, no taskbar entry. Closing it
    // with its close box discards it.
    explicit frmHjälp(QWidget *mainWindow);

    std::array<PictureBox *, 5> imgHidden{}; // 1 to 4, leftmost first; no index 0

    // Shows the window, making it the active window with the input focus.
    void showActive();

    // Calls then once the window is on the screen and drawn: at once if it is, else after
    // the window system has shown it. A later call replaces an earlier one still waiting.
    void whenOnScreen(std::function<void()> then);
    // Shows or hides the colours' marks on the four balls, redrawn at once.
    void setMarksShown(bool on);
    void Form_MouseDown();
    void Form_LostFocus();

    // Every key but Escape, which hides the window: the main window answers it, as it answers
    // the keys that only speak.
    std::function<void(QKeyEvent *)> onOtherKey;

    // What a screen reader is told while this window is the active one: said from here, a
    // line comes without the main window's name before it.
    SpokenLine &spokenLine() { return spoken; }

    // While the scramble runs, a screen reader hears that the balls are being shuffled,
    // not each random ball.
    void setShuffling(bool shuffling) { this->shuffling = shuffling; }

    // Closed with its close box: gone for the game, though Qt deletes it only later.
    bool isDiscarded() const { return discarded; }

    // A show that follows a hide waits until the window manager has withdrawn the window:
    // mapped again before that, the window may never come back under some window managers,
    // while Qt believes it shown, and others put it back at its frame's corner. Every show
    // puts the window back where it stood.
    void setVisible(bool visible) override;
    ~frmHjälp() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void describeForScreenReaders();
    void prepareToMap();
    QMargins frameMarginsNow() const;
    // A window whose caption bar is on no monitor any more comes back whole on the nearest.
    void bringBackOntoAMonitor();
    void startWithdrawal();
    void withdrawn();
    void withdrawalMissed();
    // What the window system tells of the window that Qt keeps to itself: its withdrawal, and
    // every place the window manager gives it.
    void heard(const QByteArray &eventType, const void *message);
    void placeChanged();
    // Keeps where the window stands, as it is hidden; for a minimised window, where it stood
    // before the minimise, which some window managers animate: read then, the place would be
    // some point of the animation's way.
    void keepWhereItStood();
    void giveTheBoardBackItsKeys();
    void minimised();
    // Restores the board if the window manager minimised it with the row.
    void bringTheBoardBack();
    // A hidden window keeps no state of a window manager that is gone, and waits for no
    // withdrawal from it.
    void windowManagerComeOrGone();
    // A press into the main window, or Escape typed there.
    bool turnsToTheBoard(QObject *watched, const QEvent *event) const;

    SpokenLine spoken{ this };
    bool discarded = false;
    bool shuffling = false;
    bool withdrawing = false;
    bool showWaiting = false;
    // Only a focus this showing of the window had can be lost: an activation that began
    // while it was hidden (a window manager late with the last show's focus) ends after the
    // next show on a busy machine, and must not hide it.
    bool activatedSinceShown = false;
    bool boardTakenAlong = false; // the row was minimised since its last show
    // Where the client area stood, in the X server's pixels, when the window was last hidden
    // on X11.
    std::optional<QPoint> placeOnServer;
    // The window manager's frame round the client area, as it was then.
    QMargins frameMargins;
    // For a window manager that never says the window is withdrawn.
    QTimer withdrawalTimeout;
    // The last hide's withdrawal never came: the window manager may put the window anywhere
    // as it takes it up again, and the first place it gives is corrected.
    bool withdrawalLate = false;
    bool putBackAtNextPlace = false;
    bool takenUpAgain = false; // withdrawn at last since that show
    // How long after a show that did not wait a place given is still the window manager's.
    QTimer putBackWindow;
    // Where the client area stood at the last place given while the window was shown and not
    // minimised, in the X server's pixels.
    std::optional<QPoint> placeWhileShown;
    QMargins marginsWhileShown;
    // Hears every event of the window system, for the window's own.
    class NativeEvents : public QAbstractNativeEventFilter
    {
    public:
        explicit NativeEvents(frmHjälp *window) : window(window) { }
        bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
        {
            window->heard(eventType, message);
            return false;
        }

    private:
        frmHjälp *window;
    };
    NativeEvents nativeEvents{ this };
    std::function<void()> onScreen;
    // Exposed before its frame is mapped: asked of the server again until the window shows,
    // for a bounded time, since a server may send no further exposure.
    QTimer viewablePoll;
    int viewablePolls = 0;
    bool exposedNow() const;
    void callOnScreen();
    desktop::WindowManagerWatch windowManager{ [this] { windowManagerComeOrGone(); } };
};
