// The procedures the window system calls (a subclassed control's, a dialog's,
// the timer registry's) never let a handler's exception through: the program
// goes on, the message gets the answer it would have had without the handler,
// and later messages reach the handlers again. An exception that escaped
// would end this program (the procedures are noexcept), so reaching the
// summary is part of the check.
#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/win32/timer_registry.h"
#include "res/dialog_ids.h"
#include "tests/win32/check.h"
#include "ui/win32/dlg/app.h"
#include "ui/win32/dlg/dialog.h"
#include "ui/win32/dlg/window.h"

namespace tw {
namespace {

constexpr UINT kAnswerMessage = WM_APP + 7;  // answered 77 by a handler that does not throw
constexpr LRESULT kAnswer = 77;
constexpr int kThrowingCommand = 4242;

struct ThrowCase {
    const char* name;
    std::function<void()> raise;
};

const ThrowCase kThrowCases[] = {
    {"a standard exception", [] { throw std::runtime_error("handler failed"); }},
    {"something else", [] { throw 42; }},
};

void PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    }
}

// A static control whose handler throws for WM_GETTEXTLENGTH while armed.
class ThrowingControl : public dlg::Window {
public:
    std::function<void()> raise;
    int calls = 0;

protected:
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == WM_GETTEXTLENGTH && raise) {
            ++calls;
            raise();
        }
        if (msg == kAnswerMessage) {
            result = kAnswer;
            return true;
        }
        return Window::HandleMessage(msg, wp, lp, result);
    }
};

void TestSubclassedControl() {
    HWND control = CreateWindowExW(0, L"STATIC", L"hello", WS_POPUP, 10, 10, 80, 20, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    if (!TW_CHECK(control != nullptr)) return;
    ThrowingControl view;
    TW_CHECK(view.Attach(control));
    for (const ThrowCase& c : kThrowCases) {
        view.raise = c.raise;
        view.calls = 0;
        // The static's own answer: its text is 5 characters long.
        CHECK_EQ(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0), LRESULT{5}, c.name);
        CHECK_EQ(view.calls, 1, c.name);
        CHECK_EQ(SendMessageW(control, kAnswerMessage, 0, 0), kAnswer, c.name);
        CHECK_TRUE(dlg::Window::FromHandle(control) == &view, c.name);
    }
    view.raise = nullptr;
    DestroyWindow(control);
    TW_CHECK(!view.IsAttached());
}

// A modeless dialog whose bound message, bound command and timer throw.
class ThrowingDialog : public dlg::Dialog {
public:
    ThrowingDialog() : Dialog(IDD_ABOUT, nullptr) {
        BindMessage(kAnswerMessage, [this](WPARAM, LPARAM) -> LRESULT {
            if (raise) raise();
            return kAnswer;
        });
        BindCommand(kThrowingCommand, [this] {
            ++commands;
            if (raise) raise();
        });
    }

    std::function<void()> raise;
    int commands = 0;
    int ticks = 0;
    int endAfterTicks = 0;  // modal runs: ends with IDOK on this tick

protected:
    bool OnTimer(UINT_PTR) override {
        ++ticks;
        if (endAfterTicks > 0 && ticks >= endAfterTicks) {
            KillTimer(1);
            EndDialog(IDOK);
            return true;
        }
        if (raise) raise();
        return true;
    }
};

void TestModelessDialog() {
    ThrowingDialog dialog;
    if (!TW_CHECK(dialog.Create())) return;
    HWND hwnd = dialog.Handle();
    for (const ThrowCase& c : kThrowCases) {
        dialog.raise = c.raise;
        // Left to the default dialog processing, which answers 0.
        CHECK_EQ(SendMessageW(hwnd, kAnswerMessage, 0, 0), LRESULT{0}, c.name);
        const int before = dialog.commands;
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(kThrowingCommand, BN_CLICKED), 0);
        CHECK_EQ(dialog.commands, before + 1, c.name);
        CHECK_TRUE(IsWindow(hwnd), c.name);

        dialog.ticks = 0;
        TW_CHECK(dialog.SetTimer(1, 15));
        PumpFor(250);
        dialog.KillTimer(1);
        // Every tick reached the handler, although each one threw.
        CHECK_TRUE(dialog.ticks >= 3, std::string(c.name) + ", ticks " + std::to_string(dialog.ticks));
    }
    dialog.raise = nullptr;
    TW_CHECK_EQ(SendMessageW(hwnd, kAnswerMessage, 0, 0), kAnswer);
    dialog.EndDialog(IDCANCEL);
    TW_CHECK(!IsWindow(hwnd));
}

// The modal loop survives throwing handlers and ends as asked.
class ModalThrowingDialog : public ThrowingDialog {
protected:
    bool OnInitDialog() override {
        ThrowingDialog::OnInitDialog();
        SetTimer(1, 15);
        PostMessageW(Handle(), kAnswerMessage, 0, 0);
        return true;
    }
};

void TestModalDialog() {
    ModalThrowingDialog dialog;
    dialog.raise = kThrowCases[0].raise;
    dialog.endAfterTicks = 4;
    TW_CHECK_EQ(dialog.DoModal(), INT_PTR{IDOK});
    TW_CHECK_EQ(dialog.ticks, 4);
}

class ThrowingTarget : public TimerTarget {
public:
    int ticks = 0;
    void OnTimer(unsigned) override {
        ++ticks;
        throw std::runtime_error("timer handler failed");
    }
};

// A registry timer whose target throws keeps firing.
void TestRegistryTimer() {
    win32::TimerRegistry registry;
    ThrowingTarget target;
    if (!TW_CHECK(registry.Arm(target, 3, 15))) return;
    PumpFor(250);
    registry.Disarm(target, 3);
    TW_CHECK_MSG(target.ticks >= 3, "ticks " + std::to_string(target.ticks));
}

}  // namespace
}  // namespace tw

int main() {
    tw::dlg::InitCommonControlClasses();
    tw::TestSubclassedControl();
    tw::TestModelessDialog();
    tw::TestModalDialog();
    tw::TestRegistryTimer();
    return tw::wintest::Finish("wintest_callbacks");
}
