/*
 * Exercises whole-file reads, limited reads and file replacement on real files in a temporary
 * folder that each test makes for itself. Most tests write through one route and read back through
 * another, so a fault in the reader cannot hide one in the writer. Reads return Ok, Missing or
 * Failed and fill a caller's string, while replacement returns a bool. Counting the folder's
 * entries afterwards shows whether replacement left a temporary file behind, after success and
 * after failure alike.
 */
#include "base/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Counts direct children only: a folder counts as one entry, whatever it holds.
std::size_t EntriesIn(const fs::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++n;
    return n;
}

TEST(ReadWholeFile, ReadsBytesUnchanged) {
    TempDir dir;
    const std::string path = dir.File("raw.bin");
    // The length is given because the text holds a zero byte, where a plain C string would end.
    // The nine bytes mix CR LF, a lone CR and a lone LF, so any text-mode translation would show.
    const std::string bytes("a\r\nb\0c\rd\n", 9);
    WriteBytes(path, bytes);
    std::string contents;
    EXPECT_EQ(ReadWholeFile(path, contents), FileRead::Ok);
    EXPECT_EQ(contents, bytes);
}

// Paths are UTF-8: a folder and a file named in Cyrillic and Chinese are
// written, replaced, opened and read under exactly those names.
TEST(FilePaths, NamesInAnyScriptAreKept) {
    TempDir dir;
    const std::string folder = dir.File("\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xE6\xB8\xB8\xE6\x88\x8F");
    // Going through u8string makes the path read the bytes as UTF-8 instead of the platform's
    // narrow encoding.
    fs::create_directory(fs::path(std::u8string(folder.begin(), folder.end())));
    const std::string path = folder + "/\xD0\xB7\xD0\xB2\xD1\x83\xD0\xBA \xE5\xA3\xB0\xE9\x9F\xB3.txt";
    ASSERT_TRUE(ReplaceFileContents(path, "first"));
    ASSERT_TRUE(ReplaceFileContents(path, "second"));
    std::string contents;
    EXPECT_EQ(ReadWholeFile(path, contents), FileRead::Ok);
    EXPECT_EQ(contents, "second");
    // Append mode keeps "second" and puts the new text after it, which also proves that OpenFile
    // reached the same file.
    std::FILE* file = OpenFile(path, "ab");
    ASSERT_NE(file, nullptr);
    std::fputs(" more", file);
    std::fclose(file);
    EXPECT_EQ(ReadWholeFile(path, contents), FileRead::Ok);
    EXPECT_EQ(contents, "second more");
    EXPECT_EQ(EntriesIn(fs::path(std::u8string(folder.begin(), folder.end()))), 1u);
}

TEST(ReadWholeFile, TellsMissingFromUnreadable) {
    TempDir dir;
    // Old contents must be cleared on a failed read, or a caller could take them for the file's
    // text.
    std::string contents = "stale";
    EXPECT_EQ(ReadWholeFile(dir.File("none"), contents), FileRead::Missing);
    EXPECT_TRUE(contents.empty());
    // A folder exists but has no bytes to read, so it is Failed and not Missing.
    EXPECT_EQ(ReadWholeFile(dir.path().string(), contents), FileRead::Failed);
}

TEST(ReplaceFileContents, CreatesAndReplacesWithoutLeavingTemporaryFiles) {
    TempDir dir;
    const std::string path = dir.File("settings.ini");
    ASSERT_TRUE(ReplaceFileContents(path, "first, longer contents"));
    ASSERT_TRUE(ReplaceFileContents(path, "second"));
    EXPECT_EQ(ReadBytes(path), "second");
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(ReplaceFileContents, FailureKeepsTheOldTargetAndCleansUp) {
    TempDir dir;
    const std::string path = dir.File("occupied");
    // A folder with something in it stands where the file should go, so the final step of the
    // replacement cannot succeed.
    fs::create_directory(path);
    WriteBytes(dir.File("occupied/inside"), "keep");
    EXPECT_FALSE(ReplaceFileContents(path, "new"));
    EXPECT_EQ(ReadBytes(dir.File("occupied/inside")), "keep");
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
    EXPECT_FALSE(ReplaceFileContents(dir.File("no/such/dir/file"), "x"));
}

TEST(ReplaceFileContents, LeavesAReadOnlyFileAlone) {
    TempDir dir;
    const std::string path = dir.File("locked.ini");
    WriteBytes(path, "old");
    // On POSIX a rename needs write permission on the folder, not on the file, so a rename alone
    // would not give the refusal expected here.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(ReplaceFileContents(path, "new"));
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(ReadFileStart, StopsAtTheLimit) {
    TempDir dir;
    const std::string path = dir.File("long.txt");
    // The file is 200004 bytes long: a limit of 70000 cuts inside the run of x, and 300000 exceeds
    // the file and returns all of it.
    WriteBytes(path, std::string(200000, 'x') + "tail");
    std::string contents;
    EXPECT_EQ(ReadFileStart(path, 70000, contents), FileRead::Ok);
    EXPECT_EQ(contents, std::string(70000, 'x'));
    EXPECT_EQ(ReadFileStart(path, 300000, contents), FileRead::Ok);
    EXPECT_EQ(contents.size(), 200004u);
    EXPECT_EQ(ReadFileStart(dir.File("none"), 10, contents), FileRead::Missing);
}

TEST(ReplaceFileContents, KeepsPermissionsAndSymbolicLinks) {
    TempDir dir;
    const std::string target = dir.File("real.ini");
    const std::string link = dir.File("link.ini");
    WriteBytes(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(target, link);

    ASSERT_TRUE(ReplaceFileContents(link, "new"));
    // Renaming onto the link itself would turn it into a plain file and leave real.ini old.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace tw
