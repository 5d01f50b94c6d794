#include "ui/win32/dlg/dialog.h"

#include <commctrl.h>
#include <windowsx.h>

#include "platform/win32/callback_boundary.h"
#include "platform/win32/wide_text.h"
#include "ui/win32/dlg/data_exchange.h"
#include "ui/win32/dlg/resources.h"
#include "ui/win32/dlg/window.h"

namespace tw::dlg {
namespace {

// Messages whose result a dialog procedure returns itself instead of through
// DWLP_MSGRESULT.
bool ReturnsResultDirectly(UINT msg) {
    // For these messages the system reads the dialog procedure's return value itself, such as a
    // brush handle. Sending one through DWLP_MSGRESULT would give the system a plain TRUE in place
    // of the handle.
    switch (msg) {
        case WM_INITDIALOG:
        case WM_CHARTOITEM:
        case WM_VKEYTOITEM:
        case WM_COMPAREITEM:
        case WM_QUERYDRAGICON:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return true;
        default:
            return false;
    }
}

// The shown window this one owns that a modal run keeps it disabled for:
// the last one active, else any shown and enabled one; nullptr if none.
HWND PopupThatDisables(HWND owner) {
    HWND last = GetLastActivePopup(owner);
    if (last != nullptr && last != owner && IsWindowVisible(last) != FALSE) return last;
    HWND found = nullptr;
    struct Search {
        HWND owner;
        HWND* found;
    } search{owner, &found};
    EnumThreadWindows(
        GetWindowThreadProcessId(owner, nullptr),
        [](HWND window, LPARAM data) noexcept -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (GetWindow(window, GW_OWNER) != s->owner || IsWindowVisible(window) == FALSE ||
                IsWindowEnabled(window) == FALSE) {
                return TRUE;
            }
            *s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return found;
}

// Posted to a disabled dialog that was activated: the activation goes on to
// the window it waits for, once the activation itself is over.
UINT HandOverActivationMessage() {
    static const UINT message = RegisterWindowMessageW(L"TarnwickDialogHandOverActivation");
    return message;
}

}  // namespace

Dialog::Dialog(int templateId, HWND parent) : templateId_(templateId), parent_(parent) {}

Dialog::~Dialog() {
    if (hwnd_ != nullptr) {
        // The derived object is gone: no more dispatching to it.
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        HWND hwnd = hwnd_;
        hwnd_ = nullptr;
        // DestroyWindow sends its messages synchronously, and with the user data cleared
        // DialogProc answers them with FALSE, so OnDestroy does not run on this path. A modal
        // window belongs to DialogBoxParamW, which destroys it itself.
        if (!modal_) DestroyWindow(hwnd);
    }
}

INT_PTR CALLBACK Dialog::DialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
    if (msg == WM_INITDIALOG) {
        auto* created = reinterpret_cast<Dialog*>(lp);
        // Set before the message is dispatched, so that OnInitDialog can already reach the
        // controls.
        created->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* self = reinterpret_cast<Dialog*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when no object is stored yet. They
    // go to default processing and never reach a hook or bound handler.
    if (self == nullptr) return FALSE;
    LRESULT result = 0;
    const bool handled = win32::GuardedCall(
        "dialog", [&] { return self->HandleMessage(msg, wp, lp, result); }, [] { return false; });
    // WM_NCDESTROY is the window's last message. Clearing both links after the dispatch still lets
    // a bound handler see it, and a null hwnd_ allows DoModal or Create to run again on the same
    // object.
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    if (!handled) return FALSE;
    if (ReturnsResultDirectly(msg)) return static_cast<INT_PTR>(result);
    // TRUE only says the message was handled; the real result travels in DWLP_MSGRESULT. If
    // OnEraseBkgnd returns true with erased = false, result is 0: the default erase is skipped and
    // the sender learns that the background was not drawn.
    SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}

INT_PTR Dialog::DoModal() {
    // A window already exists, so a second run is refused and result_ keeps its value.
    if (hwnd_ != nullptr) return -1;
    modal_ = true;
    // Unicode windows: their texts (paths among them) hold every character.
    result_ = DialogBoxParamW(ResourceInstance(), MAKEINTRESOURCEW(templateId_), parent_, &Dialog::DialogProc,
                              reinterpret_cast<LPARAM>(this));
    return result_;
}

bool Dialog::Create() {
    if (hwnd_ != nullptr) return false;
    // Must be set before the window is created, because OnInitDialog may call EndDialog, which
    // chooses its way of closing by modal_.
    modal_ = false;
    return CreateDialogParamW(ResourceInstance(), MAKEINTRESOURCEW(templateId_), parent_, &Dialog::DialogProc,
                              reinterpret_cast<LPARAM>(this)) != nullptr;
}

void Dialog::EndDialog(INT_PTR result) {
    result_ = result;
    if (hwnd_ == nullptr) return;
    // The modal call only marks the dialog to close, so the window and hwnd_ stay valid until the
    // running handler returns. DestroyWindow acts at once: hwnd_ is already null when it comes
    // back.
    if (modal_) {
        ::EndDialog(hwnd_, result);
    } else {
        DestroyWindow(hwnd_);
    }
}

bool Dialog::UpdateData(bool save) {
    if (hwnd_ == nullptr) return false;
    // The pass object lives for this one call. A missing control does not stop the pass, so a
    // false return can leave some values already transferred.
    DataExchange dx(*this, save);
    DoDataExchange(dx);
    return dx.Ok();
}

void Dialog::BindCommand(int id, std::function<void()> handler, int code) {
    // The key is the pair of id and code, so one control can have a handler per notification.
    // Binding the same pair again replaces the earlier handler.
    commands_[{id, code}] = std::move(handler);
}

void Dialog::BindMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler) {
    messages_[message] = std::move(handler);
}

bool Dialog::DispatchCommand(int id, int code, HWND control) {
    // A click on button 1036 arrives with wp = 0x0000040C, which splits into id 1036 and code 0
    // and finds the key {1036, 0}. A bound handler replaces OnCommand for that pair, so binding
    // IDOK bypasses OnOK unless the handler calls it.
    auto bound = commands_.find({id, code});
    if (bound != commands_.end()) {
        bound->second();
        return true;
    }
    return OnCommand(id, code, control);
}

bool Dialog::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    auto bound = messages_.find(msg);
    if (bound != messages_.end()) {
        result = bound->second(wp, lp);
        return true;
    }
    if (msg != 0 && msg == HandOverActivationMessage()) {
        if (IsWindowEnabled(hwnd_) == FALSE) {
            if (HWND popup = PopupThatDisables(hwnd_)) SetForegroundWindow(popup);
        }
        result = 0;
        return true;
    }
    switch (msg) {
        case WM_INITDIALOG:
            result = OnInitDialog() ? TRUE : FALSE;
            return true;
        case WM_ACTIVATE:
            // Activated while a dialog of its own keeps it disabled (from the
            // task bar, by another program, by the window system itself):
            // the dialog is what must have the keyboard, and be seen. The
            // system's own processing of the activation goes on.
            if (LOWORD(wp) != WA_INACTIVE && IsWindowEnabled(hwnd_) == FALSE && PopupThatDisables(hwnd_) != nullptr) {
                PostMessageW(hwnd_, HandOverActivationMessage(), 0, 0);
            }
            return false;
        case WM_COMMAND:
            return DispatchCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
        case WM_TIMER:
            return OnTimer(static_cast<UINT_PTR>(wp));
        case WM_PAINT:
            return OnPaint();
        case WM_ERASEBKGND: {
            bool erased = false;
            if (!OnEraseBkgnd(reinterpret_cast<HDC>(wp), erased)) return false;
            result = erased ? TRUE : FALSE;
            return true;
        }
        case WM_SIZE:
            OnSize(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
            return false;
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: {
            HBRUSH brush = OnCtlColor(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp), msg);
            if (brush == nullptr) return false;
            result = reinterpret_cast<LRESULT>(brush);
            return true;
        }
        case WM_HSCROLL:
            OnHScroll(LOWORD(wp), static_cast<short>(HIWORD(wp)), reinterpret_cast<HWND>(lp));
            return false;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
            if (item == nullptr || !OnDrawItem(static_cast<int>(wp), *item)) return false;
            result = TRUE;
            return true;
        }
        case WM_SYSCOMMAND:
            return OnSysCommand(static_cast<UINT>(wp), lp);
        case WM_CLOSE:
            return OnClose();
        case WM_MOUSEMOVE:
            return OnMouseMove(static_cast<UINT>(wp), POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        case WM_LBUTTONDOWN:
            return OnLButtonDown(static_cast<UINT>(wp), POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        case WM_QUERYDRAGICON: {
            HCURSOR icon = OnQueryDragIcon();
            if (icon == nullptr) return false;
            result = reinterpret_cast<LRESULT>(icon);
            return true;
        }
        case WM_DESTROY:
            OnDestroy();
            return false;
        default:
            return false;
    }
}

void Dialog::DoDataExchange(DataExchange&) {}

bool Dialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

bool Dialog::OnCommand(int id, int, HWND) {
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

void Dialog::OnOK() {
    // If a control is missing, the dialog stays open, although the members read so far have
    // changed.
    if (UpdateData(true)) EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

bool Dialog::OnTimer(UINT_PTR) { return false; }
bool Dialog::OnPaint() { return false; }
bool Dialog::OnEraseBkgnd(HDC, bool&) { return false; }
void Dialog::OnSize(UINT, int, int) {}
HBRUSH Dialog::OnCtlColor(HDC, HWND, UINT) { return nullptr; }
void Dialog::OnHScroll(int, int, HWND) {}

bool Dialog::OnDrawItem(int, const DRAWITEMSTRUCT& item) {
    // Only controls bound through Window::Attach are found here; others leave the message to
    // default processing.
    Window* control = Window::FromHandle(item.hwndItem);
    return control != nullptr && control->OnDrawItem(item);
}

bool Dialog::OnSysCommand(UINT, LPARAM) { return false; }
// Default processing answers WM_CLOSE by posting a click of IDCANCEL, so the close box normally
// ends in OnCancel.
bool Dialog::OnClose() { return false; }
bool Dialog::OnMouseMove(UINT, POINT) { return false; }
bool Dialog::OnLButtonDown(UINT, POINT) { return false; }
HCURSOR Dialog::OnQueryDragIcon() { return nullptr; }
void Dialog::OnDestroy() {}

// ---- Window helpers ----------------------------------------------------------

RECT Dialog::ClientRect() const {
    RECT rect{};
    if (hwnd_ != nullptr) GetClientRect(hwnd_, &rect);
    return rect;
}

void Dialog::Invalidate(bool erase) const {
    if (hwnd_ != nullptr) InvalidateRect(hwnd_, nullptr, erase ? TRUE : FALSE);
}

void Dialog::Update() const {
    if (hwnd_ != nullptr) UpdateWindow(hwnd_);
}

bool Dialog::SetTimer(UINT_PTR id, UINT milliseconds) const {
    // With no timer procedure the system posts WM_TIMER to the dialog, which leads to OnTimer.
    // Reusing an id replaces the running timer.
    return hwnd_ != nullptr && ::SetTimer(hwnd_, id, milliseconds, nullptr) != 0;
}

void Dialog::KillTimer(UINT_PTR id) const {
    if (hwnd_ != nullptr) ::KillTimer(hwnd_, id);
}

void Dialog::SetTitle(const std::string& text) const {
    if (hwnd_ != nullptr) SetWindowTextW(hwnd_, win32::Utf16FromUtf8(text).c_str());
}

// ---- Control helpers ---------------------------------------------------------

HWND Dialog::Item(int id) const { return hwnd_ != nullptr ? GetDlgItem(hwnd_, id) : nullptr; }

LRESULT Dialog::SendItem(int id, UINT msg, WPARAM wp, LPARAM lp) const {
    HWND item = Item(id);
    return item != nullptr ? SendMessageW(item, msg, wp, lp) : 0;
}

// The indeterminate state counts as not checked.
bool Dialog::IsChecked(int id) const { return SendItem(id, BM_GETCHECK) == BST_CHECKED; }

void Dialog::SetCheck(int id, bool checked) const {
    SendItem(id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool Dialog::IsItemEnabled(int id) const {
    HWND item = Item(id);
    return item != nullptr && IsWindowEnabled(item);
}

void Dialog::EnableItem(int id, bool enable) const {
    if (HWND item = Item(id)) EnableWindow(item, enable ? TRUE : FALSE);
}

void Dialog::ShowItem(int id, bool show) const {
    if (HWND item = Item(id)) ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

std::string Dialog::ItemText(int id) const {
    HWND item = Item(id);
    if (item == nullptr) return {};
    return win32::WindowTextUtf8(item);
}

void Dialog::SetItemText(int id, const std::string& text) const {
    if (HWND item = Item(id)) SetWindowTextW(item, win32::Utf16FromUtf8(text).c_str());
}

RECT Dialog::ItemRect(int id) const {
    RECT rect{};
    HWND item = Item(id);
    if (item == nullptr) return rect;
    GetWindowRect(item, &rect);
    // Converts both corners from screen to client coordinates. With the client origin at (100,
    // 200) on the screen, a control at (110, 230)-(190, 253) becomes (10, 30)-(90, 53).
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void Dialog::MoveItem(int id, int x, int y, int width, int height, bool repaint) const {
    if (HWND item = Item(id)) MoveWindow(item, x, y, width, height, repaint ? TRUE : FALSE);
}

void Dialog::SetButtonIcon(int id, HICON icon) const {
    // The button does not take ownership of the icon, so it must outlive its use there.
    SendItem(id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
}

void Dialog::SetSliderRange(int id, int minimum, int maximum, bool redraw) const {
    // Both ends are packed into 16 bits each, so they must fit that range.
    SendItem(id, TBM_SETRANGE, redraw ? TRUE : FALSE, MAKELPARAM(minimum, maximum));
}

void Dialog::SetSliderTickFrequency(int id, int frequency) const {
    SendItem(id, TBM_SETTICFREQ, static_cast<WPARAM>(frequency));
}

void Dialog::SetSliderPosition(int id, int position, bool redraw) const {
    SendItem(id, TBM_SETPOS, redraw ? TRUE : FALSE, position);
}

int Dialog::SliderPosition(int id) const { return static_cast<int>(SendItem(id, TBM_GETPOS)); }

void Dialog::AddComboItem(int id, const std::string& text) const {
    const std::wstring wide = win32::Utf16FromUtf8(text);
    SendItem(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

int Dialog::ComboSelection(int id) const {
    HWND item = Item(id);
    return item != nullptr ? static_cast<int>(SendMessageW(item, CB_GETCURSEL, 0, 0)) : -1;
}

void Dialog::SetComboSelection(int id, int index) const {
    SendItem(id, CB_SETCURSEL, static_cast<WPARAM>(index));
}

}  // namespace tw::dlg
