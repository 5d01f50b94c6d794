#include "ui/settings.h"

#include "ui/config.h"

namespace tw {

Settings& ProcessSettings() {
    static Settings settings;
    return settings;
}

void LoadSettings(Settings& settings) {
    const Settings defaults;
    const CConfig config;
    using namespace setting;
    settings.playSpeed = config.GetInt(SpeedSection, PlaySpeed, defaults.playSpeed);
    settings.alwaysHint = config.GetInt(GeneralSection, AlwaysHint, defaults.alwaysHint) != 0;
    settings.minimizeToTray =
        config.GetInt(GeneralSection, MinimizeToTray, defaults.minimizeToTray) != 0;
    settings.alwaysOnTop = config.GetInt(GeneralSection, AlwaysOnTop, defaults.alwaysOnTop) != 0;
    settings.alwaysPlayAgain =
        config.GetInt(AutoPlaySection, AlwaysPlayAgain, defaults.alwaysPlayAgain) != 0;
    settings.playTime = config.GetInt(AutoPlaySection, PlayTime, defaults.playTime);
    settings.playSoundOnStart2 =
        config.GetInt(SoundSection, PlaySoundOnStart2, defaults.playSoundOnStart2) != 0;
    settings.soundFile = config.GetString(SoundSection, SoundFile, defaults.soundFile);

    if (settings.playSpeed < kMinPlaySpeed || settings.playSpeed > kMaxPlaySpeed)
        settings.playSpeed = kDefaultPlaySpeed;
    // A time limit only makes sense when AutoPlay goes on from game to game.
    if (settings.playTime < kPlayTimeNeverStop && !settings.alwaysPlayAgain)
        settings.alwaysPlayAgain = true;
}

void LoadSettings() { LoadSettings(ProcessSettings()); }

bool SaveSettings(const Settings& settings) {
    const CConfig config;
    using namespace setting;
    bool ok = config.WriteInt(SpeedSection, PlaySpeed, settings.playSpeed);
    ok &= config.WriteInt(GeneralSection, AlwaysHint, settings.alwaysHint ? 1 : 0);
    ok &= config.WriteInt(GeneralSection, MinimizeToTray, settings.minimizeToTray ? 1 : 0);
    ok &= config.WriteInt(GeneralSection, AlwaysOnTop, settings.alwaysOnTop ? 1 : 0);
    ok &= config.WriteInt(AutoPlaySection, AlwaysPlayAgain, settings.alwaysPlayAgain ? 1 : 0);
    ok &= config.WriteInt(AutoPlaySection, PlayTime, settings.playTime);
    ok &= config.WriteInt(SoundSection, PlaySoundOnStart2, settings.playSoundOnStart2 ? 1 : 0);
    ok &= config.WriteString(SoundSection, SoundFile, settings.soundFile);
    return ok;
}

}  // namespace tw
