// Whole-file reading and crash-safe replacement of small files. Paths are
// UTF-8 (on Windows too, where they may name folders in any script).
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace tw {

// The one way from a UTF-8 path to a file system path and back: a plain
// std::string would be read in the system's ANSI code page on Windows, which
// cannot hold every character of a user's folder name.
std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

// Deletes the file; false when there was none or it could not be deleted.
bool RemoveFile(const std::string& path);

enum class FileRead {
    Ok,       // the whole file is in `contents`
    Missing,  // no file at that path
    Failed,   // the file exists but could not be read
};

// std::fopen for a UTF-8 path; the caller closes the stream.
std::FILE* OpenFile(const std::string& path, const char* mode);

// Reads the file's bytes unchanged (no line-end translation).
FileRead ReadWholeFile(const std::string& path, std::string& contents);
// The same for at most the first `maxBytes` bytes of the file: a file of
// outside origin cannot make the reader hold more than that in memory.
FileRead ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& contents);

// Makes the folder and any missing folder above it; true when the folder
// exists afterwards.
bool EnsureFolder(const std::string& path);

// Replaces the file's contents with `data`, creating the file if needed.
// The data goes to a temporary file beside the target, which then takes the
// target's place in one rename: a crash, a full disk or a failed write leaves
// either the old file or the new one, never a truncated mix. A symbolic link
// keeps pointing at its (updated) target, and an existing file keeps its
// permissions. A read-only file (no write permission for anyone, the
// read-only attribute on Windows) is not replaced: the rename would get
// round the protection the user put on it. Returns false (and leaves the old
// file as it was) on failure.
bool ReplaceFileContents(const std::string& path, std::string_view data);

}  // namespace tw
