// Settings files in the INI format, read and written like the Windows
// private-profile functions do it (see base/ini_text.h for the format rules).
// Used where those functions are not available: the native build and its
// tests. Every call is one complete file operation; nothing is cached.
#pragma once

#include <string>

namespace tw {

// Integer read: `def` when the file, section or key is missing or the value
// is empty; otherwise the value parsed like GetPrivateProfileIntA does.
int IniReadInt(const std::string& path, const std::string& section, const std::string& key,
               int def);

// String read into a buffer of `bufferChars` characters: at most
// bufferChars - 1 characters of the value (or of `def` when it is missing)
// come back, with one pair of surrounding quotes removed.
std::string IniReadString(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& def, int bufferChars);

// Sets the key, creating the file, the section or the key as needed and
// keeping every other line. The file is replaced in one step (see
// ReplaceFileContents), so a failed write never leaves a damaged file; a file
// that exists but cannot be read, or is stored as UTF-16, is left alone.
// False when nothing could be written.
bool IniWriteString(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value);

}  // namespace tw
