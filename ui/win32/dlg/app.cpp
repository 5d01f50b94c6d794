#include "ui/win32/dlg/app.h"

#include <commctrl.h>
#include <objbase.h>

namespace tw::dlg {
namespace {
// The application object WinMain runs: the program's one static App,
// registered by its constructor (a stack of them, for the Windows tests that
// make their own). Process-wide because WinMain has no other way to reach an
// object made before it starts.
App* g_current = nullptr;

// The user-interface thread's single-threaded apartment, for as long as the
// application runs: accessibility clients of other processes reach the
// windows' accessible objects through it, and shell calls expect it.
class UiApartment {
public:
    UiApartment() : joined_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~UiApartment() {
        if (joined_) CoUninitialize();
    }
    UiApartment(const UiApartment&) = delete;
    UiApartment& operator=(const UiApartment&) = delete;

private:
    bool joined_;
};
}  // namespace

bool InitCommonControlClasses() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES;
    return InitCommonControlsEx(&controls) != FALSE;
}

App::App() : previous_(g_current) { g_current = this; }

App::~App() {
    if (g_current == this) g_current = previous_;
}

App* App::Current() { return g_current; }

int App::RunCurrent(HINSTANCE instance, const char* commandLine, int show) {
    return g_current != nullptr ? g_current->Run(instance, commandLine, show) : 1;
}

int App::Run(HINSTANCE instance, const char* commandLine, int show) {
    instance_ = instance;
    commandLine_ = commandLine != nullptr ? commandLine : "";
    show_ = show;
    UiApartment apartment;
    InitCommonControlClasses();
    if (!InitInstance()) return 0;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace tw::dlg
