#include "base/stored_zip.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace tw {
namespace {

uint32_t Read16(const std::string& bytes, std::size_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
}
uint32_t Read32(const std::string& bytes, std::size_t at) { return Read16(bytes, at) | Read16(bytes, at + 2) << 16; }

// What a shell command prints, and its exit status.
std::string RunCommand(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return out;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    status = pclose(pipe);
    return out;
}

TEST(Crc32, IsTheZipAndPngChecksum) {
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

// A report's entries: text with CR LF, binary bytes (every byte value, NULs
// too) and an empty file.
TEST(StoredZip, UnzipTestsItAndGivesBackEveryEntryByteForByte) {
    std::string binary;
    for (int round = 0; round < 40; ++round) {
        for (int b = 0; b < 256; ++b) binary += static_cast<char>(b);
    }
    const struct {
        const char* name;
        std::string data;
    } entries[] = {
        {"report.txt", "Tarnwick bug report\r\nDescription:\r\nThe ball went the wrong way.\r\n"},
        {"game.png", binary},
        {"tarnwick.log.1", ""},
        {"seen.txt", "Game window: found\r\n"},
    };
    StoredZip zip;
    const ZipTime time{2027, 1, 4, 7, 45, 31};
    for (const auto& e : entries) ASSERT_TRUE(zip.Add(e.name, e.data, time)) << e.name;
    EXPECT_EQ(zip.EntryCount(), 4u);

    testing::TempDir dir;
    const std::string path = dir.File("report.zip");
    const std::string bytes = zip.Bytes();
    std::ofstream(path, std::ios::binary) << bytes;

    int status = 0;
    const std::string tested = RunCommand("unzip -tq '" + path + "' 2>&1", status);
    EXPECT_EQ(status, 0) << tested;
    EXPECT_NE(tested.find("No errors detected"), std::string::npos) << tested;
    for (const auto& e : entries) {
        const std::string out = RunCommand("unzip -p '" + path + "' '" + e.name + "' 2>/dev/null", status);
        EXPECT_EQ(status, 0) << e.name;
        EXPECT_EQ(out, e.data) << e.name;
    }

    // Stored, UTF-8 names, the time in DOS form (seconds in two-second
    // steps), and the end record counting the four entries.
    EXPECT_EQ(Read32(bytes, 0), 0x04034B50u);
    EXPECT_EQ(Read16(bytes, 6), 1u << 11);
    EXPECT_EQ(Read16(bytes, 8), 0u);
    EXPECT_EQ(Read16(bytes, 10), (7u << 11) | (45u << 5) | 15u);
    EXPECT_EQ(Read16(bytes, 12), (47u << 9) | (1u << 5) | 4u);
    const std::size_t end = bytes.size() - 22;
    EXPECT_EQ(Read32(bytes, end), 0x06054B50u);
    EXPECT_EQ(Read16(bytes, end + 10), 4u);
    // Storing adds only the headers: 30 + name per local header, 46 + name
    // per directory record, 22 for the end.
    std::size_t expected = 22;
    for (const auto& e : entries) expected += 30 + 46 + 2 * std::string(e.name).size() + e.data.size();
    EXPECT_EQ(bytes.size(), expected);
}

TEST(StoredZip, AnEmptyArchiveIsSoundAndABadNameIsRefused) {
    StoredZip zip;
    EXPECT_FALSE(zip.Add("", "data", {}));
    EXPECT_FALSE(zip.Add(std::string(70000, 'a'), "data", {}));
    EXPECT_EQ(zip.EntryCount(), 0u);
    const std::string bytes = zip.Bytes();
    ASSERT_EQ(bytes.size(), 22u);
    EXPECT_EQ(Read32(bytes, 0), 0x06054B50u);
}

}  // namespace
}  // namespace tw
