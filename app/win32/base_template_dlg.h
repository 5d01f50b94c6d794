// The main window: the skinned dialog that holds the hint view, the four
// buttons and the five status lines, owns the screen reader, the aiming engine
// and the control loop, and answers the menus, the tray icon and the
// Collapse button. The program lives as long as this dialog. It reads the
// web hosts of its links and news ticker once at start-up and owns them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "app/control_loop.h"
#include "app/event_log.h"
#include "app/game_statistics.h"
#include "app/text_slots.h"
#include "app/win32/tray_icon.h"
#include "app/window_sizing.h"
#include "engine/engine.h"
#include "platform/desktop.h"
#include "platform/win32/scoped_handles.h"
#include "screen/game_screen.h"
#include "screen/template_pack.h"
#include "ui/config.h"
#include "ui/settings.h"
#include "ui/site_hosts.h"
#include "ui/win32/button_tips.h"
#include "ui/win32/pellix_display.h"
#include "ui/win32/skin_dialog.h"

namespace tw {

class CBaseTemplateDlg : public CSkinDialog {
public:
    // Every part of the program works through `desktop`'s ports, which
    // outlive the window.
    // `tickerShell`: what the news ticker downloads through (its thread
    // shares it while it runs).
    CBaseTemplateDlg(const Desktop& desktop, std::shared_ptr<ShellPort> tickerShell, HWND parent = nullptr);
    ~CBaseTemplateDlg() override;

    // A refusal of the window system the desktop tells once (a capture that
    // fails, a timer not armed), written into the log.
    void NoteWindowSystemFailure(const std::string& text);

    // Commands (also reachable through the buttons and menus).
    void ToggleCollapse();
    void RunProgramOptions();
    // "Learn the game's look…": AutoPlay stops while the player learns; a
    // saved look (or the built-in one chosen) is loaded at once.
    void RunLearnLook();
    void OpenGameRoom();
    void ShowAbout();
    void RestoreFromTray();
    // Out of the tray or the task bar, shown and in the foreground: what a
    // second start of the program asks for.
    void ComeForward();
    void OnSubmitBugReport();
    // Help > What Tarnwick sees: the reader's last view, in a window.
    void ShowWhatItSees();
    // The tray icon's callback: icon id, mouse event. Returns 0.
    LRESULT OnTrayNotify(WPARAM iconId, LPARAM mouseEvent);

protected:
    void DoDataExchange(dlg::DataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnPaint() override;
    HCURSOR OnQueryDragIcon() override;
    bool OnClose() override;
    // Esc and the close box end here: Esc stops AutoPlay or a Play Hint when
    // one runs, and closes the window otherwise.
    void OnCancel() override;
    bool OnSysCommand(UINT command, LPARAM lp) override;
    bool OnTimer(UINT_PTR id) override;
    std::string HintViewDescription() const override;

private:
    // The control loop's and the statistics' view of the five text lines.
    class SkinSlots : public TextSlots {
    public:
        SkinSlots(CSkinDialog& dialog, TrayIcon& tray) : dialog_(dialog), tray_(tray) {}
        void SetText(int slot, const std::string& text) override { dialog_.SetText(slot, text, true); }
        void SetAutoPlayLook(bool running) override { dialog_.SetAutoPlayLook(running); }
        void SetGameInView(bool inView) override { dialog_.SetGameInView(inView); }
        void SetActivity(const std::string& text) override { tray_.SetTip("Tarnwick: " + text); }

    private:
        CSkinDialog& dialog_;
        TrayIcon& tray_;
    };

    void BindCommands();
    void ApplyAlwaysOnTop() const;
    void PlaceButtons();
    void PlaceTickerStrip();
    // Start-up: remembers the template's size and the screen's density, then
    // lays the window out for that density.
    void SizeForScreenDensity();
    // The place and collapsed state the window was closed with, taken again
    // where that place is on a monitor now; and kept in the settings file.
    void RestoreWindowPlace();
    void SaveWindowPlace();
    void KeepOwnLayoutOnDpiChange() const;
    // Window size and hint view for `density`, the window's top-left corner
    // at `place`'s.
    void ApplyDensityLayout(int32_t density, const RECT& place);
    // WM_DPICHANGED: the new density and the system's suggested rectangle.
    void OnDpiChanged(int32_t density, const RECT* suggested);
    void StartTicker();
    void ShowTrayMenu();
    void HideToTray();
    // Writes how the program ends, once, before its window goes.
    void NoteExit(const std::string& how);
    // The settings file beside the program, read and written through the
    // desktop's profile store.
    CConfig SettingsFile() const;
    // Loads the look the settings name and puts it in front of the built-in
    // templates; a file it skipped is shown on the status line.
    void ApplyLook();

    // The templates every part searches for come through the look: it sits
    // in front of the desktop's own bitmap port and is made before the
    // desktop bundle that hands it out.
    LookBitmaps lookBitmaps_;
    Desktop desktop_;
    std::shared_ptr<ShellPort> tickerShell_;
    Settings settings_;
    // Written from the main thread only, and only when something changed.
    FileEventLog log_;
    // Created in this order and destroyed in reverse: the hint view goes
    // first, the engine last.
    Engine engine_;
    GameScreen screen_;
    PellixDisplay display_;
    SkinSlots slots_;
    GameStatistics statistics_;
    ControlLoop loop_;

    win32::Icon programIcon_;
    win32::Icon playIcon_;
    win32::Icon folderIcon_;
    TrayIcon tray_;
    ButtonTips tips_;
    SiteHosts hosts_ = DefaultSiteHosts();
    // The window as its template made it, and the density it was made at.
    WindowSize templateWindow_;
    int32_t templateDensity_ = 96;
    // How the window is being closed, once a close has begun (empty: not).
    std::string closing_;
};

}  // namespace tw
