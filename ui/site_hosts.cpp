#include "ui/site_hosts.h"

#include <cstddef>

#include "base/maker_site.h"
#include "ui/settings.h"
#include "ui/ticker_fetch.h"

namespace tw {
namespace {

// How much of a refused value the status text repeats.
constexpr std::size_t kShownValueChars = 80;

WebHost Https(const char* hostPort) {
    WebHost host;
    host.hostPort = hostPort;
    return host;
}

// The value as the status text quotes it: cut when long, with control and
// non-ASCII bytes as '?', so the text stays one readable line.
std::string Quoted(const std::string& value) {
    std::string shown;
    for (std::size_t i = 0; i < value.size() && i < kShownValueChars; ++i) {
        const auto byte = static_cast<unsigned char>(value[i]);
        shown += (byte < 0x20 || byte >= 0x7F) ? '?' : value[i];
    }
    if (value.size() > kShownValueChars) shown += "...";
    shown.insert(shown.begin(), '"');
    shown += '"';
    return shown;
}

// Checks one host setting. True with `host` set when the value is there and
// accepted; false when it is empty (no text) or refused (text added).
bool ReadHost(const Settings& settings, std::string Settings::*member, const std::string& consequence,
              WebHost& host, SiteHosts& hosts, std::string* refusalOut = nullptr) {
    const std::string& value = settings.*member;
    if (value.empty()) return false;
    std::string reason;
    if (ParseWebHost(value, host, reason)) return true;
    const SettingField& field = *FindSettingField(member);
    std::string text = "[";
    text.append(field.section).append("] ").append(field.key).append(" ").append(Quoted(value));
    text.append(" refused: ").append(reason).append("; ").append(consequence);
    hosts.refusals.push_back(text);
    if (refusalOut != nullptr) *refusalOut = text;
    return false;
}

}  // namespace

std::string SiteHosts::TickerAddress() const { return ticker ? tw::TickerAddress(ticker->Origin()) : std::string(); }

std::string SiteHosts::RefusalText() const {
    std::string text;
    for (const std::string& line : refusals) {
        if (!text.empty()) text += "\r\n";
        text += line;
    }
    return text;
}

SiteHosts DefaultSiteHosts() {
    SiteHosts hosts;
    hosts.maker = Https(TW_MAKER_HOST);
    hosts.game = Https(TW_GAME_HOST);
    hosts.ticker = Https(TW_MAKER_HOST);
    return hosts;
}

SiteHosts SiteHostsFrom(const Settings& settings) {
    SiteHosts hosts = DefaultSiteHosts();
    WebHost ticker;
    if (ReadHost(settings, &Settings::tickerHost, "the news ticker is off", ticker, hosts, &hosts.tickerRefusal)) {
        hosts.ticker = ticker;
    } else if (!hosts.tickerRefusal.empty()) {
        hosts.ticker.reset();
    }
    WebHost maker;
    if (ReadHost(settings, &Settings::makerHost, "the links use " TW_MAKER_HOST, maker, hosts)) hosts.maker = maker;
    WebHost game;
    if (ReadHost(settings, &Settings::gameHost, "the Rooms menu uses " TW_GAME_HOST, game, hosts)) hosts.game = game;
    return hosts;
}

}  // namespace tw
