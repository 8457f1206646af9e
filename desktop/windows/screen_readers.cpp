// Narrator and NVDA speak a line raised as UI Automation's notification event on the window's
// provider. The call came with Windows 10 1709: MinGW's headers do not declare it, and Wine 8
// does not export it, so both calls are looked up at run time, once, and a Windows without
// them leaves the line to the attention moving to an object (speech/).
#include "desktop/desktop.h"

#include <QString>
#include <QWidget>

#include <windows.h>
#include <oleauto.h>

namespace {

// The provider is only handed from one call to the other, then released: IUnknown's part of
// IRawElementProviderSimple is all this code touches.
using ClientsAreListening = BOOL(WINAPI *)();
using HostProviderFromHwnd = HRESULT(WINAPI *)(HWND, IUnknown **);
using RaiseNotificationEvent = HRESULT(WINAPI *)(IUnknown *, int, int, BSTR, BSTR);

// A line that says what the player's action did, and every line spoken in its turn: the same
// words twice in a row are two answers.
constexpr int NotificationKindActionCompleted = 2;
constexpr int NotificationProcessingAll = 2;

struct UiaCalls
{
    ClientsAreListening clientsAreListening = nullptr;
    HostProviderFromHwnd hostProviderFromHwnd = nullptr;
    RaiseNotificationEvent raiseNotificationEvent = nullptr;
};

template <typename Call> Call lookUp(HMODULE module, const char *name)
{
    // Through void (*)(): a call's address converts to any call's type without a warning.
    return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

const UiaCalls &uiaCalls()
{
    static const UiaCalls calls = [] {
        UiaCalls found;
        if (const HMODULE module = LoadLibraryW(L"uiautomationcore.dll")) {
            found.clientsAreListening =
                    lookUp<ClientsAreListening>(module, "UiaClientsAreListening");
            found.hostProviderFromHwnd =
                    lookUp<HostProviderFromHwnd>(module, "UiaHostProviderFromHwnd");
            found.raiseNotificationEvent =
                    lookUp<RaiseNotificationEvent>(module, "UiaRaiseNotificationEvent");
        }
        return found;
    }();
    return calls;
}

HWND handleOf(const QWidget *window)
{
    const QWidget *top = window ? window->window() : nullptr;
    return top && top->windowHandle() ? reinterpret_cast<HWND>(top->internalWinId()) : nullptr;
}

BSTR bstrOf(const QString &text)
{
    return SysAllocStringLen(reinterpret_cast<const OLECHAR *>(text.utf16()), UINT(text.size()));
}

} // namespace

bool desktop::announceToScreenReaders(QWidget *window, const QString &line)
{
    const UiaCalls &uia = uiaCalls();
    const HWND handle = handleOf(window);
    if (!uia.clientsAreListening || !uia.hostProviderFromHwnd || !uia.raiseNotificationEvent
            || !handle)
        return false;
    // With no screen reader listening, the line is not spoken at all, as without the notice.
    if (!uia.clientsAreListening())
        return true;
    IUnknown *provider = nullptr;
    if (FAILED(uia.hostProviderFromHwnd(handle, &provider)) || !provider)
        return false;
    BSTR text = bstrOf(line);
    BSTR activity = SysAllocString(L"Klurva");
    const HRESULT raised = uia.raiseNotificationEvent(
            provider, NotificationKindActionCompleted, NotificationProcessingAll, text, activity);
    SysFreeString(activity);
    SysFreeString(text);
    provider->Release();
    return SUCCEEDED(raised);
}
