// A window's first frame on the X server.
#pragma once

class QWidget;

namespace desktop {

// What the X server shows of a window the moment it maps it is the window's background, until
// the program has painted: for a Qt window no background at all, which a compositor shows as
// black, or as whatever was there before. Gives the window, as its background, its own picture
// as it stands now, so that its first frame already shows it. For a window not yet mapped, after
// the last change to what it shows. Off xcb, and before Qt made the window, it does nothing.
void paintBeforeMapping(QWidget *window);

} // namespace desktop
