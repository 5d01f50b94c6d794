/*
 * Derives the settings file's path from the executable's path and passes each read and write
 * straight to the profile store with that path. Nothing is cached, so every get asks the store
 * again.
 */
#include "ui/config.h"

#include <cstdio>
#include <utility>

#include "platform/profile_store.h"

namespace tw {

std::string SettingsPathFor(const std::string& modulePath) {
    const std::size_t slash = modulePath.rfind('\\');
    if (slash == std::string::npos) return kSettingsFileName;
    // The + 1 keeps the backslash: in C:\a\b.exe it is at index 4, so the first five characters,
    // C:\a\, stay.
    return modulePath.substr(0, slash + 1) + kSettingsFileName;
}

CConfig::CConfig(std::string settingsPath, ProfileStore& profiles)
    : path_(std::move(settingsPath)), profiles_(&profiles) {}

int CConfig::GetInt(const std::string& section, const std::string& key, int def) const {
    return profiles_->ProfileInt(section, key, def, path_);
}

std::string CConfig::GetString(const std::string& section, const std::string& key,
                               const std::string& def) const {
    return profiles_->ProfileString(section, key, def, kSettingsStringChars, path_);
}

bool CConfig::WriteInt(const std::string& section, const std::string& key, int value) const {
    // The longest int, -2147483648, needs 12 characters with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return WriteString(section, key, text);
}

bool CConfig::WriteString(const std::string& section, const std::string& key,
                          const std::string& text) const {
    return profiles_->WriteProfileString(section, key, text, path_);
}

}  // namespace tw
