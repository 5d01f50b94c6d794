// The optional sound played when the program starts.
#pragma once

#include "platform/shell_port.h"
#include "ui/settings.h"

namespace tw {

// With PlaySoundOnStart2 set and a SoundFile named, starts playing that file
// (resolved against the program's directory) through `shell` and returns at
// once. A file that cannot be played is ignored.
void PlayStartSound(ShellPort& shell, const Settings& settings);

}  // namespace tw
