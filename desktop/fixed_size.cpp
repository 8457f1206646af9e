#include "desktop/desktop.h"
#include "desktop/platform.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <memory>

namespace desktop {

namespace {

constexpr Qt::WindowStates Stretched = Qt::WindowMaximized | Qt::WindowFullScreen;

// Answers a window manager that stretches the window, but not for ever: one that stretches it
// again at once after each answer would keep the game busy for as long as both run.
class FixedSizeKeeper : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit FixedSizeKeeper(QWidget *window) : QObject(window), window(window)
    {
        window->installEventFilter(this);
        // A window manager's change of the states that Qt does not report as one.
        QCoreApplication::instance()->installNativeEventFilter(this);
        clock.start();
    }
    ~FixedSizeKeeper() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (isStateChange(window, eventType, message))
            restoreSoon();
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window
                && (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange))
            restoreSoon();
        else if (givenUp && isPlayersAct(watched, event))
            takeUpAgain();
        return false;
    }

private:
    bool isPlayersAct(QObject *watched, QEvent *event) const
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::KeyPress)
            return false;
        const auto *widget = qobject_cast<const QWidget *>(watched);
        return widget && widget->window() == window;
    }

    // Once the event has been handled, and once per pass however many events came: the window
    // manager's own handling of its request is still going on while Qt reports it.
    void restoreSoon()
    {
        if (givenUp || pending)
            return;
        if (!isOff()) {
            if (stretchedSince)
                rightAt = clock.elapsed();
            stretchedSince = false;
            return;
        }
        pending = true;
        QTimer::singleShot(0, this, [this] { restore(); });
    }

    QSize fixedSize() const { return window->maximumSize(); }
    bool isOff() const
    {
        return window->isVisible()
                && ((window->windowState() & Stretched) || window->size() != fixedSize()
                        || isStretchedOnServer(window));
    }

    void restore()
    {
        pending = false;
        if (!isOff())
            return;
        if (!filled) {
            // Until the window manager gives way, or for good if it never does: what it
            // stretches shows the window's own face, not the server's black.
            filled = true;
            fillGrowthWithFace(window);
        }
        // One answer may take a few steps (the state, then the size), and a window manager
        // may take a few events to tell each; an answer ends when the window stands right.
        if (!stretchedSince) {
            stretchedSince = true;
            steps = 0;
            if (isAFight()) {
                giveUp();
                return;
            }
        }
        if (++steps > StepsInAnAnswer || isOneRequestTooMany()) {
            giveUp();
            return;
        }
        if (!(window->windowState() & Stretched) && isStretchedOnServer(window))
            askToUnstretch(window); // Qt missed the state and would not ask
        else if (window->windowState() & Stretched)
            window->setWindowState(window->windowState() & ~Stretched);
        else
            window->resize(fixedSize());
    }

    // Counts this answer; whether it is one too many. A window manager that stretches the
    // window again as soon as it stands right fights; so does one that does it more often
    // than a player could ask, however slowly.
    bool isAFight()
    {
        const qint64 now = clock.elapsed();
        quickInARow = now - rightAt <= FixedSizeQuickMs ? quickInARow + 1 : 0;
        answers.push_back(now);
        while (!answers.empty() && now - answers.front() > FixedSizeFightMs)
            answers.pop_front();
        return quickInARow >= FixedSizeAnswers || int(answers.size()) > FixedSizeAnswersAtMost;
    }

    // Counts the request about to be made; whether it is one too many. An answer ends only
    // when the window is seen standing right, and on a busy machine a window manager that
    // stretches it again at once may leave no such moment to see: one answer may then take
    // many requests.
    bool isOneRequestTooMany()
    {
        const qint64 now = clock.elapsed();
        requests.push_back(now);
        while (now - requests.front() > FixedSizeFightMs)
            requests.pop_front();
        return int(requests.size()) > FixedSizeRequestsAtMost;
    }

    // Asks nothing more, and hears nothing, until the player acts on the window or another
    // window manager comes; no timer runs meanwhile.
    void giveUp()
    {
        givenUp = true;
        stretchedSince = false;
        quickInARow = 0;
        answers.clear();
        requests.clear();
        QCoreApplication::instance()->installEventFilter(this);
        watch = std::make_unique<WindowManagerWatch>([this] { takeUpAgain(); });
    }

    void takeUpAgain()
    {
        if (!givenUp)
            return;
        givenUp = false;
        QCoreApplication::instance()->removeEventFilter(this);
        // Not from inside the watch's own call.
        QTimer::singleShot(0, this, [this] {
            watch.reset();
            restoreSoon();
        });
    }

    // Some window managers take a dozen steps to give way to one answer (fluxbox goes from
    // full screen through maximised and back); one that never gives way gets no more.
    static constexpr int StepsInAnAnswer = 64;
    QWidget *window;
    QElapsedTimer clock;
    int steps = 0;
    int quickInARow = 0;
    qint64 rightAt = -FixedSizeFightMs;
    bool stretchedSince = false;
    std::deque<qint64> answers;
    std::deque<qint64> requests;
    std::unique_ptr<WindowManagerWatch> watch;
    bool pending = false;
    bool givenUp = false;
    bool filled = false;
};

} // namespace

void keepFixedSize(QWidget *window)
{
    fixFrameSize(window);
    new FixedSizeKeeper(window);
}

} // namespace desktop
