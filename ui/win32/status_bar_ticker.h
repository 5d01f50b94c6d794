// The news ticker's window and thread. Start() runs one detached thread that
// downloads the ticker file (into a private temporary file that it deletes
// again), parses it, covers the owner's placeholder control with a small
// child window of class "MyStatusBarClass" and scrolls the current items in
// it on its own message loop: one character every 150 ms, the text rebuilt
// every 1000 ms, until nothing is left to show and the window goes away.
// Failures end the thread quietly and leave a last-error text.
//
//   TheTicker().Configure(tickerShell, mainWindow, 1010, hosts.TickerAddress(),
//                         {"ALL", "KORRO", "FENWIX", "DALVO"},
//                         RGB(255, 255, 255), RGB(255, 0, 0));
//   TheTicker().Start();
//
// The download goes through the shell port given to Configure. Its caller
// owns it; the ticker keeps only a weak reference, and each thread shares
// its ownership while it runs, so a thread still downloading when the
// program's window has closed keeps the port until it ends. The program
// gives the ticker a desktop of its own for this (one that never captures
// or hooks, so it may go on any thread).
// The address comes from the settings (ui/site_hosts.h); when the
// settings file's host was refused, Refuse() keeps the ticker off with the
// refusal as its last error.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell_port.h"

namespace tw {

constexpr const char* kTickerWindowClass = "MyStatusBarClass";
constexpr UINT kTickerScrollTimer = 1;
constexpr UINT kTickerScrollMs = 150;
constexpr UINT kTickerRebuildTimer = 2;
constexpr UINT kTickerRebuildMs = 1000;

class StatusBarTicker {
public:
    StatusBarTicker();
    // Safe while the thread runs: the thread keeps its own copy of the
    // configuration and shares only its status with this object.
    ~StatusBarTicker();
    StatusBarTicker(const StatusBarTicker&) = delete;
    StatusBarTicker& operator=(const StatusBarTicker&) = delete;

    // Stores the configuration and empties the last error. `shell` downloads
    // the file (a thread started once the caller has let it go fails with
    // the download error); `owner` is the window whose control
    // `placeholderControlId` the ticker window covers; colours are COLORREF
    // values.
    void Configure(const std::shared_ptr<ShellPort>& shell, HWND owner, int placeholderControlId,
                   const std::string& address, std::vector<std::string> categories, COLORREF text,
                   COLORREF background);

    // Starts the ticker thread (detached; never waited for). False when it
    // could not be created or a ticker thread of this object still runs.
    bool Start();

    // Keeps the ticker off: no thread starts, the last error becomes
    // `reason` and the result 1. For a host the settings file named but that
    // was refused. False (and nothing changes) while a ticker thread runs.
    bool Refuse(const std::string& reason);

    // The failure text of the last run (a ticker_error:: text or the reason
    // given to Refuse), or empty.
    std::string LastError() const;
    // Once the last run's download step has ended: what the log should say
    // about it (the failure with its reason, or that a long file was cut),
    // empty when all went well. Nothing before, or without a run.
    std::optional<std::string> DownloadNote() const;
    // True from Start() until the thread has ended.
    bool IsRunning() const;
    // The thread's result: 0 after the window went away normally, 1 after a
    // failure, -1 while running or before the first run.
    int Result() const;

    struct Status;   // shared between this object and its thread
    struct Context;  // what one thread run works with

private:
    std::weak_ptr<ShellPort> shell_;
    HWND owner_ = nullptr;
    int placeholderId_ = 0;
    std::string address_;
    std::vector<std::string> categories_;
    COLORREF textColour_ = RGB(255, 255, 255);
    COLORREF backgroundColour_ = RGB(255, 0, 0);
    std::shared_ptr<Status> status_;
};

// The process-wide ticker: one per program, its thread never waited for.
// Never destroyed, so a ticker thread still running while the process ends
// never meets a destroyed object; it owns nothing but its configuration and
// the status it shares with its thread.
StatusBarTicker& TheTicker();

}  // namespace tw
