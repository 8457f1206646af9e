#include "speech/spoken_line.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QEvent>
#include <QTimerEvent>
#include <QWidget>

namespace {

// A screen reader first speaks the window that has just become active, then what follows; a
// window that the window manager never activates must not keep the line back for good.
constexpr int ActivationAwaited = 1500; // milliseconds

class Voice : public QObject
{
public:
    using QObject::QObject;
    QString text;
};

class VoiceAccessible : public QAccessibleObject
{
public:
    explicit VoiceAccessible(Voice *voice) : QAccessibleObject(voice) { }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<Voice *>(object())->text : QString();
    }
    void setText(QAccessible::Text, const QString &) override { }
    // A filler: the one kind of object whose role a screen reader leaves unsaid.
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true; // nothing on screen, so a review of the screen passes over it
        return state;
    }
    QRect rect() const override { return {}; }
};

QAccessibleInterface *voiceFactory(const QString &, QObject *object)
{
    auto *voice = dynamic_cast<Voice *>(object);
    return voice ? new VoiceAccessible(voice) : nullptr;
}

// Waits for a window's activation, then speaks. Its waits are timers of its own, which go with
// it: a single shot's would stay behind until its time, past the line, even into the program's
// end. And they are coarse: a precise timer on Windows runs on the multimedia timers' thread,
// and under Wine that thread, ending while the program exits, now and then takes the process
// down with it.
class ActivationWaiter : public QObject
{
public:
    ActivationWaiter(SpokenLine &line, QWidget *window, QString text, int afterActivationMs)
        : QObject(window), line(line), text(std::move(text)), afterActivation(afterActivationMs)
    {
        window->installEventFilter(this);
        startTimer(ActivationAwaited, Qt::CoarseTimer);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            watched->removeEventFilter(this);
            startTimer(afterActivation, Qt::CoarseTimer);
        }
        return false;
    }
    void timerEvent(QTimerEvent *) override { speak(); }

private:
    void speak()
    {
        if (spoken)
            return;
        spoken = true;
        line.say(text);
        deleteLater();
    }

    SpokenLine &line;
    QString text;
    int afterActivation;
    bool spoken = false;
};

SpokenLine::Sink sink = nullptr;

} // namespace

void SpokenLine::setSink(Sink newSink)
{
    sink = newSink;
}

SpokenLine::SpokenLine(QWidget *window) : window(window)
{
    static const bool installed = [] {
        QAccessible::installFactory(voiceFactory);
        return true;
    }();
    (void)installed;
    for (QObject *&voice : voices)
        voice = new Voice(window);
}

void SpokenLine::say(const QString &text)
{
    if (text.isEmpty())
        return;
    // The platform's notice knows itself whether a screen reader listens.
    if (sink && sink(window, text))
        return;
    if (!QAccessible::isActive())
        return;
    auto *voice = static_cast<Voice *>(voices[next]);
    next = 1 - next;
    voice->text = text;
    QAccessibleEvent attention(voice, QAccessible::Focus);
    QAccessible::updateAccessibility(&attention);
}

void SpokenLine::sayWhenActive(QWidget *window, const QString &text, int afterActivationMs)
{
    if (text.isEmpty() || (!sink && !QAccessible::isActive()))
        return;
    delete waiter; // a newer line replaces one still waiting
    if (!window || window->isActiveWindow()) {
        waiter = nullptr;
        say(text);
        return;
    }
    waiter = new ActivationWaiter(*this, window, text, afterActivationMs);
}

bool isSpokenLineVoice(const QObject *object)
{
    return dynamic_cast<const Voice *>(object) != nullptr;
}
