#include "base/file_io.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace tw {
namespace fs = std::filesystem;

// Paths are UTF-8 everywhere in the program; a plain std::string would be
// read in the system's ANSI code page on Windows.
fs::path PathFromUtf8(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string Utf8FromPath(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool RemoveFile(const std::string& path) {
    std::error_code error;
    return fs::remove(PathFromUtf8(path), error) && !error;
}

namespace {

std::FILE* OpenPath(const fs::path& path, const char* mode) {
#ifdef _WIN32
    const std::wstring wmode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wmode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

// RAII for C stdio streams.
class CFile {
public:
    CFile(const fs::path& path, const char* mode) : file_(OpenPath(path, mode)) {}
    ~CFile() { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    explicit operator bool() const { return file_ != nullptr; }
    std::FILE* get() const { return file_; }
    // Closes now; false when buffered data could not be written.
    bool Close() {
        if (file_ == nullptr) return true;
        // fclose writes out what is still buffered, so its result can be the first sign of a full
        // disk. The stream is gone even when it fails, hence the pointer is cleared either way and
        // the destructor does not close it twice.
        const bool ok = std::fclose(file_) == 0;
        file_ = nullptr;
        return ok;
    }

private:
    std::FILE* file_ = nullptr;
};

// A name beside the target no other writer picks.
fs::path TemporarySibling(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    std::random_device entropy;
    // The counter keeps two calls in one process apart even if the random source repeats a value.
    const unsigned long long tag =
        (static_cast<unsigned long long>(entropy()) << 16) ^ counter.fetch_add(1);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%llx.tmp", tag);
    fs::path temp = target;
    temp += suffix;
    return temp;
}

}  // namespace

bool EnsureFolder(const std::string& path) {
    const fs::path folder = PathFromUtf8(path);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Judged by the outcome: a folder that was already there counts as success, a plain file of
    // that name does not.
    return fs::is_directory(folder, ec);
}

std::FILE* OpenFile(const std::string& path, const char* mode) { return OpenPath(PathFromUtf8(path), mode); }

FileRead ReadWholeFile(const std::string& path, std::string& contents) {
    // The largest size_t serves as "no limit".
    return ReadFileStart(path, static_cast<std::size_t>(-1), contents);
}

FileRead ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& contents) {
    contents.clear();
    std::error_code ec;
    const fs::file_status status = fs::status(PathFromUtf8(path), ec);
    // Tested before ec, because a missing path may set an error code too and would then be
    // reported as Failed.
    if (status.type() == fs::file_type::not_found) return FileRead::Missing;
    if (ec || fs::is_directory(status)) return FileRead::Failed;

    CFile file(PathFromUtf8(path), "rb");
    if (!file) return FileRead::Failed;
    char chunk[64 * 1024];
    while (contents.size() < maxBytes) {
        // With maxBytes 100000 the first pass asks for 65536 bytes and the second for 34464. A
        // short count means end of file or an error, which ferror tells apart after the loop.
        const std::size_t want = std::min(sizeof chunk, maxBytes - contents.size());
        const std::size_t got = std::fread(chunk, 1, want, file.get());
        contents.append(chunk, got);
        if (got < want) break;
    }
    if (std::ferror(file.get())) {
        contents.clear();
        return FileRead::Failed;
    }
    return FileRead::Ok;
}

bool ReplaceFileContents(const std::string& path, std::string_view data) {
    std::error_code ec;
    fs::path target = PathFromUtf8(path);
    // Renaming onto a link would replace the link itself, so the work moves to the file it points
    // at.
    if (fs::is_symlink(target, ec)) {
        fs::path resolved = fs::weakly_canonical(target, ec);
        if (ec) return false;
        target = resolved;
    }
    const fs::file_status existing = fs::status(target, ec);
    const bool exists = !ec && fs::exists(existing);
    constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (exists && fs::is_regular_file(existing) && (existing.permissions() & anyWrite) == fs::perms::none) return false;

    const fs::path temp = TemporarySibling(target);
    {
        CFile out(temp, "wb");
        if (!out) return false;
        const bool written = std::fwrite(data.data(), 1, data.size(), out.get()) == data.size() &&
                             std::fflush(out.get()) == 0;
        // Close comes first in the test so that it runs even after a failed write; Windows does
        // not remove a file that this stream still holds open.
        if (!out.Close() || !written) {
            fs::remove(temp, ec);
            return false;
        }
    }
    if (exists) fs::permissions(temp, existing.permissions(), ec);  // best effort
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

}  // namespace tw
