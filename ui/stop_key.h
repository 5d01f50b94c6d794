// The keys the settings file may name as the stop key ([KEYS] Stop=…), one
// table of name and virtual key. Only keys that type nothing and that the
// game and the browser leave alone: a global hotkey takes its key from every
// program. Names compare regardless of case. Plain values, any thread.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tw {

constexpr const char* kDefaultStopKey = "Pause";

struct KeyName {
    const char* name;
    int virtualKey;
};

std::span<const KeyName> StopKeyNames();
// The virtual key of a name of the table; nothing for any other text.
std::optional<int> StopKeyFromName(std::string_view name);
// The table's own spelling of a known name ("f12" -> "F12"); empty otherwise.
std::string StopKeyDisplayName(std::string_view name);

}  // namespace tw
