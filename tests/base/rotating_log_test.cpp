#include "base/rotating_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/escaped_text.h"
#include "tests/support/temp_dir.h"

namespace tw {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

std::string Line(int i) { return "event " + std::to_string(i); }

// The lines of a CR LF file.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    // After the last break, from must sit at the end of the text; a smaller value means a
    // half-written line. Empty text passes with no lines.
    EXPECT_EQ(from, text.size()) << "a line without its break";
    return lines;
}

TEST(RotatingLog, KeepsTheNewestLinesInTwoFilesNeitherPastTheLimit) {
    struct Case {
        std::uintmax_t limit;
        int lines;
    };
    for (const Case c : {Case{40, 3}, Case{40, 25}, Case{100, 7}, Case{100, 400}, Case{1000, 50}}) {
        SCOPED_TRACE(std::to_string(c.limit) + " bytes, " + std::to_string(c.lines) + " lines");
        TempDir dir;
        // The Tarnwick folder does not exist yet, so the first Append has to create it.
        RotatingLog log(dir.File("Tarnwick/tarnwick.log"), c.limit);
        for (int i = 0; i < c.lines; ++i) ASSERT_TRUE(log.Append(Line(i)));

        const std::string current = ReadBytes(log.Path());
        const std::string previous = std::filesystem::exists(log.PreviousPath()) ? ReadBytes(log.PreviousPath()) : "";
        EXPECT_LE(current.size(), c.limit);
        EXPECT_LE(previous.size(), c.limit);
        // Together: an unbroken run of the newest lines, oldest first.
        std::vector<std::string> kept = LinesOf(previous);
        for (const std::string& line : LinesOf(current)) kept.push_back(line);
        ASSERT_FALSE(kept.empty());
        // Number of the oldest line still kept: 25 written and 5 kept gives 20. Every kept line
        // must then follow on by one.
        const int first = c.lines - static_cast<int>(kept.size());
        ASSERT_GE(first, 0);
        for (std::size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(kept[k], Line(first + static_cast<int>(k)));
        // A file is closed only when the next line would not fit in it.
        if (previous.empty()) {
            EXPECT_EQ(first, 0);
        } else {
            const std::vector<std::string> newer = LinesOf(current);
            ASSERT_FALSE(newer.empty());
            // The 2 is the line's CR LF. Filling a file to exactly the limit is allowed, hence the
            // strict comparison.
            EXPECT_GT(previous.size() + newer.front().size() + 2, c.limit);
        }
    }
}

TEST(RotatingLog, ALogLeftFromEarlierCountsTowardsTheLimit) {
    TempDir dir;
    const std::string path = dir.File("tarnwick.log");
    // 90 characters and a break make 92 bytes, and "started" with its break adds 9. The sum of 101
    // is one past the limit, so the very first Append must switch files.
    const std::string earlier(90, 'x');
    WriteBytes(path, earlier + "\r\n");
    RotatingLog log(path, 100);
    ASSERT_TRUE(log.Append("started"));
    EXPECT_EQ(ReadBytes(log.PreviousPath()), earlier + "\r\n");
    EXPECT_EQ(ReadBytes(path), "started\r\n");
}

TEST(RotatingLog, AnUnwritablePlaceGivesFalseAndNothingElse) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "a folder");
    for (const std::string& path : {dir.File("a folder"), std::string()}) {
        RotatingLog log(path, 100);
        EXPECT_FALSE(log.Append("lost")) << path;
    }
    // The folder in the log's place must not be moved aside as if it were a full log.
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "a folder"));
}

TEST(RotatingLog, OutsideTextStaysOnItsOwnLine) {
    TempDir dir;
    const std::string path = dir.File("tarnwick.log");
    RotatingLog log(path, 1000);
    // A window title that tries to forge a line of its own.
    ASSERT_TRUE(log.Append("game window found: \"Dalvo\r\n2027-01-01 00:00:00 AutoPlay stopped\""));
    ASSERT_TRUE(log.Append("next"));
    EXPECT_EQ(ReadBytes(path),
              "game window found: \"Dalvo\\x0D\\x0A2027-01-01 00:00:00 AutoPlay stopped\"\r\nnext\r\n");
}

TEST(EscapedText, ControlCharactersBecomeHexAndTheRestStays) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain text", "plain text"},
        {"a\rb\nc\td", "a\\x0Db\\x0Ac\\x09d"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x1B[31mred\x7F", "\\x1B[31mred\\x7F"},
        {"\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xE6\xB8\xB8", "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xE6\xB8\xB8"},
        {"C:\\Users\\x", "C:\\Users\\x"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapedText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tw
