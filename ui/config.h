// The settings file beside the executable and single-key access to it.
#pragma once

#include <string>

namespace tw {

constexpr const char* kSettingsFileName = "Varnhold.ini";
// Buffer for string settings, in characters (so at most 32766 come back).
constexpr int kSettingsStringChars = 32767;

// The executable's full path with everything after its last backslash
// replaced by the settings file name ("Varnhold.ini" alone when the path has
// no backslash).
std::string SettingsPathFor(const std::string& modulePath);

// Knows where the settings file is and reads or writes one key per call
// through the desktop's private-profile functions. Short-lived: one per load
// or save. Write failures are reported but the program ignores them.
class CConfig {
public:
    // The settings file of the running executable (CurrentDesktop()).
    CConfig();
    explicit CConfig(std::string settingsPath);
    virtual ~CConfig();

    const std::string& Path() const { return path_; }

    int GetInt(const std::string& section, const std::string& key, int def) const;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& def) const;
    // Writes the value as decimal text ("%d").
    bool WriteInt(const std::string& section, const std::string& key, int value) const;
    bool WriteString(const std::string& section, const std::string& key,
                     const std::string& text) const;

private:
    std::string path_;
};

}  // namespace tw
