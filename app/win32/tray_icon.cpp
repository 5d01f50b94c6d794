#include "app/win32/tray_icon.h"

#include <cstring>

namespace tw {

TrayIcon::~TrayIcon() {
    if (shown_) Remove();
}

void TrayIcon::Fill(HWND owner, HICON icon, const char* tip) {
    data_ = NOTIFYICONDATAA{};
    data_.cbSize = sizeof(data_);
    data_.hWnd = owner;
    data_.uID = kTrayIconId;
    data_.uCallbackMessage = kTrayNotifyMessage;
    data_.hIcon = icon;
    data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    std::strncpy(data_.szTip, tip, sizeof(data_.szTip) - 1);
}

bool TrayIcon::Add() {
    if (data_.hWnd == nullptr) return false;
    if (shown_) return true;
    shown_ = Shell_NotifyIconA(NIM_ADD, &data_) != FALSE;
    return shown_;
}

void TrayIcon::SetTip(const std::string& tip) {
    std::memset(data_.szTip, 0, sizeof(data_.szTip));
    std::strncpy(data_.szTip, tip.c_str(), sizeof(data_.szTip) - 1);
    if (shown_) Shell_NotifyIconA(NIM_MODIFY, &data_);
}

void TrayIcon::Remove() {
    // Asked even when the icon was never added: removing an absent icon is
    // harmless and keeps close simple.
    if (data_.hWnd != nullptr) Shell_NotifyIconA(NIM_DELETE, &data_);
    shown_ = false;
}

}  // namespace tw
