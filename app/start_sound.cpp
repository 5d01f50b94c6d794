#include "app/start_sound.h"

#include "platform/desktop.h"
#include "base/program_paths.h"

namespace tw {

void PlayStartSound(const Settings& settings) {
    if (!settings.playSoundOnStart2 || settings.soundFile.empty()) return;
    CurrentDesktop().PlaySoundFile(ResolvePath(GetProgramDirectory(), settings.soundFile));
}

}  // namespace tw
