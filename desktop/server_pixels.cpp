// Between the window system's pixels and Qt's: a monitor's top-left corner is the same in both,
// and what lies right of it and below scales with the monitor.
#include "desktop/desktop.h"
#include "desktop/platform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace desktop {

QPoint toQt(QPoint onServer)
{
    if (!countsInDevicePixels())
        return onServer;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect monitor = screen->geometry();
        const qreal scale = screen->devicePixelRatio();
        if (QRect(monitor.topLeft(), monitor.size() * scale).contains(onServer))
            return monitor.topLeft() + (onServer - monitor.topLeft()) / scale;
    }
    return onServer;
}

QPoint toServer(QPoint inQt)
{
    if (!countsInDevicePixels())
        return inQt;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect monitor = screen->geometry();
        if (monitor.contains(inQt))
            return monitor.topLeft() + (inQt - monitor.topLeft()) * screen->devicePixelRatio();
    }
    return inQt;
}

QRect clientRect(const QWidget *window)
{
    const std::optional<QPoint> place = serverPlace(window);
    return place ? QRect(toQt(*place), window->size()) : window->geometry();
}

} // namespace desktop
