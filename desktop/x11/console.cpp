// A program started from a terminal writes to it already.
#include "desktop/desktop.h"

void desktop::writeToStartingConsole() { }
