#include "ui/stop_key.h"

#include <cctype>

#include "base/desktop_types.h"

namespace tw {
namespace {

constexpr KeyName kStopKeys[] = {
    {"Pause", vk::Pause},          {"ScrollLock", vk::ScrollLock}, {"F1", vk::F1},       {"F2", vk::F1 + 1},
    {"F3", vk::F1 + 2},            {"F4", vk::F1 + 3},             {"F5", vk::F1 + 4},   {"F6", vk::F1 + 5},
    {"F7", vk::F1 + 6},            {"F8", vk::F1 + 7},             {"F9", vk::F1 + 8},   {"F10", vk::F1 + 9},
    {"F11", vk::F1 + 10},          {"F12", vk::F1 + 11},           {"F13", vk::F1 + 12}, {"F14", vk::F1 + 13},
    {"F15", vk::F1 + 14},          {"F16", vk::F1 + 15},           {"F17", vk::F1 + 16}, {"F18", vk::F1 + 17},
    {"F19", vk::F1 + 18},          {"F20", vk::F1 + 19},           {"F21", vk::F1 + 20}, {"F22", vk::F1 + 21},
    {"F23", vk::F1 + 22},          {"F24", vk::F1 + 23},
};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

const KeyName* Find(std::string_view name) {
    for (const KeyName& key : kStopKeys) {
        if (SameName(key.name, name)) return &key;
    }
    return nullptr;
}

}  // namespace

std::span<const KeyName> StopKeyNames() { return kStopKeys; }

std::optional<int> StopKeyFromName(std::string_view name) {
    const KeyName* key = Find(name);
    if (key == nullptr) return std::nullopt;
    return key->virtualKey;
}

std::string StopKeyDisplayName(std::string_view name) {
    const KeyName* key = Find(name);
    return key == nullptr ? std::string() : std::string(key->name);
}

}  // namespace tw
