// Private-profile (INI) files of the simulated desktop: each file is INI text
// held in memory under its path, read and written with the portable INI
// format of base/ini_text.h - the same rules the real files follow.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace tw {

class SimProfileStore {
public:
    // What the window system's profile calls answer (see base/ini_text.h).
    int GetInt(const std::string& section, const std::string& key, int def, const std::string& path) const;
    std::string GetString(const std::string& section, const std::string& key, const std::string& def,
                          int bufferChars, const std::string& path) const;
    // False for an empty path or a value that cannot be written.
    bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                     const std::string& path);

    // The value as stored in the file (trimmed, quotes kept), for tests.
    std::optional<std::string> Find(const std::string& section, const std::string& key,
                                    const std::string& path) const;
    // The whole text of a file; nothing when it was never written.
    std::optional<std::string> Text(const std::string& path) const;

private:
    // Paths compare without regard to ASCII letter case, as on Windows.
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    std::map<std::string, std::string, NoCase> files_;
};

}  // namespace tw
