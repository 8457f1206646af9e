// Entry point: the main window is the start window; the program ends when it is closed.
#include "main_window/frmKlurva.h"
#include "app/platform_choice.h"

#include <QApplication>

#include <cstdlib>

int main(int, char **argv)
{
    if (const char *platform =
                    platformToForce(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", platform);
    // The game takes no command line: Qt sees the program's name and nothing else, so no
    // argument can change what the window looks like or where it opens.
    static int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // Lets a Wayland desktop match the window to its desktop entry; the title stays as it is.
    QGuiApplication::setDesktopFileName("se.klurva.Klurva");
    frmKlurva window;
    window.showCentred();
    return app.exec();
}
