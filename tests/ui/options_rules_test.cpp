/*
 * Checks the options dialog's logic without a window. A model starts from the settings in use,
 * Initialise fills its view, and clicks, edits and slider moves change the model's own values. Ok
 * writes them to the settings file, then runs the saved callback and returns the accepted settings
 * for the caller to apply; dropping the model without Ok is Cancel. The fixture sends file access
 * to a temporary file and records sounds, so both can be inspected.
 */
#include "ui/options_rules.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"
#include "tests/support/test_ports.h"

namespace tw {
namespace {

using testing::IniFileProfiles;
using testing::RecordingShell;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Compared byte for byte, so key order and line ends count. The colon belongs to the key name:
// "PlaySpeed:" is the key and "=" the separator.
const char kDefaultFile[] =
    "[SPEED]\r\nPlaySpeed:=2\r\n"
    "[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\nAlwaysOnTop:=1\r\n"
    "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\n"
    "[SOUND]\r\nPlaySoundOnStart2:=0\r\nSoundFile:=Varnhold.wav\r\n";

// Owns what the model works with: the settings in use, a file store and a recording shell. Tests
// change settings_ before calling Open, since the model takes its starting values there.
class OptionsTest : public ::testing::Test {
protected:
    // The store uses this file whatever path the configuration names, so the Windows path in
    // File() need not exist.
    OptionsTest() { profiles_.profileFile = dir_.File("Varnhold.ini"); }

    CConfig File() { return CConfig("C:\\Games\\Tool\\Varnhold.ini", profiles_); }

    ProgramOptionsModel Open() {
        // The callback copies the file at the moment it runs, which lets a test prove that the
        // keys were already written by then. It captures the fixture, not the model, so it stays
        // valid when the model is returned.
        ProgramOptionsModel model(settings_, File(), shell_, [this] {
            ++savedCalls_;
            fileWhenSaved_ = ReadBytes(profiles_.profileFile);
        });
        model.Initialise();
        return model;
    }

    // Declared first, so it is destroyed last and outlives the members that use its file.
    TempDir dir_;
    IniFileProfiles profiles_;
    RecordingShell shell_;
    Settings settings_;
    int savedCalls_ = 0;
    std::string fileWhenSaved_;
};

TEST(SpeedCaption, HasEightBlanksBeforeAndTwoAfterTheNumber) {
    EXPECT_EQ(SpeedCaption(1), "Play Speed        1  ");
    // The number is not padded to a fixed width: a two-digit speed makes the caption one character
    // longer.
    EXPECT_EQ(SpeedCaption(10), "Play Speed        10  ");
}

TEST_F(OptionsTest, OpensWithTheSettingsInUse) {
    // No settings file exists in this test, so the values expected below can come only from
    // settings_. Those not set here keep their defaults.
    settings_.alwaysOnTop = false;
    settings_.minimizeToTray = true;
    settings_.playTime = 3;
    settings_.playSpeed = 7;
    settings_.soundFile = "ding.wav";
    const OptionsView view = Open().View();
    EXPECT_FALSE(view.values.alwaysOnTop);
    EXPECT_TRUE(view.values.alwaysHint);
    EXPECT_TRUE(view.values.minimizeToTray);
    EXPECT_TRUE(view.values.alwaysPlayAgain);
    EXPECT_FALSE(view.values.playSoundOnStart2);
    EXPECT_EQ(view.values.soundFile, "ding.wav");
    EXPECT_EQ(view.values.playTime, 3);
    EXPECT_EQ(view.values.playSpeed, 7);
    EXPECT_EQ(view.speedCaption, "Play Speed        7  ");
    EXPECT_TRUE(view.playTimeEnabled);
}

TEST_F(OptionsTest, SoundControlsFollowPlaySoundOnStartup) {
    ProgramOptionsModel model = Open();
    EXPECT_FALSE(model.View().soundFileEnabled);
    model.ClickPlaySoundOnStart(true);
    EXPECT_TRUE(model.View().soundFileEnabled);
    model.ClickPlaySoundOnStart(false);
    EXPECT_FALSE(model.View().soundFileEnabled);

    // A dialog opened with the option already on must start enabled, without a click.
    settings_.playSoundOnStart2 = true;
    EXPECT_TRUE(Open().View().soundFileEnabled);
}

TEST_F(OptionsTest, OutOfRangeSpeedIsRepairedInTheSettingsInUse) {
    // A speed outside 1 to 10 becomes the default 2, not the nearest limit. The repair is written
    // back to settings_ on opening, without Ok; 10 is the upper edge and stays.
    settings_.playSpeed = 0;
    EXPECT_EQ(Open().View().values.playSpeed, 2);
    EXPECT_EQ(settings_.playSpeed, 2);
    settings_.playSpeed = 11;
    EXPECT_EQ(Open().View().speedCaption, "Play Speed        2  ");
    EXPECT_EQ(settings_.playSpeed, 2);
    settings_.playSpeed = 10;
    EXPECT_EQ(Open().View().values.playSpeed, 10);
    EXPECT_EQ(settings_.playSpeed, 10);
}

TEST_F(OptionsTest, UntickingPlayAgainSelectsNeverStopAndDisablesTheList) {
    settings_.playTime = 3;
    ProgramOptionsModel model = Open();
    model.ClickAlwaysPlayAgain(false);
    // Index 6 is "never stop". Unticking moves the selection from 3 to 6, and ticking again
    // enables the list but does not bring the 3 back.
    EXPECT_EQ(model.View().values.playTime, 6);
    EXPECT_FALSE(model.View().playTimeEnabled);
    model.ChoosePlayTime(1);  // a disabled list cannot be used
    EXPECT_EQ(model.View().values.playTime, 6);
    model.ClickAlwaysPlayAgain(true);
    EXPECT_TRUE(model.View().playTimeEnabled);
    EXPECT_EQ(model.View().values.playTime, 6);
}

TEST_F(OptionsTest, ChoosingAPlayTimeKeepsPlayAgainTicked) {
    ProgramOptionsModel model = Open();
    model.ChoosePlayTime(3);  // "8 hour"
    EXPECT_EQ(model.View().values.playTime, 3);
    EXPECT_TRUE(model.View().values.alwaysPlayAgain);
    EXPECT_TRUE(model.View().playTimeEnabled);
    model.Ok();
    // Searching for both lines together also pins that the two keys are neighbours in the file.
    EXPECT_NE(fileWhenSaved_.find("AlwaysPlayAgain:=1\r\nPlayTime:=3\r\n"), std::string::npos);
}

TEST_F(OptionsTest, SliderAtItsLeftEndSavesSpeedOne) {
    ProgramOptionsModel model = Open();
    model.MoveSlider(1);
    EXPECT_EQ(model.View().speedCaption, "Play Speed        1  ");
    model.Ok();
    EXPECT_NE(fileWhenSaved_.find("PlaySpeed:=1\r\n"), std::string::npos);
    // The slider clamps to the nearest end, -5 to 1 and 50 to 10, unlike an out-of-range stored
    // speed, which turns into 2.
    model.MoveSlider(-5);
    EXPECT_EQ(model.View().values.playSpeed, 1);
    model.MoveSlider(50);
    EXPECT_EQ(model.View().values.playSpeed, 10);
    EXPECT_EQ(model.View().speedCaption, "Play Speed        10  ");
}

TEST_F(OptionsTest, PlayTimeOutsideTheListShowsNoSelectionAndSavesMinusOne) {
    // 9 matches no list entry. The dialog shows that as no selection and saves -1 in place of the
    // original number.
    settings_.playTime = 9;
    ProgramOptionsModel model = Open();
    EXPECT_EQ(model.View().values.playTime, kNoSelection);
    model.Ok();
    EXPECT_NE(fileWhenSaved_.find("PlayTime:=-1\r\n"), std::string::npos) << fileWhenSaved_;
    settings_.playTime = -4;
    EXPECT_EQ(Open().View().values.playTime, kNoSelection);
}

TEST_F(OptionsTest, OkWritesEveryKeyInOrderThenRaisesTheFlag) {
    ProgramOptionsModel model = Open();
    model.MoveSlider(9);
    model.SetAlwaysHint(false);
    model.SetMinimizeToTray(true);
    model.SetAlwaysOnTop(false);
    model.ChoosePlayTime(0);
    // Must come before EditSoundFile, because a sound file edit is ignored while the startup sound
    // is off.
    model.ClickPlaySoundOnStart(true);
    model.EditSoundFile("C:\\My Sounds\\start.wav");
    // None of the edits so far may have saved anything; only Ok does.
    EXPECT_EQ(savedCalls_, 0);
    const OptionsOutcome outcome = model.Ok();
    EXPECT_EQ(savedCalls_, 1);
    EXPECT_TRUE(outcome.saved);
    // Taken from the callback's copy, so a full match proves the callback ran after the last key
    // was written.
    EXPECT_EQ(fileWhenSaved_,
              "[SPEED]\r\nPlaySpeed:=9\r\n"
              "[GENERAL]\r\nAlwaysHint:=0\r\nMinimizeToTray:=1\r\nAlwaysOnTop:=0\r\n"
              "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=0\r\n"
              "[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=C:\\My Sounds\\start.wav\r\n");
    // Handed over, not applied: the caller takes them.
    EXPECT_EQ(settings_, Settings{});
    EXPECT_EQ(outcome.accepted, LoadSettings(File()));
    EXPECT_EQ(outcome.accepted.playSpeed, 9);
    EXPECT_EQ(outcome.accepted.soundFile, "C:\\My Sounds\\start.wav");
}

// What OK hands over is what reading the saved file back gives, load-time
// repairs included, and the hand-edited settings pass through untouched.
TEST_F(OptionsTest, OkHandsOverWhatTheFileWouldLoadAs) {
    // Each row picks the settings in use and the clicks made before Ok. In the first, unticking
    // replaces the unlisted 9 by 6, so play-again may stay off when the file is loaded.
    const struct {
        const char* name;
        int playTime;
        bool untickPlayAgain;
        bool pressDefaults;
    } cases[] = {{"no selection, play again off", 9, true, false},
                 {"time limit", 2, false, false},
                 {"defaults", 3, false, true}};
    for (const auto& c : cases) {
        // Removes the previous row's file, so its keys cannot affect this one.
        std::filesystem::remove(profiles_.profileFile);
        settings_ = Settings{};
        settings_.playTime = c.playTime;
        settings_.makerHost = "www.example.org";
        ProgramOptionsModel model = Open();
        if (c.untickPlayAgain) model.ClickAlwaysPlayAgain(false);
        if (c.pressDefaults) model.Defaults();
        const OptionsOutcome outcome = model.Ok();
        ASSERT_TRUE(outcome.saved) << c.name;
        Settings fromFile = LoadSettings(File());
        EXPECT_EQ(fromFile.makerHost, "") << c.name;  // never written by the dialog
        // The host is not in the file, so it is put back by hand before comparing. The accepted
        // settings must still carry it, even after Defaults.
        fromFile.makerHost = "www.example.org";
        EXPECT_EQ(outcome.accepted, fromFile) << c.name;
    }
    // PlayTime 9 shows no selection and is saved as -1: a time limit for the
    // next load, so play-again is handed over ticked.
    settings_ = Settings{};
    settings_.playTime = 9;
    settings_.alwaysPlayAgain = false;
    ProgramOptionsModel model = Open();
    const OptionsOutcome outcome = model.Ok();
    EXPECT_NE(fileWhenSaved_.find("AlwaysPlayAgain:=0\r\nPlayTime:=-1\r\n"), std::string::npos) << fileWhenSaved_;
    // The file holds play-again as 0, but the accepted value is true: the load-time rule has
    // already been applied, so the running program and the next start agree.
    EXPECT_EQ(outcome.accepted.playTime, -1);
    EXPECT_TRUE(outcome.accepted.alwaysPlayAgain);
}

TEST_F(OptionsTest, DefaultsThenOkWritesTheDefaultFile) {
    settings_.playSpeed = 8;
    settings_.alwaysHint = false;
    settings_.minimizeToTray = true;
    settings_.alwaysPlayAgain = false;
    settings_.playTime = 6;
    settings_.playSoundOnStart2 = true;
    settings_.soundFile = "other.wav";
    ProgramOptionsModel model = Open();
    // Play-again is off on opening, so the list starts disabled and Defaults has to enable it
    // again along with resetting the values.
    EXPECT_FALSE(model.View().playTimeEnabled);
    model.Defaults();
    EXPECT_TRUE(model.View().playTimeEnabled);
    EXPECT_FALSE(model.View().soundFileEnabled);
    EXPECT_EQ(model.View().speedCaption, "Play Speed        2  ");
    model.Ok();
    EXPECT_EQ(ReadBytes(profiles_.profileFile), kDefaultFile);
    EXPECT_EQ(savedCalls_, 1);
}

TEST_F(OptionsTest, DefaultsThenCancelWritesNothing) {
    // The comment line and the missing keys would reveal a rewrite of the file.
    const std::string userFile = "[SPEED]\r\nPlaySpeed:=5\r\n; mine\r\n";
    WriteBytes(profiles_.profileFile, userFile);
    settings_.playSpeed = 5;
    const Settings before = settings_;
    {
        ProgramOptionsModel model = Open();
        model.Defaults();
        model.MoveSlider(3);
    }  // Cancel: the dialog just goes away
    EXPECT_EQ(ReadBytes(profiles_.profileFile), userFile);
    // The unchanged bytes alone would not show a write of identical values; the counter does.
    EXPECT_EQ(profiles_.profileWrites, 0);
    EXPECT_EQ(savedCalls_, 0);
    EXPECT_EQ(settings_, before);
}

TEST_F(OptionsTest, CancelWithoutAFileCreatesNone) {
    ProgramOptionsModel model = Open();
    // An edit alone must not create the file.
    model.ClickAlwaysPlayAgain(false);
    EXPECT_FALSE(std::filesystem::exists(profiles_.profileFile));
}

TEST_F(OptionsTest, PlayResolvesTheSoundFileAgainstTheProgramDirectory) {
    settings_.playSoundOnStart2 = true;
    ProgramOptionsModel model = Open();
    model.EditSoundFile("ding.wav");
    EXPECT_TRUE(model.PlaySound());
    model.EditSoundFile("D:\\Sounds\\ding.wav");
    EXPECT_TRUE(model.PlaySound());
    // From here the shell reports failure, yet PlaySound still returns true: its result says that
    // a sound was requested, not that it was heard.
    shell_.soundPlays = false;  // a failing sound is ignored
    model.EditSoundFile("sub\\x.wav");
    EXPECT_TRUE(model.PlaySound());
    model.EditSoundFile("");
    // An empty name is not passed to the shell, so the list below has three entries for four
    // calls.
    EXPECT_FALSE(model.PlaySound());
    const std::vector<std::string> expected = {"C:\\Games\\Tool\\ding.wav", "D:\\Sounds\\ding.wav",
                                               "C:\\Games\\Tool\\sub\\x.wav"};
    EXPECT_EQ(shell_.playedSounds, expected);
}

TEST_F(OptionsTest, SoundButtonsDoNothingWhileDisabled) {
    // The startup sound is off by default, so typing, browsing and playing are all ignored and the
    // file name keeps its default.
    ProgramOptionsModel model = Open();
    model.EditSoundFile("typed.wav");
    model.SoundFileChosen("C:\\chosen.wav");
    EXPECT_FALSE(model.PlaySound());
    EXPECT_EQ(model.View().values.soundFile, "Varnhold.wav");
    EXPECT_TRUE(shell_.playedSounds.empty());
}

TEST_F(OptionsTest, BrowsedFileBecomesTheSoundFile) {
    settings_.playSoundOnStart2 = true;
    ProgramOptionsModel model = Open();
    model.SoundFileChosen("E:\\Music\\go.wav");
    EXPECT_EQ(model.View().values.soundFile, "E:\\Music\\go.wav");
    model.Ok();
    EXPECT_NE(fileWhenSaved_.find("SoundFile:=E:\\Music\\go.wav\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tw
