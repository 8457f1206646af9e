/*
 * Hands QT_QPA_PLATFORM and DISPLAY to the platform rules; chooseWindowingPlatform writes its
 * result back into the variable, so a reason asked for afterwards is judged by the forced
 * platform.
 */
#include "desktop/desktop.h"
#include "desktop/x11/platform_choice.h"

#include <QtGlobal>

#include <cstdlib>

const char *desktop::reasonNotToStart()
{
    return ::reasonNotToStart(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"));
}

void desktop::chooseWindowingPlatform()
{
    if (const char *platform =
                    platformToForce(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", platform);
}

std::string desktop::reasonItCouldNotStart()
{
    return ::reasonItCouldNotStart(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"));
}
