#include "ui/ticker_fetch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"
#include "tests/support/test_ports.h"

namespace tw {
namespace {

using testing::RecordingShell;
using testing::TempDir;

TEST(TickerAddress, IsTheFixedPathOnTheGivenOrigin) {
    EXPECT_EQ(TickerAddress(), "https://" TW_MAKER_HOST "/tickertext/ticker.txt");
    EXPECT_EQ(TickerAddress("http://127.0.0.1:8080"), "http://127.0.0.1:8080/tickertext/ticker.txt");
}

TEST(TickerTempFile, IsAFileOfItsOwnInTheTemporaryDirectory) {
    // The number becomes eight lowercase hex digits padded with zeros, so 7 gives 00000007.
    EXPECT_EQ(TickerTempFilePath("C:\\Users\\u\\AppData\\Local\\Temp\\", 0x1234abcd),
              "C:\\Users\\u\\AppData\\Local\\Temp\\twticker-1234abcd.tmp");
    // A backslash is added when the directory lacks a closing separator; a closing forward slash
    // counts as one too.
    EXPECT_EQ(TickerTempFilePath("C:\\Temp", 7), "C:\\Temp\\twticker-00000007.tmp");
    EXPECT_EQ(TickerTempFilePath("/tmp/", 7), "/tmp/twticker-00000007.tmp");
}

class TickerFetchTest : public ::testing::Test {
protected:
    bool Fetch() { return FetchTickerItems(shell_, address_, tempFile_, items_, lastError_); }

    TempDir dir_;
    RecordingShell shell_;
    const std::string address_ = TickerAddress();
    // Members are initialised in the order of declaration, so dir_ has to stay above this line.
    const std::string tempFile_ = dir_.File("twticker-00000001.tmp");
    std::vector<TickerItem> items_;
    std::string lastError_;
};

TEST_F(TickerFetchTest, DownloadsParsesAndRemovesTheTemporaryFile) {
    shell_.downloadContents = "12/24/2019 8:00 AM\r\n12/31/2019 11:30 PM\r\n3600\r\nALL\r\nHello\r\n";
    ASSERT_TRUE(Fetch());
    ASSERT_EQ(items_.size(), 1u);
    EXPECT_EQ(items_[0].text, "Hello");
    EXPECT_TRUE(lastError_.empty());
    ASSERT_EQ(shell_.forgottenUrls.size(), 1u);
    EXPECT_EQ(shell_.forgottenUrls[0], address_);
    ASSERT_EQ(shell_.downloads.size(), 1u);
    EXPECT_EQ(shell_.downloads[0].first, address_);
    EXPECT_EQ(shell_.downloads[0].second, tempFile_);
    EXPECT_FALSE(std::filesystem::exists(tempFile_));
}

// The steps run in order, so a later text can appear only once the earlier steps succeed.
TEST_F(TickerFetchTest, EachFailingStepLeavesItsText) {
    shell_.downloadWorks = false;
    EXPECT_FALSE(Fetch());
    EXPECT_EQ(lastError_, "Failed to download ticker file");

    shell_.downloadWorks = true;
    // The download reports success but leaves no file, so opening it is the step that fails.
    shell_.downloadWritesFile = false;
    EXPECT_FALSE(Fetch());
    EXPECT_EQ(lastError_, "Failed to open ticker file");

    shell_.downloadWritesFile = true;
    // Four lines are one short of a record. The parser drops it, and zero items count as an empty
    // file.
    shell_.downloadContents = "12/24/2019 8:00 AM\r\n12/31/2019 11:30 PM\r\n3600\r\nALL\r\n";
    EXPECT_FALSE(Fetch());
    EXPECT_EQ(lastError_, "Ticker file is empty");
    EXPECT_TRUE(items_.empty());
    // The temporary file is removed after a failed parse as well.
    EXPECT_FALSE(std::filesystem::exists(tempFile_));
}

TEST_F(TickerFetchTest, TheDownloadIsBoundedAndItsFailureReasonKept) {
    shell_.downloadWorks = false;
    std::string reason;
    EXPECT_FALSE(FetchTickerItems(shell_, address_, tempFile_, items_, lastError_, &reason));
    EXPECT_EQ(lastError_, "Failed to download ticker file");
    EXPECT_EQ(reason, "the connection was refused");
    // One byte more than is read, so that a cut is known; within the time
    // limit; a redirect only to the ticker's own host.
    EXPECT_EQ(shell_.lastLimits.maxBytes, kMaxTickerFileBytes + 1);
    EXPECT_EQ(shell_.lastLimits.timeoutMs, kTickerDownloadTimeoutMs);
    ASSERT_TRUE(shell_.lastLimits.allowRedirect);
    EXPECT_TRUE(shell_.lastLimits.allowRedirect("https://" TW_MAKER_HOST "/elsewhere/ticker.txt"));
    EXPECT_FALSE(shell_.lastLimits.allowRedirect("https://news.example.org/tickertext/ticker.txt"));

    // A file longer than the cap: cut at its last line break, and said.
    shell_.downloadWorks = true;
    const std::string item = "12/24/2019 8:00 AM\r\n12/31/2099 11:30 PM\r\n3600\r\nALL\r\nHello\r\n";
    shell_.downloadContents.clear();
    while (shell_.downloadContents.size() <= kMaxTickerFileBytes + 10) shell_.downloadContents += item;
    reason.clear();
    EXPECT_TRUE(FetchTickerItems(shell_, address_, tempFile_, items_, lastError_, &reason));
    EXPECT_NE(reason.find("longer than 1048576 bytes"), std::string::npos) << reason;
    EXPECT_FALSE(std::filesystem::exists(tempFile_));
}

TEST(TickerRedirect, OnlyTheTickersOwnHostIsFollowed) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"https://www.varnhold.example/tickertext/ticker.txt", "https://www.varnhold.example/other.txt", true},
        {"https://www.varnhold.example/tickertext/ticker.txt", "http://www.varnhold.example/t.txt", false},
        {"https://www.varnhold.example/tickertext/ticker.txt", "https://cdn.varnhold.example/t.txt", false},
        {"https://www.varnhold.example/tickertext/ticker.txt", "https://www.varnhold.example:444/t", false},
        {"https://www.varnhold.example/t", "https://user@www.varnhold.example/t", false},
        {"https://www.varnhold.example/t", "ftp://www.varnhold.example/t", false},
        {"https://www.varnhold.example/t", "file:///c:/windows/win.ini", false},
        {"https://www.varnhold.example/t", "", false},
        {"http://127.0.0.1:8080/tickertext/ticker.txt", "http://127.0.0.1:8080/moved.txt", true},
        {"http://127.0.0.1:8080/tickertext/ticker.txt", "https://127.0.0.1:8080/moved.txt", true},
        {"http://127.0.0.1:8080/tickertext/ticker.txt", "http://127.0.0.2:8080/moved.txt", false},
        {"http://127.0.0.1:8080/tickertext/ticker.txt", "http://news.example.org:8080/t.txt", false},
        {"http://127.0.0.1:8080/t", "http://127.0.0.1:8080\r\nX: y/t", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TickerRedirectAllowed(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
    }
}

}  // namespace
}  // namespace tw
