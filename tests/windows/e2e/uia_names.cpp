// A small UI Automation client, as a screen reader is one: it finds the game's visible
// windows, walks each one's tree of elements through UiaNodeFromHandle and UiaNavigate, and
// prints every element's name, read with UiaGetPropertyValue, one per line in UTF-8.
// uiautomationcore.dll is looked up at run time, since MinGW's import libraries lack it and
// its headers declare none of the client's functions.
// Exit status: 0 when the whole tree was walked; 3 when the windows were named but the walk
// below them got no answer within its bound (Wine 8 does not answer UiaNavigate into another
// process); 1 or 2 when not even the windows could be read.
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

DECLARE_HANDLE(UiaNode);

// As uiautomationcoreapi.h lays them out in the Windows SDK.
struct UiaCondition
{
    int conditionType; // ConditionType_True = 0
};
struct UiaCacheRequest
{
    UiaCondition *viewCondition;
    int scope; // TreeScope_Element = 1
    int *properties;
    int propertyCount;
    int *patterns;
    int patternCount;
    int elementMode; // AutomationElementMode_Full = 1
};
constexpr int TrueCondition = 0;
constexpr int TreeScopeElement = 1;
constexpr int ElementModeFull = 1;
constexpr int NavigateNextSibling = 1, NavigateFirstChild = 3;
constexpr int NamePropertyId = 30005;
constexpr int MostElements = 5000;
constexpr int DeepestLevel = 32;
constexpr DWORD WalkBoundMs = 15000;

struct Uia
{
    HRESULT(WINAPI *nodeFromHandle)(HWND, UiaNode *);
    HRESULT(WINAPI *getPropertyValue)(UiaNode, int, VARIANT *);
    HRESULT(WINAPI *navigate)
    (UiaNode, int, UiaCondition *, UiaCacheRequest *, SAFEARRAY **, BSTR *);
    HRESULT(WINAPI *nodeFromVariant)(VARIANT *, UiaNode *);
    BOOL(WINAPI *nodeRelease)(UiaNode);
};

template <typename Function> bool lookUp(HMODULE dll, const char *name, Function &function)
{
    // Through void (*)(), which GCC lets stand for any function type.
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(dll, name)));
    if (!function)
        std::fprintf(stderr, "uia_names: uiautomationcore.dll has no %s\n", name);
    return function != nullptr;
}

bool loadUia(Uia &uia)
{
    HMODULE dll = LoadLibraryW(L"uiautomationcore.dll");
    if (!dll) {
        std::fputs("uia_names: no uiautomationcore.dll\n", stderr);
        return false;
    }
    return lookUp(dll, "UiaNodeFromHandle", uia.nodeFromHandle)
            && lookUp(dll, "UiaGetPropertyValue", uia.getPropertyValue)
            && lookUp(dll, "UiaNavigate", uia.navigate)
            && lookUp(dll, "UiaHUiaNodeFromVariant", uia.nodeFromVariant)
            && lookUp(dll, "UiaNodeRelease", uia.nodeRelease);
}

std::string utf8(const wchar_t *text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

void printName(const Uia &uia, UiaNode node)
{
    VARIANT name;
    VariantInit(&name);
    if (SUCCEEDED(uia.getPropertyValue(node, NamePropertyId, &name)) && name.vt == VT_BSTR
            && name.bstrVal && SysStringLen(name.bstrVal) > 0) {
        std::printf("%s\n", utf8(name.bstrVal, SysStringLen(name.bstrVal)).c_str());
        std::fflush(stdout);
    }
    VariantClear(&name);
}

// The element next to node in the given direction, or null at the end.
UiaNode step(const Uia &uia, UiaNode node, int direction)
{
    UiaCondition any{ TrueCondition };
    UiaCacheRequest request{ &any, TreeScopeElement, nullptr, 0, nullptr, 0, ElementModeFull };
    SAFEARRAY *data = nullptr;
    BSTR structure = nullptr;
    UiaNode next = nullptr;
    if (SUCCEEDED(uia.navigate(node, direction, &any, &request, &data, &structure)) && data) {
        LONG at[2] = { 0, 0 };
        VARIANT element;
        VariantInit(&element);
        if (SUCCEEDED(SafeArrayGetElement(data, at, &element)))
            uia.nodeFromVariant(&element, &next);
        VariantClear(&element);
    }
    if (data)
        SafeArrayDestroy(data);
    SysFreeString(structure);
    return next;
}

void walk(const Uia &uia, UiaNode node, int level, int &seen)
{
    printName(uia, node);
    if (++seen >= MostElements || level >= DeepestLevel)
        return;
    for (UiaNode child = step(uia, node, NavigateFirstChild); child;) {
        walk(uia, child, level + 1, seen);
        UiaNode next = seen < MostElements ? step(uia, child, NavigateNextSibling) : nullptr;
        uia.nodeRelease(child);
        child = next;
    }
}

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
    Uia uia;
    std::vector<UiaNode> roots;
};

DWORD WINAPI walkBelowRoots(void *parameter)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    auto *walk_ = static_cast<Walk *>(parameter);
    int seen = 0;
    for (UiaNode root : walk_->roots)
        walk(walk_->uia, root, 0, seen);
    return 0;
}

} // namespace

int main()
{
    Uia uia{};
    if (!loadUia(uia))
        return 2;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    std::vector<HWND> windows;
    EnumWindows(collectGameWindow, reinterpret_cast<LPARAM>(&windows));
    if (windows.empty()) {
        std::fputs("uia_names: no visible window with Klurva in its title\n", stderr);
        return 1;
    }
    Walk all{ uia, {} };
    for (HWND window : windows) {
        UiaNode root = nullptr;
        if (FAILED(uia.nodeFromHandle(window, &root)) || !root) {
            std::fputs("uia_names: UiaNodeFromHandle found no element for the window\n", stderr);
            return 1;
        }
        all.roots.push_back(root);
    }
    // On a thread of its own, so that a provider that never answers leaves the bound here.
    HANDLE walker = CreateThread(nullptr, 0, walkBelowRoots, &all, 0, nullptr);
    if (!walker || WaitForSingleObject(walker, WalkBoundMs) != WAIT_OBJECT_0) {
        std::fputs("uia_names: no answer below the windows within the bound\n", stderr);
        std::fflush(stdout);
        // The walker is stuck in a call that will not return; nothing can be released.
        ExitProcess(3);
    }
    for (UiaNode root : all.roots)
        uia.nodeRelease(root);
    CoUninitialize();
    return 0;
}
