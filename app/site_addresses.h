// The web addresses and notice texts of the main window's Rooms menu and About
// box. They are fixed at build time on purpose: nothing read at run time
// (settings file, ticker, window texts) can change where a menu entry or link
// leads. (The maker's host itself is named in base/maker_site.h.)
#pragma once

#include "base/maker_site.h"

namespace tw::site {

// The maker's web site.
constexpr const char* kMakerHome = "https://" TW_MAKER_HOST "/";
constexpr const char* kMakerContactSupport = "https://" TW_MAKER_HOST "/contact-support.php";
// Shown in the About box as the link texts.
constexpr const char* kMakerWebAddress = TW_MAKER_HOST;
constexpr const char* kMakerSupportMail = "support@" TW_MAKER_MAIL_DOMAIN;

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
