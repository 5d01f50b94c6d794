/*
 * Checks which sound requests PlayStartSound makes for given settings, using a simulated desktop
 * that records them.
 */
#include "app/start_sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"

namespace tw {
namespace {

struct SoundCase {
    bool playOnStart;
    std::string soundFile;
    std::vector<std::string> played;
};

// A relative name is joined to the folder of the module path, subfolders included, while a path
// with a drive is used as it stands. An empty name makes no request even when the sound is
// switched on.
TEST(PlayStartSound, PlaysTheNamedFileOnlyWhenAsked) {
    const SoundCase cases[] = {
        {false, "Varnhold.wav", {}},
        {true, "", {}},
        {true, "Varnhold.wav", {"C:\\Games\\Tarnwick\\Varnhold.wav"}},
        {true, "sounds\\start.wav", {"C:\\Games\\Tarnwick\\sounds\\start.wav"}},
        {true, "D:\\Media\\ding.wav", {"D:\\Media\\ding.wav"}},
    };
    for (const SoundCase& c : cases) {
        // A new desktop per case, since requests would otherwise add up across cases.
        SimDesktop desktop;
        desktop.SetModulePath("C:\\Games\\Tarnwick\\tarnwick.exe");
        Settings settings;
        settings.playSoundOnStart2 = c.playOnStart;
        settings.soundFile = c.soundFile;
        PlayStartSound(desktop, settings);
        EXPECT_EQ(desktop.SoundRequests(), c.played) << c.soundFile;
    }
}

TEST(PlayStartSound, AFileThatCannotPlayIsIgnored) {
    SimDesktop desktop;
    desktop.SetModulePath("C:\\Games\\Tarnwick\\tarnwick.exe");
    desktop.SetPlaySoundResult(false);
    Settings settings;
    settings.playSoundOnStart2 = true;
    PlayStartSound(desktop, settings);
    // The failed request is recorded too, and exactly one means there is no second try.
    EXPECT_EQ(desktop.SoundRequests().size(), 1u);
}

}  // namespace
}  // namespace tw
