// The "Program options" dialog without its window: what its controls show,
// which are enabled, the rules that keep them consistent while the user edits,
// and what OK saves. The dialog window feeds the user's actions in and shows
// View() after each one.
#pragma once

#include <functional>
#include <string>

#include "ui/settings.h"

namespace tw {

// Control ids of dialog template 130.
namespace options_id {
constexpr int Dialog = 130;
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int SpeedGroup = 1001;
constexpr int PlaySoundButton = 1036;
constexpr int BrowseButton = 1037;
constexpr int SoundFileEdit = 1040;
constexpr int PlayTimeList = 1041;
constexpr int AlwaysPlayAgainCheck = 1042;
constexpr int AlwaysOnTopCheck = 1043;
constexpr int AlwaysHintCheck = 1044;
constexpr int SpeedSlider = 1045;
constexpr int PlaySoundOnStartCheck = 1047;
constexpr int DefaultButton = 1161;
constexpr int MinimizeToTrayCheck = 1263;
}  // namespace options_id

constexpr int kPlayTimeChoiceCount = 7;
constexpr const char* kPlayTimeChoices[kPlayTimeChoiceCount] = {
    "1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop"};
constexpr int kNoSelection = -1;

// Caption of the speed group box: "Play Speed", eight blanks, the number, two
// blanks.
std::string SpeedCaption(int sliderPosition);

// Everything the dialog's controls show.
struct OptionsView {
    bool alwaysOnTop = false;
    bool alwaysHint = false;
    bool minimizeToTray = false;
    bool alwaysPlayAgain = false;
    bool playSoundOnStart2 = false;
    std::string soundFile;
    int playTimeSelection = kNoSelection;  // index into kPlayTimeChoices
    int sliderPosition = kMinPlaySpeed;    // range kMinPlaySpeed..kMaxPlaySpeed, tick every 1
    std::string speedCaption = "Play Speed";

    bool soundFileEnabled = true;  // edit box, play and browse buttons
    bool playTimeEnabled = true;   // the play-time list

    friend bool operator==(const OptionsView&, const OptionsView&) = default;
};

class ProgramOptionsModel {
public:
    // `settings` are the process-wide settings the dialog starts from (and
    // whose out-of-range PlaySpeed it repairs). `onSaved` runs after OK has
    // written the file: it raises the engine's settings-changed flag.
    ProgramOptionsModel(Settings& settings, std::function<void()> onSaved);
    virtual ~ProgramOptionsModel();

    // Dialog initialisation: controls from the settings, then the rules.
    void Initialise();
    const OptionsView& View() const { return view_; }

    // ---- The user's actions --------------------------------------------
    void SetAlwaysOnTop(bool ticked) { view_.alwaysOnTop = ticked; }
    void SetAlwaysHint(bool ticked) { view_.alwaysHint = ticked; }
    void SetMinimizeToTray(bool ticked) { view_.minimizeToTray = ticked; }
    // The check box changed: the edit box and its buttons follow it.
    void ClickPlaySoundOnStart(bool ticked);
    // The check box changed: the list follows it; unticking selects
    // "Never Stop".
    void ClickAlwaysPlayAgain(bool ticked);
    // A play-time entry was chosen (only while the list is enabled).
    void ChoosePlayTime(int index);
    void EditSoundFile(const std::string& text);
    // The slider moved (clamped to its range); the caption follows.
    void MoveSlider(int position);
    // Play button: the sound file resolved against the program directory,
    // played asynchronously. Nothing happens for an empty text. True when a
    // sound was asked to play.
    bool PlaySound();
    // Browse confirmed with a file: it becomes the sound file text.
    void SoundFileChosen(const std::string& fullPath);
    // Default button: every control to its default; nothing is written.
    void Defaults();
    // OK: writes all eight keys in order, then calls onSaved. The process-wide
    // settings change only when the caller reloads them. (Cancel needs no
    // call: it writes and changes nothing.)
    void Ok();

    // The settings OK would write, from the controls as they are.
    Settings SettingsToSave() const;

private:
    // The dialog's data members, exchanged with the controls.
    struct Members {
        bool alwaysOnTop = false;
        bool alwaysHint = false;
        bool minimizeToTray = false;
        bool alwaysPlayAgain = false;
        bool playSoundOnStart2 = false;
        std::string soundFile;
    };

    void Pull();  // controls -> members
    void Push();  // members -> controls
    void SoundRule();
    void PlayAgainRule();
    void UpdateSpeedCaption();

    Settings& settings_;
    std::function<void()> onSaved_;
    Members members_;
    OptionsView view_;
};

}  // namespace tw
