// Shortcuts for the palette, placement and whole-game tests: freeing the keys, finding bare
// spots on frames, reading back the pointer, the holes and the key pegs.
#pragma once

#include "support/form_driver.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QList>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <optional>

namespace palette_test {

using form_driver::Board;
using form_driver::enabledHoles;
using form_driver::hasDefaultPointer;
using form_driver::holesOfRow;
using form_driver::pointerImage;
using form_driver::rowPegs;
using form_driver::samePicture;

inline QString focusName()
{
    const QWidget *focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("(none)");
}

// Without a window manager nobody hands the activation back to the main window when the
// secret-row window hides, so a test that needs the main window's focus takes it back itself.
inline bool activateMainWindow(Board &board)
{
    board.form->activateWindow();
    return QTest::qWaitForWindowActive(board.form.get());
}

// Before the first start "Start" holds the focus; switching colours off until fewer than two
// are on disables it and its focus goes, then the same colours go back on.
inline void takeFocusFromStart(Board &board)
{
    for (int c = 1; c <= 4; ++c)
        board.click(board.ball(c));
    for (int c = 1; c <= 4; ++c)
        board.click(board.ball(c));
}

// A game with this secret, its scramble run to the end, the main window active again.
inline void startGame(Board &board, const QList<int> &secret)
{
    board.scriptSecret({ secret.begin(), secret.end() });
    board.start();
    board.finishScramble();
    activateMainWindow(board);
}

inline void pressKeyOf(Board &board, int colour)
{
    board.key(static_cast<Qt::Key>(Qt::Key_F1 + colour - 1));
}

// Whether two images hold the same pixels, whatever their formats.
inline bool samePixels(const QImage &a, const QImage &b)
{
    return !a.isNull()
            && a.convertToFormat(QImage::Format_ARGB32_Premultiplied)
            == b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Whether the window's pointer is made from this picture, pixel for pixel.
inline bool pointerShows(const QWidget *window, const QPixmap &picture)
{
    return samePixels(pointerImage(window), picture.toImage());
}

// Which ball the window's pointer is made from, pixel for pixel: 0 grey, 1 to 5 the colours;
// -1 for the default pointer, -2 for anything else.
inline int pointerBall(const frmKlurva *form)
{
    if (hasDefaultPointer(form))
        return -1;
    for (int c = 0; c <= 5; ++c)
        if (pointerShows(form, form->imgFärg[c]->picture()))
            return c;
    return -2;
}

// Where a frame's caption is drawn, in the frame's own coordinates.
inline QRect captionRect(const QGroupBox *frame)
{
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = Qt::Alignment(frame->alignment());
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return frame->style()->subControlRect(
            QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
}

// Whether a press at this point lands on the widget itself: no visible child within a few
// pixels either way, so that a rounding of the press position cannot hit one.
inline bool bareAt(const QWidget *widget, QPoint at)
{
    if (!widget->rect().adjusted(3, 3, -3, -3).contains(at))
        return false;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            if (widget->childAt(at + QPoint(dx, dy)))
                return false;
    return true;
}

// A bare point on a widget's surface, below the caption of a frame.
inline std::optional<QPoint> bareSurfacePoint(const QWidget *widget)
{
    const QGroupBox *frame = qobject_cast<const QGroupBox *>(widget);
    const int top = frame ? captionRect(frame).bottom() + 4 : 0;
    for (int y = top; y < widget->height(); ++y)
        for (int x = 0; x < widget->width(); ++x)
            if (bareAt(widget, { x, y }))
                return QPoint(x, y);
    return std::nullopt;
}

// A bare point on a frame's caption text.
inline std::optional<QPoint> bareCaptionPoint(const QGroupBox *frame)
{
    const QRect caption = captionRect(frame);
    if (caption.isEmpty())
        return std::nullopt;
    const QPoint centre = caption.center();
    if (frame->childAt(centre))
        return std::nullopt;
    return centre;
}

// What each hole shows, by colour: 0 the empty hole, 1 to 5 the colour balls, 6 the grey ball,
// -1 anything else.
inline int shownInHole(const frmKlurva *form, int n)
{
    const QPixmap &shown = form->imgRad[n]->picture();
    if (samePicture(shown, form->imgRad[0]->picture()))
        return 0;
    if (samePicture(shown, form->imgFärg[0]->picture()))
        return 6;
    for (int c = 1; c <= 5; ++c)
        if (samePicture(shown, form->imgFärg[c]->picture()))
            return c;
    return -1;
}

} // namespace palette_test
