// A program built for Windows' windowing subsystem starts with no console: what it writes goes
// nowhere, unless it takes the console of the program that started it.
#include "desktop/desktop.h"

#include <windows.h>

#include <cstdio>

namespace {

// A handle the starter gave on purpose, such as a file or a pipe, is kept.
bool leadsNowhere(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE
            || GetFileType(handle) == FILE_TYPE_UNKNOWN;
}

} // namespace

void desktop::writeToStartingConsole()
{
    const bool outNowhere = leadsNowhere(STD_OUTPUT_HANDLE);
    const bool errNowhere = leadsNowhere(STD_ERROR_HANDLE);
    if ((!outNowhere && !errNowhere) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (outNowhere)
        std::freopen("CONOUT$", "w", stdout);
    if (errNowhere)
        std::freopen("CONOUT$", "w", stderr);
}
