// The "Program options" dialog on a real desktop, driven through its own
// controls (button clicks, list selection, slider keys, edit text and the
// file-open dialog) from a timer inside its modal loop. Checks what the
// controls show, what OK and Cancel leave in the settings file, what OK hands
// over, and the message a failed save shows.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/win32/scoped_handles.h"
#include "res/dialog_ids.h"
#include "tests/win32/check.h"
#include "tests/win32/services/service_test_support.h"
#include "ui/config.h"
#include "ui/options_rules.h"
#include "ui/settings.h"
#include "ui/win32/dlg/app.h"
#include "ui/win32/program_options.h"

namespace tw {
namespace {

using wintest::FindThreadWindow;
using wintest::RecordingDesktop;
using wintest::ScratchFolder;
using wintest::StepScript;
using Step = StepScript::Step;

// Set in main before the first test; the helpers below, and the default argument of RunDialog, use
// it without a null check. It does not own the desktop.
RecordingDesktop* g_desktop = nullptr;
// Both icons belong to objects in main that outlive the tests. The tests compare these handles
// with what the buttons return, so it is the same icon that counts, not a similar picture.
HICON g_playIcon = nullptr;
HICON g_folderIcon = nullptr;

// ---- Looking at and working the dialog's controls -------------------------------

HWND Options() { return FindThreadWindow("#32770", "Program options"); }
// Finds the window afresh on each call, so no handle is kept from one step to the next. Without an
// open dialog the handle is null and messages to it return 0, which Checked would report as "not
// ticked"; hence WaitForDialog comes first in each script.
HWND Control(int id) { return GetDlgItem(Options(), id); }
bool Checked(int id) { return SendMessageA(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
bool Enabled(int id) { return IsWindowEnabled(Control(id)) != FALSE; }
std::string Text(int id) { return wintest::TextOf(Control(id)); }
// The list answers CB_ERR, which is -1, when no entry is selected; the cast keeps that value, and
// TestSliderAndRepairs relies on it.
int Selection() { return static_cast<int>(SendMessageA(Control(IDC_PLAY_TIME), CB_GETCURSEL, 0, 0)); }
int SliderPos() { return static_cast<int>(SendMessageA(Control(IDC_PLAY_SPEED), TBM_GETPOS, 0, 0)); }

// Sent, so the button's handler has run by the time this returns. Do not use it for a button that
// opens a modal loop: the step would stay running, and StepScript then starts no further step and
// does not look at its timeout either. Post BM_CLICK for those.
void Click(int id) { SendMessageA(Control(id), BM_CLICK, 0, 0); }
// The user picks list entry `index`.
void Choose(int index) {
    HWND list = Control(IDC_PLAY_TIME);
    // CB_SETCURSEL changes the selection without notifying the parent, so the notification a real
    // user would cause has to be sent separately.
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(Options(), WM_COMMAND, MAKEWPARAM(IDC_PLAY_TIME, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}
// A key pressed on the slider (it moves and tells the dialog).
void SliderKey(WPARAM key) {
    // The trackbar handles the key itself and tells its parent about the move, so the caption and
    // the position both come from the control's own path rather than from a position set from
    // outside.
    SendMessageA(Control(IDC_PLAY_SPEED), WM_KEYDOWN, key, 0);
    SendMessageA(Control(IDC_PLAY_SPEED), WM_KEYUP, key, 0);
}
void TypeSoundFile(const std::string& text) { SetWindowTextA(Control(IDC_SOUND_FILE), text.c_str()); }

// Makes a step that succeeds at its first run, so the script moves on at the next tick. What the
// action captures by reference must live until the dialog has closed.
Step Do(std::function<void()> action) {
    return [action] {
        action();
        return true;
    };
}
// The script's timer is started before the dialog exists; returning false makes the script ask
// again on the next tick until the window is there.
Step WaitForDialog() { return [] { return Options() != nullptr; }; }

// ---- The settings file --------------------------------------------------------------

std::string SettingsFile() { return g_desktop->programFolder + "\\Varnhold.ini"; }

// "SECTION/key=value" for each entry, in file order.
std::vector<std::string> SettingsEntries() {
    // A missing file reads as empty text and gives an empty list. "[SPEED]\r\nPlaySpeed:=7\r\n"
    // gives the one entry "SPEED/PlaySpeed:=7".
    std::vector<std::string> entries;
    const std::string text = wintest::ReadFileBytes(SettingsFile());
    std::string section;
    size_t start = 0;
    while (start < text.size()) {
        // Stops at either character, so "\r\n" leaves an empty piece between the two, which is
        // skipped below; files with plain "\n" work as well.
        size_t end = text.find_first_of("\r\n", start);
        // A last line without a line break still counts.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // The line is not empty here, so front() and back() are valid. Other lines are taken
        // whole, without checking for an equals sign.
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
        } else {
            entries.push_back(section + "/" + line);
        }
    }
    return entries;
}

// Turns a list into one string, so a single comparison covers number, order and content, and a
// failure can show both lists. The last entry has a trailing "; " too, which literal expectations
// must include.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "; ";
    return all;
}

// The order here is part of the check, because callers compare joined strings. An additional,
// missing or moved entry in the file fails the test just as a wrong value does. The colon belongs
// to the key: speed 7 is "PlaySpeed:=7".
std::vector<std::string> ExpectedEntries(const Settings& s) {
    return {"SPEED/PlaySpeed:=" + std::to_string(s.playSpeed),
            std::string("GENERAL/AlwaysHint:=") + (s.alwaysHint ? "1" : "0"),
            std::string("GENERAL/MinimizeToTray:=") + (s.minimizeToTray ? "1" : "0"),
            std::string("GENERAL/AlwaysOnTop:=") + (s.alwaysOnTop ? "1" : "0"),
            std::string("AUTO-PLAY/AlwaysPlayAgain:=") + (s.alwaysPlayAgain ? "1" : "0"),
            "AUTO-PLAY/PlayTime:=" + std::to_string(s.playTime),
            std::string("SOUND/PlaySoundOnStart2:=") + (s.playSoundOnStart2 ? "1" : "0"),
            "SOUND/SoundFile:=" + s.soundFile};
}

// ---- One run of the dialog ------------------------------------------------------------

struct RunResult {
    // What DoModal returned: IDOK, IDCANCEL, or -2 when the script's timeout closed the dialog.
    int result = 0;
    // Set by the callback given to the dialog, independently of `saved`: after a failed save it is
    // expected to be true while `saved` is false.
    bool settingsChanged = false;
    Settings accepted;  // handed over on OK
    // Filled in after IDOK, like `accepted`; otherwise both keep their initial values.
    bool saved = false;
};

// Opens the dialog over `inUse` (the settings the program runs with), saving
// to `settingsFile`, and works through `steps`.
RunResult RunDialog(const char* name, Settings& inUse, std::vector<Step> steps,
                    const std::string& settingsFile = SettingsFile()) {
    RunResult run;
    // `inUse` is handed over directly and not as a copy, so the tests can see whether the dialog
    // changes it. The callback writes to the local `run`, which outlives the dialog.
    CProgramOptions dialog(nullptr, inUse, CConfig(settingsFile, *g_desktop), *g_desktop, g_playIcon, g_folderIcon,
                           [&run] { run.settingsChanged = true; });
    // Has to be created before DoModal, which blocks until the dialog closes; the steps run from
    // the timer inside that call. It is declared after `dialog`, so it stops its timer before the
    // dialog that its timeout function refers to is destroyed.
    StepScript script(std::move(steps), 20000, [&dialog] {
        // Close whatever is still open so the test goes on.
        if (HWND open = FindThreadWindow("#32770", "Open")) EndDialog(open, IDCANCEL);
        // The value -2 matches neither IDOK nor IDCANCEL, so a run that was cut short cannot pass
        // a test's result check.
        if (dialog.Handle() != nullptr) EndDialog(dialog.Handle(), -2);
    });
    run.result = dialog.DoModal();
    // Steps count from 1, so "stuck at step 1" means that the dialog did not appear.
    CHECK_TRUE(!script.TimedOut(), std::string(name) + ": stuck at step " + std::to_string(script.StuckAt()));
    // A timeout also marks the script as finished, so this check covers a different case: the
    // dialog closed while steps were still left.
    CHECK_TRUE(script.Finished(), name);
    if (run.result == IDOK) {
        run.accepted = dialog.Accepted();
        run.saved = dialog.Saved();
    }
    return run;
}

// OK handed over what the program would have read back from the file.
void CheckHandedOver(const RunResult& run, const char* name) {
    CHECK_TRUE(run.saved, name);
    // Reads the file again instead of comparing with fixed values, so any repair that loading
    // makes has to show in the accepted settings too.
    CHECK_TRUE(run.accepted == LoadSettings(CConfig(SettingsFile(), *g_desktop)), name);
}

// Speed, hint, tray, on-top, play time and sound file all differ from what the Defaults button is
// expected to show, so a button that does nothing is noticed.
Settings SomeSettings() {
    Settings s;
    s.playSpeed = 7;
    s.alwaysHint = false;
    s.minimizeToTray = true;
    s.alwaysOnTop = false;
    s.alwaysPlayAgain = true;
    s.playTime = 3;
    s.playSoundOnStart2 = false;
    s.soundFile = "ding.wav";
    return s;
}

// ---- Cases ---------------------------------------------------------------------------------

void TestShowsTheSettingsAndCancelWritesNothing() {
    // An untouched copy to compare with at the end, since the dialog works on `inUse` itself.
    const Settings start = SomeSettings();
    Settings inUse = start;
    // The steps record into these locals while the dialog is open, and the checks follow after
    // RunDialog has returned. The locals are captured by reference, which works because RunDialog
    // does not return before the dialog closes.
    std::vector<std::string> items;
    HANDLE playImage = nullptr, folderImage = nullptr;
    bool shown = false, disabledSound = false, defaultsShown = false;
    std::string caption, title;
    RunResult run = RunDialog("cancel", inUse,
                              {WaitForDialog(), Do([&] {
                                   title = wintest::TextOf(Options());
                                   // Entry 3 is "8 hour", counted from 0. The values are those of
                                   // SomeSettings.
                                   shown = !Checked(IDC_ALWAYS_ON_TOP) && !Checked(IDC_ALWAYS_HINT) &&
                                           Checked(IDC_MINIMIZE_TO_TRAY) && Checked(IDC_ALWAYS_PLAY_AGAIN) &&
                                           !Checked(IDC_SOUND_ON_START) && Selection() == 3 && SliderPos() == 7 &&
                                           Text(IDC_SOUND_FILE) == "ding.wav" && Enabled(IDC_PLAY_TIME);
                                   caption = Text(IDC_SPEED_GROUP);
                                   // SomeSettings has the start sound switched off, so the file
                                   // box and both buttons must be disabled.
                                   disabledSound = !Enabled(IDC_SOUND_FILE) && !Enabled(IDC_SOUND_PLAY) &&
                                                   !Enabled(IDC_SOUND_BROWSE);
                                   const int count =
                                       static_cast<int>(SendMessageA(Control(IDC_PLAY_TIME), CB_GETCOUNT, 0, 0));
                                   for (int i = 0; i < count; ++i) {
                                       // CB_GETLBTEXT is not told the size of the buffer, so it
                                       // must be larger than the longest entry; the longest one
                                       // expected is "Never Stop" with 10 characters.
                                       char item[64] = {};
                                       SendMessageA(Control(IDC_PLAY_TIME), CB_GETLBTEXT, static_cast<WPARAM>(i),
                                                    reinterpret_cast<LPARAM>(item));
                                       items.push_back(item);
                                   }
                                   playImage = reinterpret_cast<HANDLE>(
                                       SendMessageA(Control(IDC_SOUND_PLAY), BM_GETIMAGE, IMAGE_ICON, 0));
                                   folderImage = reinterpret_cast<HANDLE>(
                                       SendMessageA(Control(IDC_SOUND_BROWSE), BM_GETIMAGE, IMAGE_ICON, 0));
                                   wintest::SaveShotIfAsked("options-dialog");
                               }),
                               Do([] { Click(IDC_DEFAULTS); }), Do([&] {
                                   // Looks on a later tick than the click. Here "Never Stop"
                                   // (entry 6) goes together with a ticked play-again box, so that
                                   // entry alone does not mean unticked.
                                   defaultsShown = Checked(IDC_ALWAYS_ON_TOP) && Checked(IDC_ALWAYS_HINT) &&
                                                   !Checked(IDC_MINIMIZE_TO_TRAY) && Checked(IDC_ALWAYS_PLAY_AGAIN) &&
                                                   Selection() == 6 && SliderPos() == 2 &&
                                                   Text(IDC_SPEED_GROUP) == "Play Speed        2  " &&
                                                   Text(IDC_SOUND_FILE) == "Varnhold.wav" && !Enabled(IDC_SOUND_FILE);
                               }),
                               Do([] { Click(IDCANCEL); })});
    TW_CHECK_EQ(title, std::string("Program options"));
    TW_CHECK(shown);
    TW_CHECK_EQ(caption, std::string("Play Speed        7  "));
    TW_CHECK(disabledSound);
    TW_CHECK_EQ(Joined(items), std::string("1 hour; 2 hour; 4 hour; 8 hour; 16 hour; 24 hour; Never Stop; "));
    TW_CHECK(playImage == g_playIcon);
    TW_CHECK(folderImage == g_folderIcon);
    TW_CHECK(defaultsShown);
    TW_CHECK_EQ(run.result, IDCANCEL);
    // Holds only if no file was there before. This test does not delete one first, so it must run
    // while the scratch folder is still empty.
    TW_CHECK(!wintest::FileExists(SettingsFile()));
    TW_CHECK(!run.settingsChanged);
    TW_CHECK(inUse == start);
}

void TestDefaultsThenOkWritesTheDefaultFile() {
    // A file left from an earlier run would be read as this run's output; if there is none, the
    // call just fails without effect.
    DeleteFileA(SettingsFile().c_str());
    const Settings start = SomeSettings();
    Settings inUse = start;
    RunResult run = RunDialog("defaults-ok", inUse, {WaitForDialog(), Do([] { Click(IDC_DEFAULTS); }),
                                                     Do([] { Click(IDOK); })});
    TW_CHECK_EQ(run.result, IDOK);
    TW_CHECK_EQ(Joined(SettingsEntries()), Joined(ExpectedEntries(Settings{})));
    TW_CHECK(run.settingsChanged);
    // Handed over for the caller to take; the dialog leaves the settings in
    // use alone.
    TW_CHECK(run.accepted == Settings{});
    CheckHandedOver(run, "defaults-ok");
    TW_CHECK(inUse == start);
    DeleteFileA(SettingsFile().c_str());
}

void TestDefaultsThenCancelLeavesTheFile() {
    // Speed is 9 in the file, 7 in the settings in use and 2 after Defaults, so writing either of
    // the latter would change the bytes. The foreign section would reveal a file that was rebuilt
    // from known keys.
    const std::string before = "[SPEED]\r\nPlaySpeed:=9\r\n[OTHER]\r\nKeep=me\r\n";
    wintest::WriteFileBytes(SettingsFile(), before);
    Settings inUse = SomeSettings();
    RunResult run = RunDialog("defaults-cancel", inUse, {WaitForDialog(), Do([] { Click(IDC_DEFAULTS); }),
                                                         Do([] { Click(IDCANCEL); })});
    TW_CHECK_EQ(run.result, IDCANCEL);
    TW_CHECK_EQ(wintest::ReadFileBytes(SettingsFile()), before);
    TW_CHECK(!run.settingsChanged);
    DeleteFileA(SettingsFile().c_str());
}

// Unticking "Always play again" selects "Never Stop" and disables the list;
// ticking it again enables the list and keeps "Never Stop"; choosing an
// entry keeps it ticked.
void TestPlayAgainRules() {
    Settings start;
    start.alwaysPlayAgain = true;
    start.playTime = 2;
    struct Seen {
        bool ticked;
        bool listEnabled;
        int selection;
    };
    std::vector<Seen> seen;
    // Each call makes a new step that appends one snapshot. A look gets its own tick after each
    // click or choice, so it sees the state once the handler is done.
    auto look = [&seen] {
        return Do([&seen] { seen.push_back({Checked(IDC_ALWAYS_PLAY_AGAIN), Enabled(IDC_PLAY_TIME), Selection()}); });
    };
    Settings inUse = start;
    RunResult run = RunDialog("play-again", inUse,
                              {WaitForDialog(), look(), Do([] { Click(IDC_ALWAYS_PLAY_AGAIN); }), look(),
                               Do([] { Click(IDC_ALWAYS_PLAY_AGAIN); }), look(), Do([] { Choose(3); }), look(),
                               Do([] { Click(IDC_ALWAYS_PLAY_AGAIN); }), look(), Do([] { Click(IDOK); })});
    // One row for each look(), in order: as opened, unticked, ticked again, entry 3 chosen,
    // unticked again. The last row shows that unticking replaces a chosen entry, too.
    const Seen expected[] = {{true, true, 2}, {false, false, 6}, {true, true, 6}, {true, true, 3}, {false, false, 6}};
    TW_CHECK_EQ(seen.size(), std::size(expected));
    // Ends at the shorter of the two lists, so a wrong number of snapshots does not index past the
    // end.
    for (size_t i = 0; i < seen.size() && i < std::size(expected); ++i) {
        const std::string step = "look " + std::to_string(i);
        CHECK_EQ(seen[i].ticked, expected[i].ticked, step);
        CHECK_EQ(seen[i].listEnabled, expected[i].listEnabled, step);
        CHECK_EQ(seen[i].selection, expected[i].selection, step);
    }
    TW_CHECK_EQ(run.result, IDOK);
    Settings saved = start;
    saved.alwaysPlayAgain = false;
    saved.playTime = 6;
    TW_CHECK_EQ(Joined(SettingsEntries()), Joined(ExpectedEntries(saved)));
    CheckHandedOver(run, "play-again");
    TW_CHECK(run.accepted == saved);
    DeleteFileA(SettingsFile().c_str());
}

void TestChoosingAPlayTimeIsSaved() {
    Settings start;
    start.playTime = 6;
    Settings inUse = start;
    RunResult run = RunDialog("play-time", inUse, {WaitForDialog(), Do([] { Choose(3); }), Do([] { Click(IDOK); })});
    TW_CHECK_EQ(run.result, IDOK);
    Settings saved = start;
    saved.playTime = 3;
    // Stated explicitly, because choosing an entry must leave the box ticked whatever the default
    // is.
    saved.alwaysPlayAgain = true;
    TW_CHECK_EQ(Joined(SettingsEntries()), Joined(ExpectedEntries(saved)));
    CheckHandedOver(run, "play-time");
    TW_CHECK(run.accepted == saved);
    DeleteFileA(SettingsFile().c_str());
}

// An out-of-range PlaySpeed is repaired (in the settings in use too), a
// PlayTime outside the list shows no selection and is saved as -1, and the
// slider's left end is speed 1.
void TestSliderAndRepairs() {
    Settings start;
    // Both values are out of range: the slider runs from 1 to 10 and the list has entries 0 to 6.
    start.playSpeed = 0;
    start.playTime = 9;
    Settings inUse = start;
    int repairedPos = 0, repairedSetting = 0, selection = 0, leftPos = 0, rightPos = 0;
    std::string leftCaption, rightCaption;
    RunResult run = RunDialog("slider", inUse,
                              {WaitForDialog(), Do([&] {
                                   // Read before any control is touched, so the repair must have
                                   // happened on opening. The second value comes from `inUse`
                                   // while the dialog is open, not from a control.
                                   repairedPos = SliderPos();
                                   repairedSetting = inUse.playSpeed;
                                   selection = Selection();
                               }),
                               Do([] { SliderKey(VK_END); }), Do([&] {
                                   rightPos = SliderPos();
                                   rightCaption = Text(IDC_SPEED_GROUP);
                               }),
                               Do([] { SliderKey(VK_HOME); }), Do([&] {
                                   leftPos = SliderPos();
                                   leftCaption = Text(IDC_SPEED_GROUP);
                               }),
                               Do([] { Click(IDOK); })});
    TW_CHECK_EQ(repairedPos, 2);
    TW_CHECK_EQ(repairedSetting, 2);
    TW_CHECK_EQ(selection, -1);
    TW_CHECK_EQ(rightPos, 10);
    TW_CHECK_EQ(rightCaption, std::string("Play Speed        10  "));
    TW_CHECK_EQ(leftPos, 1);
    TW_CHECK_EQ(leftCaption, std::string("Play Speed        1  "));
    TW_CHECK_EQ(run.result, IDOK);
    Settings saved = start;
    // The script presses End and then Home, so the position that OK saves is the left end.
    saved.playSpeed = 1;
    saved.playTime = -1;
    TW_CHECK_EQ(Joined(SettingsEntries()), Joined(ExpectedEntries(saved)));
    // -1 is below "Never Stop": play-again comes back ticked, as from the file.
    CheckHandedOver(run, "slider");
    TW_CHECK_EQ(run.accepted.playTime, -1);
    TW_CHECK(run.accepted.alwaysPlayAgain);
    DeleteFileA(SettingsFile().c_str());
}

// The sound controls follow their check box; Play plays the resolved file;
// Browse puts the chosen path into the edit box.
void TestSoundControls() {
    Settings start;
    start.playSoundOnStart2 = false;
    start.soundFile = "ding.wav";
    const std::string chosen = g_desktop->programFolder + "\\chosen.wav";
    // The content does not matter, as the desktop records sounds instead of playing them; this
    // gives the file-open dialog a real file to choose.
    wintest::WriteFileBytes(chosen, "RIFF");
    // The list is shared through g_desktop, and the count of 2 below holds only if it starts
    // empty.
    g_desktop->played.clear();
    bool enabledAfterTick = false;
    size_t playedAfterEmpty = 0;
    std::string browsed, openTitle;
    auto openDialog = [] { return FindThreadWindow("#32770", "Open"); };
    Settings inUse = start;
    RunResult run = RunDialog(
        "sound", inUse,
        {WaitForDialog(), Do([] { Click(IDC_SOUND_ON_START); }), Do([&] {
             enabledAfterTick = Enabled(IDC_SOUND_FILE) && Enabled(IDC_SOUND_PLAY) && Enabled(IDC_SOUND_BROWSE);
             Click(IDC_SOUND_PLAY);
         }),
         Do([] {
             TypeSoundFile("D:\\Sounds\\x.wav");
             Click(IDC_SOUND_PLAY);
         }),
         Do([&] {
             TypeSoundFile("");
             Click(IDC_SOUND_PLAY);
             // With an empty file name Play must add nothing: "ding.wav" and "x.wav" make 2, and
             // it stays at 2.
             playedAfterEmpty = g_desktop->played.size();
         }),
         // The file-open dialog has a modal loop of its own: post the click.
         Do([] { PostMessageA(Control(IDC_SOUND_BROWSE), BM_CLICK, 0, 0); }),
         [&] {
             HWND open = openDialog();
             // The posted click is handled after its step has returned, so the dialog may need
             // several ticks to appear.
             if (open == nullptr) return false;
             openTitle = wintest::TextOf(open);
             HWND name = GetDlgItem(open, 0x47C);  // file name box (cmb13)
             if (name == nullptr) name = GetDlgItem(open, 0x480);  // (edt1)
             SetWindowTextA(name, chosen.c_str());
             // Posted so that this step returns before the dialog acts on it and closes.
             PostMessageA(open, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
             return true;
         },
         [&] {
             // The chosen path can be expected in the edit box once the file-open dialog is gone,
             // so wait for that before reading it.
             if (openDialog() != nullptr) return false;
             browsed = Text(IDC_SOUND_FILE);
             return true;
         },
         Do([] { Click(IDOK); })});
    TW_CHECK(enabledAfterTick);
    // A bare name is looked up in the program folder, while a full path is passed on as it is.
    const std::vector<std::string> expectedPlayed = {g_desktop->programFolder + "\\ding.wav", "D:\\Sounds\\x.wav"};
    TW_CHECK_EQ(Joined(g_desktop->played), Joined(expectedPlayed));
    TW_CHECK_EQ(playedAfterEmpty, size_t{2});
    TW_CHECK_EQ(openTitle, std::string("Open"));
    TW_CHECK_EQ(browsed, chosen);
    TW_CHECK_EQ(run.result, IDOK);
    Settings saved = start;
    saved.playSoundOnStart2 = true;
    saved.soundFile = chosen;
    TW_CHECK_EQ(Joined(SettingsEntries()), Joined(ExpectedEntries(saved)));
    CheckHandedOver(run, "sound");
    DeleteFileA(SettingsFile().c_str());
    DeleteFileA(chosen.c_str());
}

// A settings file that cannot be written (its folder is gone): OK shows a
// message that names the file, then closes with OK and hands the values over
// all the same; nothing is created.
void TestFailedSaveIsReported() {
    // This folder is deliberately not created, which is what makes the save fail.
    const std::string folder = g_desktop->programFolder + "\\gone";
    const std::string settingsFile = folder + "\\Varnhold.ini";
    Settings inUse = SomeSettings();
    std::string reportText;
    bool optionsStillOpen = false;
    auto report = [] { return FindThreadWindow("#32770", kSaveFailureTitle); };
    RunResult run = RunDialog(
        "failed-save", inUse,
        {WaitForDialog(), Do([] { SliderKey(VK_END); }),
         // The message box has a modal loop of its own: post the click.
         Do([] { PostMessageA(Control(IDOK), BM_CLICK, 0, 0); }),
         [&] {
             HWND box = report();
             if (box == nullptr) return false;
             // Must be read before the click posted below takes the box away.
             reportText = wintest::TextOf(GetDlgItem(box, 0xFFFF));  // the message's static text
             optionsStillOpen = Options() != nullptr;
             wintest::SaveShotIfAsked("options-save-failed");
             PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
             return true;
         }},
        settingsFile);
    TW_CHECK_EQ(reportText, SaveFailureText(settingsFile));
    TW_CHECK(optionsStillOpen);
    TW_CHECK(report() == nullptr);
    TW_CHECK_EQ(run.result, IDOK);
    // CheckHandedOver does not fit here: it demands a successful save and a file to read back. The
    // accepted values are compared directly below instead.
    TW_CHECK(!run.saved);
    TW_CHECK(run.settingsChanged);
    Settings expected = SomeSettings();
    // The End key moved the slider to 10; the other values are as the dialog was given them.
    expected.playSpeed = 10;
    TW_CHECK(run.accepted == expected);
    TW_CHECK(inUse == SomeSettings());
    TW_CHECK(GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES);
}

// A 16 x 16 icon: a red triangle or a yellow block on transparent ground.
win32::Icon MakeIcon(bool triangle) {
    win32::WindowDC screen(nullptr);
    // Made from the screen DC: a new memory DC holds a one-bit bitmap, and a bitmap compatible
    // with that would be monochrome.
    win32::Bitmap colour(CreateCompatibleBitmap(screen.Get(), 16, 16));
    win32::Bitmap mask(CreateBitmap(16, 16, 1, 1, nullptr));
    {
        // The inner scope ends the selections before CreateIconIndirect uses the bitmaps. Each
        // guard is declared after its DC, so it goes first.
        win32::MemoryDC dc(screen.Get());
        win32::SelectObjectGuard selected(dc.Get(), colour.Get());
        win32::MemoryDC maskDc(screen.Get());
        win32::SelectObjectGuard maskSelected(maskDc.Get(), mask.Get());
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Distance from row 8. The triangle points right: at x = 4 it reaches 8 * 7 / 8 =
                // 7 rows up and down, at x = 8 it reaches 4 * 7 / 8 = 3 (rounded down), and at x =
                // 12 just row 8 is left.
                const int fromMiddle = y > 8 ? y - 8 : 8 - y;
                const bool inside = triangle ? (x >= 4 && x <= 12 && fromMiddle <= (12 - x) * 7 / 8)
                                             : (x >= 2 && x < 14 && y >= 4 && y < 13);
                // Black outside the shape is required, not just neutral: where the mask is white
                // the colour is XORed with the background, and anything but black would alter it.
                SetPixel(dc.Get(), x, y, inside ? (triangle ? RGB(220, 0, 0) : RGB(230, 190, 40)) : RGB(0, 0, 0));
                // White in the mask keeps the background, black lets the colour bitmap show.
                SetPixel(maskDc.Get(), x, y, inside ? RGB(0, 0, 0) : RGB(255, 255, 255));
            }
        }
    }
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour.Get();
    info.hbmMask = mask.Get();
    // CreateIconIndirect copies both bitmaps, so they can be freed on return; the caller owns the
    // icon.
    return win32::Icon(CreateIconIndirect(&info));
}

}  // namespace
}  // namespace tw

int main() {
    // Comes before any dialog, since a dialog with a slider can be created only once the trackbar
    // class is registered.
    tw::dlg::InitCommonControlClasses();
    tw::wintest::RecordingDesktop desktop;
    tw::wintest::ScratchFolder folder("twoptions");
    // Puts both the settings file and bare sound names into the scratch folder, which is removed
    // together with its files when main ends.
    desktop.programFolder = folder.Path();
    tw::g_desktop = &desktop;
    tw::win32::Icon play = tw::MakeIcon(true);
    tw::win32::Icon browse = tw::MakeIcon(false);
    tw::g_playIcon = play.Get();
    tw::g_folderIcon = browse.Get();

    // Goes first because it needs a folder without a settings file; the tests after it that write
    // one delete it at their end.
    tw::TestShowsTheSettingsAndCancelWritesNothing();
    tw::TestDefaultsThenOkWritesTheDefaultFile();
    tw::TestDefaultsThenCancelLeavesTheFile();
    tw::TestPlayAgainRules();
    tw::TestChoosingAPlayTimeIsSaved();
    tw::TestSliderAndRepairs();
    tw::TestSoundControls();
    tw::TestFailedSaveIsReported();
    return tw::wintest::Finish("wintest_options");
}
