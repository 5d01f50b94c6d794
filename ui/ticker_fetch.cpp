/*
 * Brings the ticker file from its host into memory as items, by way of a scratch file on disk.
 * TickerAddress and TickerTempFilePath build strings of the form FetchTickerItems takes, and
 * nothing is kept between calls.
 */
#include "ui/ticker_fetch.h"

#include <cstddef>
#include <cstdio>

#include "base/file_io.h"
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

bool FetchTickerItems(ShellPort& desktop, const std::string& address, const std::string& tempFile,
                      std::vector<TickerItem>& items, std::string& lastError) {
    desktop.ForgetCachedUrl(address);
    if (!desktop.DownloadToFile(address, tempFile)) {
        std::remove(tempFile.c_str());  // a partial download is of no use
        lastError = ticker_error::Download;
        return false;
    }
    std::string contents;
    // Asks for one byte more than the limit, so that a file of exactly the limit can be told from
    // a longer one.
    const FileRead read = ReadFileStart(tempFile, kMaxTickerFileBytes + 1, contents);
    std::remove(tempFile.c_str());
    if (read != FileRead::Ok) {
        lastError = ticker_error::Open;
        return false;
    }
    if (contents.size() > kMaxTickerFileBytes) {
        // The break itself is kept. Without one nothing is left, and the parse below ends in the
        // Empty error.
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
