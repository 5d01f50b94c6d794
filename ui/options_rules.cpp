/*
 * Holds the dialog's state in one view and reruns the dependent rules after an edit that affects
 * them. Initialise must come first, since it copies the settings in use into the view. The user's
 * actions then change only the view, and Ok writes its values to the file and returns a repaired
 * copy for the caller to adopt.
 */
#include "ui/options_rules.h"

#include <cstdio>
#include <utility>

#include "base/program_paths.h"

namespace tw {

std::string SpeedCaption(int sliderPosition) {
    char caption[48];
    std::snprintf(caption, sizeof caption, "Play Speed        %d  ", sliderPosition);
    return caption;
}

std::string SaveFailureText(const std::string& settingsPath) {
    return "Could not save the settings to\r\n" + settingsPath +
           "\r\n\r\nThe new settings are in use until Tarnwick is closed; the file keeps the old ones.";
}

ProgramOptionsModel::ProgramOptionsModel(Settings& inUse, CConfig file, ShellPort& shell, std::function<void()> onSaved)
    : inUse_(inUse), file_(std::move(file)), shell_(shell), onSaved_(std::move(onSaved)) {}

void ProgramOptionsModel::UpdateSpeedCaption() { view_.speedCaption = SpeedCaption(view_.values.playSpeed); }

void ProgramOptionsModel::SoundRule() { view_.soundFileEnabled = view_.values.playSoundOnStart2; }

// Only a change from ticked to unticked resets the time limit. Initialise and Defaults pass the
// current tick as `wasTicked`, so for them the reset cannot fire and just the list's enabled state
// is updated.
void ProgramOptionsModel::PlayAgainRule(bool wasTicked) {
    view_.playTimeEnabled = view_.values.alwaysPlayAgain;
    // Without "play again" a time limit has no meaning.
    if (wasTicked && !view_.values.alwaysPlayAgain) view_.values.playTime = kPlayTimeNeverStop;
}

void ProgramOptionsModel::Initialise() {
    // The settings in use are repaired too, as a load would have done.
    KeepPlaySpeedInRange(inUse_);
    view_.values = inUse_;
    // A number outside 0..6 has no list entry: 9 shows as kNoSelection in the view, while the
    // settings in use keep 9.
    const bool listed = inUse_.playTime >= 0 && inUse_.playTime < kPlayTimeChoiceCount;
    if (!listed) view_.values.playTime = kNoSelection;
    UpdateSpeedCaption();
    SoundRule();
    PlayAgainRule(view_.values.alwaysPlayAgain);
}

void ProgramOptionsModel::ClickPlaySoundOnStart(bool ticked) {
    view_.values.playSoundOnStart2 = ticked;
    SoundRule();
}

void ProgramOptionsModel::ClickAlwaysPlayAgain(bool ticked) {
    // Read before the new tick overwrites it, because PlayAgainRule needs the old state to detect
    // the unticking.
    const bool wasTicked = view_.values.alwaysPlayAgain;
    view_.values.alwaysPlayAgain = ticked;
    PlayAgainRule(wasTicked);
}

void ProgramOptionsModel::ChoosePlayTime(int index) {
    if (!view_.playTimeEnabled || index < 0 || index >= kPlayTimeChoiceCount) return;
    view_.values.playTime = index;
    // A time limit needs "Always play again", which is ticked already: the
    // list is enabled only while it is.
    PlayAgainUnderATimeLimit(view_.values);
}

void ProgramOptionsModel::EditSoundFile(const std::string& text) {
    if (view_.soundFileEnabled) view_.values.soundFile = text;
}

void ProgramOptionsModel::MoveSlider(int position) {
    // Goes to the nearest end, so 14 becomes 10; KeepPlaySpeedInRange would turn it into 2.
    if (position < kMinPlaySpeed) position = kMinPlaySpeed;
    if (position > kMaxPlaySpeed) position = kMaxPlaySpeed;
    view_.values.playSpeed = position;
    UpdateSpeedCaption();
}

bool ProgramOptionsModel::PlaySound() {
    if (!view_.soundFileEnabled || view_.values.soundFile.empty()) return false;
    shell_.PlaySoundFile(ResolvePath(ProgramDirectoryOf(shell_.ModulePath()), view_.values.soundFile));
    return true;  // whether it could be played is not the dialog's concern
}

void ProgramOptionsModel::SoundFileChosen(const std::string& fullPath) {
    if (view_.soundFileEnabled) view_.values.soundFile = fullPath;
}

void ProgramOptionsModel::Defaults() {
    // The hosts and the look name in the view survive this; all three rules then run again because
    // their inputs may have changed.
    ResetEditableSettings(view_.values);
    UpdateSpeedCaption();
    SoundRule();
    PlayAgainRule(view_.values.alwaysPlayAgain);
}

OptionsOutcome ProgramOptionsModel::Ok() {
    OptionsOutcome outcome;
    // The values are written as the controls show them; the repairs go only into the accepted
    // copy, as a later load would apply them.
    outcome.saved = SaveSettings(view_.values, file_);
    outcome.accepted = view_.values;
    RepairSettings(outcome.accepted);
    // Runs after a failed save too, and before the caller receives the accepted values. The test
    // is needed because calling an empty std::function throws.
    if (onSaved_) onSaved_();
    return outcome;
}

}  // namespace tw
