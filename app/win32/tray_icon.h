// The program's icon in the notification area: one record filled at start-up,
// added when the window hides into the tray and removed on restore and close.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace tw {

// Message the tray icon sends to its owner window (first user message + 25).
constexpr UINT kTrayNotifyMessage = WM_USER + 25;
constexpr UINT kTrayIconId = 1;

class TrayIcon {
public:
    TrayIcon() = default;
    // Removes the icon if it is still shown.
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Fills the record: owner, icon id 1, callback message, icon and tip.
    void Fill(HWND owner, HICON icon, const char* tip);
    // Adds the icon to the notification area; false if the shell refused.
    bool Add();
    // Removes it; harmless when it is not shown.
    void Remove();
    // The tip the icon shows from now on (cut to the shell's length).
    void SetTip(const std::string& tip);
    bool IsShown() const { return shown_; }
    const NOTIFYICONDATAA& Record() const { return data_; }

private:
    NOTIFYICONDATAA data_{};
    bool shown_ = false;
};

}  // namespace tw
