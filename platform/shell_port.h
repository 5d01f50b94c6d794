// Port: the few shell services the program uses: its own path, sounds,
// downloads and opening documents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tw {

// What a download may take. An address from outside (a redirect) is
// followed only when `allowRedirect` accepts it; without it none is.
struct DownloadLimits {
    // The most bytes written to the file; the download ends there and still
    // succeeds (the caller sees the file at this size and knows it was cut).
    std::size_t maxBytes = std::size_t{1} << 20;
    // The whole download, from the first connection to the last byte.
    std::uint32_t timeoutMs = 15000;
    std::function<bool(const std::string& url)> allowRedirect;
};

class ShellPort {
public:
    virtual ~ShellPort() = default;

    // Full path of the running executable ("C:\\dir\\prog.exe").
    virtual std::string ModulePath() = 0;
    // Starts playing a sound file asynchronously; false when it cannot.
    virtual bool PlaySoundFile(const std::string& path) = 0;
    // Downloads `url` to the file `path` within `limits`, bypassing every
    // cache and taking the bytes as sent (nothing is decompressed); true on
    // success. On failure `failure` says why in a few words (for the log),
    // and no file is left at `path`.
    virtual bool DownloadToFile(const std::string& url, const std::string& path, const DownloadLimits& limits,
                                std::string& failure) = 0;
    virtual void ForgetCachedUrl(const std::string& url) = 0;
    // Opens a document or address with its associated program.
    virtual bool ShellOpen(const std::string& target) = 0;
};

}  // namespace tw
