/*
 * Keeps each INI file as one string in a map keyed by path and leaves parsing and formatting to
 * the ini helpers. GetInt and GetString both read through Find, so an unknown path and an absent
 * key lead to the same default. WriteString builds a complete new text and swaps it in.
 */
#include "platform/sim/sim_profile_store.h"

#include <algorithm>

#include "base/ini_text.h"

namespace tw {
namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// The map takes two paths as one file when neither sorts before the other, so "C:\A.ini" and
// "c:\a.ini" share an entry. Letters outside A to Z still count as different.
bool SimProfileStore::NoCase::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

std::optional<std::string> SimProfileStore::Find(const std::string& section, const std::string& key,
                                                 const std::string& path) const {
    const auto file = files_.find(path);
    if (file == files_.end()) return std::nullopt;
    return ini::FindValue(file->second, section, key);
}

std::optional<std::string> SimProfileStore::Text(const std::string& path) const {
    const auto file = files_.find(path);
    if (file == files_.end()) return std::nullopt;
    return file->second;
}

int SimProfileStore::GetInt(const std::string& section, const std::string& key, int def,
                            const std::string& path) const {
    return ini::IntFromValue(Find(section, key, path), def);
}

std::string SimProfileStore::GetString(const std::string& section, const std::string& key, const std::string& def,
                                       int bufferChars, const std::string& path) const {
    const std::optional<std::string> value = Find(section, key, path);
    return value ? ini::CopyEntry(*value, bufferChars) : ini::CopyDefault(def, bufferChars);
}

bool SimProfileStore::WriteString(const std::string& section, const std::string& key, const std::string& value,
                                  const std::string& path) {
    if (path.empty()) return false;
    // A path not seen before starts as empty text, so the first write creates the file.
    std::string& text = files_[path];
    const std::optional<std::string> updated = ini::WithValue(text, section, key, value);
    if (!updated) return false;
    // Replaced only after WithValue has succeeded; a refused value leaves the old text as it was.
    text = *updated;
    return true;
}

}  // namespace tw
