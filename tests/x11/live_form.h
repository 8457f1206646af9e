// The real main window in the test's own process, on the real clock (no hand-driven timer),
// pressed and typed at through the X server as a player would.
#pragma once

#include "x11/x_probe.h"

#include "main_window/frmKlurva.h"
#include "pictures/pictures.h"

#include <QTest>

#include <memory>

namespace live_form {

using x_probe::XWindow;

// The window's id at the server; 0 before Qt has made it.
inline XWindow xWindowOf(const QWidget *window)
{
    return window ? XWindow(window->internalWinId()) : 0;
}

// Whether the window is on the screen as the server sees it, not as Qt believes.
inline bool isOnScreen(const QWidget *window)
{
    const XWindow id = xWindowOf(window);
    return id && x_probe::isViewable(id);
}

// Where a point of a control lies on the screen, from the server's idea of where its window
// stands: a window the window manager put elsewhere than Qt thinks would show up here. At any
// scale: the point within the window is in Qt's pixels, the screen in the server's.
inline QPoint onScreen(const QWidget *control, QPoint at)
{
    const QWidget *top = control->window();
    const QPointF within = QPointF(control->mapTo(top, at)) * top->devicePixelRatioF();
    return x_probe::clientRect(xWindowOf(top)).topLeft() + within.toPoint();
}

// A pause as short as a player's quickest hand between a window's coming up and the next
// click. Mutter takes a click into another window as a wish for the focus only some 80 ms
// after a window took the focus; a click sooner than that reaches the window but moves no
// focus, and a test that clicks at once would catch mutter, not the game.
inline void waitAsAHandWould()
{
    QTest::qWait(200);
}

inline bool clickOn(const QWidget *control, QPoint at)
{
    return x_probe::click(onScreen(control, at));
}
inline bool clickOn(const QWidget *control)
{
    return clickOn(control, control->rect().center());
}

// A main window built and shown as the program does it, active, and on the real timer.
inline std::unique_ptr<frmKlurva> shownForm()
{
    auto form = std::make_unique<frmKlurva>();
    form->showCentred();
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the main window did not become active");
    return form;
}

// Whether the image is the picture: the same size, the same transparent pixels, the same
// colour in every opaque one.
inline bool samePixels(const QImage &seen, const QImage &picture, QString *why)
{
    const QImage a = seen.convertToFormat(QImage::Format_ARGB32);
    const QImage b = picture.convertToFormat(QImage::Format_ARGB32);
    if (a.size() != b.size()) {
        *why = QStringLiteral("%1x%2 rather than %3x%4")
                       .arg(a.width())
                       .arg(a.height())
                       .arg(b.width())
                       .arg(b.height());
        return false;
    }
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb s = a.pixel(x, y), e = b.pixel(x, y);
            if (qAlpha(s) != qAlpha(e) || (qAlpha(e) != 0 && s != e)) {
                *why = QStringLiteral("pixel (%1,%2) is #%3, not #%4")
                               .arg(x)
                               .arg(y)
                               .arg(s, 8, 16, QChar('0'))
                               .arg(e, 8, 16, QChar('0'));
                return false;
            }
        }
    return true;
}

} // namespace live_form
