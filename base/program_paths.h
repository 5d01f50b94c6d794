// Windows path helpers for files that live beside the program (the sound
// file): the program directory and resolving a name against it. Paths are
// Windows paths on every platform.
#pragma once

#include <string>
#include <string_view>

namespace tw {

// A path cut into its parts like the C runtime's _splitpath does it:
// "C:" if the second character is ':', the directory up to and including the
// last '\' or '/', the name, and the extension from the name's last '.'.
struct PathParts {
    std::string drive;
    std::string dir;
    std::string name;
    std::string ext;
};
PathParts SplitPath(std::string_view path);

// The program directory: the module path (the running executable's full
// path) cut before its last backslash (no trailing backslash); empty when it
// has none.
std::string ProgramDirectoryOf(std::string_view modulePath);

// A base directory in the form ResolvePath joins to: '/' becomes '\', one '\'
// is appended and runs of '\' shrink to one. A leading "\\" (a network path)
// is kept, or the result would name a folder on the current drive.
std::string NormaliseDirectory(std::string_view base);

// `fileName` unchanged when it has a drive; otherwise the drive and directory
// of the normalised base, then the file name's directory, name and extension.
std::string ResolvePath(std::string_view baseDirectory, std::string_view fileName);

}  // namespace tw
