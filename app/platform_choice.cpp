#include "app/platform_choice.h"

const char *platformToForce(const char *userChoice, const char *xDisplay)
{
    const bool userChose = userChoice && *userChoice;
    const bool xThere = xDisplay && *xDisplay;
    return !userChose && xThere ? "xcb" : nullptr;
}
