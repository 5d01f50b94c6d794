#include "app/win32/base_template_dlg.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/site_addresses.h"
#include "app/start_sound.h"
#include "app/win32/about_dlg.h"
#include "app/win32/single_instance.h"
#include "app/win32/support_library.h"
#include "app/window_sizing.h"
#include "res/artwork_ids.h"
#include "res/dialog_ids.h"
#include "screen/actions.h"
#include "screen/look_learner.h"
#include "screen/what_it_sees.h"
#include "ui/config.h"
#include "ui/settings.h"
#include "ui/win32/button_tips.h"
#include "ui/win32/dlg/data_exchange.h"
#include "ui/win32/dlg/resources.h"
#include "ui/win32/learn_look_dlg.h"
#include "ui/win32/program_options.h"
#include "ui/win32/status_bar_ticker.h"
#include "ui/win32/what_it_sees_dlg.h"

namespace tw {
namespace {

constexpr int kSmallIconSize = 16;

constexpr UINT_PTR kTrayTimer = timer::Tray;
constexpr UINT kTrayTimerMs = 100;
constexpr UINT_PTR kTickerWatchTimer = timer::TickerWatch;
constexpr UINT kTickerWatchMs = 500;

constexpr const char* kTrayTip = "Tarnwick";

// Ends every other dialog of this thread that is open. Each runs its own
// modal loop inside the main window's; the main window's end alone would
// leave the innermost running, and the program with it, its window gone.
void EndOtherDialogs(HWND main) {
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM mainWindow) noexcept -> BOOL {
            wchar_t className[8] = {};
            ::GetClassNameW(window, className, 8);
            if (window != reinterpret_cast<HWND>(mainWindow) && ::lstrcmpW(className, L"#32770") == 0) {
                ::EndDialog(window, IDCANCEL);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(main));
}
constexpr const char* kBugReportContext = "hlpmenu";

// Client positions of the buttons (each 102 x 30 pixels, the size of their
// faces), independent of the template's dialog units.
struct ButtonPlace {
    int id;
    int x;
    int y;
};
constexpr ButtonPlace kButtonPlaces[] = {
    {IDC_SHOWHINT, 9, 236},
    {IDC_PLAYHINT, 9, 268},
    {IDC_AUTOPLAY, 114, 236},
    {IDC_COLLAPSE, 114, 268},
};
constexpr int kButtonWidth = 102;
constexpr int kButtonHeight = 30;

// What each button does, shown when the mouse rests on it. AutoPlay's key
// is the stop key (Pause).
constexpr ButtonTip kButtonTips[] = {
    {IDC_SHOWHINT, "Show Hint: marks the best spot to shoot at in the picture of the board; clicks nothing."},
    {IDC_PLAYHINT, "Play Hint: makes that one shot for you."},
    {IDC_AUTOPLAY, "AutoPlay: plays for you, game after game, until you press it again or the Pause key."},
    {IDC_COLLAPSE, "Collapse / Expand: hides or shows the picture of the board."},
};

// The buttons that move when the window collapses, in the order they move.
constexpr int kCollapsingButtons[] = {IDC_AUTOPLAY, IDC_SHOWHINT, IDC_PLAYHINT, IDC_COLLAPSE};

// The news strip in the bottom bar's right end.
constexpr int kTickerRightInset = 75;
constexpr int kTickerBottomInset = 17;
constexpr int kTickerWidth = 71;
constexpr int kTickerHeight = 14;
constexpr COLORREF kTickerText = RGB(255, 255, 255);
constexpr COLORREF kTickerBackground = RGB(255, 0, 0);

// WM_DPICHANGED, which older headers lack.
constexpr UINT kDpiChangedMessage = 0x02E0;

// Mouse events the tray icon reports.
constexpr LPARAM kTrayRightButtonDown = WM_RBUTTONDOWN;
constexpr LPARAM kTrayContextMenu = WM_CONTEXTMENU;
constexpr LPARAM kTrayLeftDoubleClick = WM_LBUTTONDBLCLK;

int64_t NowSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

std::string LogTimeStamp() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    return text;
}

}  // namespace

CBaseTemplateDlg::CBaseTemplateDlg(const Desktop& desktop, std::shared_ptr<ShellPort> tickerShell, HWND parent)
    : CSkinDialog(IDD_MAIN, IDB_SKIN, parent),
      lookBitmaps_(desktop.bitmaps),
      desktop_{desktop.windows, lookBitmaps_, desktop.input, desktop.clock, desktop.profiles, desktop.shell},
      tickerShell_(std::move(tickerShell)),
      log_(LogFilePath(), LogTimeStamp),
      screen_(desktop_),
      display_(settings_),
      slots_(*this, tray_),
      statistics_(slots_),
      loop_(desktop_, screen_, engine_, display_, slots_, statistics_, settings_, NowSeconds),
      programIcon_(dlg::LoadIconResource(IDI_PROGRAM, 0)) {
    loop_.SetLog(log_);
    BindCommands();
}

CBaseTemplateDlg::~CBaseTemplateDlg() = default;

void CBaseTemplateDlg::NoteWindowSystemFailure(const std::string& text) { log_.Note("Windows refused: " + text); }

void CBaseTemplateDlg::BindCommands() {
    BindCommand(IDC_AUTOPLAY, [this] { loop_.ToggleAutoPlay(); });
    BindCommand(IDC_SHOWHINT, [this] { loop_.ShowHint(); });
    BindCommand(IDC_PLAYHINT, [this] { loop_.PlayHint(); });
    BindCommand(IDC_COLLAPSE, [this] { ToggleCollapse(); });

    BindCommand(ID_PROGRAM_OPTIONS, [this] { RunProgramOptions(); });
    BindCommand(ID_TRAY_OPTIONS, [this] { RunProgramOptions(); });
    BindCommand(ID_LEARN_LOOK, [this] { RunLearnLook(); });
    BindCommand(ID_REQUEST_FEATURE, [this] { ::tw::RequestAFeature(desktop_.shell, hosts_); });
    for (int room : {ID_ROOM_TOPICS, ID_ROOM_TEENS, ID_ROOM_20S, ID_ROOM_30S, ID_ROOM_40S, ID_ROOM_50S}) {
        BindCommand(room, [this] { OpenGameRoom(); });
    }
    BindCommand(ID_ABOUT, [this] { ShowAbout(); });
    BindCommand(ID_WEBSITE, [this] { ::tw::Forum(desktop_.shell, hosts_); });
    BindCommand(ID_INSTRUCTIONS, [this] { ::tw::HelpFile(Handle()); });
    BindCommand(ID_BUG_REPORT, [this] { OnSubmitBugReport(); });
    BindCommand(ID_WHAT_IT_SEES, [this] { ShowWhatItSees(); });
    BindCommand(ID_TRAY_RESTORE, [this] { RestoreFromTray(); });
    // The application's exit command closes the main window as its close box
    // does.
    BindCommand(ID_APP_EXIT, [this] {
        closing_ = "Exit";
        SendMessageW(Handle(), WM_CLOSE, 0, 0);
    });
    BindCommand(ID_TRAY_STOP, [this] { loop_.Stop("the tray menu"); });
    // The stop key, from whichever program has the focus.
    BindMessage(WM_HOTKEY, [this](WPARAM wp, LPARAM) {
        loop_.OnHotKey(static_cast<int>(wp));
        return LRESULT{0};
    });
    // Windows ends the session: the dialog goes without a close.
    BindMessage(WM_ENDSESSION, [this](WPARAM wp, LPARAM) {
        if (wp != FALSE) NoteExit("the session ends");
        return LRESULT{0};
    });

    BindMessage(kTrayNotifyMessage, [this](WPARAM wp, LPARAM lp) { return OnTrayNotify(wp, lp); });
    // Moved to a monitor of another density: both axes carry the same value.
    BindMessage(kDpiChangedMessage, [this](WPARAM wp, LPARAM lp) {
        OnDpiChanged(ScreenDensity(LOWORD(wp), HIWORD(wp)), reinterpret_cast<const RECT*>(lp));
        return LRESULT{0};
    });
    // A second start of the program asks this one to come forward.
    if (const UINT comeForward = ComeForwardMessage(); comeForward != 0) {
        BindMessage(comeForward, [this](WPARAM, LPARAM) {
            ComeForward();
            return LRESULT{0};
        });
    }
}

void CBaseTemplateDlg::DoDataExchange(dlg::DataExchange& dx) { CSkinDialog::DoDataExchange(dx); }

// ---- Start-up -------------------------------------------------------------------

bool CBaseTemplateDlg::OnInitDialog() {
    CSkinDialog::OnInitDialog();

    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(programIcon_.Get()));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(programIcon_.Get()));

    display_.Attach(Item(IDC_HINTVIEW));

    folderIcon_ = dlg::LoadIconResource(IDI_FOLDER, kSmallIconSize);
    playIcon_ = dlg::LoadIconResource(IDI_PLAY, kSmallIconSize);

    // Click positions are varied with it.
    screen_.SeedClicks(static_cast<uint32_t>(std::time(nullptr)));

    log_.Note("Tarnwick started");
    settings_ = LoadSettings(SettingsFile());
    hosts_ = SiteHostsFrom(settings_);
    ApplyLook();
    if (settings_.alwaysOnTop) SetForegroundWindow(Handle());
    ApplyAlwaysOnTop();

    PlayStartSound(desktop_.shell, settings_);

    statistics_.ShowCounters();

    screen_.SetOwnMainWindow(reinterpret_cast<WindowId>(Handle()));

    tray_.Fill(Handle(), programIcon_.Get(), kTrayTip);

    PlaceButtons();
    tips_.Attach(Handle(), kButtonTips);
    SizeForScreenDensity();
    RestoreWindowPlace();
    // Placed once the window has its final size: on a dense screen the
    // template's client area is larger than the resized window, and a strip
    // placed from it would end up outside.
    PlaceTickerStrip();
    StartTicker();

    loop_.SetWindows(reinterpret_cast<WindowId>(Handle()), reinterpret_cast<WindowId>(Item(IDC_AUTOPLAY)));
    loop_.Start();
    return true;
}

void CBaseTemplateDlg::ApplyLook() {
    lookBitmaps_.Use({});
    LoadedLook look = LoadLook(lookBitmaps_, settings_.lookName,
                               LookFolder(desktop_.shell.ModulePath(), settings_.lookName));
    const std::string summary = LookSummary(look);
    for (const std::string& line : LookLogLines(look)) log_.Note(line);
    lookBitmaps_.Use(std::move(look.pictures));
    if (!summary.empty()) loop_.ShowNotice(summary);
}

void CBaseTemplateDlg::ApplyAlwaysOnTop() const {
    const HWND order = settings_.alwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST;
    SetWindowPos(Handle(), order, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CBaseTemplateDlg::PlaceButtons() {
    for (const ButtonPlace& place : kButtonPlaces) {
        MoveItem(place.id, place.x, place.y, kButtonWidth, kButtonHeight, true);
    }
}

void CBaseTemplateDlg::PlaceTickerStrip() {
    const RECT client = ClientRect();
    MoveItem(IDC_TICKER, client.right - kTickerRightInset, client.bottom - kTickerBottomInset, kTickerWidth,
             kTickerHeight, false);
}

std::string CBaseTemplateDlg::HintViewDescription() const { return DescribeHint(display_.View().Shown()); }

void CBaseTemplateDlg::SizeForScreenDensity() {
    int32_t density = 96;
    {
        win32::WindowDC screen(nullptr);
        if (screen) {
            density = ScreenDensity(GetDeviceCaps(screen.Get(), LOGPIXELSX), GetDeviceCaps(screen.Get(), LOGPIXELSY));
        }
    }
    RECT window{};
    GetWindowRect(Handle(), &window);
    templateWindow_ = WindowSize{window.right - window.left, window.bottom - window.top};
    templateDensity_ = density;
    // The system's own rescaling of a dialog moved to another monitor would
    // scale the skin's fixed pixel layout; this window lays itself out.
    KeepOwnLayoutOnDpiChange();
    ApplyDensityLayout(density, window);
}

void CBaseTemplateDlg::KeepOwnLayoutOnDpiChange() const {
    // Only on systems that rescale dialogs themselves (Windows 10 1703 on).
    using SetBehaviour = BOOL(WINAPI*)(HWND, int, int);
    const HMODULE user = GetModuleHandleW(L"user32.dll");
    if (user == nullptr) return;
    auto find = [user](const char* name) {
        return reinterpret_cast<SetBehaviour>(reinterpret_cast<void*>(GetProcAddress(user, name)));
    };
    constexpr int kDialogDisableAll = 1;                   // DDC_DISABLE_ALL
    constexpr int kControlDisableFontAndRelayout = 1 | 2;  // DCDC_DISABLE_FONTUPDATE | DCDC_DISABLE_RELAYOUT
    if (const SetBehaviour dialog = find("SetDialogDpiChangeBehavior")) {
        dialog(Handle(), kDialogDisableAll, kDialogDisableAll);
    }
    if (const SetBehaviour control = find("SetDialogControlDpiChangeBehavior")) {
        for (HWND child = GetWindow(Handle(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            control(child, kControlDisableFontAndRelayout, kControlDisableFontAndRelayout);
        }
    }
}

void CBaseTemplateDlg::ApplyDensityLayout(int32_t density, const RECT& place) {
    const SIZE skin = win32::BitmapSize(SkinBitmap());
    const DensityLayout layout =
        LayoutForDensity(density, WindowSize{skin.cx, skin.cy}, templateWindow_, templateDensity_);
    const Rect& view = layout.hintView;
    MoveItem(IDC_HINTVIEW, view.left, view.top, view.right - view.left, view.bottom - view.top, true);
    // Collapsed, the window is the button row's height shorter.
    const int32_t height = layout.window.height - (IsExpanded() ? 0 : kCollapseStep);
    SetWindowPos(Handle(), nullptr, place.left, place.top, layout.window.width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBaseTemplateDlg::OnDpiChanged(int32_t density, const RECT* suggested) {
    // The suggested rectangle puts the window on the monitor it moved to; its
    // size would scale the skin, which keeps its pixels, so the size comes
    // from the same rule as at start-up.
    RECT place{};
    GetWindowRect(Handle(), &place);
    if (suggested != nullptr) place = *suggested;
    ApplyDensityLayout(density, place);
    PlaceButtons();
    if (!IsExpanded()) {
        for (int id : kCollapsingButtons) {
            const RECT button = ItemRect(id);
            MoveItem(id, button.left, button.top - kCollapseStep, button.right - button.left,
                     button.bottom - button.top, true);
        }
    }
    PlaceTickerStrip();
    InvalidateRect(Handle(), nullptr, TRUE);
}

void CBaseTemplateDlg::RestoreWindowPlace() {
    if (settings_.windowCollapsed && IsExpanded()) ToggleCollapse();
    RECT window{};
    GetWindowRect(Handle(), &window);
    const WindowSize size{window.right - window.left, window.bottom - window.top};
    if (const auto place = RestoredWindowPlace(settings_.windowLeft, settings_.windowTop, size, desktop_.input)) {
        SetWindowPos(Handle(), nullptr, place->x, place->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        log_.Note("Window placed at " + std::to_string(place->x) + "," + std::to_string(place->y) + " as last closed");
    }
}

void CBaseTemplateDlg::SaveWindowPlace() {
    // Minimised or in the tray, the window's place is the one it returns to.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    RECT window{};
    if (!IsIconic(Handle()) && IsWindowVisible(Handle())) {
        GetWindowRect(Handle(), &window);
    } else if (GetWindowPlacement(Handle(), &placement)) {
        window = placement.rcNormalPosition;
    } else {
        return;
    }
    settings_.windowLeft = window.left;
    settings_.windowTop = window.top;
    settings_.windowCollapsed = !IsExpanded();
    if (!SaveWindowSettings(settings_, SettingsFile())) log_.Note("Window place not saved: the settings file cannot be written");
}

void CBaseTemplateDlg::StartTicker() {
    // A host the settings file named but that was refused: no news strip,
    // and the ticker keeps the reason (the About box shows it too).
    if (!hosts_.ticker) {
        TheTicker().Refuse(hosts_.tickerRefusal);
        return;
    }
    std::vector<std::string> categories{"ALL", "KORRO", "FENWIX", "DALVO"};
    // Holding Ctrl while the program starts leaves the news strip out; the key
    // is asked before each of the two steps.
    auto controlKeyDown = [this] { return desktop_.input.IsKeyDown(vk::Control); };
    if (!controlKeyDown()) {
        TheTicker().Configure(tickerShell_, Handle(), IDC_TICKER, hosts_.TickerAddress(), std::move(categories),
                              kTickerText,
                              kTickerBackground);
    }
    if (!controlKeyDown() && TheTicker().Start()) SetTimer(kTickerWatchTimer, kTickerWatchMs);
}

// ---- Painting and closing -----------------------------------------------------

bool CBaseTemplateDlg::OnPaint() {
    if (!IsIconic(Handle())) return CSkinDialog::OnPaint();
    win32::PaintDC paint(Handle());
    if (!paint) return true;
    SendMessageW(Handle(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(paint.Get()), 0);
    const RECT client = ClientRect();
    const int iconWidth = GetSystemMetrics(SM_CXICON);
    const int iconHeight = GetSystemMetrics(SM_CYICON);
    if (programIcon_) {
        DrawIcon(paint.Get(), (client.right - iconWidth + 1) / 2, (client.bottom - iconHeight + 1) / 2,
                 programIcon_.Get());
    }
    return true;
}

HCURSOR CBaseTemplateDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(programIcon_.Get()); }

bool CBaseTemplateDlg::OnClose() {
    SaveWindowPlace();
    if (closing_.empty()) closing_ = "the close box";
    tray_.Remove();
    // Closed by the tray menu's Exit while a dialog or a menu of ours is
    // open: they go too.
    ::EndMenu();
    EndOtherDialogs(Handle());
    return false;  // the dialog's own close ends the modal run
}

void CBaseTemplateDlg::OnCancel() {
    if (closing_.empty()) {
        // Esc: first it stops what plays.
        if (loop_.Stop("Esc")) return;
        closing_ = "Esc";
        tray_.Remove();
    }
    NoteExit(closing_);
    CSkinDialog::OnCancel();
}

void CBaseTemplateDlg::NoteExit(const std::string& how) {
    if (loop_.IsAutoPlayRunning()) loop_.Stop("Tarnwick closes");
    log_.Note("Tarnwick closed (" + how + ")");
}

// ---- Tray -------------------------------------------------------------------------

bool CBaseTemplateDlg::OnSysCommand(UINT command, LPARAM) {
    if ((command & 0xFFF0) == SC_MINIMIZE && settings_.minimizeToTray) SetTimer(kTrayTimer, kTrayTimerMs);
    return false;  // the window minimises first either way
}

bool CBaseTemplateDlg::OnTimer(UINT_PTR id) {
    if (id == kTickerWatchTimer) {
        // Once per start: the download's failure and its reason, or a cut.
        if (const std::optional<std::string> note = TheTicker().DownloadNote()) {
            KillTimer(kTickerWatchTimer);
            if (!note->empty()) log_.Note("News ticker: " + *note);
        }
        return true;
    }
    if (id != kTrayTimer) return false;
    KillTimer(kTrayTimer);
    HideToTray();
    return true;
}

void CBaseTemplateDlg::HideToTray() {
    ShowWindow(Handle(), SW_HIDE);
    tray_.Add();
}

void CBaseTemplateDlg::RestoreFromTray() {
    ShowWindow(Handle(), SW_RESTORE);
    tray_.Remove();
}

void CBaseTemplateDlg::ComeForward() {
    // A minimise on its way into the tray goes no further.
    KillTimer(kTrayTimer);
    if (!IsWindowVisible(Handle()) || IsIconic(Handle())) RestoreFromTray();
    // A dialog of ours open over the window (Options, About) is what the
    // user needs to see first.
    SetForegroundWindow(GetLastActivePopup(Handle()));
}

LRESULT CBaseTemplateDlg::OnTrayNotify(WPARAM iconId, LPARAM mouseEvent) {
    if (iconId != kTrayIconId) return 0;
    if (mouseEvent == kTrayRightButtonDown || mouseEvent == kTrayContextMenu) {
        ShowTrayMenu();
    } else if (mouseEvent == kTrayLeftDoubleClick) {
        RestoreFromTray();
        SetForegroundWindow(Handle());
    }
    return 0;
}

void CBaseTemplateDlg::ShowTrayMenu() {
    POINT cursor{};
    GetCursorPos(&cursor);
    // The menu closes properly when the user clicks elsewhere only if its
    // owner is the foreground window.
    SetForegroundWindow(Handle());
    win32::Menu menu(LoadMenuW(dlg::ResourceInstance(), MAKEINTRESOURCEW(IDR_TRAY_MENU)));
    HMENU popup = menu ? GetSubMenu(menu.Get(), 0) : nullptr;
    if (popup != nullptr && loop_.IsAutoPlayRunning()) {
        InsertMenuW(popup, 0, MF_BYPOSITION | MF_STRING, ID_TRAY_STOP,
                    loop_.IsPlayHint() ? L"Stop Play Hint" : L"Stop AutoPlay");
        InsertMenuW(popup, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    }
    if (popup != nullptr) {
        TrackPopupMenu(popup, TPM_BOTTOMALIGN | TPM_RIGHTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, Handle(),
                       nullptr);
    }
    // Lets the next click on the tray icon open the menu again.
    PostMessageA(Handle(), WM_NULL, 0, 0);
}

// ---- Commands ---------------------------------------------------------------------

void CBaseTemplateDlg::ToggleCollapse() {
    RECT window{};
    GetWindowRect(Handle(), &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    SetCollapseHeight(kCollapseStep);

    const bool collapsing = IsExpanded();
    const int shift = collapsing ? -kCollapseStep : kCollapseStep;
    if (collapsing) ShowItem(IDC_HINTVIEW, false);
    if (!collapsing) ShowItem(IDC_HINTVIEW, true);
    for (int id : kCollapsingButtons) {
        const RECT button = ItemRect(id);
        MoveItem(id, button.left, button.top + shift, button.right - button.left, button.bottom - button.top, true);
    }
    MoveWindow(Handle(), window.left, window.top, width, height + shift, TRUE);
    if (collapsing) {
        EnableItem(IDC_SHOWHINT, false);
        SetItemText(IDC_COLLAPSE, "Expand");
    } else {
        EnableItem(IDC_SHOWHINT, !loop_.IsAutoPlayRunning() && IsGameInView());
        SetItemText(IDC_COLLAPSE, "Collapse");
    }
    SetExpanded(!collapsing);
    SetExpandedLook(IsExpanded());
}

void CBaseTemplateDlg::RunProgramOptions() {
    CProgramOptions options(Handle(), settings_, SettingsFile(), desktop_.shell, playIcon_.Get(), folderIcon_.Get(),
                            [this] { engine_.SettingsChanged(); });
    // The dialog saves the settings, tells the engine and reports a failed
    // save itself; what it hands over is in use either way.
    if (options.DoModal() != IDOK) return;
    settings_ = options.Accepted();
    ApplyAlwaysOnTop();
}

void CBaseTemplateDlg::RunLearnLook() {
    // Its clicks would change the game under the player's.
    if (loop_.IsAutoPlayRunning()) loop_.ToggleAutoPlay();
    // The window is found by its title and class, without any template.
    if (!screen_.IsWindowFound()) screen_.FindGameWindow();
    const GameLocation where = screen_.Where();
    const WindowId game = where.window;
    const DisplayScale scale = where.scale;
    CLearnLookDlg dialog(
        Handle(), lookBitmaps_,
        [this, game, scale] {
            return game == 0 ? BitmapBits{} : CaptureForLearning(desktop_.windows, desktop_.bitmaps, game, scale);
        },
        !scale.IsNative(), settings_, SettingsFile(), desktop_.shell.ModulePath());
    if (dialog.DoModal() != IDOK) return;
    log_.Note(settings_.lookName.empty() ? "Look: back to the built-in look"
                                         : "Look \"" + settings_.lookName + "\" learned and saved");
    ApplyLook();
}

CConfig CBaseTemplateDlg::SettingsFile() const {
    return CConfig(SettingsPathFor(desktop_.shell.ModulePath()), desktop_.profiles);
}

void CBaseTemplateDlg::OpenGameRoom() { desktop_.shell.ShellOpen(hosts_.GamePage(site::kGameRoomPath)); }

void CBaseTemplateDlg::ShowAbout() {
    CAboutDlg about(Handle(), hosts_, desktop_.shell);
    about.DoModal();
}

void CBaseTemplateDlg::ShowWhatItSees() {
    WhatItSees seen = LookAtWhatItSees(screen_, desktop_.windows, desktop_.bitmaps);
    seen.settleMs = loop_.LastSettleMs();
    CWhatItSeesDlg dialog(Handle(), std::move(seen));
    dialog.DoModal();
}

void CBaseTemplateDlg::OnSubmitBugReport() {
    BugReportAttachments attachments;
    attachments.logFile = log_.Path();
    WhatItSees seen = LookAtWhatItSees(screen_, desktop_.windows, desktop_.bitmaps);
    seen.settleMs = loop_.LastSettleMs();
    attachments.seenText = DescribeWhatItSees(seen);
    attachments.seenPicture = std::move(seen.picture);
    BugReport(desktop_, kBugReportContext, reinterpret_cast<HWND>(screen_.GameWindow()), std::move(attachments));
}

}  // namespace tw
