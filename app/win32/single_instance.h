// One assistant per user session: two running side by side would both click
// the same game. The first start holds a named mutex for as long as it runs;
// a later start finds it held, asks the running assistant's main window to
// come forward (out of the tray if it hides there) and ends.
//
// Main thread only: the mutex is owned by the thread that took it, and the
// destructor releases it on that same thread.
#pragma once

#include <windows.h>

#include "platform/win32/scoped_handles.h"

namespace tw {

// Per session ("Local\"), so another user's assistant on the same machine is
// not this one's concern.
constexpr const wchar_t* kSingleInstanceMutex = L"Local\\Tarnwick.SingleInstance";
// The registered message a later start posts to the running main window.
constexpr const wchar_t* kComeForwardMessageName = L"Tarnwick.ComeForward";
// The running assistant's main window: the dialog class and the caption of
// the IDD_MAIN template in res/dialogs.rc.
constexpr const wchar_t* kMainWindowClass = L"#32770";
constexpr const wchar_t* kMainWindowTitle = L"Tarnwick 1.2 - Dalvo version";

// The come-forward message's number in this session; 0 if it could not be
// registered (then there is nothing to post or to answer).
UINT ComeForwardMessage();

class SingleInstance {
public:
    // Creates or opens the session's mutex and takes it if it is free.
    SingleInstance();
    // Releases the mutex if this process holds it.
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process holds the mutex: it is the one assistant.
    bool IsFirst() const { return owned_; }

    // For a start that is not the first. Waits up to `waitMs` for the running
    // assistant's main window (it may still be starting) and posts it the
    // come-forward message, letting it take the foreground. If the running
    // assistant ends meanwhile, this process takes the mutex instead and
    // returns false: it is the first now. True when this process should end.
    bool ForwardToFirst(DWORD waitMs);

private:
    win32::KernelHandle mutex_;
    bool owned_ = false;
};

}  // namespace tw
