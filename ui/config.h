// The settings file beside the executable and single-key access to it.
//
// A CConfig is a path and the profile store that reads and writes it; it keeps
// no file open and holds no values. Short-lived: one per load or save, on the
// caller's stack, on the main window's thread.
#pragma once

#include <string>

namespace tw {

class ProfileStore;

constexpr const char* kSettingsFileName = "Varnhold.ini";
// Buffer for string settings, in characters (so at most 32766 come back).
constexpr int kSettingsStringChars = 32767;

// The executable's full path with everything after its last backslash
// replaced by the settings file name ("Varnhold.ini" alone when the path has
// no backslash).
std::string SettingsPathFor(const std::string& modulePath);

class CConfig {
public:
    // `profiles` must outlive this object.
    CConfig(std::string settingsPath, ProfileStore& profiles);

    const std::string& Path() const { return path_; }

    int GetInt(const std::string& section, const std::string& key, int def) const;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& def) const;
    // Writes the value as decimal text ("%d"). False when the store could not
    // write the file.
    bool WriteInt(const std::string& section, const std::string& key, int value) const;
    bool WriteString(const std::string& section, const std::string& key,
                     const std::string& text) const;

private:
    std::string path_;
    ProfileStore* profiles_;
};

}  // namespace tw
