#include "ui/config.h"

#include <cstdio>
#include <utility>

#include "platform/desktop.h"

namespace tw {

std::string SettingsPathFor(const std::string& modulePath) {
    const std::size_t slash = modulePath.rfind('\\');
    if (slash == std::string::npos) return kSettingsFileName;
    return modulePath.substr(0, slash + 1) + kSettingsFileName;
}

CConfig::CConfig() : path_(SettingsPathFor(CurrentDesktop().ModulePath())) {}

CConfig::CConfig(std::string settingsPath) : path_(std::move(settingsPath)) {}

CConfig::~CConfig() = default;

int CConfig::GetInt(const std::string& section, const std::string& key, int def) const {
    return CurrentDesktop().ProfileInt(section, key, def, path_);
}

std::string CConfig::GetString(const std::string& section, const std::string& key,
                               const std::string& def) const {
    return CurrentDesktop().ProfileString(section, key, def, kSettingsStringChars, path_);
}

bool CConfig::WriteInt(const std::string& section, const std::string& key, int value) const {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return WriteString(section, key, text);
}

bool CConfig::WriteString(const std::string& section, const std::string& key,
                          const std::string& text) const {
    return CurrentDesktop().WriteProfileString(section, key, text, path_);
}

}  // namespace tw
