/*
 * Checks how host settings become the addresses behind the news ticker and the site links. A test
 * hands file text to LoadFrom, which writes it to a settings file, loads it through CConfig and
 * LoadSettings, and turns the result into a SiteHosts. The checks thus cover the path from raw
 * bytes to finished addresses. A refused value shows up twice: in the fallback that replaces it
 * and in the refusal texts.
 */
#include "ui/site_hosts.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"
#include "tests/support/test_ports.h"
#include "ui/config.h"
#include "ui/settings.h"

namespace tw {
namespace {

using testing::IniFileProfiles;
using testing::RecordingShell;
using testing::TempDir;
using testing::WriteBytes;

class SiteHostsTest : public ::testing::Test {
protected:
    // The base name matches the settings file, but the file lives in the temporary directory, so
    // the contents are read from there whatever folder the program path names.
    SiteHostsTest() { profiles_.profileFile = dir_.File("Varnhold.ini"); }

    // The settings file beside the program, as the main window loads it.
    SiteHosts LoadFrom(const std::string& fileContents) {
        // The file has to be written before LoadSettings runs, because the settings are read from
        // it in the next statement.
        WriteBytes(profiles_.profileFile, fileContents);
        return SiteHostsFrom(LoadSettings(CConfig(SettingsPathFor(shell_.modulePath), profiles_)));
    }

    TempDir dir_;
    IniFileProfiles profiles_;
    RecordingShell shell_;
};

TEST_F(SiteHostsTest, WithoutSettingsTheCompiledInHostsOverHttps) {
    // An unrelated section and host keys with nothing after the equals sign both count as not set:
    // the defaults apply and no refusal is recorded.
    for (const char* file : {"", "[SPEED]\r\nPlaySpeed:=3\r\n", "[TICKER]\r\nHost=\r\n[SITE]\r\nMakerHost=\r\n"}) {
        const SiteHosts hosts = LoadFrom(file);
        EXPECT_EQ(hosts.TickerAddress(), "https://www.varnhold.example/tickertext/ticker.txt") << file;
        EXPECT_EQ(hosts.MakerPage("/forum/"), "https://www.varnhold.example/forum/") << file;
        EXPECT_EQ(hosts.GamePage("/games/ballshooter/?tab=40s"),
                  "https://www.dalvo.example/games/ballshooter/?tab=40s")
            << file;
        EXPECT_TRUE(hosts.refusals.empty()) << file;
        EXPECT_EQ(hosts.RefusalText(), "") << file;
    }
    // The path asked for is built from the program's own folder, although the contents came from
    // the temporary file.
    EXPECT_EQ(profiles_.lastProfilePath, "C:\\Games\\Tool\\Varnhold.ini");
}

TEST_F(SiteHostsTest, AcceptedValuesReplaceTheDefaults) {
    const SiteHosts hosts = LoadFrom(
        "[TICKER]\r\nHost=http://127.0.0.1:8123\r\n"
        "[SITE]\r\nMakerHost=\"www.example.org\"\r\nGameHost=games.example.org:8443\r\n");
    EXPECT_EQ(hosts.TickerAddress(), "http://127.0.0.1:8123/tickertext/ticker.txt");
    EXPECT_EQ(hosts.MakerPage("/request-a-feature.php"), "https://www.example.org/request-a-feature.php");
    EXPECT_EQ(hosts.maker.hostPort, "www.example.org");
    EXPECT_EQ(hosts.GamePage("/x"), "https://games.example.org:8443/x");
    EXPECT_TRUE(hosts.refusals.empty());
    EXPECT_EQ(hosts.tickerRefusal, "");
}

// A refused ticker host turns the ticker off; refused site hosts leave the
// links on their defaults. Each says so in its own line.
TEST_F(SiteHostsTest, RefusedValuesAreNotUsedAndSayWhy) {
    const SiteHosts hosts = LoadFrom(
        "[TICKER]\r\nHost=http://news.example.org\r\n"
        "[SITE]\r\nMakerHost=https://www.example.org/\r\nGameHost=games.example.org/evil\r\n");
    const std::string ticker =
        "[TICKER] Host \"http://news.example.org\" refused: plain HTTP is allowed only for a loopback address "
        "(127.0.0.0/8, localhost, [::1]); the news ticker is off";
    const std::string maker =
        "[SITE] MakerHost \"https://www.example.org/\" refused: write the host name alone, without \"https://\" "
        "(addresses are HTTPS); the links use www.varnhold.example";
    const std::string game =
        "[SITE] GameHost \"games.example.org/evil\" refused: a path (\"/...\", \"?\", \"#\") is not allowed, only a "
        "host name; the Rooms menu uses www.dalvo.example";
    EXPECT_FALSE(hosts.ticker.has_value());
    EXPECT_EQ(hosts.TickerAddress(), "");
    EXPECT_EQ(hosts.tickerRefusal, ticker);
    EXPECT_EQ(hosts.MakerPage("/forum/"), "https://www.varnhold.example/forum/");
    EXPECT_EQ(hosts.GamePage("/x"), "https://www.dalvo.example/x");
    ASSERT_EQ(hosts.refusals.size(), 3u);
    // The order is ticker, maker, game, and RefusalText joins the lines with CRLF without a
    // trailing one.
    EXPECT_EQ(hosts.refusals[0], ticker);
    EXPECT_EQ(hosts.refusals[1], maker);
    EXPECT_EQ(hosts.refusals[2], game);
    EXPECT_EQ(hosts.RefusalText(), ticker + "\r\n" + maker + "\r\n" + game);
}

TEST_F(SiteHostsTest, TheStatusTextQuotesAShortPrintableValue) {
    // The tab must come out as a question mark. Quoting stops after 80 characters: "a?b" and 77 of
    // the 200 c, followed by three dots.
    const SiteHosts hosts = LoadFrom("[SITE]\r\nGameHost=a\tb" + std::string(200, 'c') + "\r\n");
    ASSERT_EQ(hosts.refusals.size(), 1u);
    const std::string& text = hosts.refusals[0];
    EXPECT_EQ(text.substr(0, 21), "[SITE] GameHost \"a?bc");
    EXPECT_NE(text.find(std::string(77, 'c') + "...\" refused: it contains spaces or control characters"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find('\t'), std::string::npos);
    // A refused game host leaves the ticker on.
    EXPECT_TRUE(hosts.ticker.has_value());
}

}  // namespace
}  // namespace tw
