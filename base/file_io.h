// Whole-file reading and crash-safe replacement of small files.
#pragma once

#include <string>
#include <string_view>

namespace tw {

enum class FileRead {
    Ok,       // the whole file is in `contents`
    Missing,  // no file at that path
    Failed,   // the file exists but could not be read
};

// Reads the file's bytes unchanged (no line-end translation).
FileRead ReadWholeFile(const std::string& path, std::string& contents);

// Replaces the file's contents with `data`, creating the file if needed.
// The data goes to a temporary file beside the target, which then takes the
// target's place in one rename: a crash, a full disk or a failed write leaves
// either the old file or the new one, never a truncated mix. A symbolic link
// keeps pointing at its (updated) target, and an existing file keeps its
// permissions. Returns false (and leaves the old file as it was) on failure.
bool ReplaceFileContents(const std::string& path, std::string_view data);

}  // namespace tw
