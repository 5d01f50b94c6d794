#include "ui/ticker_fetch.h"

#include <cctype>
#include <cstddef>
#include <cstdio>

#include "base/file_io.h"
#include "platform/shell_port.h"

namespace tw {

std::string TickerAddress(std::string_view host) {
    return "https://" + std::string(host) + kTickerPath;
}

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool IsWebAddress(std::string_view text) {
    const bool web = StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://");
    if (!web) return false;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7F) return false;
    }
    return text.find("://") + 3 < text.size();  // something after the scheme
}

bool IsHostName(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        const bool allowed = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' || c == ':';
        if (!allowed) return false;
    }
    return true;
}

}  // namespace

std::string TickerAddressWithOverride(std::string_view override) {
    if (IsWebAddress(override)) return std::string(override);
    if (IsHostName(override)) return TickerAddress(override);
    return TickerAddress();
}

std::string TickerTempFilePath(std::string_view tempDirectory, uint32_t unique) {
    std::string path(tempDirectory);
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    char name[32];
    std::snprintf(name, sizeof name, "twticker-%08x.tmp", static_cast<unsigned>(unique));
    return path + name;
}

bool FetchTickerItems(ShellPort& desktop, const std::string& address, const std::string& tempFile,
                      std::vector<TickerItem>& items, std::string& lastError) {
    desktop.ForgetCachedUrl(address);
    if (!desktop.DownloadToFile(address, tempFile)) {
        std::remove(tempFile.c_str());  // a partial download is of no use
        lastError = ticker_error::Download;
        return false;
    }
    std::string contents;
    const FileRead read = ReadFileStart(tempFile, kMaxTickerFileBytes + 1, contents);
    std::remove(tempFile.c_str());
    if (read != FileRead::Ok) {
        lastError = ticker_error::Open;
        return false;
    }
    if (contents.size() > kMaxTickerFileBytes) {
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
