#include "secret_row_window/secret_row_window.h"

#include "controls/twips.h"
#include "desktop/desktop.h"
#include "desktop/on_a_monitor.h"
#include "speech/spoken_names.h"
#include "pictures/picture_set.h"
#include "pictures/pictures.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QWindow>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>

namespace {

constexpr Qt::WindowFlags SecretRowWindowFlags =
        Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// One icon for every row window of the game: Qt keeps the pixmaps it makes of an icon in its
// pixmap cache under that icon, so a new icon for each window would leave a picture behind
// at each close.
const QIcon &noIcon()
{
    static const QIcon icon(QPixmap::fromImage(noIconPicture()));
    return icon;
}
constexpr int ClientWidthTwips = 3045, ClientHeightTwips = 960;
constexpr int BallLeft = 360, BallStep = 600, BallTop = 225, BallSize = 480;
// Window managers withdraw a window within milliseconds, a busy one within a few hundred; one
// that does not say so at all costs a show this long.
constexpr int WithdrawalTimeoutMs = 2000;
// A window manager that was too busy to withdraw the window in time takes it up again once it
// catches up; one that never withdraws it at all keeps it where it stood, and a place it gives
// this long after the show is the player's.
constexpr int PutBackWindowMs = 10000;
// A window exposed before its frame is mapped is asked after again at this interval, for half
// a second at most.
constexpr int ViewablePollMs = 10;
constexpr int ViewablePollsAtMost = 50;

} // namespace

frmHjälp::frmHjälp(QWidget *mainWindow) : QWidget(mainWindow, SecretRowWindowFlags)
{
    installDescribedAccessibility(); // before any control, so that each gets its own voice
    setObjectName("frmHjälp");
    // No blanks before the words: window managers centre a caption themselves, and blanks
    // would push the words out of the slim caption bar.
    setWindowTitle("Den hemliga raden");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(ClientWidthTwips), twipsToPixels(ClientHeightTwips));
    desktop::keepFixedSize(this);
    for (int i = 1; i <= 4; ++i) {
        auto *ball = new PictureBox(this);
        ball->setObjectName(QStringLiteral("imgHidden(%1)").arg(i));
        ball->move(twipsToPixels(BallLeft + BallStep * (i - 1)), twipsToPixels(BallTop));
        ball->setPicture(pictureSet().balls[0]);
        imgHidden[i] = ball;
    }
    withdrawalTimeout.setSingleShot(true);
    withdrawalTimeout.setInterval(WithdrawalTimeoutMs);
    QObject::connect(&withdrawalTimeout, &QTimer::timeout, this, [this] { withdrawalMissed(); });
    viewablePoll.setSingleShot(true);
    viewablePoll.setInterval(ViewablePollMs);
    QObject::connect(&viewablePoll, &QTimer::timeout, this, [this] { callOnScreen(); });
    putBackWindow.setSingleShot(true);
    putBackWindow.setInterval(PutBackWindowMs);
    QObject::connect(
            &putBackWindow, &QTimer::timeout, this, [this] { putBackAtNextPlace = false; });
    QCoreApplication::instance()->installNativeEventFilter(&nativeEvents);
    describeForScreenReaders();
    // Some window managers map the window and never give it the focus; it then never loses
    // it either, and the player's turn back to the board must do what a focus loss does.
    // The filter also sees the window's own exposures, which whenOnScreen waits for.
    qApp->installEventFilter(this);
}

frmHjälp::~frmHjälp()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(&nativeEvents);
}

void frmHjälp::describeForScreenReaders()
{
    spokenRole = QAccessible::Dialog;
    // Read as the window becomes active. Shown at a game's end, the window speaks the row in
    // a line of its own as it becomes active, and it hides as it loses the focus: the
    // colours in its description would only be heard twice.
    describe = [this] { return shuffling ? QString("blandas") : QString(); };
    for (int i = 1; i <= 4; ++i) {
        PictureBox *ball = imgHidden[i];
        const QString place = QStringLiteral("Hemlig plats %1").arg(i);
        ball->setAccessibleName(place);
        // Hidden, the window says nothing of its balls (see Described).
        ball->spokenName = [this, ball, place] {
            return shuffling ? place : place + ", " + pictureDescription(identify(ball->picture()));
        };
        ball->describe = [this, ball] {
            return shuffling ? QString() : pictureDescription(identify(ball->picture()));
        };
    }
    adoptDescribedAccessibility(this);
}

void frmHjälp::showActive()
{
    show();
    if (!isVisible())
        return; // a show that waits activates the window once it is mapped
    if (windowManager.windowManagerRuns())
        activateWindow();
    else
        desktop::giveInputFocus(this); // mapped already: nobody stands in between
}

void frmHjälp::setVisible(bool visible)
{
    if (!visible) {
        showWaiting = false;
        const bool wasShown = isVisible();
        if (wasShown)
            keepWhereItStood();
        putBackAtNextPlace = false;
        QWidget::setVisible(false);
        if (wasShown) {
            if (!windowManager.windowManagerRuns())
                desktop::forgetManagement(this);
            startWithdrawal();
            giveTheBoardBackItsKeys();
        }
        return;
    }
    if (isVisible())
        return;
    if (withdrawing) {
        showWaiting = true;
        return;
    }
    prepareToMap();
    activatedSinceShown = false;
    QWidget::setVisible(true);
}

void frmHjälp::prepareToMap()
{
    if (!windowHandle()) {
        // A window without an icon of its own would show the main window's in its caption,
        // and so would one whose icon is unset: it gets one that shows nothing.
        create();
        windowHandle()->setIcon(noIcon());
    }
    if (placeOnServer)
        bringBackOntoAMonitor();
    if (placeOnServer) {
        // Some window managers put a withdrawn window back at its frame's corner, so that
        // it would come back higher by its caption bar each time. setGeometry keeps the
        // client area, not the frame, where it is put. The native window is told at once,
        // not only at the show, and the server last, in its own pixels: Qt may believe the
        // window is there already, and at a fractional scale Qt's pixels may not hit the
        // server's pixel.
        const QRect stood(desktop::toQt(*placeOnServer), size());
        setGeometry(stood);
        windowHandle()->setGeometry(stood);
        desktop::placeUnmapped(this, *placeOnServer);
    }
    // Noted anew at the first place given after this show. Kept until then, not dropped at
    // the hide: Qt may run a hide a second time from within the first.
    placeWhileShown.reset();
    // Mapped while the window manager may still hold it.
    putBackAtNextPlace = withdrawalLate && placeOnServer;
    takenUpAgain = false;
    if (putBackAtNextPlace)
        putBackWindow.start();
    withdrawalLate = false;
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    desktop::prepareToShow(this);
    boardTakenAlong = false;
}

QMargins frmHjälp::frameMarginsNow() const
{
    const QRect frame = frameGeometry(), client = geometry();
    return { client.left() - frame.left(), client.top() - frame.top(),
        frame.right() - client.right(), frame.bottom() - client.bottom() };
}

void frmHjälp::bringBackOntoAMonitor()
{
    QList<QRect> monitors;
    for (const QScreen *screen : QGuiApplication::screens())
        monitors << screen->geometry();
    const QPoint client = desktop::toQt(*placeOnServer);
    const QRect frame = QRect(client, size()).marginsAdded(frameMargins);
    const QPoint corner = frameCornerOnAMonitor(frame, frameMargins.top(), monitors);
    // Moved only when it must be: a place read back from the server stays to the pixel.
    if (corner != frame.topLeft())
        placeOnServer = desktop::toServer(client + (corner - frame.topLeft()));
}

void frmHjälp::startWithdrawal()
{
    // Only a window manager that had the window withdraws it; without one the window is
    // withdrawn as soon as it is unmapped.
    withdrawing = desktop::isManaged(this);
    if (withdrawing)
        withdrawalTimeout.start();
}

void frmHjälp::keepWhereItStood()
{
    // A minimise takes the focus away too, and the hide may come from that, before Qt has
    // heard of the minimise: the server is asked.
    const bool minimised = isMinimized() || desktop::isMinimisedOnServer(this);
    if (minimised && placeWhileShown) {
        placeOnServer = placeWhileShown;
        frameMargins = marginsWhileShown;
        return;
    }
    placeOnServer = desktop::serverPlace(this);
    frameMargins = frameMarginsNow();
}

void frmHjälp::withdrawalMissed()
{
    withdrawalLate = true;
    withdrawn();
}

void frmHjälp::withdrawn()
{
    withdrawing = false;
    withdrawalTimeout.stop();
    bringTheBoardBack();
    if (showWaiting) {
        showWaiting = false;
        showActive();
    }
}

void frmHjälp::whenOnScreen(std::function<void()> then)
{
    viewablePoll.stop();
    viewablePolls = 0;
    onScreen = std::move(then);
    if (!exposedNow())
        return; // the exposure calls it
    if (!desktop::isViewableOnServer(this)) {
        viewablePoll.start();
        return;
    }
    const std::function<void()> now = std::move(onScreen);
    onScreen = nullptr;
    now();
}

bool frmHjälp::exposedNow() const
{
    return isVisible() && windowHandle() && windowHandle()->isExposed();
}

void frmHjälp::callOnScreen()
{
    if (!onScreen || !exposedNow()) {
        viewablePoll.stop();
        return;
    }
    if (!desktop::isViewableOnServer(this) && ++viewablePolls <= ViewablePollsAtMost) {
        viewablePoll.start();
        return;
    }
    viewablePoll.stop();
    // Once Qt has drawn the window for this exposure, which it does after the filters.
    QTimer::singleShot(0, this, [then = std::move(onScreen)] { then(); });
    onScreen = nullptr;
}

void frmHjälp::setMarksShown(bool on)
{
    for (int i = 1; i <= 4; ++i)
        imgHidden[i]->setMarksShown(on);
}

void frmHjälp::giveTheBoardBackItsKeys()
{
    // A window manager that never gave this window the focus never takes it away, and Qt
    // goes on sending the keys here. Hidden, the window has no use for them.
    QWidget *board = parentWidget();
    if (!board || !board->isVisible() || QGuiApplication::focusWindow() != windowHandle())
        return;
    if (!windowManager.windowManagerRuns())
        desktop::giveInputFocus(board); // nobody else will
    else if (desktop::holdsInputFocus(board))
        desktop::tellQtItIsActive(board);
}

void frmHjälp::windowManagerComeOrGone()
{
    if (isVisible())
        return;
    desktop::forgetManagement(this);
    if (withdrawing)
        withdrawn();
}

bool frmHjälp::turnsToTheBoard(QObject *watched, const QEvent *event) const
{
    const auto *widget = qobject_cast<const QWidget *>(watched);
    if (!widget || !parentWidget() || widget->window() != parentWidget())
        return false;
    // The second press of a double click comes as a double click of its own.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        return true;
    return event->type() == QEvent::KeyPress
            && static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Escape;
}

bool frmHjälp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && onScreen
            && windowHandle()->isExposed()) {
        viewablePolls = 0;
        callOnScreen();
    }
    if (watched == parentWidget() && event->type() == QEvent::WindowStateChange && !withdrawing)
        bringTheBoardBack();
    // Shown, with a press or Escape going to the board: the window does not hold the focus.
    if (isVisible() && turnsToTheBoard(watched, event)) {
        Form_LostFocus();
        // Escape was meant for this window; a press goes on to what it was aimed at, which
        // may show the window again: "Visa mej raden" hides it and shows it in one click.
        return event->type() == QEvent::KeyPress;
    }
    return QWidget::eventFilter(watched, event);
}

void frmHjälp::minimised()
{
    // The window manager's minimise button: the row is put away, as by a focus loss. Some
    // window managers minimise the board with it, which the player did not ask for.
    boardTakenAlong = true;
    Form_LostFocus();
    if (!withdrawing)
        bringTheBoardBack();
}

void frmHjälp::bringTheBoardBack()
{
    QWidget *board = parentWidget();
    if (!boardTakenAlong || !board || !board->isMinimized())
        return;
    // Only once the row is withdrawn: a window manager that restores the board restores
    // the windows that went with it.
    board->setWindowState(board->windowState() & ~Qt::WindowMinimized);
    board->activateWindow();
}

void frmHjälp::Form_MouseDown()
{
    hide();
}

void frmHjälp::Form_LostFocus()
{
    hide();
}

void frmHjälp::closeEvent(QCloseEvent *event)
{
    discarded = true;
    QWidget::closeEvent(event);
}

void frmHjälp::mousePressEvent(QMouseEvent *event)
{
    // Presses on the four balls stop at the balls; this is the background.
    event->accept();
    Form_MouseDown();
}

void frmHjälp::keyPressEvent(QKeyEvent *event)
{
    // Escape does what a press on the background does, for whoever cannot aim at it. During
    // the scramble the window would only come back at the next tick, which a screen reader
    // announces again: there Escape is answered as any other key.
    const bool answeredAsOther = shuffling && QAccessible::isActive() && onOtherKey;
    if (event->key() == Qt::Key_Escape && !answeredAsOther) {
        event->accept();
        Form_MouseDown();
        return;
    }
    if (onOtherKey) {
        onOtherKey(event);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmHjälp::event(QEvent *event)
{
    // A window whose show waits for the window manager has not had the focus since it was
    // hidden: a focus loss reported now is that of its last showing, and must not call back
    // the show that waits.
    if (event->type() == QEvent::WindowActivate && isVisible())
        activatedSinceShown = true;
    if (event->type() == QEvent::WindowDeactivate && isVisible() && activatedSinceShown
            && !desktop::isStaleFocusLoss(this))
        Form_LostFocus();
    if (event->type() == QEvent::WindowStateChange && isMinimized() && isVisible())
        minimised();
    const bool handled = QWidget::event(event);
    // Qt's own request to activate the window can come back after the window was hidden
    // again, from a window manager that never gives it the focus; the keys belong to the
    // board all the same.
    if (event->type() == QEvent::WindowActivate && !isVisible())
        giveTheBoardBackItsKeys();
    return handled;
}

void frmHjälp::heard(const QByteArray &eventType, const void *message)
{
    if ((withdrawing || withdrawalLate) && desktop::isManagementChange(this, eventType, message)
            && !desktop::isManaged(this)) {
        withdrawalLate = false;
        // Shown from here, the window would be mapped in the middle of Qt's handling of the
        // server's event; the next pass is soon enough.
        if (withdrawing) {
            withdrawing = false;
            QTimer::singleShot(0, this, [this] { withdrawn(); });
        }
    }
    if (!isVisible())
        return;
    const bool managementChange = desktop::isManagementChange(this, eventType, message);
    // The window manager catching up: it withdraws the window now, and what it gives next is
    // the place it takes the window up at.
    if (putBackAtNextPlace && managementChange && !desktop::isManaged(this))
        takenUpAgain = true;
    // Whichever comes last, the place or the state, tells where the window was taken up.
    if (managementChange || desktop::isPlaceChange(this, eventType, message))
        placeChanged();
}

void frmHjälp::placeChanged()
{
    // Asked of the server, as the place is: Qt may not have heard yet of a minimise whose
    // animation is moving the window now.
    if (isMinimized() || desktop::isMinimisedOnServer(this))
        return;
    const std::optional<QPoint> now = desktop::serverPlace(this);
    if (putBackAtNextPlace && placeOnServer && desktop::isManaged(this)) {
        const bool off = now != placeOnServer;
        // Put back once: where the window manager took the window up, where its old frame
        // had left it. Taken up where it stood, the window needs nothing more.
        if (off || takenUpAgain) {
            putBackAtNextPlace = false;
            putBackWindow.stop();
        }
        if (off) {
            desktop::placeManaged(this, *placeOnServer);
            return;
        }
    }
    placeWhileShown = now;
    marginsWhileShown = frameMarginsNow();
}
