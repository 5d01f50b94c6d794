#include "ui/ticker_fetch.h"

#include <cstddef>
#include <cstdio>
#include <optional>

#include "base/file_io.h"
#include "base/web_host.h"
#include "platform/shell_port.h"

namespace tw {

std::string TickerAddress(std::string_view origin) { return std::string(origin) + kTickerPath; }

std::string TickerTempFilePath(std::string_view tempDirectory, uint32_t unique) {
    std::string path(tempDirectory);
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    // "twticker-", 8 hex digits, ".tmp" and the NUL take 22 of the 32 bytes.
    char name[32];
    std::snprintf(name, sizeof name, "twticker-%08x.tmp", static_cast<unsigned>(unique));
    return path + name;
}

namespace {

// The host of an "http://" or "https://" address as the settings' host check
// takes it, or nothing.
std::optional<WebHost> HostOf(std::string_view address) {
    std::string_view rest;
    std::string value;
    if (address.rfind("https://", 0) == 0) {
        rest = address.substr(8);
    } else if (address.rfind("http://", 0) == 0) {
        rest = address.substr(7);
        value = "http://";
    } else {
        return std::nullopt;
    }
    value += std::string(rest.substr(0, rest.find_first_of("/?#")));
    WebHost host;
    std::string refusal;
    if (!ParseWebHost(value, host, refusal)) return std::nullopt;
    return host;
}

}  // namespace

bool TickerRedirectAllowed(std::string_view from, std::string_view to) {
    const std::optional<WebHost> origin = HostOf(from);
    const std::optional<WebHost> target = HostOf(to);
    if (!origin || !target) return false;
    return target->hostPort == origin->hostPort && (target->scheme == origin->scheme || target->scheme == "https");
}

bool FetchTickerItems(ShellPort& desktop, const std::string& address, const std::string& tempFile,
                      std::vector<TickerItem>& items, std::string& lastError, std::string* reason) {
    desktop.ForgetCachedUrl(address);
    DownloadLimits limits;
    limits.maxBytes = kMaxTickerFileBytes + 1;  // one more, to know a longer file was cut
    limits.timeoutMs = kTickerDownloadTimeoutMs;
    limits.allowRedirect = [address](const std::string& to) { return TickerRedirectAllowed(address, to); };
    std::string failure;
    if (!desktop.DownloadToFile(address, tempFile, limits, failure)) {
        RemoveFile(tempFile);  // a partial download is of no use
        lastError = ticker_error::Download;
        if (reason != nullptr) *reason = failure;
        return false;
    }
    std::string contents;
    const FileRead read = ReadFileStart(tempFile, kMaxTickerFileBytes + 1, contents);
    RemoveFile(tempFile);
    if (read != FileRead::Ok) {
        lastError = ticker_error::Open;
        return false;
    }
    if (contents.size() > kMaxTickerFileBytes) {
        if (reason != nullptr) *reason = "the file is longer than " + std::to_string(kMaxTickerFileBytes) + " bytes and was cut";
        const std::size_t lastBreak = contents.find_last_of("\r\n", kMaxTickerFileBytes - 1);
        contents.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
    }
    items = ParseTickerFile(contents);
    if (items.empty()) {
        lastError = ticker_error::Empty;
        return false;
    }
    return true;
}

}  // namespace tw
