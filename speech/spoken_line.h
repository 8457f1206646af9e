// A line of speech for screen readers: a few words that a screen reader speaks as they stand,
// with no role and no container around them.
#pragma once

#include <QPointer>
#include <QString>

#include <array>

class QObject;
class QWidget;

// A screen reader speaks an object when its attention moves there, and the name of an object
// directly inside the window is all it says of an object with no role of its own. So each line
// goes to one of two such objects inside the window, the one that does not hold the attention:
// the same words twice in a row are spoken twice. Neither object is shown on screen, and a
// review of the screen passes over them.
class SpokenLine
{
public:
    // A platform's own way of speaking a line to screen readers, beside the attention moving to
    // an object: given the window the line belongs to and the line, whether it spoke it (which
    // it does only while a screen reader listens). A line it speaks moves no attention; one it
    // does not, the voices carry.
    using Sink = bool (*)(QWidget *window, const QString &text);
    static void setSink(Sink sink);

    explicit SpokenLine(QWidget *window);

    // Speaks at once while accessibility is active (or the sink speaks it); nothing otherwise.
    void say(const QString &text);
    // Speaks once the window has become the active window: a screen reader speaks a window
    // as it becomes active, which would cut a line said before.
    // A screen reader passes over a line still in its queue when a newer one comes from
    // another object: after a line said just before, the wait after the activation is longer.
    void sayWhenActive(QWidget *window, const QString &text, int afterActivationMs = 100);

private:
    QWidget *window;
    std::array<QObject *, 2> voices{};
    int next = 0;
    QPointer<QObject> waiter;
};

// True for the objects that carry the lines: their window lists them among its accessible
// children, after the controls.
bool isSpokenLineVoice(const QObject *object);
