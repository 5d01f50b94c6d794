#include "tests/support/test_ports.h"

#include <fstream>

#include "base/ini_file.h"

namespace tw::testing {

std::string IniFileProfiles::Route(const std::string& path) {
    lastProfilePath = path;
    return profileFile.empty() ? path : profileFile;
}

int IniFileProfiles::ProfileInt(const std::string& section, const std::string& key, int def,
                                const std::string& path) {
    return IniReadInt(Route(path), section, key, def);
}

std::string IniFileProfiles::ProfileString(const std::string& section, const std::string& key, const std::string& def,
                                           int bufferChars, const std::string& path) {
    return IniReadString(Route(path), section, key, def, bufferChars);
}

bool IniFileProfiles::WriteProfileString(const std::string& section, const std::string& key,
                                         const std::string& value, const std::string& path) {
    ++profileWrites;
    return IniWriteString(Route(path), section, key, value);
}

bool RecordingShell::PlaySoundFile(const std::string& path) {
    playedSounds.push_back(path);
    return soundPlays;
}

bool RecordingShell::DownloadToFile(const std::string& url, const std::string& path, const DownloadLimits& limits,
                                    std::string& failure) {
    downloads.emplace_back(url, path);
    lastLimits = limits;
    if (!downloadWorks) {
        failure = downloadFailure;
        return false;
    }
    if (!downloadWritesFile) return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << downloadContents.substr(0, limits.maxBytes);
    return static_cast<bool>(out);
}

bool RecordingShell::ShellOpen(const std::string& target) {
    opened.push_back(target);
    return true;
}

}  // namespace tw::testing
