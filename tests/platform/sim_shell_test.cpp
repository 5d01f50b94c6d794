#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/sim/sim_desktop.h"

namespace tw {
namespace {

const std::string kIni = "C:\\Games\\Tarnwick\\Varnhold.ini";

TEST(SimProfiles, MissingValuesGiveTheDefault) {
    SimDesktop desk;
    EXPECT_EQ(desk.ProfileInt("SPEED", "PlaySpeed:", 2, kIni), 2);
    EXPECT_EQ(desk.ProfileString("SOUND", "SoundFile:", "Varnhold.wav", 32767, kIni), "Varnhold.wav");
    ASSERT_TRUE(desk.WriteProfileString("SPEED", "PlaySpeed:", "7", kIni));
    EXPECT_EQ(desk.ProfileInt("SPEED", "Other:", 9, kIni), 9);           // other key
    EXPECT_EQ(desk.ProfileInt("GENERAL", "PlaySpeed:", 9, kIni), 9);     // other section
    EXPECT_EQ(desk.ProfileInt("SPEED", "PlaySpeed:", 9, "C:\\x.ini"), 9);  // other file
    // File, section and key names are all compared without regard to case.
    EXPECT_EQ(desk.ProfileInt("speed", "playspeed:", 9, "c:\\games\\TARNWICK\\varnhold.INI"), 7);
}

TEST(SimProfiles, IntegersAreReadLikeTheWindowSystemDoes) {
    // Leading blanks are skipped and reading stops at the first character that is not a digit.
    // Text without a number gives 0, because the key exists; the default 99 comes back just for an
    // empty or blank value. 4294967295 wraps round to -1 in 32 bits.
    const struct {
        const char* stored;
        int expected;
    } cases[] = {
        {"2", 2},     {"  10  ", 10}, {"12abc", 12}, {"abc", 0}, {"-5", -5},
        {"+3", 3},    {"", 99},       {"   ", 99},   {"0", 0},   {"4294967295", -1},
    };
    SimDesktop desk;
    for (const auto& c : cases) {
        desk.WriteProfileString("S", "K:", c.stored, kIni);
        EXPECT_EQ(desk.ProfileInt("S", "K:", 99, kIni), c.expected) << '"' << c.stored << '"';
    }
}

TEST(SimProfiles, StringsAreTrimmedUnquotedAndCutToTheBuffer) {
    SimDesktop desk;
    desk.WriteProfileString("SOUND", "SoundFile:", "  ding.wav ", kIni);
    EXPECT_EQ(desk.ProfileString("SOUND", "SoundFile:", "", 100, kIni), "ding.wav");
    EXPECT_EQ(desk.ProfileValue("SOUND", "SoundFile:", kIni), "ding.wav");  // as the file holds it
    desk.WriteProfileString("SOUND", "SoundFile:", "\"a b.wav\"", kIni);
    EXPECT_EQ(desk.ProfileString("SOUND", "SoundFile:", "", 100, kIni), "a b.wav");
    // The size includes the terminating zero, so 4 leaves room for three characters. The default
    // is cut in the same way, and size 0 leaves nothing.
    EXPECT_EQ(desk.ProfileString("SOUND", "SoundFile:", "", 4, kIni), "a b");
    EXPECT_EQ(desk.ProfileString("SOUND", "Missing:", "default", 4, kIni), "def");
    EXPECT_EQ(desk.ProfileString("SOUND", "SoundFile:", "", 0, kIni), "");
    // A write replaces the value and keeps the key's first spelling.
    desk.WriteProfileString("sound", "SOUNDFILE:", "x.wav", kIni);
    EXPECT_EQ(desk.ProfileString("SOUND", "SoundFile:", "", 100, kIni), "x.wav");
}

TEST(SimShell, DownloadsWriteTheServedContentToTheFile) {
    SimDesktop desk;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "tw_sim_download_test.txt";
    const std::string content = std::string("12/24/2019 8:00 AM\r\nline\0tail", 29);
    desk.SetDownload("https://example.test/tickertext/ticker.txt", content);
    desk.SetDownload("https://down.test/ticker.txt", std::nullopt);
    desk.ForgetCachedUrl("https://example.test/tickertext/ticker.txt");

    const DownloadLimits limits;
    std::string failure;
    ASSERT_TRUE(desk.DownloadToFile("https://example.test/tickertext/ticker.txt", file.string(), limits, failure));
    std::ifstream in(file, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    EXPECT_EQ(read.str(), content);
    in.close();
    std::filesystem::remove(file);

    EXPECT_FALSE(desk.DownloadToFile("https://down.test/ticker.txt", file.string(), limits, failure));
    EXPECT_FALSE(failure.empty());
    EXPECT_FALSE(desk.DownloadToFile("https://unknown.test/", file.string(), limits, failure));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(desk.DownloadToFile("https://example.test/tickertext/ticker.txt",
                                     (file / "no" / "such" / "dir.txt").string(), limits, failure));

    const auto log = desk.Downloads();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_TRUE(log[0].succeeded);
    EXPECT_EQ(log[0].path, file.string());
    EXPECT_FALSE(log[1].succeeded);
    EXPECT_EQ(log[2].url, "https://unknown.test/");
    EXPECT_FALSE(log[3].succeeded);
    EXPECT_EQ(desk.ForgottenUrls(), std::vector<std::string>{"https://example.test/tickertext/ticker.txt"});
}

TEST(SimShell, SoundsAndOpeningsAreLoggedWithTheConfiguredResult) {
    SimDesktop desk;
    EXPECT_TRUE(desk.PlaySoundFile("C:\\Games\\Tarnwick\\Varnhold.wav"));
    desk.SetPlaySoundResult(false);
    EXPECT_FALSE(desk.PlaySoundFile("D:\\ding.wav"));
    // The refused sound is in the list too: the configured result changes the answer, not the
    // logging.
    EXPECT_EQ(desk.SoundRequests(),
              (std::vector<std::string>{"C:\\Games\\Tarnwick\\Varnhold.wav", "D:\\ding.wav"}));

    EXPECT_TRUE(desk.ShellOpen("https://dalvo.test/room"));
    desk.SetShellOpenResult(false);
    EXPECT_FALSE(desk.ShellOpen("help.chm"));
    EXPECT_EQ(desk.ShellOpens(), (std::vector<std::string>{"https://dalvo.test/room", "help.chm"}));
}

TEST(SimShell, ModulePathIsConfigurable) {
    SimDesktop desk;
    EXPECT_EQ(desk.ModulePath(), "C:\\Games\\Tarnwick\\tarnwick.exe");
    desk.SetModulePath("D:\\Tools\\app.exe");
    EXPECT_EQ(desk.ModulePath(), "D:\\Tools\\app.exe");
    // The path can also be given at construction, without the setter.
    SimDesktopOptions o;
    o.modulePath = "E:\\x.exe";
    EXPECT_EQ(SimDesktop(o).ModulePath(), "E:\\x.exe");
}

// The news ticker uses the shell services from its own thread while the
// main thread runs its timers.
TEST(SimShell, ServicesCanBeUsedFromAnotherThread) {
    SimDesktop desk;
    struct Counter : TimerTarget {
        int fired = 0;
        void OnTimer(unsigned) override { ++fired; }
    } counter;
    // A period of 10 over 1000 ticks gives the 100 firings expected below. The worker does not
    // move the clock, so the count does not depend on how the threads interleave.
    desk.SetTimer(counter, 1, 10);
    std::thread worker([&] {
        for (int i = 0; i < 500; ++i) {
            desk.ForgetCachedUrl("u");
            (void)desk.TickCount();
        }
    });
    desk.RunFor(1000);
    // The log may be counted once the worker has finished; before that some of the 500 entries
    // could be missing.
    worker.join();
    EXPECT_EQ(desk.ForgottenUrls().size(), 500u);
    EXPECT_EQ(counter.fired, 100);
}

}  // namespace
}  // namespace tw
