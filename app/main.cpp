// Entry point: the main window is the start window; the program ends when it is closed.
#include "main_window/frmKlurva.h"
#include "app/command_line.h"
#include "app/start_guard.h"
#include "desktop/desktop.h"
#include "speech/spoken_line.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    desktop::writeToStartingConsole();
    const CommandLine line = readCommandLine(argc, argv);
    if (line.answer != CommandLine::Answer::Play)
        return answer(line);
    if (const char *reason = desktop::reasonNotToStart()) {
        std::fputs(reason, stderr);
        return EXIT_FAILURE;
    }
    desktop::chooseWindowingPlatform();
    if (!desktop::keepOutOfAHangingSession())
        return EXIT_FAILURE;
    // Qt sees the program's name and nothing else, so that no argument but the game's own can
    // change what the window looks like or where it opens.
    static int qtArgc = 1;
    StartGuard starting(desktop::reasonItCouldNotStart());
    QApplication app(qtArgc, argv);
    starting.standDown();
    // Lets a Wayland desktop match the window to its desktop entry; the title stays as it is.
    QGuiApplication::setDesktopFileName("se.klurva.Klurva");
    SpokenLine::setSink(desktop::announceToScreenReaders);
    frmKlurva window;
    if (line.marks)
        window.showMarksFromTheStart();
    window.showCentred();
    return app.exec();
}
