// Files that cannot be written or hold nothing useful: a read-only settings
// file, a settings folder that is gone, ticker downloads that are empty or
// far larger than any ticker. Nothing the user had is lost, failures are
// reported as failures (the options dialog's OK tells the user and keeps the
// new values in use), a full disk included, and the ticker keeps its memory
// use bounded.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_ports.h"
#include "ui/config.h"
#include "ui/options_rules.h"
#include "ui/settings.h"
#include "ui/ticker_fetch.h"

namespace tw::testing {
namespace {

namespace fs = std::filesystem;

const char kUsersFile[] =
    "; my settings\r\n"
    "[SPEED]\r\n"
    "PlaySpeed:=7\r\n"
    "[SOUND]\r\n"
    "SoundFile:=mine.wav\r\n";

std::size_t EntriesIn(const fs::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++n;
    return n;
}

class SettingsFileFaultTest : public ::testing::Test {
protected:
    CConfig File() { return CConfig("C:\\Games\\Tool\\Varnhold.ini", profiles_); }

    TempDir dir_;
    IniFileProfiles profiles_;
};

TEST_F(SettingsFileFaultTest, ReadOnlyFileKeepsItsContentsAndTheSaveReportsFailure) {
    profiles_.profileFile = dir_.File("Varnhold.ini");
    WriteBytes(profiles_.profileFile, kUsersFile);
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(profiles_.profileFile, readOnly);

    Settings changed;
    changed.playSpeed = 3;
    changed.soundFile = "other.wav";
    EXPECT_FALSE(SaveSettings(changed, File()));
    EXPECT_EQ(ReadBytes(profiles_.profileFile), kUsersFile);
    EXPECT_EQ(fs::status(profiles_.profileFile).permissions() & fs::perms::all, readOnly);
    EXPECT_EQ(EntriesIn(dir_.path()), 1u);  // no temporary file left behind

    const Settings loaded = LoadSettings(File());
    EXPECT_EQ(loaded.playSpeed, 7);
    EXPECT_EQ(loaded.soundFile, "mine.wav");

    // Writable again: the same save goes through.
    fs::permissions(profiles_.profileFile, readOnly | fs::perms::owner_write);
    EXPECT_TRUE(SaveSettings(changed, File()));
    EXPECT_EQ(LoadSettings(File()), changed);
}

TEST_F(SettingsFileFaultTest, MissingFolderLoadsTheDefaultsAndTheSaveFailsWithoutCreatingIt) {
    const fs::path folder = dir_.path() / "gone";
    profiles_.profileFile = (folder / "Varnhold.ini").string();
    EXPECT_EQ(LoadSettings(File()), Settings{});

    Settings changed;
    changed.playSpeed = 4;
    EXPECT_FALSE(SaveSettings(changed, File()));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(EntriesIn(dir_.path()), 0u);
    EXPECT_EQ(LoadSettings(File()), Settings{});
}

// OK on the options dialog over a read-only file: the file stays as it was,
// the engine is still told, the new values are handed over for use, and the
// text for the user names the file.
TEST_F(SettingsFileFaultTest, OptionsOkOverAReadOnlyFileHandsTheValuesOverAndSaysSo) {
    profiles_.profileFile = dir_.File("Varnhold.ini");
    WriteBytes(profiles_.profileFile, kUsersFile);
    fs::permissions(profiles_.profileFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    Settings inUse = LoadSettings(File());
    const Settings before = inUse;
    int told = 0;
    RecordingShell shell;
    ProgramOptionsModel options(inUse, File(), shell, [&told] { ++told; });
    options.Initialise();
    options.MoveSlider(9);
    options.SetAlwaysOnTop(false);
    const OptionsOutcome outcome = options.Ok();

    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(ReadBytes(profiles_.profileFile), kUsersFile);
    Settings expected = before;
    expected.playSpeed = 9;
    expected.alwaysOnTop = false;
    EXPECT_EQ(outcome.accepted, expected);
    EXPECT_EQ(inUse, before);  // the caller takes them
    EXPECT_EQ(SaveFailureText(options.File().Path()),
              "Could not save the settings to\r\nC:\\Games\\Tool\\Varnhold.ini\r\n\r\n"
              "The new settings are in use until Tarnwick is closed; the file keeps the old ones.");
}

// A full disk, made real for this process: the system refuses to let a file
// grow past a few KiB (RLIMIT_FSIZE; the signal that would end the process
// ignored, so the write just fails). The settings file the user wrote by hand
// is longer than that; OK on the options dialog says the save failed, and the
// file keeps every byte, its comments and unknown keys included.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    bool Set() const { return set_; }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
    bool set_ = false;
};

TEST_F(SettingsFileFaultTest, OptionsOkOnAFullDiskSaysSoAndLeavesTheFileWhole) {
    profiles_.profileFile = dir_.File("Varnhold.ini");
    std::string users = kUsersFile;
    users += "[MINE]\r\n";
    for (int i = 0; users.size() < 8192; ++i) {
        users += "; note " + std::to_string(i) + " of the user's\r\nKey" + std::to_string(i) + "=kept\r\n";
    }
    WriteBytes(profiles_.profileFile, users);

    Settings inUse = LoadSettings(File());
    RecordingShell shell;
    ProgramOptionsModel options(inUse, File(), shell, [] {});
    options.Initialise();
    options.MoveSlider(9);
    OptionsOutcome outcome;
    {
        const FullDisk full(4096);
        ASSERT_TRUE(full.Set());
        outcome = options.Ok();
    }
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.accepted.playSpeed, 9);
    EXPECT_EQ(ReadBytes(profiles_.profileFile), users);
    EXPECT_EQ(EntriesIn(dir_.path()), 1u);  // no temporary file left behind

    // Room again: the same OK saves, and the user's lines are still there.
    EXPECT_TRUE(options.Ok().saved);
    const std::string saved = ReadBytes(profiles_.profileFile);
    EXPECT_NE(saved.find("PlaySpeed:=9"), std::string::npos);
    EXPECT_NE(saved.find("; my settings\r\n"), std::string::npos);
    EXPECT_NE(saved.find(users.substr(users.find("[MINE]"))), std::string::npos);
}

// ---- Ticker downloads through the simulated desktop --------------------------------

const std::string kRecord = "12/24/2019 8:00 AM\r\n12/31/2019 11:30 PM\r\n3600\r\nALL\r\n";

struct DownloadCase {
    const char* name;
    std::string content;
    bool fetched;
    std::vector<std::string> texts;  // of the items, when fetched
    const char* error;               // last error, when not
};

void PrintTo(const DownloadCase& c, std::ostream* os) { *os << c.name; }

class TickerDownloadFaultTest : public ::testing::TestWithParam<DownloadCase> {
protected:
    TempDir dir_;
    SimDesktop desk_;
};

TEST_P(TickerDownloadFaultTest, GivesItsItemsOrItsErrorAndLeavesNoFile) {
    const DownloadCase& c = GetParam();
    const std::string address = TickerAddress();
    const std::string tempFile = dir_.File("twticker-00000002.tmp");
    desk_.SetDownload(address, c.content);
    std::vector<TickerItem> items;
    std::string lastError;
    EXPECT_EQ(FetchTickerItems(desk_, address, tempFile, items, lastError), c.fetched);
    ASSERT_EQ(desk_.Downloads().size(), 1u);
    EXPECT_TRUE(desk_.Downloads()[0].succeeded);
    EXPECT_FALSE(fs::exists(tempFile));
    if (!c.fetched) {
        EXPECT_EQ(lastError, c.error);
        EXPECT_TRUE(items.empty());
        return;
    }
    EXPECT_TRUE(lastError.empty());
    std::vector<std::string> texts;
    for (const TickerItem& item : items) texts.push_back(item.text);
    EXPECT_EQ(texts, c.texts);
}

std::string Huge(const std::string& head, std::size_t fill, char filler, const std::string& tail) {
    return head + std::string(fill, filler) + tail;
}

INSTANTIATE_TEST_SUITE_P(
    Downloads, TickerDownloadFaultTest,
    ::testing::Values(
        DownloadCase{"EmptyFile", "", false, {}, "Ticker file is empty"},
        DownloadCase{"OnlyLineBreaks", std::string(5000, '\n'), false, {}, "Ticker file is empty"},
        DownloadCase{"OnlyNulBytes", std::string(5000, '\0'), false, {}, "Ticker file is empty"},
        // Records within the first MiB are shown; what lies beyond is not read.
        DownloadCase{"HugeFileOfLineBreaks",
                     Huge(kRecord + "first\r\n", kMaxTickerFileBytes + 100, '\n', kRecord + "beyond\r\n"),
                     true, {"first"}, ""},
        // The limit falls inside the text line of the second record: that
        // record is incomplete, not shown with half a text.
        DownloadCase{"RecordCutAtTheLimit",
                     Huge(kRecord + "first\r\n", kMaxTickerFileBytes - 2 * kRecord.size() - 7 - 4, '\n',
                          kRecord + "cut in two\r\n"),
                     true, {"first"}, ""},
        DownloadCase{"HugeSingleLine", Huge("", 3 * kMaxTickerFileBytes, 'A', ""), false, {},
                     "Ticker file is empty"}),
    [](const ::testing::TestParamInfo<DownloadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::testing
