// Entry point: the main window is the start window; the program ends when it is closed.
#include "main_window/frmKlurva.h"
#include "app/platform_choice.h"
#include "app/session.h"
#include "app/start_guard.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int, char **argv)
{
    const char *userChoice = std::getenv("QT_QPA_PLATFORM");
    const char *xDisplay = std::getenv("DISPLAY");
    if (const char *reason = reasonNotToStart(userChoice, xDisplay)) {
        std::fputs(reason, stderr);
        return EXIT_FAILURE;
    }
    const char *platform = platformToForce(userChoice, xDisplay);
    if (platform)
        qputenv("QT_QPA_PLATFORM", platform);
    else
        platform = userChoice;
    keepOutOfAHangingSession();
    // The game takes no command line: Qt sees the program's name and nothing else, so no
    // argument can change what the window looks like or where it opens.
    static int qtArgc = 1;
    StartGuard starting(reasonItCouldNotStart(platform, xDisplay));
    QApplication app(qtArgc, argv);
    starting.standDown();
    // Lets a Wayland desktop match the window to its desktop entry; the title stays as it is.
    QGuiApplication::setDesktopFileName("se.klurva.Klurva");
    frmKlurva window;
    window.showCentred();
    return app.exec();
}
