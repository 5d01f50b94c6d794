// Private-profile (INI) values of the simulated desktop, kept in memory per
// file path with the window system's reading rules. A stand-in until the
// portable INI file reader takes over; everything goes through this class.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace tw {

class SimProfileStore {
public:
    virtual ~SimProfileStore() = default;

    // Missing file, section or key, or an empty value: `def`. Otherwise the
    // value's leading decimal number (optional sign; 0 when there is none).
    int GetInt(const std::string& section, const std::string& key, int def,
               const std::string& path) const;
    // Missing: `def`. The value loses surrounding blanks and one pair of
    // enclosing quotes; the result keeps at most bufferChars - 1 characters.
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& def, int bufferChars, const std::string& path) const;
    bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                     const std::string& path);

    // The raw stored value, for tests.
    std::optional<std::string> Find(const std::string& section, const std::string& key,
                                    const std::string& path) const;
    void Clear() { files_.clear(); }

private:
    // Paths, sections and keys compare without regard to ASCII letter case.
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using Section = std::map<std::string, std::string, NoCase>;
    using File = std::map<std::string, Section, NoCase>;

    std::map<std::string, File, NoCase> files_;
};

}  // namespace tw
