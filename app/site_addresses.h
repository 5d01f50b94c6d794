// Every web address and notice text the program shows or opens, in one place.
// These are fixed at build time on purpose: nothing read at run time (settings
// file, ticker, window texts) can change where a menu entry or link leads.
#pragma once

namespace tw::site {

// The maker's web site.
constexpr const char* kMakerHome = "https://www.varnhold.example/";
constexpr const char* kMakerContactSupport = "https://www.varnhold.example/contact-support.php";
// Shown in the About box as the link texts.
constexpr const char* kMakerWebAddress = "www.varnhold.example";
constexpr const char* kMakerSupportMail = "support@varnhold.example";

// The news ticker's file on the maker's site (always HTTPS).
constexpr const char* kTickerAddress = "https://www.varnhold.example/tickertext/ticker.txt";

// The game's own page on the game site; every Rooms menu entry opens it with
// the "40s" tab selected.
constexpr const char* kGameRoomPage = "https://www.dalvo.example/games/ballshooter/?tab=40s";

// Notices of the About box.
constexpr const char* kLegalWarning =
    "Warning: this program is protected by copyright law. Unauthorised copying or distribution of "
    "this program, or of any part of it, is not permitted.";
constexpr const char* kTrademarkNotice =
    "Dalvo, Korro and Fenwix are trademarks of their owners, who are not connected with this "
    "program and do not endorse it.";

}  // namespace tw::site
