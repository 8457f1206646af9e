// Whether the game's X server is XWayland, an X server that a Wayland compositor runs for its
// X clients: it knows the pointer only while the pointer is over an X window.
#pragma once

bool underXWayland();
