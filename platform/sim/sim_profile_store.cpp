#include "platform/sim/sim_profile_store.h"

#include <algorithm>
#include <cstdint>

namespace tw {
namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(const std::string& value) {
    size_t begin = 0;
    size_t end = value.size();
    while (begin < end && IsBlank(value[begin])) ++begin;
    while (end > begin && IsBlank(value[end - 1])) --end;
    std::string out = value.substr(begin, end - begin);
    if (out.size() >= 2 && (out.front() == '"' || out.front() == '\'') && out.back() == out.front())
        out = out.substr(1, out.size() - 2);
    return out;
}

// The integer reader of the window system: leading blanks, a sign, decimal
// digits up to the first other character, wrapping like 32-bit arithmetic.
int LeadingInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

}  // namespace

bool SimProfileStore::NoCase::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

std::optional<std::string> SimProfileStore::Find(const std::string& section,
                                                 const std::string& key,
                                                 const std::string& path) const {
    const auto file = files_.find(path);
    if (file == files_.end()) return std::nullopt;
    const auto sec = file->second.find(section);
    if (sec == file->second.end()) return std::nullopt;
    const auto value = sec->second.find(key);
    if (value == sec->second.end()) return std::nullopt;
    return value->second;
}

int SimProfileStore::GetInt(const std::string& section, const std::string& key, int def,
                            const std::string& path) const {
    // The integer read goes through a 30-character string buffer.
    const std::string text = GetString(section, key, "", 30, path);
    if (text.empty()) return def;
    return LeadingInteger(text);
}

std::string SimProfileStore::GetString(const std::string& section, const std::string& key,
                                       const std::string& def, int bufferChars,
                                       const std::string& path) const {
    if (bufferChars <= 0) return {};
    const std::optional<std::string> raw = Find(section, key, path);
    std::string value = raw ? Trimmed(*raw) : def;
    if (value.size() > static_cast<size_t>(bufferChars - 1)) value.resize(static_cast<size_t>(bufferChars - 1));
    return value;
}

bool SimProfileStore::WriteString(const std::string& section, const std::string& key,
                                  const std::string& value, const std::string& path) {
    if (path.empty()) return false;
    files_[path][section][key] = value;
    return true;
}

}  // namespace tw
