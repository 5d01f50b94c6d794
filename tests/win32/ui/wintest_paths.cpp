// Checks the portable path splitting against the C runtime's _splitpath, and
// ResolvePath against the same joining done with _splitpath itself.
#include <cstdlib>
#include <string>

#include "tests/win32/check.h"
#include "base/program_paths.h"

namespace {

// Parts missing from the path come back as empty strings, and the buffers have the runtime's own
// maximum sizes. The results are listed in the field order drive, dir, name, ext.
tw::PathParts RuntimeSplit(const std::string& path) {
    char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(path.c_str(), drive, dir, name, ext);
    return {drive, dir, name, ext};
}

// The joining rule written with the runtime's splitter (no network-path
// handling: the portable version keeps a leading "\\" on purpose).
std::string RuntimeResolve(const std::string& base, const std::string& file) {
    const tw::PathParts f = RuntimeSplit(file);
    // A file with any drive wins over the base and comes back unchanged, so even "D:ding.wav",
    // which has no directory, is not joined.
    if (!f.drive.empty()) return file;
    std::string b = base;
    for (char& c : b) if (c == '/') c = '\\';
    // The closing backslash makes all of the base a directory. Without it "C:\Prog" would split
    // into dir "\" and name "Prog", and the name is dropped below.
    b += '\\';
    // Each pass removes one backslash of the first pair and searches again, so three in a row
    // shrink to one. An empty base has become "\" by now, which makes "ding.wav" resolve to
    // "\ding.wav".
    for (std::size_t pair; (pair = b.find("\\\\")) != std::string::npos;) b.erase(pair, 1);
    const tw::PathParts parts = RuntimeSplit(b);
    return parts.drive + parts.dir + f.dir + f.name + f.ext;
}

}  // namespace

int main() {
    const char* paths[] = {
        "C:\\Prog\\ding.wav", "ding.wav", "sub/dir\\x.tar.gz", "C:ding", "\\\\server\\share\\a.wav",
        "C:\\dir.d\\noext", ".hidden", "1:", "", "C:", "C:\\", "a.b.c", "dir\\", "/unix/style.wav",
        "D:\\Sounds\\", "..\\up.wav", "C:\\a b\\c d.e f",
    };
    for (const char* path : paths) {
        const tw::PathParts mine = tw::SplitPath(path);
        const tw::PathParts theirs = RuntimeSplit(path);
        CHECK_EQ(mine.drive, theirs.drive, std::string("drive of ") + path);
        CHECK_EQ(mine.dir, theirs.dir, std::string("dir of ") + path);
        CHECK_EQ(mine.name, theirs.name, std::string("name of ") + path);
        CHECK_EQ(mine.ext, theirs.ext, std::string("ext of ") + path);
    }

    const char* bases[] = {"C:\\Prog", "C:/Prog", "C:\\Prog\\", "C:\\\\Prog\\\\\\Sub//", "", "C:"};
    const char* files[] = {"ding.wav", "D:\\Sounds\\ding.wav", "sub\\ding.wav", "sub/ding.wav",
                           "D:ding.wav", "", "noext", "\\rooted.wav"};
    for (const char* base : bases) {
        for (const char* file : files) {
            CHECK_EQ(tw::ResolvePath(base, file), RuntimeResolve(base, file),
                     std::string(base) + " + " + file);
        }
    }
    return tw::wintest::Finish("wintest_paths");
}
