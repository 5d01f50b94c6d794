#include "app/win32/single_instance.h"

namespace tw {
namespace {

constexpr DWORD kPollMs = 100;

bool Took(DWORD waitResult) { return waitResult == WAIT_OBJECT_0 || waitResult == WAIT_ABANDONED; }

void AskToComeForward(HWND main) {
    DWORD process = 0;
    GetWindowThreadProcessId(main, &process);
    // This process was just started by the user and may hand the foreground
    // on; the running one, in the background, could not take it by itself.
    if (process != 0) AllowSetForegroundWindow(process);
    if (const UINT message = ComeForwardMessage(); message != 0) PostMessageW(main, message, 0, 0);
}

}  // namespace

UINT ComeForwardMessage() { return RegisterWindowMessageW(kComeForwardMessageName); }

SingleInstance::SingleInstance() {
    mutex_.Reset(CreateMutexW(nullptr, FALSE, kSingleInstanceMutex));
    if (!mutex_) {
        // Held by a process this one may not open: another assistant runs.
        // Any other failure must not keep the user from the program.
        owned_ = GetLastError() != ERROR_ACCESS_DENIED;
        return;
    }
    // Free, or left behind by an assistant that ended without releasing it.
    owned_ = Took(WaitForSingleObject(mutex_.Get(), 0));
}

SingleInstance::~SingleInstance() {
    if (mutex_ && owned_) ReleaseMutex(mutex_.Get());
}

bool SingleInstance::ForwardToFirst(DWORD waitMs) {
    if (owned_) return false;
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND main = FindWindowW(kMainWindowClass, kMainWindowTitle)) {
            AskToComeForward(main);
            return true;
        }
        if (mutex_) {
            if (Took(WaitForSingleObject(mutex_.Get(), kPollMs))) {
                owned_ = true;
                return false;
            }
        } else {
            Sleep(kPollMs);
        }
        // The running assistant shows no window (yet): leave it alone.
        if (GetTickCount() - start >= waitMs) return true;
    }
}

}  // namespace tw
