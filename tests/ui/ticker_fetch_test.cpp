/*
 * Checks the ticker download from building the address and the temporary file name to the parsed
 * items. The fixture's Fetch runs FetchTickerItems against a recording shell, whose switches
 * decide whether the download works and what it writes, so no network is needed.
 */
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

}  // namespace
}  // namespace tw
