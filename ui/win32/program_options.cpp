#include "ui/win32/program_options.h"

#include <commdlg.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/win32/wide_text.h"
#include "res/dialog_ids.h"
#include "ui/settings.h"

namespace tw {
namespace {

// Room for a long path chosen in the file-open dialog.
constexpr DWORD kBrowseBufferChars = 4096;

}  // namespace

CProgramOptions::CProgramOptions(HWND parent, Settings& inUse, CConfig file, ShellPort& shell, HICON playIcon,
                                 HICON folderIcon, std::function<void()> onSaved)
    : Dialog(IDD_OPTIONS, parent),
      model_(inUse, std::move(file), shell, std::move(onSaved)),
      playIcon_(playIcon),
      folderIcon_(folderIcon) {
    BindControls();
}

CProgramOptions::~CProgramOptions() = default;

int CProgramOptions::DoModal() { return static_cast<int>(Dialog::DoModal()); }

void CProgramOptions::BindControls() {
    BindCommand(IDC_ALWAYS_ON_TOP, [this] { model_.SetAlwaysOnTop(IsChecked(IDC_ALWAYS_ON_TOP)); });
    BindCommand(IDC_ALWAYS_HINT, [this] { model_.SetAlwaysHint(IsChecked(IDC_ALWAYS_HINT)); });
    BindCommand(IDC_MINIMIZE_TO_TRAY, [this] { model_.SetMinimizeToTray(IsChecked(IDC_MINIMIZE_TO_TRAY)); });
    BindCommand(IDC_SOUND_ON_START, [this] {
        model_.ClickPlaySoundOnStart(IsChecked(IDC_SOUND_ON_START));
        ShowView();
    });
    BindCommand(IDC_ALWAYS_PLAY_AGAIN, [this] {
        model_.ClickAlwaysPlayAgain(IsChecked(IDC_ALWAYS_PLAY_AGAIN));
        ShowView();
    });
    BindCommand(
        IDC_PLAY_TIME,
        [this] {
            model_.ChoosePlayTime(ComboSelection(IDC_PLAY_TIME));
            ShowView();
        },
        CBN_SELCHANGE);
    BindCommand(IDC_SOUND_FILE, [this] { OnSoundFileEdited(); }, EN_CHANGE);
    BindCommand(IDC_SOUND_PLAY, [this] { OnPlaySound(); });
    BindCommand(IDC_SOUND_BROWSE, [this] { OnBrowse(); });
    BindCommand(IDC_DEFAULTS, [this] {
        model_.Defaults();
        ShowView();
    });
}

bool CProgramOptions::OnInitDialog() {
    Dialog::OnInitDialog();
    SetSliderRange(IDC_PLAY_SPEED, kMinPlaySpeed, kMaxPlaySpeed, false);
    SetSliderTickFrequency(IDC_PLAY_SPEED, 1);
    SetButtonIcon(IDC_SOUND_PLAY, playIcon_);
    SetButtonIcon(IDC_SOUND_BROWSE, folderIcon_);
    for (const char* choice : kPlayTimeChoices) AddComboItem(IDC_PLAY_TIME, choice);
    model_.Initialise();
    ShowView();
    return true;
}

void CProgramOptions::ShowView() {
    const OptionsView& view = model_.View();
    const Settings& values = view.values;
    showing_ = true;
    SetCheck(IDC_ALWAYS_ON_TOP, values.alwaysOnTop);
    SetCheck(IDC_ALWAYS_HINT, values.alwaysHint);
    SetCheck(IDC_MINIMIZE_TO_TRAY, values.minimizeToTray);
    SetCheck(IDC_ALWAYS_PLAY_AGAIN, values.alwaysPlayAgain);
    SetCheck(IDC_SOUND_ON_START, values.playSoundOnStart2);
    // Rewriting an unchanged text would put the caret back to the start.
    if (ItemText(IDC_SOUND_FILE) != values.soundFile) SetItemText(IDC_SOUND_FILE, values.soundFile);
    if (ComboSelection(IDC_PLAY_TIME) != values.playTime) SetComboSelection(IDC_PLAY_TIME, values.playTime);
    if (SliderPosition(IDC_PLAY_SPEED) != values.playSpeed) SetSliderPosition(IDC_PLAY_SPEED, values.playSpeed, true);
    if (ItemText(IDC_SPEED_GROUP) != view.speedCaption) SetItemText(IDC_SPEED_GROUP, view.speedCaption);
    EnableItem(IDC_SOUND_FILE, view.soundFileEnabled);
    EnableItem(IDC_SOUND_PLAY, view.soundFileEnabled);
    EnableItem(IDC_SOUND_BROWSE, view.soundFileEnabled);
    EnableItem(IDC_PLAY_TIME, view.playTimeEnabled);
    showing_ = false;
}

void CProgramOptions::OnSoundFileEdited() {
    if (showing_) return;
    model_.EditSoundFile(ItemText(IDC_SOUND_FILE));
}

void CProgramOptions::OnHScroll(int, int, HWND control) {
    if (control == nullptr || control != Item(IDC_PLAY_SPEED)) return;
    model_.MoveSlider(SliderPosition(IDC_PLAY_SPEED));
    ShowView();
}

void CProgramOptions::OnPlaySound() {
    // Takes the text from the box first, so that what is played is what the user sees there.
    OnSoundFileEdited();
    model_.PlaySound();  // an empty text or an unplayable file does nothing
}

void CProgramOptions::OnBrowse() {
    std::vector<wchar_t> file(kBrowseBufferChars, L'\0');
    const wchar_t initial[] = L"*.wav";
    // The buffer serves both ways: it goes in holding the pattern that filters the listing and
    // comes back holding the chosen path. The count of 6 includes the terminating zero.
    std::copy(initial, initial + sizeof initial / sizeof initial[0], file.begin());
    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = Handle();
    request.lpstrFile = file.data();
    // Counted in characters, not bytes.
    request.nMaxFile = kBrowseBufferChars;
    // Added when a name is typed without an extension, so "ding" becomes "ding.wav".
    request.lpstrDefExt = L"wav";
    request.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    if (!GetOpenFileNameW(&request)) return;  // cancelled: nothing changes
    model_.SoundFileChosen(win32::Utf8FromUtf16(file.data()));
    ShowView();
}

void CProgramOptions::OnOK() {
    // Take what the controls hold now, in case a change notification was
    // missed (the edit box is the only free-form one).
    OnSoundFileEdited();
    // Kept in a member because Accepted and Saved are read after DoModal has returned.
    outcome_ = model_.Ok();
    // The values are in use either way; the user has to know they will not
    // be there next time.
    if (!outcome_.saved) {
        // The text names the settings file, in whatever script its folder has.
        MessageBoxW(Handle(), win32::Utf16FromUtf8(SaveFailureText(model_.File().Path())).c_str(),
                    win32::Utf16FromUtf8(kSaveFailureTitle).c_str(), MB_OK | MB_ICONWARNING);
    }
    // Ends with IDOK even after a failed save; the caller tells the two cases apart with Saved.
    EndDialog(IDOK);
}

}  // namespace tw
