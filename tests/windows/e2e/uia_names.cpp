// A UI Automation client in a process of its own, as a screen reader is: it finds the game's
// visible windows, walks each one's tree of elements (support/uia_client.h) and prints every
// element's name, one per line in UTF-8, as it reads it.
// Exit status: 0 when the whole tree was walked; 3 when the windows were named but the walk
// below them got no answer within its bound; 1 or 2 when not even the windows could be read.
// Under Wine 8 the walk stops at the first step below a window: the game's GUI thread, which
// makes the child's element, waits in SendMessage for Wine's provider thread, and that thread
// asks the element for its runtime id through the GUI thread's apartment, by a posted message
// the waiting thread never takes. The game is left waiting too.
#include "support/uia_client.h"

#include <cstdio>
#include <vector>

namespace {

constexpr DWORD WalkBoundMs = 15000;

BOOL CALLBACK collectGameWindow(HWND window, LPARAM found)
{
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (IsWindowVisible(window) && wcsstr(title, L"Klurva"))
        reinterpret_cast<std::vector<HWND> *>(found)->push_back(window);
    return TRUE;
}

struct Walk
{
    uia_client::Uia uia;
    std::vector<HWND> windows;
    bool allNamed = true;
};

DWORD WINAPI walkWindows(void *parameter)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    auto *walk = static_cast<Walk *>(parameter);
    for (HWND window : walk->windows) {
        const auto names =
                uia_client::namesInWindow(walk->uia, window, [](const std::string &name) {
                    std::printf("%s\n", name.c_str());
                    std::fflush(stdout);
                });
        walk->allNamed = walk->allNamed && !names.empty();
    }
    CoUninitialize();
    return 0;
}

} // namespace

int main()
{
    Walk walk;
    if (!uia_client::loadUia(walk.uia))
        return 2;
    EnumWindows(collectGameWindow, reinterpret_cast<LPARAM>(&walk.windows));
    if (walk.windows.empty()) {
        std::fputs("uia_names: no visible window with Klurva in its title\n", stderr);
        return 1;
    }
    // On a thread of its own, so that a provider that never answers leaves the bound here.
    HANDLE walker = CreateThread(nullptr, 0, walkWindows, &walk, 0, nullptr);
    if (!walker || WaitForSingleObject(walker, WalkBoundMs) != WAIT_OBJECT_0) {
        std::fputs("uia_names: no answer below the windows within the bound\n", stderr);
        std::fflush(stdout);
        // The walker is stuck in a call that will not return; nothing can be released.
        ExitProcess(3);
    }
    if (!walk.allNamed) {
        std::fputs("uia_names: UI Automation gave no named element for a window\n", stderr);
        return 1;
    }
    return 0;
}
