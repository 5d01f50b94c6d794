// The eight user settings: their process-wide values, loading them from the
// settings file (with the load-time repairs) and saving them.
#pragma once

#include <string>

namespace tw {

constexpr const char* kDefaultSoundFile = "Varnhold.wav";

// Sections and keys of the settings file, in load and save order.
namespace setting {
constexpr const char* SpeedSection = "SPEED";
constexpr const char* GeneralSection = "GENERAL";
constexpr const char* AutoPlaySection = "AUTO-PLAY";
constexpr const char* SoundSection = "SOUND";

constexpr const char* PlaySpeed = "PlaySpeed:";
constexpr const char* AlwaysHint = "AlwaysHint:";
constexpr const char* MinimizeToTray = "MinimizeToTray:";
constexpr const char* AlwaysOnTop = "AlwaysOnTop:";
constexpr const char* AlwaysPlayAgain = "AlwaysPlayAgain:";
constexpr const char* PlayTime = "PlayTime:";
constexpr const char* PlaySoundOnStart2 = "PlaySoundOnStart2:";
constexpr const char* SoundFile = "SoundFile:";
}  // namespace setting

// Play-time list indices: 0 "1 hour" ... 5 "24 hour", 6 "Never Stop".
constexpr int kPlayTimeNeverStop = 6;
constexpr int kMinPlaySpeed = 1;
constexpr int kMaxPlaySpeed = 10;
constexpr int kDefaultPlaySpeed = 2;

// Initialised to the defaults, so the program behaves the same without a file.
struct Settings {
    int playSpeed = kDefaultPlaySpeed;  // 1 (fastest) .. 10; wait = 301 ms x PlaySpeed
    bool alwaysHint = true;
    bool minimizeToTray = false;
    bool alwaysOnTop = true;
    bool alwaysPlayAgain = true;
    int playTime = kPlayTimeNeverStop;  // list index; other values mean no limit
    bool playSoundOnStart2 = false;
    std::string soundFile = kDefaultSoundFile;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The process-wide settings, read and written on the main window's thread
// only.
Settings& ProcessSettings();

// Reads the eight keys from the settings file into `settings`, each with its
// default, then repairs them: a PlaySpeed outside 1..10 becomes 2, and a play
// time limit (PlayTime below 6) forces AlwaysPlayAgain on.
void LoadSettings(Settings& settings);
// Same, into the process-wide settings.
void LoadSettings();

// Writes the eight keys in order (booleans as 0 or 1). False when any write
// failed; callers ignore it. Does not touch the process-wide settings.
bool SaveSettings(const Settings& settings);

}  // namespace tw
