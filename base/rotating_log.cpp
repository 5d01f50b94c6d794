#include "base/rotating_log.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/escaped_text.h"
#include "base/file_io.h"

namespace tw {
namespace fs = std::filesystem;

namespace {

bool AppendBytes(const fs::path& path, std::string_view data) {
#ifdef _WIN32
    std::FILE* file = _wfopen(path.c_str(), L"ab");
#else
    std::FILE* file = std::fopen(path.c_str(), "ab");
#endif
    if (file == nullptr) return false;
    const bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // fclose stands first so the file is closed even after a short write.
    return (std::fclose(file) == 0) && written;
}

}  // namespace

RotatingLog::RotatingLog(std::string path, std::uintmax_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

bool RotatingLog::Append(std::string_view line) {
    if (path_.empty()) return false;
    const fs::path file = PathFromUtf8(path_);
    std::error_code ec;
    if (!sizeKnown_) {
        if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
        const std::uintmax_t existing = fs::file_size(file, ec);
        size_ = ec ? 0 : existing;
        sizeKnown_ = true;
    }
    // One event, one line, whatever the text holds.
    std::string text = EscapedText(line);
    text += "\r\n";
    if (size_ > 0 && size_ + text.size() > maxBytes_) {
        const fs::path previous = PathFromUtf8(PreviousPath());
        fs::remove(previous, ec);
        fs::rename(file, previous, ec);
        // A file that would not move is started over rather than left to grow.
        if (ec) fs::remove(file, ec);
        size_ = 0;
    }
    if (!AppendBytes(file, text)) {
        sizeKnown_ = false;  // look again next time
        return false;
    }
    size_ += text.size();
    return true;
}

}  // namespace tw
