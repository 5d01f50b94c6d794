// Port: private-profile (INI) files, read and written one key per call with
// the window system's rules (see base/ini_text.h).
#pragma once

#include <string>

namespace tw {

class ProfileStore {
public:
    virtual ~ProfileStore() = default;

    virtual int ProfileInt(const std::string& section, const std::string& key, int def,
                           const std::string& path) = 0;
    virtual std::string ProfileString(const std::string& section, const std::string& key,
                                      const std::string& def, int bufferChars,
                                      const std::string& path) = 0;
    virtual bool WriteProfileString(const std::string& section, const std::string& key,
                                    const std::string& value, const std::string& path) = 0;
};

}  // namespace tw
