// On Windows the game starts on Windows' own platform: there is no display to find, and no
// session bus or session manager to keep out of.
#include "desktop/desktop.h"

const char *desktop::reasonNotToStart()
{
    return nullptr;
}

void desktop::chooseWindowingPlatform() { }

std::string desktop::reasonItCouldNotStart()
{
    return "klurva: cannot start Windows' windowing platform.\n";
}

bool desktop::keepOutOfAHangingSession()
{
    return true;
}
