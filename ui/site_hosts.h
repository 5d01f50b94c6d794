// Where the program's web addresses lead: the news ticker's download, the
// maker's pages (Website, Request a feature, the About box's links) and the
// game's room page (the Rooms menu). Each host has a compiled-in default
// (base/maker_site.h); the settings file may name another:
//
//   [TICKER]
//   Host=news.example.org          the ticker file, <origin>/tickertext/ticker.txt
//   [SITE]
//   MakerHost=www.example.org      the maker's pages
//   GameHost=games.example.org     the game's room page
//
// A value is a host name and nothing else, and addresses are HTTPS; only a
// loopback host may be reached over plain HTTP ("http://127.0.0.1:8080"), so
// tests can point the program at a server of their own (base/web_host.h has
// the rules). An empty or missing value means the default. A refused value is
// never used and leaves a status text that says why: the ticker then stays
// off, because a download nobody asked for must not go to a host nobody
// chose; the links fall back to the default host, because a link is a click
// the user makes and the browser shows where it led.
//
// The values themselves are settings (ui/settings.h: rows [TICKER] Host,
// [SITE] MakerHost and GameHost); this turns them into hosts. Portable; made
// once when the main window starts, which owns the result.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/web_host.h"

namespace tw {

struct Settings;

struct SiteHosts {
    WebHost maker;
    WebHost game;
    // Nothing when the settings file's ticker host was refused.
    std::optional<WebHost> ticker;
    // One text per refused value, in the order above, e.g.
    //   [TICKER] Host "http://news.example.org" refused: plain HTTP is allowed
    //   only for a loopback address (127.0.0.0/8, localhost, [::1]); the news
    //   ticker is off
    std::vector<std::string> refusals;
    // The ticker's own refusal text (also in `refusals`), or empty.
    std::string tickerRefusal;

    // The ticker file's address; empty when the ticker has no host.
    std::string TickerAddress() const;
    // A page of the maker's or the game's site; `path` starts with '/'.
    std::string MakerPage(std::string_view path) const { return maker.Origin() + std::string(path); }
    std::string GamePage(std::string_view path) const { return game.Origin() + std::string(path); }
    // All refusal texts, one per line ("\r\n" between them).
    std::string RefusalText() const;
};

// The compiled-in hosts, all HTTPS.
SiteHosts DefaultSiteHosts();

// The defaults with the settings' values in their place where given and
// accepted.
SiteHosts SiteHostsFrom(const Settings& settings);

}  // namespace tw
