/*
 * Runs the INI functions against real files, where reading, editing the text and replacing the
 * file come together. Reads fall back to the caller's default when the file or key cannot be used.
 * Writes change one key, keep the other lines and give every line a CR LF ending. Raw bytes are
 * compared after a write, since a read through the same functions would not show line endings or
 * lost comments.
 */
#include "base/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

TEST(IniFile, MissingFileGivesTheDefaults) {
    TempDir dir;
    const std::string path = dir.File("none.ini");
    EXPECT_EQ(IniReadInt(path, "SPEED", "PlaySpeed:", 2), 2);
    EXPECT_EQ(IniReadString(path, "SOUND", "SoundFile:", "Varnhold.wav", 32767), "Varnhold.wav");
    EXPECT_FALSE(fs::exists(path));  // reading never creates the file
}

TEST(IniFile, FirstWriteCreatesTheFileWithCrLfLines) {
    TempDir dir;
    const std::string path = dir.File("new.ini");
    ASSERT_TRUE(IniWriteString(path, "SPEED", "PlaySpeed:", "4"));
    ASSERT_TRUE(IniWriteString(path, "SOUND", "SoundFile:", "ding.wav"));
    EXPECT_EQ(ReadBytes(path), "[SPEED]\r\nPlaySpeed:=4\r\n[SOUND]\r\nSoundFile:=ding.wav\r\n");
    // Section and key names match without regard to case.
    EXPECT_EQ(IniReadInt(path, "speed", "playspeed:", 2), 4);
    EXPECT_EQ(IniReadString(path, "SOUND", "SoundFile:", "", 100), "ding.wav");
}

TEST(IniFile, WritingKeepsTheUsersOtherLines) {
    TempDir dir;
    const std::string path = dir.File("user.ini");
    // The input has bare LF endings; the rewrite turns them all into CR LF, the untouched lines
    // included.
    WriteBytes(path, "; hand-written\n[SPEED]\nPlaySpeed:=9\nMyOwn=1\n\n[EXTRA]\nz=2\n");
    ASSERT_TRUE(IniWriteString(path, "SPEED", "PlaySpeed:", "3"));
    EXPECT_EQ(ReadBytes(path),
              "; hand-written\r\n[SPEED]\r\nPlaySpeed:=3\r\nMyOwn=1\r\n\r\n[EXTRA]\r\nz=2\r\n");
}

TEST(IniFile, StringReadsFitTheBuffer) {
    TempDir dir;
    const std::string path = dir.File("long.ini");
    std::string value(100000, 'a');
    value[99999] = 'z';
    ASSERT_TRUE(IniWriteString(path, "SOUND", "SoundFile:", value));
    EXPECT_EQ(IniReadString(path, "SOUND", "SoundFile:", "", 100001), value);
    // The size counts a closing zero, as in a C buffer, so 32767 leaves room for 32766 characters.
    EXPECT_EQ(IniReadString(path, "SOUND", "SoundFile:", "", 32767), value.substr(0, 32766));
    // The default is cut by the same rule: size 4 gives three characters.
    EXPECT_EQ(IniReadString(path, "SOUND", "Missing:", "default", 4), "def");
    // Adding a second key rewrites the file, and the long value must come through that whole.
    ASSERT_TRUE(IniWriteString(path, "SOUND", "After:", "1"));
    EXPECT_EQ(IniReadString(path, "SOUND", "SoundFile:", "", 100001), value);
}

TEST(IniFile, WriteRefusesAFileItCannotRead) {
    TempDir dir;
    const std::string path = dir.File("adir.ini");
    // A folder in the file's place makes the read fail. Writing must then stop, since treating the
    // failure as an empty file would discard what is there.
    fs::create_directory(path);
    EXPECT_FALSE(IniWriteString(path, "A", "k", "1"));
    EXPECT_EQ(IniReadInt(path, "A", "k", 5), 5);
    EXPECT_TRUE(fs::is_directory(path));
}

TEST(IniFile, Utf16FilesAreLeftUntouched) {
    TempDir dir;
    const std::string path = dir.File("wide.ini");
    // Twelve bytes: the UTF-16 little-endian mark FF FE, then five characters of two bytes each.
    // The length is explicit because of the zero bytes.
    const std::string wide("\xFF\xFE[\0A\0]\0\r\0\n\0", 12);
    WriteBytes(path, wide);
    EXPECT_FALSE(IniWriteString(path, "A", "k", "1"));
    EXPECT_EQ(ReadBytes(path), wide);
    EXPECT_EQ(IniReadString(path, "A", "k", "d", 10), "d");
}

TEST(IniFile, RefusedValueLeavesTheFileAsItWas) {
    TempDir dir;
    const std::string path = dir.File("inject.ini");
    WriteBytes(path, "[A]\r\nk=1\r\n");
    // Written as it stands, this value would end its own line and add a section [B].
    EXPECT_FALSE(IniWriteString(path, "A", "k", "2\r\n[B]\r\nevil=1"));
    EXPECT_EQ(ReadBytes(path), "[A]\r\nk=1\r\n");
}

TEST(IniFile, SameValueDoesNotRewriteTheFile) {
    TempDir dir;
    const std::string path = dir.File("same.ini");
    WriteBytes(path, "[A]\nk=1\n");
    EXPECT_TRUE(IniWriteString(path, "A", "k", "1"));
    // The surviving LF endings are the proof, because a rewrite would have made them CR LF.
    EXPECT_EQ(ReadBytes(path), "[A]\nk=1\n");
}

}  // namespace
}  // namespace tw
