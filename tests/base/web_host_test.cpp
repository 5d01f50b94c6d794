/*
 * Checks the parser that accepts a host with an optional port and turns it into an origin, and the
 * separate test for loopback hosts. A bare host means HTTPS; plain HTTP has to be written out and
 * passes only for this machine. ParseWebHost fills the host on success or the refusal text on
 * failure, never both. The refusal wording is compared in full, so rewording a message or changing
 * which check comes first shows up here.
 */
#include "base/web_host.h"

#include <gtest/gtest.h>

#include <string>

namespace tw {
namespace {

using namespace std::string_literals;

TEST(WebHost, AcceptsHostNamesAddressesAndLoopbackHttp) {
    const struct {
        std::string value;
        const char* origin;
    } cases[] = {
        {"www.varnhold.example", "https://www.varnhold.example"},
        {"WWW.Example.ORG", "https://WWW.Example.ORG"},
        {"localhost", "https://localhost"},
        {"news-1.example.org:8443", "https://news-1.example.org:8443"},
        {"xn--bcher-kva.example", "https://xn--bcher-kva.example"},
        {"a", "https://a"},
        {"example.org:1", "https://example.org:1"},
        {"example.org:65535", "https://example.org:65535"},
        {"203.0.113.7", "https://203.0.113.7"},
        {"0.0.0.0", "https://0.0.0.0"},
        {"255.255.255.255:443", "https://255.255.255.255:443"},
        {"[2001:db8::1]", "https://[2001:db8::1]"},
        {"[2001:db8:0:0:0:0:0:1]:8443", "https://[2001:db8:0:0:0:0:0:1]:8443"},
        {"[::]", "https://[::]"},
        {"1x.example", "https://1x.example"},
        {std::string(63, 'a') + ".example", nullptr},  // origin built below
        // Plain HTTP, loopback only.
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://127.255.3.4", "http://127.255.3.4"},
        {"HTTP://localhost:80", "http://localhost:80"},
        {"http://LocalHost", "http://LocalHost"},
        {"http://[::1]:8123", "http://[::1]:8123"},
        {"http://[0:0:0:0:0:0:0:1]", "http://[0:0:0:0:0:0:0:1]"},
        {"http://[0::1]", "http://[0::1]"},
    };
    for (const auto& c : cases) {
        WebHost host;
        std::string refusal;
        ASSERT_TRUE(ParseWebHost(c.value, host, refusal)) << c.value << ": " << refusal;
        const std::string origin = c.origin != nullptr ? c.origin : "https://" + c.value;
        EXPECT_EQ(host.Origin(), origin) << c.value;
        EXPECT_TRUE(refusal.empty()) << c.value;
    }
}

TEST(WebHost, RefusesAnythingButAHostWithItsReason) {
    const std::string plainHttp = "plain HTTP is allowed only for a loopback address (127.0.0.0/8, localhost, [::1])";
    const std::string onlyLetters = "a host name has only letters, digits, hyphens and dots";
    const std::string badPort = "the port must be a number from 1 to 65535";
    // Shortened, octal, hexadecimal and single-number forms all end here. 2130706433 is 127 * 2^24
    // + 1, which some readers take as 127.0.0.1.
    const std::string badIpv4 = "not a valid IPv4 address (four numbers 0 to 255, no leading zeros)";
    const std::string badIpv6 = "not a valid IPv6 address in brackets";
    const std::string emptyPart = "the host name has an empty part between dots";
    const std::string path = "a path (\"/...\", \"?\", \"#\") is not allowed, only a host name";
    const std::string blanks = "it contains spaces or control characters";
    // The long name has dots at 50, 100, 150 and 200, so no part exceeds 50 characters and only
    // the total of 250 + 5 = 255 can be refused. The literal with the non-ASCII letter is split in
    // two because the c after \xBC would otherwise be read as another hex digit.
    const struct {
        std::string value;
        std::string refusal;
    } cases[] = {
        {"", "the value is empty"},
        // Plain HTTP to anything that is not this machine.
        {"http://news.example.org", plainHttp},
        {"http://128.0.0.1", plainHttp},
        {"http://0.0.0.0:8080", plainHttp},
        {"http://10.0.0.1:8080", plainHttp},
        {"http://localhost.example.org", plainHttp},
        {"http://[::2]", plainHttp},
        {"http://[::ffff:7f00:1]", plainHttp},
        // Other schemes, and HTTPS written out.
        {"https://www.example.org", "write the host name alone, without \"https://\" (addresses are HTTPS)"},
        {"ftp://example.org", "write the host name alone, without \"ftp://\" (addresses are HTTPS)"},
        {"file://C:/Windows/win.ini", "write the host name alone, without \"file://\" (addresses are HTTPS)"},
        {"http://", "there is no host name"},
        // Paths, queries, user names.
        {"example.org/other", path},
        {"example.org?x=1", path},
        {"example.org#top", path},
        {"http://127.0.0.1:8080/tickertext/ticker.txt", path},
        {"C:\\ticker.txt", path},
        {"user:secret@example.org", "a user name (\"...@\") is not allowed, only a host name"},
        {"http://user@127.0.0.1", "a user name (\"...@\") is not allowed, only a host name"},
        // Blanks, control characters, non-ASCII.
        {"example .org", blanks},
        {" example.org", blanks},
        {"example.org\r\nX: y", blanks},
        {"example.org\t", blanks},
        {"exa\x7Fmple.org", blanks},
        {"b\xC3\xBC" "cher.example", "a host name is ASCII only: write an international name in its punycode form (xn--...)"},
        // Names.
        {"under_score.example", onlyLetters},
        {"javascript:alert(1)", badPort},
        {"mailto:x", badPort},
        {"a..example", emptyPart},
        {".example", emptyPart},
        {"example.org.", emptyPart},
        {"-news.example", "a part of the host name begins or ends with a hyphen"},
        {"news-.example", "a part of the host name begins or ends with a hyphen"},
        {std::string(64, 'a') + ".example", "a part of the host name is longer than 63 characters"},
        {std::string(250, 'a').replace(50, 1, ".").replace(100, 1, ".").replace(150, 1, ".").replace(200, 1, ".") +
             ".exam",
         "the host name is longer than 253 characters"},
        // Ports.
        {"example.org:", badPort},
        {"example.org:0", badPort},
        {"example.org:65536", badPort},
        {"example.org:080808", badPort},
        {"example.org:+80", badPort},
        {"example.org:http", badPort},
        {":8080", "there is no host name"},
        // Numeric forms that mean different things to different readers.
        {"256.1.1.1", badIpv4},
        {"127.1", badIpv4},
        {"0177.0.0.1", badIpv4},
        {"0x7f.0.0.1", badIpv4},
        {"1.2.3.4.5", badIpv4},
        {"2130706433", badIpv4},
        // IPv6.
        {"::1", "an IPv6 address must be written in brackets, e.g. [::1]"},
        {"[::1", badIpv6},
        {"[::1]x", badIpv6},
        {"[1::2::3]", badIpv6},
        {"[1:2:3:4:5:6:7:8:9]", badIpv6},
        {"[1:2:3:4:5:6:7]", badIpv6},
        {"[12345::]", badIpv6},
        {"[::g]", badIpv6},
        {"[::ffff:127.0.0.1]", badIpv6},
        {"[fe80::1%eth0]", badIpv6},
        {"[]", badIpv6},
        {"[::1]:0", badPort},
    };
    for (const auto& c : cases) {
        WebHost host;
        // A marker value shows that a refused input leaves the caller's host as it was.
        host.hostPort = "untouched";
        std::string refusal;
        EXPECT_FALSE(ParseWebHost(c.value, host, refusal)) << c.value;
        EXPECT_EQ(refusal, c.refusal) << c.value;
        EXPECT_EQ(host.hostPort, "untouched") << c.value;
    }
}

TEST(WebHost, LoopbackIsThisMachineOnly) {
    // The whole 127 block counts, with or without a port, and so does any valid spelling of ::1,
    // such as [0:0::1].
    for (const char* loopback : {"127.0.0.1", "127.0.0.1:8080", "127.9.8.7", "localhost", "LOCALHOST:1", "[::1]",
                                 "[::1]:80", "[0:0::1]"}) {
        EXPECT_TRUE(IsLoopbackHost(loopback)) << loopback;
    }
    for (const char* other : {"126.255.255.255", "128.0.0.1", "0.0.0.0", "[::]", "[::2]", "localhost.example",
                              "www.localhost", "127.0.0.1.example", "0177.0.0.1", "127.1", "", "local host"}) {
        EXPECT_FALSE(IsLoopbackHost(other)) << other;
    }
}

}  // namespace
}  // namespace tw
