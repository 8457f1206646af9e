// AT-SPI has no notice of its own that Orca speaks as a line: the game's lines go through the
// attention moving to an object (speech/), so nothing is raised here.
#include "desktop/desktop.h"

bool desktop::announceToScreenReaders(QWidget *, const QString &)
{
    return false;
}
