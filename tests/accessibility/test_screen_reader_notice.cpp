// The notice for Windows' screen readers on a real window of Windows' own platform: raised where
// uiautomationcore.dll has UI Automation's notification event and a provider for the window, and
// declined, so that the voices carry the line, where it has not (Wine 8 lacks the event).
#include "desktop/desktop.h"

#include <QTest>
#include <QWidget>

#include <windows.h>

namespace {

struct Found
{
    bool listeningExported = false;
    bool listening = false;
    bool raiseExported = false;
    bool hostProviderExported = false;
    bool providerGiven = false;
};

Found lookAtUiaCore(HWND window)
{
    Found found;
    const HMODULE module = LoadLibraryW(L"uiautomationcore.dll");
    if (!module)
        return found;
    found.raiseExported = GetProcAddress(module, "UiaRaiseNotificationEvent") != nullptr;
    using Listening = BOOL(WINAPI *)();
    const auto listening = reinterpret_cast<Listening>(
            reinterpret_cast<void (*)()>(GetProcAddress(module, "UiaClientsAreListening")));
    found.listeningExported = listening != nullptr;
    found.listening = listening && listening();
    using HostProvider = HRESULT(WINAPI *)(HWND, IUnknown **);
    const auto hostProvider = reinterpret_cast<HostProvider>(
            reinterpret_cast<void (*)()>(GetProcAddress(module, "UiaHostProviderFromHwnd")));
    found.hostProviderExported = hostProvider != nullptr;
    IUnknown *provider = nullptr;
    if (hostProvider && SUCCEEDED(hostProvider(window, &provider)) && provider) {
        found.providerGiven = true;
        provider->Release();
    }
    return found;
}

} // namespace

class TestScreenReaderNotice : public QObject
{
    Q_OBJECT

private slots:
    void raisedExactlyWhereWindowsHasTheMeans()
    {
        QWidget window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto handle = reinterpret_cast<HWND>(window.winId());
        QVERIFY(IsWindow(handle));
        const Found found = lookAtUiaCore(handle);
        qInfo("uiautomationcore.dll: UiaRaiseNotificationEvent %s, UiaHostProviderFromHwnd %s, "
              "UiaClientsAreListening %s (%s), a provider for the window %s",
                found.raiseExported ? "exported" : "missing",
                found.hostProviderExported ? "exported" : "missing",
                found.listeningExported ? "exported" : "missing",
                found.listening ? "a client listens" : "no client",
                found.providerGiven ? "given" : "refused");

        const bool raised = desktop::announceToScreenReaders(&window, "Rad 1 öppen.");

        // With nobody listening there is nothing to speak, and the line counts as said.
        const bool expected = found.raiseExported && found.hostProviderExported
                && found.listeningExported && (!found.listening || found.providerGiven);
        QCOMPARE(raised, expected);
        // A child's line goes to its window's provider: the same answer.
        QWidget child(&window);
        QCOMPARE(desktop::announceToScreenReaders(&child, "röd vald"), raised);
    }

    void noWindowYetNoNotice()
    {
        QWidget neverShown;
        QVERIFY(!desktop::announceToScreenReaders(&neverShown, "röd vald"));
        QVERIFY(!desktop::announceToScreenReaders(nullptr, "röd vald"));
    }
};

QTEST_MAIN(TestScreenReaderNotice)
#include "test_screen_reader_notice.moc"
