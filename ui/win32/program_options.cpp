/*
 * Passes each user action on the options controls to the model and writes the model's view back to
 * them. Most handlers end in ShowView, since one choice can change or disable other controls; the
 * plain check boxes and the sound text only update the model. ShowView raises a flag while it
 * writes, so that its own change to the edit box is not taken for typing. OnOK stores the outcome
 * before the dialog closes, which is where the caller reads the accepted settings afterwards.
 */
#include "ui/win32/program_options.h"

#include <commdlg.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/win32/wide_text.h"
#include "ui/settings.h"

namespace tw {
namespace {

// Room for a long path chosen in the file-open dialog.
constexpr DWORD kBrowseBufferChars = 4096;

}  // namespace

CProgramOptions::CProgramOptions(HWND parent, Settings& inUse, CConfig file, ShellPort& shell, HICON playIcon,
                                 HICON folderIcon, std::function<void()> onSaved)
    : Dialog(options_id::Dialog, parent),
      model_(inUse, std::move(file), shell, std::move(onSaved)),
      playIcon_(playIcon),
      folderIcon_(folderIcon) {
    BindControls();
}

CProgramOptions::~CProgramOptions() = default;

int CProgramOptions::DoModal() { return static_cast<int>(Dialog::DoModal()); }

void CProgramOptions::BindControls() {
    using namespace options_id;
    // These three settings are only recorded, with no ShowView. The handlers below that call it
    // pass on choices after which the model's view may differ from the controls.
    BindCommand(AlwaysOnTopCheck, [this] { model_.SetAlwaysOnTop(IsChecked(AlwaysOnTopCheck)); });
    BindCommand(AlwaysHintCheck, [this] { model_.SetAlwaysHint(IsChecked(AlwaysHintCheck)); });
    BindCommand(MinimizeToTrayCheck, [this] { model_.SetMinimizeToTray(IsChecked(MinimizeToTrayCheck)); });
    BindCommand(PlaySoundOnStartCheck, [this] {
        model_.ClickPlaySoundOnStart(IsChecked(PlaySoundOnStartCheck));
        ShowView();
    });
    BindCommand(AlwaysPlayAgainCheck, [this] {
        model_.ClickAlwaysPlayAgain(IsChecked(AlwaysPlayAgainCheck));
        ShowView();
    });
    BindCommand(
        PlayTimeList,
        [this] {
            model_.ChoosePlayTime(ComboSelection(PlayTimeList));
            ShowView();
        },
        CBN_SELCHANGE);
    BindCommand(SoundFileEdit, [this] { OnSoundFileEdited(); }, EN_CHANGE);
    BindCommand(PlaySoundButton, [this] { OnPlaySound(); });
    BindCommand(BrowseButton, [this] { OnBrowse(); });
    BindCommand(DefaultButton, [this] {
        model_.Defaults();
        ShowView();
    });
}

bool CProgramOptions::OnInitDialog() {
    using namespace options_id;
    Dialog::OnInitDialog();
    // The slider's range and the combo's entries must exist before ShowView, which sets a position
    // and selects an entry by index.
    SetSliderRange(SpeedSlider, kMinPlaySpeed, kMaxPlaySpeed, false);
    SetSliderTickFrequency(SpeedSlider, 1);
    SetButtonIcon(PlaySoundButton, playIcon_);
    SetButtonIcon(BrowseButton, folderIcon_);
    for (const char* choice : kPlayTimeChoices) AddComboItem(PlayTimeList, choice);
    model_.Initialise();
    ShowView();
    return true;
}

void CProgramOptions::ShowView() {
    using namespace options_id;
    const OptionsView& view = model_.View();
    const Settings& values = view.values;
    // An edit control sends EN_CHANGE before the call that sets its text returns, so a plain flag
    // around the writes is enough. Setting a check mark or a combo selection by message sends no
    // such notification.
    showing_ = true;
    SetCheck(AlwaysOnTopCheck, values.alwaysOnTop);
    SetCheck(AlwaysHintCheck, values.alwaysHint);
    SetCheck(MinimizeToTrayCheck, values.minimizeToTray);
    SetCheck(AlwaysPlayAgainCheck, values.alwaysPlayAgain);
    SetCheck(PlaySoundOnStartCheck, values.playSoundOnStart2);
    // Rewriting an unchanged text would put the caret back to the start.
    if (ItemText(SoundFileEdit) != values.soundFile) SetItemText(SoundFileEdit, values.soundFile);
    if (ComboSelection(PlayTimeList) != values.playTime) SetComboSelection(PlayTimeList, values.playTime);
    // During a drag the slider usually stands where the model has just put the value, so the
    // comparison avoids moving it under the user's hand.
    if (SliderPosition(SpeedSlider) != values.playSpeed) SetSliderPosition(SpeedSlider, values.playSpeed, true);
    if (ItemText(SpeedGroup) != view.speedCaption) SetItemText(SpeedGroup, view.speedCaption);
    EnableItem(SoundFileEdit, view.soundFileEnabled);
    EnableItem(PlaySoundButton, view.soundFileEnabled);
    EnableItem(BrowseButton, view.soundFileEnabled);
    EnableItem(PlayTimeList, view.playTimeEnabled);
    showing_ = false;
}

void CProgramOptions::OnSoundFileEdited() {
    if (showing_) return;
    model_.EditSoundFile(ItemText(options_id::SoundFileEdit));
}

void CProgramOptions::OnHScroll(int, int, HWND control) {
    // A window's own scroll bar sends no control handle, so null is turned away along with other
    // controls.
    if (control == nullptr || control != Item(options_id::SpeedSlider)) return;
    // The position is read from the slider because the one in the message is meaningful only while
    // the thumb is dragged, not for keys or clicks on the track.
    model_.MoveSlider(SliderPosition(options_id::SpeedSlider));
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
