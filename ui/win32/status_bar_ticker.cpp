#include "ui/win32/status_bar_ticker.h"

#include <objbase.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "platform/win32/callback_boundary.h"
#include "platform/win32/scoped_handles.h"
#include "platform/win32/wide_text.h"
#include "ui/ticker_fetch.h"
#include "ui/ticker_text.h"

namespace tw {

struct StatusBarTicker::Status {
    mutable std::mutex mutex;  // guards lastError and downloadNote only
    std::string lastError;
    std::string downloadNote;
    std::atomic<bool> running{false};
    std::atomic<int> result{-1};
    std::atomic<bool> downloadDone{false};

    void SetError(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        lastError = text;
    }
    void SetDownloadDone(const std::string& note) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            downloadNote = note;
        }
        downloadDone.store(true);
    }
};

struct StatusBarTicker::Context {
    // Shared with the caller of Configure while the thread runs.
    std::shared_ptr<ShellPort> shell;
    HWND owner = nullptr;
    int placeholderId = 0;
    std::string address;
    std::vector<std::string> categories;
    COLORREF textColour = 0;
    COLORREF backgroundColour = 0;
    std::shared_ptr<Status> status;
    // Filled by the thread once the items are there.
    std::unique_ptr<TickerDisplay> display;
    // The ticker window while it exists.
    HWND window = nullptr;
    // The text's measure for the window, taken once per text and width.
    std::size_t measuredVersion = static_cast<std::size_t>(-1);
    int measuredWidth = -1;
    int fittingChars = 0;
};

namespace {

using Context = StatusBarTicker::Context;
using Status = StatusBarTicker::Status;

std::string TemporaryDirectory() {
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    if (length == 0 || length > MAX_PATH) return ".\\";  // cannot happen on a sane system
    return win32::Utf8FromUtf16(std::wstring_view(path, length));
}

// ---- The ticker window -------------------------------------------------------

const std::wstring kWideTickerClass = win32::Utf16FromUtf8(kTickerWindowClass);

// The ticker file's bytes are shown as the narrow drawing calls showed them,
// in the system's ANSI code page, one character per byte there; the wide
// calls then draw exactly what the narrow ones did.
std::wstring WideFromTickerBytes(std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    const int chars = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    if (chars <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(chars), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), chars);
    return wide;
}

Context* ContextOf(HWND window) { return reinterpret_cast<Context*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

// One scrolling step: the text from the scroll position, drawn single-line
// and vertically centred in the window's font on the background colour. The
// frame is drawn off screen first so the moving text does not flicker.
void PaintTicker(HWND window, Context& context) {
    win32::PaintDC paint(window);
    if (!paint) return;
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return;

    win32::MemoryDC frame(paint.Get());
    win32::Bitmap pixels(CreateCompatibleBitmap(paint.Get(), width, height));
    if (!frame || !pixels) return;
    win32::SelectObjectGuard selectedBitmap(frame.Get(), pixels.Get());
    // The window's own (default) font.
    win32::SelectObjectGuard selectedFont(frame.Get(), GetCurrentObject(paint.Get(), OBJ_FONT));

    win32::Brush background(CreateSolidBrush(context.backgroundColour));
    FillRect(frame.Get(), &client, background.Get());

    // Every character takes a pixel at least, so no more than one more than
    // the width can be seen: only that much is measured (once per change of
    // the text or the width) and drawn, however long the text.
    const std::size_t shownChars = static_cast<std::size_t>(width) + 1;
    if (context.measuredVersion != context.display->TextVersion() || context.measuredWidth != width) {
        const std::string& text = context.display->Text();
        const int measured = static_cast<int>(std::min(text.size(), shownChars + 1));
        int fitting = 0;
        SIZE extent{};
        const std::wstring wide = WideFromTickerBytes(std::string_view(text).substr(0, static_cast<std::size_t>(measured)));
        if (!wide.empty()) {
            GetTextExtentExPointW(frame.Get(), wide.c_str(), static_cast<int>(wide.size()), width, &fitting, nullptr,
                                  &extent);
        }
        context.fittingChars = fitting < 0 ? 0 : fitting;
        context.measuredVersion = context.display->TextVersion();
        context.measuredWidth = width;
    }
    const std::string shown =
        context.display->NextFrame(static_cast<std::size_t>(context.fittingChars), shownChars);

    SetBkMode(frame.Get(), TRANSPARENT);
    SetTextColor(frame.Get(), context.textColour);
    RECT area = client;
    // No prefix processing: an '&' in a news item is a character to show.
    const std::wstring wideShown = WideFromTickerBytes(shown);
    DrawTextW(frame.Get(), wideShown.c_str(), static_cast<int>(wideShown.size()), &area,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    BitBlt(paint.Get(), 0, 0, width, height, frame.Get(), 0, 0, SRCCOPY);
}

LRESULT HandleTickerMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            if (Context* context = ContextOf(window); context != nullptr && context->display) {
                PaintTicker(window, *context);
                return 0;
            }
            break;
        case WM_ERASEBKGND:
            return 1;  // the paint step fills the whole window
        case WM_DESTROY:
            if (Context* context = ContextOf(window)) context->window = nullptr;
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            // Ends the ticker thread's message loop.
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK TickerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    return win32::GuardedCall(
        "news ticker window", [&] { return HandleTickerMessage(window, message, wParam, lParam); },
        [&] { return DefWindowProcW(window, message, wParam, lParam); });
}

bool RegisterTickerClass(HINSTANCE instance) {
    WNDCLASSW windowClass{};
    windowClass.style = 0;
    windowClass.lpfnWndProc = &TickerWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = nullptr;  // painted with the configured colour
    windowClass.lpszClassName = kWideTickerClass.c_str();
    if (RegisterClassW(&windowClass) != 0) return true;
    // An earlier run of this process registered the same class.
    return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// ---- The thread ----------------------------------------------------------------

// Steps up to the message loop; 1 on a failure (with its text stored), else
// the result of the loop.
int RunTicker(Context& context) {
    Status& status = *context.status;

    std::vector<TickerItem> items;
    // Configure was never called: nothing to download with.
    std::string error = ticker_error::Download;
    const uint32_t unique = (GetCurrentProcessId() << 16) ^ GetCurrentThreadId() ^ GetTickCount();
    const std::string tempFile = TickerTempFilePath(TemporaryDirectory(), unique);
    std::string reason;
    if (context.shell == nullptr || !FetchTickerItems(*context.shell, context.address, tempFile, items, error, &reason)) {
        status.SetError(error);
        status.SetDownloadDone(reason.empty() ? error : error + ": " + reason);
        return 1;
    }
    status.SetDownloadDone(reason);

    HWND placeholder = context.owner != nullptr ? GetDlgItem(context.owner, context.placeholderId) : nullptr;
    if (placeholder == nullptr) {
        status.SetError(ticker_error::Placeholder);
        return 1;
    }
    RECT rect{};
    if (!GetWindowRect(placeholder, &rect)) {
        status.SetError(ticker_error::PlaceholderSize);
        return 1;
    }
    POINT topLeft{rect.left, rect.top};
    POINT bottomRight{rect.right, rect.bottom};
    if (!ScreenToClient(context.owner, &topLeft) || !ScreenToClient(context.owner, &bottomRight)) {
        status.SetError(ticker_error::PlaceholderSize);
        return 1;
    }

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    context.display = std::make_unique<TickerDisplay>(std::move(items), context.categories);
    HWND window = nullptr;
    if (RegisterTickerClass(instance)) {
        window = CreateWindowExW(0, kWideTickerClass.c_str(), L"", WS_CHILD, topLeft.x, topLeft.y, bottomRight.x - topLeft.x,
                                 bottomRight.y - topLeft.y, context.owner, nullptr, instance, nullptr);
    }
    if (window == nullptr) {
        status.SetError(ticker_error::Window);
        return 1;
    }
    context.window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&context));

    if (context.display->Begin(std::time(nullptr))) {
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
        InvalidateRect(window, nullptr, TRUE);
    }
    if (SetTimer(window, kTickerScrollTimer, kTickerScrollMs, nullptr) == 0 ||
        SetTimer(window, kTickerRebuildTimer, kTickerRebuildMs, nullptr) == 0) {
        DestroyWindow(window);
        return 1;
    }

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == window && context.window != nullptr) {
            if (message.wParam == kTickerScrollTimer) {
                InvalidateRect(window, nullptr, TRUE);
            } else if (message.wParam == kTickerRebuildTimer) {
                // Nothing left to show: the window goes, and with it the loop.
                if (!context.display->Rebuild(std::time(nullptr))) DestroyWindow(window);
            }
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Normally the window is gone (and its timers with it); after a failed
    // GetMessage it must not outlive the context it points to.
    if (context.window != nullptr) DestroyWindow(context.window);
    return 0;
}

// The download goes through the system's internet components, which expect
// COM on the thread that calls them.
class ComApartment {
public:
    ComApartment() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (initialised_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialised_;
};

DWORD WINAPI TickerThread(LPVOID argument) noexcept {
    if (argument == nullptr) return 1;
    std::unique_ptr<Context> context(static_cast<Context*>(argument));
    int result = 1;
    {
        ComApartment com;
        // A failure that throws ends the ticker like any other failure; its
        // window must not outlive the context it points to.
        result = win32::GuardedCall(
            "news ticker thread", [&] { return RunTicker(*context); },
            [&] {
                if (context->window != nullptr) DestroyWindow(context->window);
                return 1;
            });
    }
    context->status->result.store(result);
    context->status->running.store(false);
    return static_cast<DWORD>(result);
}

}  // namespace

StatusBarTicker::StatusBarTicker() : status_(std::make_shared<Status>()) {}

StatusBarTicker::~StatusBarTicker() = default;

void StatusBarTicker::Configure(const std::shared_ptr<ShellPort>& shell, HWND owner, int placeholderControlId,
                                const std::string& address, std::vector<std::string> categories, COLORREF text,
                                COLORREF background) {
    shell_ = shell;
    owner_ = owner;
    placeholderId_ = placeholderControlId;
    address_ = address;
    categories_ = std::move(categories);
    textColour_ = text;
    backgroundColour_ = background;
    status_->SetError({});
}

bool StatusBarTicker::Start() {
    if (status_->running.load()) return false;
    auto context = std::make_unique<Context>();
    context->shell = shell_.lock();
    context->owner = owner_;
    context->placeholderId = placeholderId_;
    context->address = address_;
    context->categories = categories_;
    context->textColour = textColour_;
    context->backgroundColour = backgroundColour_;
    context->status = status_;

    status_->result.store(-1);
    status_->downloadDone.store(false);
    status_->running.store(true);
    const win32::KernelHandle thread(CreateThread(nullptr, 0, &TickerThread, context.get(), 0, nullptr));
    if (!thread) {
        status_->running.store(false);
        return false;
    }
    context.release();  // the thread owns it now
    return true;
}

bool StatusBarTicker::Refuse(const std::string& reason) {
    if (status_->running.load()) return false;
    status_->SetError(reason);
    status_->result.store(1);
    return true;
}

std::string StatusBarTicker::LastError() const {
    std::lock_guard<std::mutex> lock(status_->mutex);
    return status_->lastError;
}

std::optional<std::string> StatusBarTicker::DownloadNote() const {
    if (!status_->downloadDone.load()) return std::nullopt;
    std::lock_guard<std::mutex> lock(status_->mutex);
    return status_->downloadNote;
}

bool StatusBarTicker::IsRunning() const { return status_->running.load(); }

int StatusBarTicker::Result() const { return status_->result.load(); }

StatusBarTicker& TheTicker() {
    static StatusBarTicker* const ticker = new StatusBarTicker();
    return *ticker;
}

}  // namespace tw
