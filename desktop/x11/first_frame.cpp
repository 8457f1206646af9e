#include "desktop/x11/first_frame.h"

#include "desktop/x11/x11_calls.h"

#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace desktop {

using x11_calls::connection;

namespace {

// The server takes the pixels as they lie in memory only if it reads 32-bit words in this
// machine's byte order, as a local server does.
bool serverReadsOurByteOrder(xcb_connection_t *c)
{
    const uint8_t ours = QSysInfo::ByteOrder == QSysInfo::LittleEndian
            ? uint8_t(XCB_IMAGE_ORDER_LSB_FIRST)
            : uint8_t(XCB_IMAGE_ORDER_MSB_FIRST);
    return xcb_get_setup(c)->image_byte_order == ours;
}

// The window as it would paint itself, background and controls, in the server's pixels.
QImage pictureOf(QWidget *window, QSize onServer, uint8_t depth)
{
    QImage picture(
            onServer, depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    picture.setDevicePixelRatio(window->windowHandle()->devicePixelRatio());
    picture.fill(window->palette().window().color());
    window->render(&picture);
    return picture;
}

// Sends the picture in bands that each fit in one request.
void putPicture(xcb_connection_t *c, xcb_pixmap_t pixmap, const QImage &picture, uint8_t depth)
{
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    constexpr uint32_t RequestHeader = 24;
    const uint32_t room = xcb_get_maximum_request_length(c) * 4 - RequestHeader;
    const int line = int(picture.bytesPerLine());
    const int band = std::max(1, int(room / uint32_t(line)));
    for (int top = 0; top < picture.height(); top += band) {
        const int rows = std::min(band, picture.height() - top);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, uint16_t(picture.width()),
                uint16_t(rows), 0, int16_t(top), 0, depth, uint32_t(rows * line),
                picture.constScanLine(top));
    }
    xcb_free_gc(c, gc);
}

} // namespace

void paintBeforeMapping(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window->windowHandle() || !serverReadsOurByteOrder(c))
        return;
    const auto w = xcb_window_t(window->internalWinId());
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr), &std::free);
    // Only the depths whose pixels are 32-bit words, as a QImage's are.
    if (!geometry || (geometry->depth != 24 && geometry->depth != 32))
        return;
    const QImage picture =
            pictureOf(window, QSize(geometry->width, geometry->height), geometry->depth);
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, geometry->depth, pixmap, w, geometry->width, geometry->height);
    putPicture(c, pixmap, picture, geometry->depth);
    xcb_change_window_attributes(c, w, XCB_CW_BACK_PIXMAP, &pixmap);
    // The window holds on to the pixmap for as long as it is its background.
    xcb_free_pixmap(c, pixmap);
}

} // namespace desktop
