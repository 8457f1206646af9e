// A small UI Automation client, as a screen reader is one: from a window's handle it walks the
// tree of elements through UiaNodeFromHandle and UiaNavigate, and reads each element's name
// with UiaGetPropertyValue. uiautomationcore.dll is looked up at run time, since MinGW's
// import libraries lack it and its headers declare none of the client's functions.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include <cstdio>
#include <string>
#include <vector>

namespace uia_client {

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

struct Uia
{
    HRESULT(WINAPI *nodeFromHandle)(HWND, UiaNode *) = nullptr;
    HRESULT(WINAPI *getPropertyValue)(UiaNode, int, VARIANT *) = nullptr;
    HRESULT(WINAPI *navigate)
    (UiaNode, int, UiaCondition *, UiaCacheRequest *, SAFEARRAY **, BSTR *) = nullptr;
    HRESULT(WINAPI *nodeFromVariant)(VARIANT *, UiaNode *) = nullptr;
    BOOL(WINAPI *nodeRelease)(UiaNode) = nullptr;
};

template <typename Function> bool lookUp(HMODULE dll, const char *name, Function &function)
{
    // Through void (*)(), which GCC lets stand for any function type.
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(dll, name)));
    if (!function)
        std::fprintf(stderr, "uia_client: uiautomationcore.dll has no %s\n", name);
    return function != nullptr;
}

inline bool loadUia(Uia &uia)
{
    HMODULE dll = LoadLibraryW(L"uiautomationcore.dll");
    if (!dll) {
        std::fputs("uia_client: no uiautomationcore.dll\n", stderr);
        return false;
    }
    return lookUp(dll, "UiaNodeFromHandle", uia.nodeFromHandle)
            && lookUp(dll, "UiaGetPropertyValue", uia.getPropertyValue)
            && lookUp(dll, "UiaNavigate", uia.navigate)
            && lookUp(dll, "UiaHUiaNodeFromVariant", uia.nodeFromVariant)
            && lookUp(dll, "UiaNodeRelease", uia.nodeRelease);
}

inline std::string utf8(const wchar_t *text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// The element's name in UTF-8, empty where it has none.
inline std::string nameOf(const Uia &uia, UiaNode node)
{
    VARIANT name;
    VariantInit(&name);
    std::string text;
    if (SUCCEEDED(uia.getPropertyValue(node, NamePropertyId, &name)) && name.vt == VT_BSTR
            && name.bstrVal)
        text = utf8(name.bstrVal, SysStringLen(name.bstrVal));
    VariantClear(&name);
    return text;
}

// The element next to node in the given direction, or null at the end.
inline UiaNode step(const Uia &uia, UiaNode node, int direction)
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

// Every element's name at and below node, in the tree's order; a name-less element is left
// out, its children are not. onName, when given, sees each name as it is read.
template <typename OnName>
void walk(
        const Uia &uia, UiaNode node, std::vector<std::string> &names, OnName onName, int level = 0)
{
    std::string name = nameOf(uia, node);
    if (!name.empty()) {
        onName(name);
        names.push_back(std::move(name));
    }
    if (names.size() >= MostElements || level >= DeepestLevel)
        return;
    for (UiaNode child = step(uia, node, NavigateFirstChild); child;) {
        walk(uia, child, names, onName, level + 1);
        UiaNode next =
                names.size() < MostElements ? step(uia, child, NavigateNextSibling) : nullptr;
        uia.nodeRelease(child);
        child = next;
    }
}

// The names of the window's element and of everything below it; empty when UI Automation
// has no element for the window.
template <typename OnName>
std::vector<std::string> namesInWindow(const Uia &uia, HWND window, OnName onName)
{
    std::vector<std::string> names;
    UiaNode root = nullptr;
    if (FAILED(uia.nodeFromHandle(window, &root)) || !root)
        return names;
    walk(uia, root, names, onName);
    uia.nodeRelease(root);
    return names;
}

inline std::vector<std::string> namesInWindow(const Uia &uia, HWND window)
{
    return namesInWindow(uia, window, [](const std::string &) {});
}

} // namespace uia_client
