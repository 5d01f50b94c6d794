// The pages of the main window's Rooms menu and About box, and the About
// box's notice texts. Only the paths are fixed here; the hosts they are on
// come from ui/site_hosts.h (compiled-in defaults, which the settings file may
// replace with checked host names), so nothing read at run time can make a
// menu entry or link lead to another page than these.
#pragma once

#include "base/maker_site.h"

namespace tw::site {

// Pages of the maker's web site.
constexpr const char* kMakerHomePath = "/";
constexpr const char* kMakerContactSupportPath = "/contact-support.php";
// Shown in the About box as the contact link's text.
constexpr const char* kMakerSupportMail = "support@" TW_MAKER_MAIL_DOMAIN;

// The game's own page on the game site; every Rooms menu entry opens it with
// the "40s" tab selected.
constexpr const char* kGameRoomPath = "/games/ballshooter/?tab=40s";

// Notices of the About box. The first agrees with the licence the download
// carries (LICENSE.txt beside the program).
constexpr const char* kLegalWarning =
    "Copyright (c) Tarnwick developers. Tarnwick is free software under the MIT License "
    "(LICENSE.txt beside the program): you may use, copy and share it.";
constexpr const char* kTrademarkNotice =
    "Dalvo, Korro and Fenwix are trademarks of their owners, who are not connected with this "
    "program and do not endorse it.";

}  // namespace tw::site
