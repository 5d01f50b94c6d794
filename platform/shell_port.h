// Port: the few shell services the program uses: its own path, sounds,
// downloads and opening documents.
#pragma once

#include <string>

namespace tw {

class ShellPort {
public:
    virtual ~ShellPort() = default;

    // Full path of the running executable ("C:\\dir\\prog.exe").
    virtual std::string ModulePath() = 0;
    // Starts playing a sound file asynchronously; false when it cannot.
    virtual bool PlaySoundFile(const std::string& path) = 0;
    // Downloads `url` to the file `path`; true on success.
    virtual bool DownloadToFile(const std::string& url, const std::string& path) = 0;
    virtual void ForgetCachedUrl(const std::string& url) = 0;
    // Opens a document or address with its associated program.
    virtual bool ShellOpen(const std::string& target) = 0;
};

}  // namespace tw
