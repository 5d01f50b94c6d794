#include "ui/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/profile_store.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_ports.h"
#include "ui/config.h"

namespace tw {
namespace {

using testing::IniFileProfiles;
using testing::RecordingShell;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The eight keys the dialog owns, in the order of the settings table. Tests compare it byte for
// byte, so reordering table rows breaks them. The colon is part of each key name.
const char kDefaultFile[] =
    "[SPEED]\r\n"
    "PlaySpeed:=2\r\n"
    "[GENERAL]\r\n"
    "AlwaysHint:=1\r\n"
    "MinimizeToTray:=0\r\n"
    "AlwaysOnTop:=1\r\n"
    "[AUTO-PLAY]\r\n"
    "AlwaysPlayAgain:=1\r\n"
    "PlayTime:=6\r\n"
    "[SOUND]\r\n"
    "PlaySoundOnStart2:=0\r\n"
    "SoundFile:=Varnhold.wav\r\n";

class SettingsTest : public ::testing::Test {
protected:
    // Reads and writes land in this file, whatever path the code under test derives from the
    // module path.
    SettingsTest() { profiles_.profileFile = dir_.File("Varnhold.ini"); }

    // Puts the given text in the file and then loads it the way the program does, repairs
    // included.
    Settings LoadFrom(const std::string& fileContents) {
        WriteBytes(profiles_.profileFile, fileContents);
        return LoadSettings(File());
    }

    // Builds the path anew on each call, so a test may change shell_.modulePath in between.
    CConfig File() { return CConfig(SettingsPathFor(shell_.modulePath), profiles_); }

    TempDir dir_;
    IniFileProfiles profiles_;
    RecordingShell shell_;
};

TEST_F(SettingsTest, SettingsFileLivesBesideTheExecutable) {
    EXPECT_EQ(SettingsPathFor("C:\\Games\\Tool\\app.exe"), "C:\\Games\\Tool\\Varnhold.ini");
    // A module path without a directory gives a bare file name.
    EXPECT_EQ(SettingsPathFor("app.exe"), "Varnhold.ini");
    shell_.modulePath = "D:\\x y\\t.exe";
    EXPECT_EQ(File().Path(), "D:\\x y\\Varnhold.ini");
    LoadSettings(File());
    // The data goes to the temporary file, so the recorded path is the way to see what was really
    // requested.
    EXPECT_EQ(profiles_.lastProfilePath, "D:\\x y\\Varnhold.ini");
}

TEST_F(SettingsTest, NoFileGivesTheDefaults) {
    const Settings loaded = LoadSettings(File());
    EXPECT_EQ(loaded, Settings{});
    // The values are spelled out as well, because comparing with Settings{} alone would still pass
    // if a default were changed by mistake.
    EXPECT_EQ(loaded.playSpeed, 2);
    EXPECT_TRUE(loaded.alwaysHint);
    EXPECT_FALSE(loaded.minimizeToTray);
    EXPECT_TRUE(loaded.alwaysOnTop);
    EXPECT_TRUE(loaded.alwaysPlayAgain);
    EXPECT_EQ(loaded.playTime, 6);
    EXPECT_FALSE(loaded.playSoundOnStart2);
    EXPECT_EQ(loaded.soundFile, "Varnhold.wav");
    EXPECT_EQ(loaded.tickerHost, "");
    EXPECT_EQ(loaded.makerHost, "");
    EXPECT_EQ(loaded.gameHost, "");
    EXPECT_EQ(loaded.lookName, "");
}

TEST_F(SettingsTest, PlaySpeedOutsideOneToTenLoadsAsTwo) {
    // Reading follows the leading number: "0x5" is hexadecimal 5 and "7 fast" is 7. Text without a
    // number, an empty value and a number outside 1 to 10 all end up as 2, not as the nearest
    // limit.
    const struct {
        const char* value;
        int expected;
    } cases[] = {{"0", 2}, {"11", 2}, {"-3", 2}, {"abc", 2}, {"1", 1},
                 {"10", 10}, {"0x5", 5}, {"7 fast", 7}, {"", 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(LoadFrom(std::string("[SPEED]\r\nPlaySpeed:=") + c.value + "\r\n").playSpeed,
                  c.expected)
            << "PlaySpeed:=" << c.value;
    }
}

TEST_F(SettingsTest, BooleansAreTrueForAnyNonZeroValue) {
    const Settings s = LoadFrom(
        "[GENERAL]\r\nAlwaysHint:=5\r\nMinimizeToTray:=-1\r\nAlwaysOnTop:=0\r\n"
        "[SOUND]\r\nPlaySoundOnStart2:=1\r\n");
    EXPECT_TRUE(s.alwaysHint);
    EXPECT_TRUE(s.minimizeToTray);
    EXPECT_FALSE(s.alwaysOnTop);
    EXPECT_TRUE(s.playSoundOnStart2);
}

TEST_F(SettingsTest, APlayTimeLimitForcesPlayAgainOn) {
    // A play time below 6 is a time limit and means nothing with play-again off, so loading turns
    // play-again on. The play time itself is kept as read, even -1 and 9, which the dialog list
    // does not contain.
    const struct {
        const char* playTime;
        bool expectedPlayAgain;
        int expectedPlayTime;
    } cases[] = {{"3", true, 3}, {"0", true, 0}, {"-1", true, -1},
                 {"6", false, 6}, {"9", false, 9}};
    for (const auto& c : cases) {
        const Settings s = LoadFrom(std::string("[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=") +
                                    c.playTime + "\r\n");
        EXPECT_EQ(s.alwaysPlayAgain, c.expectedPlayAgain) << "PlayTime:=" << c.playTime;
        EXPECT_EQ(s.playTime, c.expectedPlayTime) << "PlayTime:=" << c.playTime;
    }
}

TEST_F(SettingsTest, SoundFileIsReadAsText) {
    EXPECT_EQ(LoadFrom("[SOUND]\r\nSoundFile:=\"C:\\My Sounds\\ding.wav\"\r\n").soundFile,
              "C:\\My Sounds\\ding.wav");
    // A key that is present but empty gives an empty name; the default is for a missing key.
    EXPECT_EQ(LoadFrom("[SOUND]\r\nSoundFile:=\r\n").soundFile, "");
    const std::string longName(40000, 'n');
    // Overlong text is cut to 32766 characters without an error.
    EXPECT_EQ(LoadFrom("[SOUND]\r\nSoundFile:=" + longName + "\r\n").soundFile,
              longName.substr(0, 32766));
}

TEST_F(SettingsTest, SavingTheDefaultsWritesTheKeysInTableOrder) {
    ASSERT_TRUE(SaveSettings(Settings{}, File()));
    EXPECT_EQ(ReadBytes(profiles_.profileFile), kDefaultFile);
    // One write per key, with none for the rows edited by hand.
    EXPECT_EQ(profiles_.profileWrites, 8);
}

TEST_F(SettingsTest, SavedSettingsLoadBackUnchanged) {
    Settings custom;
    custom.playSpeed = 10;
    custom.alwaysHint = false;
    custom.minimizeToTray = true;
    custom.alwaysOnTop = false;
    custom.alwaysPlayAgain = false;
    // Must not be a time limit: with a value such as 3, loading would turn play-again back on and
    // the comparison would fail.
    custom.playTime = 6;
    custom.playSoundOnStart2 = true;
    custom.soundFile = "C:\\Sounds\\a b.wav";
    ASSERT_TRUE(SaveSettings(custom, File()));
    EXPECT_EQ(LoadSettings(File()), custom);
}

TEST_F(SettingsTest, SavingKeepsTheUsersOtherKeys) {
    WriteBytes(profiles_.profileFile, "[SPEED]\r\nPlaySpeed:=5\r\nNote=mine\r\n[OWN]\r\nx=1\r\n");
    Settings custom;
    custom.playTime = -1;
    ASSERT_TRUE(SaveSettings(custom, File()));
    const std::string file = ReadBytes(profiles_.profileFile);
    // The speed is replaced in place, from 5 to the default 2, with the user's own key and section
    // still following it.
    EXPECT_NE(file.find("PlaySpeed:=2\r\nNote=mine\r\n[OWN]\r\nx=1\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("PlayTime:=-1\r\n"), std::string::npos) << file;
}

TEST_F(SettingsTest, ConfigWritesIntegersAsDecimalText) {
    const CConfig config("ignored.ini", profiles_);
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest value
    // cannot be typed directly.
    ASSERT_TRUE(config.WriteInt("A", "n:", -2147483647 - 1));
    ASSERT_TRUE(config.WriteString("A", "s:", "text"));
    EXPECT_EQ(ReadBytes(profiles_.profileFile), "[A]\r\nn:=-2147483648\r\ns:=text\r\n");
    // Section and key are given in another case on purpose: lookups ignore case.
    EXPECT_EQ(config.GetInt("a", "N:", 0), -2147483647 - 1);
    EXPECT_EQ(config.GetString("A", "missing:", "dflt"), "dflt");
}

// The row's member moved off its default (a PlayTime of 7 is no time limit,
// so no repair undoes it).
Settings WithRowChanged(const SettingField& field) {
    Settings settings;
    // The table stores a pointer to a Settings member of varying type, and visit calls the lambda
    // with the one this row holds.
    std::visit(
        [&settings](auto member) {
            auto& value = settings.*member;
            using T = std::remove_reference_t<decltype(value)>;
            // The choice is made at compile time, since the text branch would not compile for an
            // int or a bool. Adding 1 takes the speed from 2 to 3, which is within range.
            if constexpr (std::is_same_v<T, int>) {
                value += 1;
            } else if constexpr (std::is_same_v<T, bool>) {
                value = !value;
            } else {
                // The prefix makes the result differ even when the default is empty.
                value = "changed " + value;
            }
        },
        field.member);
    return settings;
}

TEST_F(SettingsTest, EveryDialogRowIsSavedAndLoadsBackOnItsOwn) {
    for (const SettingField& field : SettingFields()) {
        // Saving skips the other rows, so they could not load back from the file.
        if (field.editor != SettingEditor::OptionsDialog) continue;
        std::filesystem::remove(profiles_.profileFile);
        const Settings changed = WithRowChanged(field);
        // Guards the test itself: an unchanged row would load back correctly even if it were not
        // saved at all.
        ASSERT_NE(changed, Settings{}) << field.key;
        ASSERT_TRUE(SaveSettings(changed, File())) << field.key;
        // Comparing whole settings also catches a row that reads or writes another row's member.
        EXPECT_EQ(LoadSettings(File()), changed) << field.key;
    }
}

TEST_F(SettingsTest, TheStopKeysAreReadFromTheirSectionWithPauseAndMouseStopByDefault) {
    EXPECT_EQ(Settings{}.stopKey, "Pause");
    EXPECT_TRUE(Settings{}.stopOnMouse);
    const Settings loaded = LoadFrom("[KEYS]\r\nStop=F9\r\nStopOnMouse=0\r\n");
    EXPECT_EQ(loaded.stopKey, "F9");
    EXPECT_FALSE(loaded.stopOnMouse);
    EXPECT_EQ(FindSettingField(&Settings::stopKey)->editor, SettingEditor::ByHand);
    EXPECT_EQ(FindSettingField(&Settings::stopOnMouse)->editor, SettingEditor::ByHand);
}

TEST_F(SettingsTest, HandEditedRowsAreLoadedButNeverWrittenNorReset) {
    const std::string userFile =
        "[TICKER]\r\nHost=http://127.0.0.1:8123\r\n"
        "[SITE]\r\nMakerHost=www.example.org\r\nGameHost=games.example.org\r\n"
        "[LOOK]\r\nName=Dalvo 2027\r\n";
    Settings loaded = LoadFrom(userFile);
    EXPECT_EQ(loaded.lookName, "Dalvo 2027");
    EXPECT_EQ(loaded.tickerHost, "http://127.0.0.1:8123");
    EXPECT_EQ(loaded.makerHost, "www.example.org");
    EXPECT_EQ(loaded.gameHost, "games.example.org");

    // Gives the reset two dialog values to undo, so that it is seen to work on those while leaving
    // the hosts and the look name alone.
    loaded.playSpeed = 5;
    loaded.alwaysOnTop = false;
    ResetEditableSettings(loaded);
    Settings expected;
    expected.tickerHost = "http://127.0.0.1:8123";
    expected.makerHost = "www.example.org";
    expected.gameHost = "games.example.org";
    expected.lookName = "Dalvo 2027";
    EXPECT_EQ(loaded, expected);

    // Saving writes the dialog's eight keys after the user's sections and
    // leaves those alone, even with other host values in hand.
    loaded.tickerHost = "news.example.org";
    ASSERT_TRUE(SaveSettings(loaded, File()));
    // After the reset the dialog rows hold their defaults, so the file must be the user's text
    // followed by the default block. The changed ticker host appears nowhere in it.
    EXPECT_EQ(ReadBytes(profiles_.profileFile), userFile + kDefaultFile);
    EXPECT_EQ(profiles_.profileWrites, 8);
}

TEST_F(SettingsTest, TheWindowsPlaceIsItsOwnSectionWrittenAloneAndLoadedBack) {
    EXPECT_EQ(Settings{}.windowLeft, kWindowNotPlaced);
    EXPECT_EQ(Settings{}.windowTop, kWindowNotPlaced);
    EXPECT_FALSE(Settings{}.windowCollapsed);

    Settings placed;
    placed.windowLeft = -900;  // on a monitor left of the main one
    placed.windowTop = 120;
    placed.windowCollapsed = true;
    placed.playSpeed = 7;  // not the main window's to write
    ASSERT_TRUE(SaveWindowSettings(placed, File()));
    EXPECT_EQ(ReadBytes(profiles_.profileFile), "[WINDOW]\r\nLeft=-900\r\nTop=120\r\nCollapsed=1\r\n");
    Settings expected;
    expected.windowLeft = -900;
    expected.windowTop = 120;
    expected.windowCollapsed = true;
    EXPECT_EQ(LoadSettings(File()), expected);

    // The options dialog's Default leaves the place alone.
    ResetEditableSettings(expected);
    EXPECT_EQ(expected.windowLeft, -900);
    EXPECT_TRUE(expected.windowCollapsed);
}

TEST_F(SettingsTest, RepairsAreTheSpeedClampAndTheTimeLimitRule) {
    // The time limit rule changes at 6: play time 5 turns play-again on, 6 and 9 leave it off. The
    // speed is tested at both edges and beyond them.
    const struct {
        int playSpeed;
        int playTime;
        bool alwaysPlayAgain;
        int expectedSpeed;
        bool expectedPlayAgain;
    } cases[] = {
        {0, 6, false, 2, false},  {11, 6, true, 2, true},   {-7, 9, false, 2, false},
        {1, 6, false, 1, false},  {10, 6, false, 10, false}, {2, 5, false, 2, true},
        {2, 0, false, 2, true},   {2, -1, false, 2, true},  {2, 3, true, 2, true},
    };
    for (const auto& c : cases) {
        Settings settings;
        settings.playSpeed = c.playSpeed;
        settings.playTime = c.playTime;
        settings.alwaysPlayAgain = c.alwaysPlayAgain;
        // Starting from a copy of the input means that a repair touching another member fails the
        // comparison.
        Settings expected = settings;
        expected.playSpeed = c.expectedSpeed;
        expected.alwaysPlayAgain = c.expectedPlayAgain;
        RepairSettings(settings);
        EXPECT_EQ(settings, expected) << "PlaySpeed " << c.playSpeed << ", PlayTime " << c.playTime;
    }
}

// A store that refuses the first write and counts the others.
class RefusingStore : public ProfileStore {
public:
    int ProfileInt(const std::string&, const std::string&, int def, const std::string&) override { return def; }
    std::string ProfileString(const std::string&, const std::string&, const std::string& def, int,
                              const std::string&) override {
        return def;
    }
    bool WriteProfileString(const std::string& section, const std::string& key, const std::string&,
                            const std::string&) override {
        // The key is recorded before the result is decided, so the refused one counts too. With
        // the first key the set has size 1 and the write fails; from the second distinct key on it
        // succeeds.
        written.insert(section + "/" + key);
        return written.size() > 1;
    }

    // Entries have the form section/key, and repeated writes of a key count once.
    std::set<std::string> written;
};

TEST(SettingsSave, AFailedWriteFailsTheSaveButEveryKeyIsTried) {
    RefusingStore store;
    EXPECT_FALSE(SaveSettings(Settings{}, CConfig("C:\\Tool\\Varnhold.ini", store)));
    EXPECT_EQ(store.written.size(), 8u);
    // This is the last key in table order, so finding it shows that the save went on to the end
    // after the first refusal.
    EXPECT_EQ(store.written.count("SOUND/SoundFile:"), 1u);
}

}  // namespace
}  // namespace tw
