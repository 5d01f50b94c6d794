#include "ui/options_rules.h"

#include <cstdio>
#include <utility>

#include "platform/desktop.h"
#include "base/program_paths.h"

namespace tw {

std::string SpeedCaption(int sliderPosition) {
    char caption[48];
    std::snprintf(caption, sizeof caption, "Play Speed        %d  ", sliderPosition);
    return caption;
}

ProgramOptionsModel::ProgramOptionsModel(Settings& settings, std::function<void()> onSaved)
    : settings_(settings), onSaved_(std::move(onSaved)) {}

ProgramOptionsModel::~ProgramOptionsModel() = default;

void ProgramOptionsModel::Pull() {
    members_.alwaysOnTop = view_.alwaysOnTop;
    members_.alwaysHint = view_.alwaysHint;
    members_.minimizeToTray = view_.minimizeToTray;
    members_.alwaysPlayAgain = view_.alwaysPlayAgain;
    members_.playSoundOnStart2 = view_.playSoundOnStart2;
    members_.soundFile = view_.soundFile;
}

void ProgramOptionsModel::Push() {
    view_.alwaysOnTop = members_.alwaysOnTop;
    view_.alwaysHint = members_.alwaysHint;
    view_.minimizeToTray = members_.minimizeToTray;
    view_.alwaysPlayAgain = members_.alwaysPlayAgain;
    view_.playSoundOnStart2 = members_.playSoundOnStart2;
    view_.soundFile = members_.soundFile;
}

void ProgramOptionsModel::UpdateSpeedCaption() { view_.speedCaption = SpeedCaption(view_.sliderPosition); }

void ProgramOptionsModel::SoundRule() {
    Pull();
    view_.soundFileEnabled = members_.playSoundOnStart2;
}

void ProgramOptionsModel::PlayAgainRule() {
    const bool wasTicked = members_.alwaysPlayAgain;
    Pull();
    view_.playTimeEnabled = members_.alwaysPlayAgain;
    // Without "play again" a time limit has no meaning.
    if (wasTicked && !members_.alwaysPlayAgain) view_.playTimeSelection = kPlayTimeNeverStop;
}

void ProgramOptionsModel::Initialise() {
    members_.alwaysHint = settings_.alwaysHint;
    members_.minimizeToTray = settings_.minimizeToTray;
    members_.alwaysOnTop = settings_.alwaysOnTop;
    members_.alwaysPlayAgain = settings_.alwaysPlayAgain;
    const bool listed = settings_.playTime >= 0 && settings_.playTime < kPlayTimeChoiceCount;
    view_.playTimeSelection = listed ? settings_.playTime : kNoSelection;
    members_.playSoundOnStart2 = settings_.playSoundOnStart2;
    members_.soundFile = settings_.soundFile;

    if (settings_.playSpeed < kMinPlaySpeed || settings_.playSpeed > kMaxPlaySpeed)
        settings_.playSpeed = kDefaultPlaySpeed;
    view_.sliderPosition = settings_.playSpeed;
    UpdateSpeedCaption();

    Push();
    SoundRule();
    PlayAgainRule();
}

void ProgramOptionsModel::ClickPlaySoundOnStart(bool ticked) {
    view_.playSoundOnStart2 = ticked;
    SoundRule();
}

void ProgramOptionsModel::ClickAlwaysPlayAgain(bool ticked) {
    view_.alwaysPlayAgain = ticked;
    PlayAgainRule();
}

void ProgramOptionsModel::ChoosePlayTime(int index) {
    if (!view_.playTimeEnabled || index < 0 || index >= kPlayTimeChoiceCount) return;
    view_.playTimeSelection = index;
    Pull();
    members_.alwaysPlayAgain = true;
    Push();
}

void ProgramOptionsModel::EditSoundFile(const std::string& text) {
    if (view_.soundFileEnabled) view_.soundFile = text;
}

void ProgramOptionsModel::MoveSlider(int position) {
    if (position < kMinPlaySpeed) position = kMinPlaySpeed;
    if (position > kMaxPlaySpeed) position = kMaxPlaySpeed;
    view_.sliderPosition = position;
    UpdateSpeedCaption();
}

bool ProgramOptionsModel::PlaySound() {
    if (!view_.soundFileEnabled) return false;
    Pull();
    if (members_.soundFile.empty()) return false;
    CurrentDesktop().PlaySoundFile(ResolvePath(GetProgramDirectory(), members_.soundFile));
    return true;  // whether it could be played is not the dialog's concern
}

void ProgramOptionsModel::SoundFileChosen(const std::string& fullPath) {
    if (!view_.soundFileEnabled) return;
    members_.soundFile = fullPath;
    view_.soundFile = fullPath;
}

void ProgramOptionsModel::Defaults() {
    members_.alwaysHint = true;
    members_.minimizeToTray = false;
    members_.alwaysOnTop = true;
    members_.alwaysPlayAgain = true;
    view_.playTimeSelection = kPlayTimeNeverStop;
    members_.playSoundOnStart2 = false;
    members_.soundFile = kDefaultSoundFile;
    view_.sliderPosition = kDefaultPlaySpeed;
    UpdateSpeedCaption();
    Push();
    SoundRule();
    PlayAgainRule();
}

Settings ProgramOptionsModel::SettingsToSave() const {
    Settings out;
    out.playSpeed = view_.sliderPosition;
    out.alwaysHint = view_.alwaysHint;
    out.minimizeToTray = view_.minimizeToTray;
    out.alwaysOnTop = view_.alwaysOnTop;
    out.alwaysPlayAgain = view_.alwaysPlayAgain;
    out.playTime = view_.playTimeSelection;
    out.playSoundOnStart2 = view_.playSoundOnStart2;
    out.soundFile = view_.soundFile;
    return out;
}

void ProgramOptionsModel::Ok() {
    Pull();
    SaveSettings(SettingsToSave());  // write failures are ignored
    if (onSaved_) onSaved_();
}

}  // namespace tw
