/*
 * Applies the INI text rules to files on disk: each call loads the whole file, lets the ini
 * functions work on the text, and a write hands the new text to ReplaceFileContents. Reads treat a
 * missing and an unusable file alike and fall back to the default, whereas a write must tell them
 * apart.
 */
#include "base/ini_file.h"

#include <optional>

#include "base/file_io.h"
#include "base/ini_text.h"

namespace tw {
namespace {

enum class Load { Text, NoFile, Unusable };

// UTF-16 files (with their byte-order mark) are not handled as text here;
// rewriting one as 8-bit text would destroy it.
bool IsUtf16(const std::string& bytes) {
    return bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                 (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
}

Load LoadText(const std::string& path, std::string& text) {
    switch (ReadWholeFile(path, text)) {
    case FileRead::Missing: return Load::NoFile;
    case FileRead::Failed: return Load::Unusable;
    case FileRead::Ok: break;
    }
    return IsUtf16(text) ? Load::Unusable : Load::Text;
}

std::optional<std::string> StoredValue(const std::string& path, const std::string& section,
                                       const std::string& key) {
    std::string text;
    if (LoadText(path, text) != Load::Text) return std::nullopt;
    return ini::FindValue(text, section, key);
}

}  // namespace

int IniReadInt(const std::string& path, const std::string& section, const std::string& key,
               int def) {
    return ini::IntFromValue(StoredValue(path, section, key), def);
}

std::string IniReadString(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& def, int bufferChars) {
    const std::optional<std::string> value = StoredValue(path, section, key);
    // A stored value is already trimmed; a default is not, so it takes the path that strips its
    // trailing spaces first.
    return value ? ini::CopyEntry(*value, bufferChars) : ini::CopyDefault(def, bufferChars);
}

bool IniWriteString(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value) {
    std::string text;
    // NoFile passes on purpose: the text is empty then, and WithValue builds the new file's
    // contents from it. Unusable stops here, or the existing file would be overwritten.
    if (LoadText(path, text) == Load::Unusable) return false;
    const std::optional<std::string> updated = ini::WithValue(text, section, key, value);
    if (!updated) return false;
    if (*updated == text) return true;  // already holds this value
    return ReplaceFileContents(path, *updated);
}

}  // namespace tw
