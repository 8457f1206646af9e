// The application icon painted at one size in pixels, antialiased, with the shapes' edges
// moved onto the pixel grid so that they stay sharp at small sizes.
#pragma once

#include <QImage>

// size x size, transparent where no shape lies.
QImage paintIcon(int size);
