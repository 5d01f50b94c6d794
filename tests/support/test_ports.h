// Small test doubles of the ports the settings, options, paths and ticker
// code uses: a profile store on real files through the portable INI
// reader/writer, and a shell that records what it is asked to do. Each
// implements one port; a test gives each object just the one it needs.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/profile_store.h"
#include "platform/shell_port.h"

namespace tw::testing {

// Private-profile calls on real files (base/ini_file).
class IniFileProfiles : public ProfileStore {
public:
    // The file used whatever path the caller asks for; empty means "use the
    // caller's path" (a Windows path would not exist here).
    std::string profileFile;
    int profileWrites = 0;
    std::string lastProfilePath;  // the path the code under test asked for

    int ProfileInt(const std::string& section, const std::string& key, int def, const std::string& path) override;
    std::string ProfileString(const std::string& section, const std::string& key, const std::string& def,
                              int bufferChars, const std::string& path) override;
    bool WriteProfileString(const std::string& section, const std::string& key, const std::string& value,
                            const std::string& path) override;

private:
    std::string Route(const std::string& path);
};

// The module path is whatever the test sets; sounds, downloads and opened
// documents are recorded. A download writes `downloadContents` to its file.
class RecordingShell : public ShellPort {
public:
    std::string modulePath = "C:\\Games\\Tool\\app.exe";

    std::vector<std::string> playedSounds;
    bool soundPlays = true;

    std::vector<std::string> forgottenUrls;
    std::vector<std::pair<std::string, std::string>> downloads;  // (url, file)
    bool downloadWorks = true;
    bool downloadWritesFile = true;  // false: report success but leave no file
    std::string downloadFailure = "the connection was refused";  // when it does not work
    DownloadLimits lastLimits;
    std::string downloadContents;

    std::vector<std::string> opened;

    std::string ModulePath() override { return modulePath; }
    bool PlaySoundFile(const std::string& path) override;
    bool DownloadToFile(const std::string& url, const std::string& path, const DownloadLimits& limits,
                        std::string& failure) override;
    void ForgetCachedUrl(const std::string& url) override { forgottenUrls.push_back(url); }
    bool ShellOpen(const std::string& target) override;
};

}  // namespace tw::testing
