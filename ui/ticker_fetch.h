// Getting the news ticker's items: where the file is, where it is downloaded
// to, and the download-read-parse steps with their failure texts.
#pragma once

#include "base/maker_site.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell_port.h"
#include "ui/ticker_parser.h"

namespace tw {

// Where the ticker file lies on its host. The host is a setting
// (ui/site_hosts.h); by default the maker's, over HTTPS.
constexpr const char* kTickerPath = "/tickertext/ticker.txt";
constexpr const char* kDefaultTickerOrigin = "https://" TW_MAKER_HOST;

// "<origin>/tickertext/ticker.txt", `origin` being "https://<host>" or
// "http://<loopback host>".
std::string TickerAddress(std::string_view origin = kDefaultTickerOrigin);

// A file of the ticker's own in the user's temporary directory, named after
// `unique` (e.g. process id and tick count), so the download never touches a
// file of the user's such as "ticker.txt" in the current directory.
std::string TickerTempFilePath(std::string_view tempDirectory, uint32_t unique);

// The ticker's last-error texts (kept by the ticker; a refused host's text,
// which the About box shows, comes from ui/site_hosts.h).
namespace ticker_error {
constexpr const char* Download = "Failed to download ticker file";
constexpr const char* Open = "Failed to open ticker file";
constexpr const char* Empty = "Ticker file is empty";
constexpr const char* Placeholder = "Wrong resource ID or window handle";
constexpr const char* PlaceholderSize = "Failed to get size of the status bar";
constexpr const char* Window = "Failed to create ticker window";
}  // namespace ticker_error

// The most of a downloaded ticker file that is read: a few news lines need
// far less, and a runaway download must not take the program's memory. A
// longer file is cut at its last line break before the limit, so the record
// the cut falls in counts as incomplete and is dropped.
constexpr std::size_t kMaxTickerFileBytes = std::size_t{1} << 20;

// The longest a download may take, from the first connection to the last byte.
constexpr std::uint32_t kTickerDownloadTimeoutMs = 15000;

// Whether a redirect from the ticker's address `from` to `to` is followed:
// `to` must be an http(s) address whose host passes the settings' host check
// (base/web_host.h) and is the ticker's own host (over HTTPS also when the
// ticker's is a plain-HTTP loopback host): a download nobody chose must not
// go to a host nobody chose.
bool TickerRedirectAllowed(std::string_view from, std::string_view to);

// Removes the address from the internet cache, downloads it to `tempFile`
// (both through the shell port; at most kMaxTickerFileBytes + 1 bytes, within
// kTickerDownloadTimeoutMs, redirects only as TickerRedirectAllowed says),
// reads the file raw, deletes it and parses it. On success `items` holds at
// least one item and `lastError` is untouched; otherwise `lastError` says
// which step failed. `reason` (when given) gets the why of a failed download,
// or that a longer file was cut, for the log; it is left alone otherwise.
// The temporary file is gone afterwards either way.
bool FetchTickerItems(ShellPort& shell, const std::string& address, const std::string& tempFile,
                      std::vector<TickerItem>& items, std::string& lastError, std::string* reason = nullptr);

}  // namespace tw
