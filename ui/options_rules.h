// The "Program options" dialog without its window: what its controls show,
// which are enabled, the rules that keep them consistent while the user edits,
// and what OK saves and hands over. The dialog window feeds the user's actions
// in and shows View() after each one. Lives as long as the dialog, on its
// thread.
#pragma once

#include <functional>
#include <string>

#include "platform/shell_port.h"
#include "ui/config.h"
#include "ui/settings.h"

namespace tw {

constexpr int kPlayTimeChoiceCount = 7;
constexpr const char* kPlayTimeChoices[kPlayTimeChoiceCount] = {
    "1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop"};
constexpr int kNoSelection = -1;

// Caption of the speed group box: "Play Speed", eight blanks, the number, two
// blanks.
std::string SpeedCaption(int sliderPosition);

// Everything the dialog's controls show.
struct OptionsView {
    // The check boxes and the sound file text, with the slider's position as
    // playSpeed and the play-time list's selection as playTime (kNoSelection
    // when nothing is selected): the settings OK would save.
    Settings values;
    std::string speedCaption = "Play Speed";

    bool soundFileEnabled = true;  // edit box, play and browse buttons
    bool playTimeEnabled = true;   // the play-time list

    friend bool operator==(const OptionsView&, const OptionsView&) = default;
};

// What OK leaves behind.
struct OptionsOutcome {
    // The settings the program uses from now on: the saved values with the
    // load-time repairs, exactly what reading the file back would give.
    // Accepted even when the save failed.
    Settings accepted;
    bool saved = false;  // every key reached the settings file
};

// The message that tells the user a save failed: its title, and its text
// with the file's path.
constexpr const char* kSaveFailureTitle = "Settings not saved";
std::string SaveFailureText(const std::string& settingsPath);

class ProgramOptionsModel {
public:
    // `inUse` are the settings the program runs with: the dialog starts from
    // them and repairs an out-of-range PlaySpeed in them. `file` is where OK
    // saves. `onSaved` runs after OK has tried to write the file: it raises
    // the engine's settings-changed flag.
    // `shell` plays the sound and names the program's folder.
    ProgramOptionsModel(Settings& inUse, CConfig file, ShellPort& shell, std::function<void()> onSaved);

    // Dialog initialisation: controls from the settings, then the rules.
    void Initialise();
    const OptionsView& View() const { return view_; }
    const CConfig& File() const { return file_; }

    // ---- The user's actions --------------------------------------------
    void SetAlwaysOnTop(bool ticked) { view_.values.alwaysOnTop = ticked; }
    void SetAlwaysHint(bool ticked) { view_.values.alwaysHint = ticked; }
    void SetMinimizeToTray(bool ticked) { view_.values.minimizeToTray = ticked; }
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
    // OK: writes the dialog's keys in order, calls onSaved and hands the
    // values over. The settings in use change only when the caller takes
    // them. (Cancel needs no call: it writes and changes nothing.)
    OptionsOutcome Ok();

private:
    void SoundRule();
    // `wasTicked`: "Always play again" before the user's action.
    void PlayAgainRule(bool wasTicked);
    void UpdateSpeedCaption();

    Settings& inUse_;
    CConfig file_;
    ShellPort& shell_;
    std::function<void()> onSaved_;
    OptionsView view_;
};

}  // namespace tw
