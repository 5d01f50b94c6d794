#include "ui/win32/button_tips.h"

#include <commctrl.h>

#include <string>

#include "platform/win32/wide_text.h"
#include "ui/win32/dlg/resources.h"

namespace tw {
namespace {

// Wide enough for two lines of a sentence; the tip wraps at it.
constexpr int kTipWidth = 260;

}  // namespace

ButtonTips::~ButtonTips() {
    if (tip_ != nullptr) DestroyWindow(tip_);
}

bool ButtonTips::Attach(HWND dialog, std::span<const ButtonTip> tips) {
    if (tip_ != nullptr) DestroyWindow(tip_);
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                           dlg::ResourceInstance(), nullptr);
    HWND tip = tip_;
    if (tip == nullptr) return false;
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, kTipWidth);
    bool ok = true;
    for (const ButtonTip& t : tips) {
        HWND button = GetDlgItem(dialog, t.id);
        if (button == nullptr) {
            ok = false;
            continue;
        }
        std::wstring text = win32::Utf16FromUtf8(t.text);
        TTTOOLINFOW info{};
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = dialog;
        info.uId = reinterpret_cast<UINT_PTR>(button);
        info.lpszText = text.data();
        ok = SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != FALSE && ok;
    }
    return ok;
}

}  // namespace tw
