// The bug report: the "Send Bug Report" dialog, in which the user describes
// the problem, and the saving of a report as one zip file (the description
// as text, the game window's picture and what the screen reader sees as PNG,
// the log) that the player sends to our support address.
#pragma once

#include <windows.h>

#include <string>

#include "platform/bitmap_port.h"
#include "platform/window_port.h"
#include "screen/capture.h"
#include "ui/win32/dlg/dialog.h"

namespace tw {

// What goes with the user's description besides the game window's picture.
struct BugReportAttachments {
    std::string logFile;      // the program's log, copied in when it exists
    std::string seenText;     // what the screen reader sees, in words ("seen.txt")
    BitmapBits seenPicture;   // and its outlined capture ("seen.bmp"); empty: none
};

// What one report holds.
struct BugReportContents {
    std::string description;
    std::string context;     // where the report was asked for ("hlpmenu")
    std::string gameWindow;  // a line describing the game window, or "none"
    BitmapId picture = 0;    // the game window as it was, or 0; not owned
    const BugReportAttachments* attachments = nullptr;  // not owned; may be null
};

// Writes the new zip file "<root>\Tarnwick-bug-report-<yyyy-mm-dd_hh-mm-ss>.zip"
// (with "-2", "-3", ... before ".zip" when that exists already), creating the
// root on the way, holding "report.txt", with a picture "game.png", then the
// attachments: the log ("tarnwick.log", and "tarnwick.log.1" when the log has
// an older part) and what the screen reader sees ("seen.txt", "seen.png").
// The pictures are PNG through the system's codec, the zip stored
// (base/stored_zip.h). `file` names the zip whenever it was written; true
// when everything went into it.
bool SaveBugReport(BitmapPort& bitmaps, const BugReportContents& contents, const std::string& root,
                   std::string& file);

// The dialog (template IDD_BUG_REPORT, window class kBugReportWindowClass). The game
// window is captured when the dialog is made, before it can cover the game.
class BugReportDialog : public dlg::Dialog {
public:
    BugReportDialog(HWND owner, WindowPort& windows, BitmapPort& bitmaps, std::string context, HWND gameWindow,
                    BugReportAttachments attachments = {});
    ~BugReportDialog() override;

    // Registers the dialog's window class; true when it exists afterwards.
    static bool RegisterWindowClass();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnDescriptionChanged();

    BitmapPort& bitmaps_;
    std::string context_;
    std::string gameWindow_;
    BugReportAttachments attachments_;
    ScopedBitmap picture_;
};

}  // namespace tw
