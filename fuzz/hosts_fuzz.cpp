// Names that come from the settings file or from a server: ParseWebHost on
// any value (and TickerRedirectAllowed on any redirect address), the look
// name check, and LoadLook on a look folder of arbitrary files.
//
// Input: a selector byte, then a string (the value, the address or the name)
// and, for the look loader, up to four files' bytes for the template numbers
// the simulated built-in look has.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/web_host.h"
#include "fuzz/fuzz_check.h"
#include "platform/sim/sim_desktop.h"
#include "screen/resources.h"
#include "screen/template_pack.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_ports.h"
#include "ui/ticker_fetch.h"

namespace {

struct Fixture {
    tw::SimDesktop desk;
    tw::testing::TempDir dir;
};
Fixture* g_fixture = nullptr;

constexpr struct {
    int number;
    int32_t width;
    int32_t height;
} kBuiltIn[] = {{tw::res::kFrameCorner, 11, 11},
                {tw::res::kPlayButtonA, 26, 8},
                {tw::res::kRustMarker, 6, 4},
                {tw::res::kOkButtonA, 17, 9}};

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == ':' || c == '[' || c == ']';
}

void CheckHost(std::string_view value) {
    tw::WebHost host;
    std::string refusal;
    if (!tw::ParseWebHost(value, host, refusal)) {
        FUZZ_CHECK(!refusal.empty());
        return;
    }
    // What was accepted names a server and nothing else, over HTTPS unless
    // it is a loopback host.
    FUZZ_CHECK(host.scheme == "https" || (host.scheme == "http" && tw::IsLoopbackHost(host.hostPort)));
    FUZZ_CHECK(!host.hostPort.empty());
    for (const char c : host.hostPort) FUZZ_CHECK(IsHostChar(c));
    // Its origin is accepted again as the same host.
    tw::WebHost again;
    const std::string origin = host.scheme == "http" ? host.Origin() : host.hostPort;
    FUZZ_CHECK(tw::ParseWebHost(origin, again, refusal) && again == host);
    // A redirect to the same place is followed; the ticker's address itself
    // is on its own host.
    const std::string address = host.Origin() + tw::kTickerPath;
    FUZZ_CHECK(tw::TickerRedirectAllowed(address, address));
}

void CheckRedirect(std::string_view to) {
    const std::string from = "http://127.0.0.1:8080/tickertext/ticker.txt";
    if (!tw::TickerRedirectAllowed(from, to)) return;
    // Only to the same loopback host and port.
    const bool sameHost = to.rfind("http://127.0.0.1:8080", 0) == 0 || to.rfind("https://127.0.0.1:8080", 0) == 0;
    FUZZ_CHECK(sameHost);
    const std::string_view rest = to.substr(to.find("127.0.0.1:8080") + 14);
    FUZZ_CHECK(rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#');
}

void CheckLookName(std::string_view name) {
    if (!tw::IsValidLookName(name)) return;
    FUZZ_CHECK(name.size() <= 64);
    FUZZ_CHECK(name != "." && name != "..");
    FUZZ_CHECK(name.find_first_of(std::string_view("\\/:\0", 4)) == std::string_view::npos);
}

void CheckLoadLook(FuzzedDataProvider& input) {
    const std::filesystem::path folder = g_fixture->dir.path() / "look";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const uint8_t present = input.ConsumeIntegral<uint8_t>();
    for (std::size_t i = 0; i < std::size(kBuiltIn); ++i) {
        const std::string bytes = input.ConsumeRandomLengthString(4096);
        if ((present >> i) & 1) {
            tw::testing::WriteBytes((folder / (std::to_string(kBuiltIn[i].number) + ".bmp")).string(), bytes);
        }
    }
    const tw::LoadedLook look = tw::LoadLook(g_fixture->desk, "fuzzed", folder.string());
    // Every picture it took has its template's size; every skipped file has
    // a reason; a file is used or skipped, never both.
    for (const auto& [number, bits] : look.pictures) {
        bool known = false;
        for (const auto& b : kBuiltIn) {
            if (b.number != number) continue;
            known = true;
            FUZZ_CHECK(bits.width == b.width && bits.height == b.height);
        }
        FUZZ_CHECK(known);
    }
    for (const tw::LookProblem& problem : look.problems) FUZZ_CHECK(!problem.reason.empty());
    FUZZ_CHECK(look.pictures.size() + look.problems.size() <= std::size(kBuiltIn));
    FUZZ_CHECK(!look.noFiles || look.pictures.empty());
    (void)tw::LookSummary(look);
    (void)tw::LookLogLines(look);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_fixture = new Fixture;  // lives for the whole run
    for (const auto& b : kBuiltIn) {
        tw::BitmapBits bits;
        bits.width = b.width;
        bits.height = b.height;
        const std::size_t stride = (static_cast<std::size_t>(b.width) * 3 + 3) & ~std::size_t{3};
        bits.rows.assign(stride * static_cast<std::size_t>(b.height), 0x40);
        g_fixture->desk.AddBitmapResource(b.number, bits);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const uint8_t which = input.ConsumeIntegral<uint8_t>() % 4;
    if (which == 3) {
        CheckLoadLook(input);
        return 0;
    }
    const std::string text = input.ConsumeRemainingBytesAsString();
    if (which == 0) CheckHost(text);
    if (which == 1) CheckRedirect(text);
    if (which == 2) CheckLookName(text);
    return 0;
}
