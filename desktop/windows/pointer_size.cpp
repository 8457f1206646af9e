// Windows keeps the pointer size the player chose (Settings, Accessibility, Mouse pointer) as
// the size of its pointers at 96 dots per inch, 32 at the usual size.
#include "desktop/desktop.h"

#include <windows.h>

int desktop::pointerSize()
{
    DWORD size = 0;
    DWORD bytes = sizeof size;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Cursors", L"CursorBaseSize",
                RRF_RT_REG_DWORD, nullptr, &size, &bytes)
                    != ERROR_SUCCESS
            || size == 0)
        return 0;
    // Windows' 32 is the usual size, as X's 24 is.
    return int(size * 24 / 32);
}
