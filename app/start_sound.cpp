/*
 * Plays the configured start-up sound, its path resolved against the program's directory, unless
 * switched off or unnamed.
 */
#include "app/start_sound.h"

#include "base/program_paths.h"

namespace tw {

void PlayStartSound(ShellPort& shell, const Settings& settings) {
    if (!settings.playSoundOnStart2 || settings.soundFile.empty()) return;
    shell.PlaySoundFile(ResolvePath(ProgramDirectoryOf(shell.ModulePath()), settings.soundFile));
}

}  // namespace tw
