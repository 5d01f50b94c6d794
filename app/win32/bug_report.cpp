#include "app/win32/bug_report.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "app/win32/support_library.h"
#include "app/site_addresses.h"
#include "base/escaped_text.h"
#include "base/file_io.h"
#include "base/program_constants.h"
#include "base/stored_zip.h"
#include "platform/win32/handle_ids.h"
#include "platform/win32/png_encoder.h"
#include "platform/win32/scoped_handles.h"
#include "platform/win32/wide_text.h"
#include "res/dialog_ids.h"
#include "res/tw_version.h"
#include "ui/win32/dlg/resources.h"

namespace tw {
namespace {

// Longest description kept, in characters.
constexpr int kMaxDescriptionChars = 30000;

std::string HandleText(WindowId window) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(window));
    return text;
}

// "title" [class] at left,top - right,bottom (handle), read through the desktop.
std::string DescribeWindow(WindowPort& desktop, WindowId window) {
    if (window == 0 || !desktop.IsWindow(window)) return "none";
    Rect rect;
    desktop.WindowRect(window, rect);
    char where[96];
    std::snprintf(where, sizeof where, " at %d,%d - %d,%d", static_cast<int>(rect.left), static_cast<int>(rect.top),
                  static_cast<int>(rect.right), static_cast<int>(rect.bottom));
    std::string text = "\"";
    text += EscapedText(desktop.WindowTitle(window, 256));
    text += "\" [";
    text += EscapedText(desktop.WindowClassName(window, 256));
    text += "]";
    text += where;
    text += " (" + HandleText(window) + ")";
    return text;
}

// A screen capture shows whatever lies over the game window: the parts that
// visible top-level windows above it in the Z order cover (another
// program's, or ours) are painted grey, so the report holds the game's
// pixels only and never what another program showed.
void HideCoveringWindows(HWND game, BitmapId picture, int32_t left, int32_t top) {
    const win32::MemoryDC dc(nullptr);
    const win32::SelectObjectGuard selected(dc.Get(), win32::ToHbitmap(picture));
    if (!dc || !selected.Selected()) return;
    HBRUSH grey = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    HWND root = GetAncestor(game, GA_ROOT);
    for (HWND above = GetWindow(root != nullptr ? root : game, GW_HWNDPREV); above != nullptr;
         above = GetWindow(above, GW_HWNDPREV)) {
        RECT cover{};
        if (!IsWindowVisible(above) || IsIconic(above) || !GetWindowRect(above, &cover)) continue;
        OffsetRect(&cover, -left, -top);
        FillRect(dc.Get(), &cover, grey);
    }
}

// The most pixels of the report's picture of the game window: 12 MiB as a
// 24-bit bitmap, more than a 2560 x 1440 screen.
constexpr int64_t kMaxReportPixels = int64_t{1} << 22;

// The window as the screen shows it now, cut to the part on the screens
// (the rest shows nothing) and then to its top kMaxReportPixels; 0 when
// there is nothing to see. A window of any size is captured in a moment
// and makes a picture of bounded size.
BitmapId CaptureGameWindow(WindowPort& windows, BitmapPort& bitmaps, WindowId window) {
    if (window == 0 || !windows.IsWindow(window) || windows.IsMinimised(window)) return 0;
    Rect rect;
    if (!windows.WindowRect(window, rect)) return 0;
    const int32_t screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int32_t screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    rect.left = std::max(rect.left, screenLeft);
    rect.top = std::max(rect.top, screenTop);
    rect.right = std::min(rect.right, screenLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN));
    rect.bottom = std::min(rect.bottom, screenTop + GetSystemMetrics(SM_CYVIRTUALSCREEN));
    const int32_t width = rect.right - rect.left;
    int32_t height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return 0;
    height = static_cast<int32_t>(std::min<int64_t>(height, kMaxReportPixels / width));
    if (height <= 0) return 0;
    const BitmapId picture = bitmaps.CaptureScreen(rect.left, rect.top, width, height);
    if (picture != 0) HideCoveringWindows(reinterpret_cast<HWND>(window), picture, rect.left, rect.top);
    return picture;
}

// `format` must take exactly six unsigned numbers in the order year, month, day, hour, minute,
// second. Both formats used below give 19 characters, well within the buffer.
std::string LocalTimeStamp(const char* format) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char text[40];
    std::snprintf(text, sizeof text, format, now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    return text;
}

// False also when the folder already exists. Callers tell that case apart through GetLastError, so
// no other system call may come between.
bool NewFolder(const std::string& path) {
    return CreateDirectoryW(win32::Utf16FromUtf8(path).c_str(), nullptr) != FALSE;
}

bool Exists(const std::string& path) {
    return GetFileAttributesW(win32::Utf16FromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

ZipTime LocalZipTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return ZipTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

bool MakeFolder(const std::string& path) { return NewFolder(path) || GetLastError() == ERROR_ALREADY_EXISTS; }

// Creates every missing folder of `path` ("C:\a\b\c").
bool MakeFolders(const std::string& path) {
    // The search starts at index 3 to step over the drive's "C:\". For "C:\a\b\c" the loop makes
    // "C:\a" and "C:\a\b", and the return line makes the full path. Results inside the loop are
    // ignored because a parent that could not be made shows up as a failure of the last step.
    for (std::size_t at = path.find_first_of("\\/", 3); at != std::string::npos;
         at = path.find_first_of("\\/", at + 1)) {
        MakeFolder(path.substr(0, at));
    }
    return MakeFolder(path);
}

// Line breaks of an edit box stay CR LF; lone LFs become CR LF too.
std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Looks at the input, not the output: "a\nb" becomes "a\r\nb", while "a\r\nb" passes
        // through unchanged.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// Adds a log file to the report as `name`; a missing one is no fault. The
// log is bounded (app/event_log.h), so reading it whole is fine.
bool AddLog(StoredZip& zip, const std::string& from, const char* name, const ZipTime& time, bool& added) {
    added = false;
    std::string bytes;
    const FileRead read = ReadWholeFile(from, bytes);
    if (read == FileRead::Missing) return true;
    if (read != FileRead::Ok) return false;
    added = zip.Add(name, bytes, time);
    return added;
}

bool AddPicture(StoredZip& zip, const char* name, const BitmapBits& bits, const ZipTime& time) {
    std::string png;
    return win32::EncodePng(bits, png) && zip.Add(name, png, time);
}

}  // namespace

bool SaveBugReport(BitmapPort& bitmaps, const BugReportContents& contents, const std::string& root,
                   std::string& file) {
    if (root.empty() || !MakeFolders(root)) return false;
    const std::string stamp = LocalTimeStamp("%04u-%02u-%02u_%02u-%02u-%02u");
    std::string candidate;
    bool free = false;
    for (int attempt = 1; attempt <= 100 && !free; ++attempt) {
        candidate = root + "\\Tarnwick-bug-report-" + stamp;
        if (attempt > 1) {
            candidate += '-';
            candidate += std::to_string(attempt);
        }
        candidate += ".zip";
        // Never over an earlier report.
        free = !Exists(candidate);
    }
    if (!free) return false;

    const ZipTime time = LocalZipTime();
    StoredZip zip;
    bool ok = true;
    bool pictureAdded = false;
    if (contents.picture != 0) {
        BitmapBits bits;
        pictureAdded = bitmaps.ReadBitmap(contents.picture, bits) && AddPicture(zip, "game.png", bits, time);
        ok = pictureAdded && ok;
    }
    bool logAdded = false;
    bool olderAdded = false;
    bool seenAdded = false;
    if (const BugReportAttachments* more = contents.attachments) {
        if (!more->logFile.empty()) {
            ok = AddLog(zip, more->logFile, "tarnwick.log", time, logAdded) && ok;
            ok = AddLog(zip, more->logFile + ".1", "tarnwick.log.1", time, olderAdded) && ok;
        }
        if (!more->seenText.empty()) {
            seenAdded = zip.Add("seen.txt", more->seenText, time);
            ok = seenAdded && ok;
        }
        if (!more->seenPicture.rows.empty()) ok = AddPicture(zip, "seen.png", more->seenPicture, time) && ok;
    }

    std::string report = "Tarnwick 1.2 - Dalvo version: bug report\r\n";
    report += "Version: " TW_VERSION_TEXT "\r\n";
    report += "Time: " + LocalTimeStamp("%04u-%02u-%02u %02u:%02u:%02u") + "\r\n";
    report += "Context: " + contents.context + "\r\n";
    report += "Game window: " + contents.gameWindow + "\r\n";
    report += pictureAdded ? "Picture: game.png\r\n" : "Picture: none\r\n";
    report += logAdded ? (olderAdded ? "Log: tarnwick.log, tarnwick.log.1\r\n" : "Log: tarnwick.log\r\n")
                       : "Log: none\r\n";
    if (seenAdded) report += "What Tarnwick sees: seen.txt, seen.png\r\n";
    report += "\r\nDescription:\r\n";
    report += WithCrLf(contents.description);
    report += "\r\n";
    ok = zip.Add("report.txt", report, time) && ok;
    if (!ReplaceFileContents(candidate, zip.Bytes())) return false;
    file = candidate;
    return ok;
}

// ---- The dialog ----------------------------------------------------------------

bool BugReportDialog::RegisterWindowClass() {
    const std::wstring className = win32::Utf16FromUtf8(kBugReportWindowClass);
    WNDCLASSW existing{};
    const HINSTANCE instance = dlg::ResourceInstance();
    // Makes repeated calls harmless: once the class is registered, there is nothing left to do.
    if (GetClassInfoW(instance, className.c_str(), &existing)) return true;
    // A dialog class of our own: the system dialog class's procedure and
    // extra bytes under the fixed name.
    WNDCLASSW dialogClass{};
    if (!GetClassInfoW(nullptr, MAKEINTRESOURCEW(32770), &dialogClass)) return false;  // WC_DIALOG
    dialogClass.hInstance = instance;
    dialogClass.lpszClassName = className.c_str();
    return RegisterClassW(&dialogClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The picture is captured here, before the dialog is on the screen, so the dialog cannot cover the
// game in it. `windows` is used only during construction, while `bitmaps` is needed again when
// saving.
BugReportDialog::BugReportDialog(HWND owner, WindowPort& windows, BitmapPort& bitmaps, std::string context,
                                 HWND gameWindow, BugReportAttachments attachments)
    : Dialog(IDD_BUG_REPORT, owner),
      bitmaps_(bitmaps),
      context_(std::move(context)),
      gameWindow_(DescribeWindow(windows, reinterpret_cast<WindowId>(gameWindow))),
      attachments_(std::move(attachments)),
      picture_(bitmaps, CaptureGameWindow(windows, bitmaps, reinterpret_cast<WindowId>(gameWindow))) {
    BindCommand(IDC_BUG_DESCRIPTION, [this] { OnDescriptionChanged(); }, EN_CHANGE);
}

BugReportDialog::~BugReportDialog() = default;

bool BugReportDialog::OnInitDialog() {
    Dialog::OnInitDialog();
    SendItem(IDC_BUG_DESCRIPTION, EM_SETLIMITTEXT, kMaxDescriptionChars);
    std::string note = picture_ ? "Your description, a picture of the game window, the log and what Tarnwick sees "
                                  "are saved in one zip file on this computer; nothing is sent."
                                : "No game window is known: your description, the log and what Tarnwick sees are "
                                  "saved in one zip file on this computer; nothing is sent.";
    note += " Please send it to ";
    note += site::kMakerSupportMail;
    note += '.';
    SetItemText(IDC_BUG_ATTACHMENT, note);
    EnableItem(IDOK, false);  // nothing to save yet
    SetFocus(Item(IDC_BUG_DESCRIPTION));
    return false;  // the focus is set
}

// Runs at each change of the text, so deleting everything disables OK again. Spaces alone count as
// a description.
void BugReportDialog::OnDescriptionChanged() { EnableItem(IDOK, !ItemText(IDC_BUG_DESCRIPTION).empty()); }

void BugReportDialog::OnOK() {
    BugReportContents contents;
    contents.description = ItemText(IDC_BUG_DESCRIPTION);
    if (contents.description.empty()) return;
    contents.context = context_;
    contents.gameWindow = gameWindow_;
    contents.picture = picture_.Get();
    contents.attachments = &attachments_;
    std::string file;
    if (!SaveBugReport(bitmaps_, contents, BugReportRootFolder(), file)) {
        // Stay open so the description is not lost.
        MessageBoxW(Handle(),
                    win32::Utf16FromUtf8("The bug report could not be saved in\r\n" + BugReportRootFolder()).c_str(),
                    L"Bug report", MB_OK | MB_ICONWARNING);
        return;
    }
    const int answer = MessageBoxW(
        Handle(),
        win32::Utf16FromUtf8("Thank you. Your bug report was saved as\r\n\r\n" + file +
                             "\r\n\r\nPlease send this file to " + site::kMakerSupportMail +
                             ".\r\n\r\nOpen its folder now?")
            .c_str(),
        L"Bug report saved", MB_YESNO | MB_ICONINFORMATION);
    if (answer == IDYES) {
        const std::string folder = file.substr(0, file.find_last_of('\\'));
        ShellExecuteW(Handle(), L"open", win32::Utf16FromUtf8(folder).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
    EndDialog(IDOK);
}

}  // namespace tw
