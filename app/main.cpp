// Entry point: the main window is the start window; the program ends when it is closed.
#include "main_window/frmKlurva.h"
#include "app/start_guard.h"
#include "desktop/desktop.h"
#include "speech/spoken_line.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int, char **argv)
{
    if (const char *reason = desktop::reasonNotToStart()) {
        std::fputs(reason, stderr);
        return EXIT_FAILURE;
    }
    desktop::chooseWindowingPlatform();
    desktop::keepOutOfAHangingSession();
    // The game takes no command line: Qt sees the program's name and nothing else, so no
    // argument can change what the window looks like or where it opens.
    static int qtArgc = 1;
    StartGuard starting(desktop::reasonItCouldNotStart());
    QApplication app(qtArgc, argv);
    starting.standDown();
    // Lets a Wayland desktop match the window to its desktop entry; the title stays as it is.
    QGuiApplication::setDesktopFileName("se.klurva.Klurva");
    SpokenLine::setSink(desktop::announceToScreenReaders);
    frmKlurva window;
    window.showCentred();
    return app.exec();
}
