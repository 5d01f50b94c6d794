// The dialog layer on a real desktop: modal runs and their results, timers,
// bound commands and messages, data exchange with check boxes, edit box,
// combo box and slider, control subclassing, the application object, the
// resource templates, the activation of an owner a dialog disables, and the
// GDI owners.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "platform/win32/scoped_handles.h"
#include "res/dialog_ids.h"
#include "tests/win32/check.h"
#include "ui/win32/dlg/app.h"
#include "ui/win32/dlg/data_exchange.h"
#include "ui/win32/dlg/dialog.h"
#include "ui/win32/dlg/resources.h"
#include "ui/win32/dlg/window.h"
#include "tests/win32/desktop_probe.h"

namespace tw {
namespace {

// Drives the dialog layer through real windows, then compares what the objects and the system
// report. The modal tests share one dialog class: its members are pushed to the controls at init,
// a timer inside the modal loop records what it sees and changes the controls, and the chosen
// finish decides whether the changes come back. The findings stay in plain members, because the
// window is gone by the time DoModal returns and the test reads them. Templates and item helpers
// are tested on modeless dialogs without a message loop. Run registers the common control classes
// before the first dialog is built.
constexpr UINT kPrivateMessage = WM_APP + 25;
// A static control answers 0 to this message once the probe is detached, so a non-zero reply shows
// that the handler ran.
constexpr UINT kProbeMessage = WM_USER + 77;

// Answers kProbeMessage itself; everything else goes to the control.
class ProbeControl : public dlg::Window {
public:
    int probes = 0;
    int attachedCalls = 0;

protected:
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg != kProbeMessage) return Window::HandleMessage(msg, wp, lp, result);
        ++probes;
        // The reply depends on the argument, so a fixed or default answer cannot pass for it: 21
        // gives 42, 5 gives 10.
        result = static_cast<LRESULT>(wp) * 2;
        return true;
    }
    // Counted because the exchange passes over the control more than once, while the attachment
    // must happen a single time.
    void OnAttached() override { ++attachedCalls; }
};

// The options template: four kinds of control to exchange with. The test
// runs inside the modal loop, driven by a timer.
class ExchangeDialog : public dlg::Dialog {
public:
    enum class Finish { ByCode, ByOk, ByCancel };

    // The handlers are bound before the window exists and capture this, so the object has to stay
    // where it is while the dialog runs.
    explicit ExchangeDialog(Finish finish) : Dialog(IDD_OPTIONS, nullptr), finish_(finish) {
        BindCommand(IDC_DEFAULTS, [this] { ++defaultsClicks; });
        BindMessage(kPrivateMessage, [this](WPARAM wp, LPARAM lp) {
            // With the arguments 3 and 4 this stores 7, while the sender gets 77 back; the two
            // numbers show separately that the arguments arrived and that the return value
            // travelled out.
            lastPrivate = static_cast<int>(wp + lp);
            return LRESULT{77};
        });
    }

    // Members exchanged with the controls.
    int alwaysOnTop = 1;
    // The starting values differ from what tick 3 puts into the controls (1 to 0, 0 to 1, 3 to 6,
    // 7 to 2, and another file name), so a member that was pulled can be told from one left alone.
    int alwaysHint = 0;
    std::string soundFile = "ding.wav";
    int playTime = 3;
    int speed = 7;

    // What the test saw inside the loop.
    int ticks = 0;
    int defaultsClicks = 0;
    int lastPrivate = 0;
    LRESULT privateResult = 0;
    LRESULT probeResult = 0;
    bool pushedOk = false;
    bool sawEditAttached = false;
    ProbeControl edit;

protected:
    // One list serves both directions, at init and when the controls are pulled. The sound file id
    // appears twice: once to attach the window object, once to carry the text.
    void DoDataExchange(dlg::DataExchange& dx) override {
        dx.Control(IDC_SOUND_FILE, edit);
        dx.Check(IDC_ALWAYS_ON_TOP, alwaysOnTop);
        dx.Check(IDC_ALWAYS_HINT, alwaysHint);
        dx.Text(IDC_SOUND_FILE, soundFile);
        dx.ComboIndex(IDC_PLAY_TIME, playTime);
        dx.SliderPosition(IDC_PLAY_SPEED, speed);
    }

    bool OnInitDialog() override {
        // The items must exist before the base class pushes the members, since a combo box cannot
        // select index 3 while it is empty. Seven items give the indices 0 to 6, and tick 3 later
        // selects the last.
        for (const char* item : {"1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop"}) {
            AddComboItem(IDC_PLAY_TIME, item);
        }
        // The range covers both positions the test uses, 7 and 2, and is in place before the first
        // push.
        SetSliderRange(IDC_PLAY_SPEED, 1, 10, false);
        SetSliderTickFrequency(IDC_PLAY_SPEED, 1);
        Dialog::OnInitDialog();
        // Started after the push, so the first tick finds filled controls. Timer messages arrive
        // through the modal loop, which puts the work of OnTimer inside it.
        SetTimer(7, 30);
        return true;
    }

    bool OnTimer(UINT_PTR id) override {
        if (id != 7) return false;
        ++ticks;
        // The first tick checks the pushed values and sends messages; the controls are not changed
        // until tick 3, so the two stages cannot mix.
        if (ticks == 1) {
            pushedOk = IsChecked(IDC_ALWAYS_ON_TOP) && !IsChecked(IDC_ALWAYS_HINT) &&
                       ItemText(IDC_SOUND_FILE) == "ding.wav" && ComboSelection(IDC_PLAY_TIME) == 3 &&
                       SliderPosition(IDC_PLAY_SPEED) == 7;
            sawEditAttached = edit.IsAttached() && dlg::Window::FromHandle(Item(IDC_SOUND_FILE)) == &edit;
            // Built as a real button click would be: id in the low word, notification in the high
            // word, control handle in lParam. The send returns after the handler has run, so the
            // counter is already up to date.
            SendMessageA(Handle(), WM_COMMAND, MAKEWPARAM(IDC_DEFAULTS, BN_CLICKED),
                         reinterpret_cast<LPARAM>(Item(IDC_DEFAULTS)));
            privateResult = SendMessageA(Handle(), kPrivateMessage, 3, 4);
            // Sent to the edit control's own window, not to the dialog, so the answer 42 has to
            // come from the subclassing object.
            probeResult = SendMessageA(Item(IDC_SOUND_FILE), kProbeMessage, 21, 0);
        }
        if (ticks == 3) {
            // Stopped before anything else, so that the tick count stays at 3 while the dialog is
            // closing; the caller checks that number.
            KillTimer(7);
            SetCheck(IDC_ALWAYS_ON_TOP, false);
            SetCheck(IDC_ALWAYS_HINT, true);
            SetItemText(IDC_SOUND_FILE, "C:\\sounds\\other.wav");
            SetComboSelection(IDC_PLAY_TIME, 6);
            SetSliderPosition(IDC_PLAY_SPEED, 2, true);
            // ByCode pulls the members itself and ends with a result of its own. The other two
            // leave both steps to the dialog's handling of the standard buttons.
            switch (finish_) {
                case Finish::ByCode:
                    UpdateData(true);
                    EndDialog(42);
                    break;
                case Finish::ByOk:
                    // Posted rather than sent, so OnTimer returns first and the modal loop handles
                    // the command as it would a user's click.
                    PostMessageA(Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                    break;
                case Finish::ByCancel:
                    PostMessageA(Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                    break;
            }
        }
        return true;
    }

private:
    Finish finish_;
};

void TestModalRunWithExchange() {
    ExchangeDialog dialog(ExchangeDialog::Finish::ByCode);
    TW_CHECK_EQ(dialog.DoModal(), 42);
    // The answer is expected to stay true after the run has ended, although the handle is null by
    // then.
    TW_CHECK(dialog.IsModal());
    TW_CHECK_EQ(dialog.ticks, 3);  // the timer stopped after KillTimer
    TW_CHECK(dialog.pushedOk);
    TW_CHECK(dialog.sawEditAttached);
    // The exchange ran at init and again in UpdateData(true); the second pass must find the
    // control already attached and leave it so.
    TW_CHECK_EQ(dialog.edit.attachedCalls, 1);
    TW_CHECK_EQ(dialog.defaultsClicks, 1);
    TW_CHECK_EQ(dialog.lastPrivate, 7);
    TW_CHECK_EQ(dialog.privateResult, 77);
    TW_CHECK_EQ(dialog.probeResult, 42);
    TW_CHECK_EQ(dialog.edit.probes, 1);
    // Pulled back from the controls.
    TW_CHECK_EQ(dialog.alwaysOnTop, 0);
    TW_CHECK_EQ(dialog.alwaysHint, 1);
    TW_CHECK(dialog.soundFile == "C:\\sounds\\other.wav");
    TW_CHECK_EQ(dialog.playTime, 6);
    TW_CHECK_EQ(dialog.speed, 2);
    // The window is gone and the control object let go of it.
    TW_CHECK(dialog.Handle() == nullptr);
    // The edit object is a member and outlives its window, so it must have dropped the handle when
    // the control was destroyed.
    TW_CHECK(!dialog.edit.IsAttached());
}

// Both dialogs change their controls in the same way on tick 3; the posted command is the one
// difference, so it accounts for the members being 6 and 2 after OK but still 3 and 7 after
// Cancel.
void TestOkAndCancel() {
    ExchangeDialog ok(ExchangeDialog::Finish::ByOk);
    TW_CHECK_EQ(ok.DoModal(), IDOK);
    TW_CHECK_EQ(ok.playTime, 6);  // OK pulls the controls
    TW_CHECK_EQ(ok.speed, 2);

    ExchangeDialog cancel(ExchangeDialog::Finish::ByCancel);
    TW_CHECK_EQ(cancel.DoModal(), IDCANCEL);
    TW_CHECK_EQ(cancel.playTime, 3);  // Cancel leaves the members alone
    TW_CHECK_EQ(cancel.speed, 7);
    TW_CHECK(cancel.soundFile == "ding.wav");
}

// No template has this id, so creation fails before there is a window: the modal call reports -1
// and the modeless one false.
void TestMissingTemplate() {
    dlg::Dialog missing(4321, nullptr);
    TW_CHECK_EQ(missing.DoModal(), -1);
    TW_CHECK(!missing.Create());
}

std::string ClassOf(HWND window) {
    // Zeroed so that a failed call, as for a control that is missing, yields an empty name and
    // fails the comparison.
    char name[64] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

void TestTemplates() {
    {
        dlg::Dialog main(IDD_MAIN, nullptr);
        TW_CHECK(main.Create());
        HWND hwnd = main.Handle();
        char title[80] = {};
        GetWindowTextA(hwnd, title, sizeof(title));
        TW_CHECK(std::string(title) == "Tarnwick 1.2 - Dalvo version");
        TW_CHECK((GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0);
        TW_CHECK((GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_MINIMIZEBOX) != 0);
        for (int id : {IDC_AUTOPLAY, IDC_SHOWHINT, IDC_PLAYHINT, IDC_COLLAPSE}) {
            TW_CHECK(ClassOf(main.Item(id)) == "Button");
        }
        TW_CHECK(main.ItemText(IDC_AUTOPLAY) == "AutoPlay");
        TW_CHECK(main.ItemText(IDC_COLLAPSE) == "Collapse");
        // The button type is a number in the low bits, not a set of flags, so it is masked and
        // compared whole. Testing the bit of BS_DEFPUSHBUTTON (1) would also accept
        // BS_AUTOCHECKBOX (3).
        TW_CHECK_EQ(GetWindowLongPtrA(main.Item(IDC_SHOWHINT), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
        TW_CHECK(ClassOf(main.Item(IDC_HINTVIEW)) == "Static");
        // A child counts as visible only if its parents are too, so this also proves the dialog is
        // shown. Without that, the hidden ticker below would prove nothing.
        TW_CHECK(IsWindowVisible(main.Item(IDC_HINTVIEW)));
        TW_CHECK(ClassOf(main.Item(IDC_TICKER)) == "Static");
        TW_CHECK(!IsWindowVisible(main.Item(IDC_TICKER)));
        HMENU menu = GetMenu(hwnd);
        TW_CHECK_EQ(GetMenuItemCount(menu), 3);
        TW_CHECK_EQ(GetMenuItemID(GetSubMenu(menu, 0), 0), ID_PROGRAM_OPTIONS);
        // Positions start at 0 and separators count as items, so adding a separator to the
        // template changes these numbers.
        TW_CHECK_EQ(GetMenuItemCount(GetSubMenu(menu, 1)), 6);
        TW_CHECK_EQ(GetMenuItemID(GetSubMenu(menu, 2), 5), ID_BUG_REPORT);
        // Template units: the window is as big as the skin, 227 x 328 pixels
        // with the template's font; allow for font differences.
        const RECT client = main.ClientRect();
        std::printf("main window client area: %ld x %ld pixels\n", client.right, client.bottom);
        TW_CHECK(client.right > 180 && client.right < 280);
        TW_CHECK(client.bottom > 260 && client.bottom < 400);
        // A modeless dialog has no loop to leave, so EndDialog must have destroyed the window by
        // the time it returns.
        main.EndDialog(IDCANCEL);
        TW_CHECK(!IsWindow(hwnd));
    }
    {
        dlg::Dialog options(IDD_OPTIONS, nullptr);
        TW_CHECK(options.Create());
        // Check boxes, push buttons and group boxes share the class Button, so this proves that
        // the control exists, not which kind it is.
        for (int id : {IDC_ALWAYS_ON_TOP, IDC_ALWAYS_HINT, IDC_MINIMIZE_TO_TRAY, IDC_ALWAYS_PLAY_AGAIN,
                       IDC_SOUND_ON_START, IDC_SOUND_PLAY, IDC_SOUND_BROWSE, IDOK, IDCANCEL, IDC_DEFAULTS,
                       IDC_SPEED_GROUP}) {
            TW_CHECK(ClassOf(options.Item(id)) == "Button");
        }
        TW_CHECK(ClassOf(options.Item(IDC_PLAY_SPEED)) == TRACKBAR_CLASSA);
        TW_CHECK(ClassOf(options.Item(IDC_PLAY_TIME)) == "ComboBox");
        TW_CHECK(ClassOf(options.Item(IDC_SOUND_FILE)) == "Edit");
        TW_CHECK(options.ItemText(IDC_SPEED_GROUP) == "Play Speed");
        // A null module selects a system icon, which is shared and must not be destroyed by the
        // test.
        options.SetButtonIcon(IDC_SOUND_PLAY, LoadIconA(nullptr, MAKEINTRESOURCEA(32512)));
        TW_CHECK(options.SendItem(IDC_SOUND_PLAY, BM_GETIMAGE, IMAGE_ICON) != 0);
        options.EndDialog(IDCANCEL);
        TW_CHECK_EQ(options.Result(), IDCANCEL);
    }
    {
        dlg::Dialog about(IDD_ABOUT, nullptr);
        TW_CHECK(about.Create());
        for (int id : {IDC_ABOUT_WEBSITE, IDC_ABOUT_CONTACT, IDC_ABOUT_LEGAL, IDC_ABOUT_TRADEMARKS}) {
            TW_CHECK(ClassOf(about.Item(id)) == "Static");
        }
        TW_CHECK(ClassOf(about.Item(IDC_ABOUT_SETTINGS)) == "Edit");
        TW_CHECK(about.Item(IDOK) != nullptr);
        about.EndDialog(IDOK);
    }
    win32::Menu tray(LoadMenuA(dlg::ResourceInstance(), MAKEINTRESOURCEA(IDR_TRAY_MENU)));
    // The popup belongs to the loaded menu, so it is kept as a plain handle and is valid only
    // while tray lives.
    HMENU popup = GetSubMenu(tray.Get(), 0);
    TW_CHECK_EQ(GetMenuItemCount(popup), 5);
    TW_CHECK_EQ(GetMenuItemID(popup, 0), ID_TRAY_RESTORE);
    TW_CHECK_EQ(GetMenuItemID(popup, 2), ID_TRAY_OPTIONS);
    TW_CHECK_EQ(GetMenuItemID(popup, 4), ID_APP_EXIT);
}

// The main window as an owner (top-most, as it starts), counting its
// activations.
class OwnerDialog : public dlg::Dialog {
public:
    OwnerDialog() : Dialog(IDD_MAIN, nullptr) {}
    int activations = 0;

protected:
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == WM_ACTIVATE && LOWORD(wp) != WA_INACTIVE) ++activations;
        return Dialog::HandleMessage(msg, wp, lp, result);
    }
};

// A dialog over the owner; once up it activates the owner it disables, as
// the task bar or another program may, and waits for the activation to come
// back to it.
class OverOwnerDialog : public dlg::Dialog {
public:
    explicit OverOwnerDialog(OwnerDialog& owner) : Dialog(IDD_ABOUT, owner.Handle()), owner_(owner) {}
    bool ownerDisabled = false;
    int ownerActivations = 0;
    bool cameBack = false;

protected:
    bool OnInitDialog() override {
        Dialog::OnInitDialog();
        SetTimer(1, 50);
        return true;
    }
    bool OnTimer(UINT_PTR) override {
        ++ticks_;
        if (ticks_ == 1) {
            ownerDisabled = IsWindowEnabled(owner_.Handle()) == FALSE;
            const int before = owner_.activations;
            SetForegroundWindow(owner_.Handle());
            ownerActivations = owner_.activations - before;
        } else if (GetForegroundWindow() == Handle() && GetActiveWindow() == Handle()) {
            cameBack = true;
            EndDialog(IDOK);
        } else if (ticks_ > 40) {
            EndDialog(IDCANCEL);
        }
        return true;
    }

private:
    OwnerDialog& owner_;
    int ticks_ = 0;
};

void TestActivatingADisabledOwnerActivatesItsDialog() {
    OwnerDialog owner;
    TW_CHECK(owner.Create());
    SetWindowPos(owner.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(owner.Handle());
    OverOwnerDialog over(owner);
    TW_CHECK_EQ(over.DoModal(), IDOK);
    TW_CHECK(over.ownerDisabled);
    TW_CHECK_MSG(over.ownerActivations >= 1, "the disabled owner was never activated: nothing handed over");
    TW_CHECK_MSG(over.cameBack, "the activation of the disabled owner did not come back to the dialog");
    TW_CHECK(IsWindowEnabled(owner.Handle()) != FALSE);
    owner.EndDialog(IDCANCEL);
}

// A modeless dialog: item helpers, moving, showing, enabling.
void TestItemHelpers() {
    dlg::Dialog main(IDD_MAIN, nullptr);
    TW_CHECK(main.Create());
    main.MoveItem(IDC_AUTOPLAY, 114, 236, 102, 30, true);
    // The call above takes a position and a size, while the rectangle holds edges: 114 + 102 = 216
    // and 236 + 30 = 266.
    const RECT r = main.ItemRect(IDC_AUTOPLAY);
    TW_CHECK_EQ(r.left, 114);
    TW_CHECK_EQ(r.top, 236);
    TW_CHECK_EQ(r.right, 216);
    TW_CHECK_EQ(r.bottom, 266);
    main.EnableItem(IDC_SHOWHINT, false);
    TW_CHECK(!main.IsItemEnabled(IDC_SHOWHINT));
    main.EnableItem(IDC_SHOWHINT, true);
    TW_CHECK(main.IsItemEnabled(IDC_SHOWHINT));
    main.ShowItem(IDC_HINTVIEW, false);
    TW_CHECK(!IsWindowVisible(main.Item(IDC_HINTVIEW)));
    main.SetItemText(IDC_COLLAPSE, "Expand");
    TW_CHECK(main.ItemText(IDC_COLLAPSE) == "Expand");
    TW_CHECK(main.Item(9999) == nullptr);
    TW_CHECK(main.ItemText(9999).empty());

    ProbeControl probe;
    TW_CHECK(probe.Attach(main.Item(IDC_HINTVIEW)));
    ProbeControl second;
    TW_CHECK(!second.Attach(main.Item(IDC_HINTVIEW)));  // one object per window
    TW_CHECK(!probe.Attach(main.Item(IDC_TICKER)));     // one window per object
    TW_CHECK_EQ(probe.Send(kProbeMessage, 5), 10);
    probe.Detach();
    TW_CHECK(dlg::Window::FromHandle(main.Item(IDC_HINTVIEW)) == nullptr);
    TW_CHECK_EQ(SendMessageA(main.Item(IDC_HINTVIEW), kProbeMessage, 5, 0), 0);
    // The earlier refusal must have left this object unbound and usable, and Detach must have
    // freed the window for it.
    TW_CHECK(second.Attach(main.Item(IDC_HINTVIEW)));
}  // `second` is destroyed before the dialog: it unbinds itself

class TestApp : public dlg::App {
public:
    int modalResult = 0;

protected:
    bool InitInstance() override {
        ExchangeDialog dialog(ExchangeDialog::Finish::ByCode);
        modalResult = static_cast<int>(dialog.DoModal());
        // The dialog was the whole run. RunCurrent is expected to come back with 0 although
        // nothing here posts a quit message.
        return false;
    }
};

void TestApplicationObject() {
    TestApp app;
    TW_CHECK(dlg::App::Current() == &app);
    TW_CHECK_EQ(dlg::App::RunCurrent(GetModuleHandleA(nullptr), "--test", SW_SHOW), 0);
    TW_CHECK_EQ(app.modalResult, 42);
    TW_CHECK(app.CommandLine() == "--test");
}

void TestGdiOwners() {
    win32::WindowDC screen(nullptr);
    TW_CHECK(static_cast<bool>(screen));
    win32::MemoryDC memory(screen.Get());
    // A new memory DC already holds a default bitmap; it is remembered to prove that the guard
    // puts it back.
    HGDIOBJ original = GetCurrentObject(memory.Get(), OBJ_BITMAP);
    {
        win32::Bitmap bitmap(CreateCompatibleBitmap(screen.Get(), 17, 9));
        TW_CHECK_EQ(win32::BitmapSize(bitmap.Get()).cx, 17);
        TW_CHECK_EQ(win32::BitmapSize(bitmap.Get()).cy, 9);
        // Declared after the bitmap and so destroyed before it: the DC lets go of the bitmap
        // before its owner deletes it. The loop below relies on the same order.
        win32::SelectObjectGuard selected(memory.Get(), bitmap.Get());
        TW_CHECK(selected.Selected());
        TW_CHECK(GetCurrentObject(memory.Get(), OBJ_BITMAP) == bitmap.Get());
    }
    TW_CHECK(GetCurrentObject(memory.Get(), OBJ_BITMAP) == original);
    TW_CHECK_EQ(win32::BitmapSize(nullptr).cx, 0);

    win32::Pen pen(CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
    win32::Pen moved(std::move(pen));
    TW_CHECK(!pen && moved);
    // The raw handle is kept so that the system can be asked about the pen after its owner has let
    // go; assigning an empty owner must delete the old pen.
    HPEN handle = moved.Get();
    moved = win32::Pen();
    TW_CHECK_EQ(GetObjectType(handle), 0);  // deleted

    // Each round makes a DC, a bitmap, a font and a pen. One leaked object per round would raise
    // the count by 500, far above the tolerance of 2.
    const long before = wintest::GdiObjectCount();
    for (int i = 0; i < 500; ++i) {
        win32::MemoryDC dc(screen.Get());
        win32::Bitmap bitmap(CreateCompatibleBitmap(screen.Get(), 8, 8));
        win32::SelectObjectGuard selectedBitmap(dc.Get(), bitmap.Get());
        win32::Font font(CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
        win32::SelectObjectGuard selectedFont(dc.Get(), font.Get());
        win32::Pen line(CreatePen(PS_SOLID, 1, RGB(i & 0xFF, 0, 0)));
        win32::SelectObjectGuard selectedPen(dc.Get(), line.Get());
        MoveToEx(dc.Get(), 0, 0, nullptr);
        LineTo(dc.Get(), 7, 7);
    }
    const long after = wintest::GdiObjectCount();
    std::printf("GDI objects: %ld before, %ld after 500 rounds\n", before, after);
    TW_CHECK(after - before <= 2);
}

int Run() {
    TW_CHECK(dlg::InitCommonControlClasses());
    TestModalRunWithExchange();
    TestOkAndCancel();
    TestMissingTemplate();
    TestTemplates();
    TestItemHelpers();
    TestActivatingADisabledOwnerActivatesItsDialog();
    TestApplicationObject();
    TestGdiOwners();
    return wintest::Finish("wintest_dialog");
}

}  // namespace
}  // namespace tw

int main() { return tw::Run(); }
