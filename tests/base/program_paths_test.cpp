/*
 * Checks how paths are cut apart and joined, purely as text in the Windows style, so no file needs
 * to exist. ProgramDirectoryOf gives a folder without its closing backslash, and ResolvePath
 * supplies that backslash when it joins a file name to such a base. The tables fix which
 * separators are recognised, which get rewritten and when the base is ignored.
 */
#include "base/program_paths.h"

#include <gtest/gtest.h>


namespace tw {
namespace {

TEST(SplitPath, CutsLikeTheRuntimeLibrary) {
    const struct {
        const char* path;
        PathParts expected;
    } cases[] = {
        {"C:\\Prog\\ding.wav", {"C:", "\\Prog\\", "ding", ".wav"}},
        {"ding.wav", {"", "", "ding", ".wav"}},
        {"sub/dir\\x.tar.gz", {"", "sub/dir\\", "x.tar", ".gz"}},
        {"C:ding", {"C:", "", "ding", ""}},
        {"\\\\server\\share\\a.wav", {"", "\\\\server\\share\\", "a", ".wav"}},
        {"C:\\dir.d\\noext", {"C:", "\\dir.d\\", "noext", ""}},
        {".hidden", {"", "", "", ".hidden"}},
        {"1:", {"1:", "", "", ""}},
        {"", {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        const PathParts got = SplitPath(c.path);
        EXPECT_EQ(got.drive, c.expected.drive) << c.path;
        EXPECT_EQ(got.dir, c.expected.dir) << c.path;
        EXPECT_EQ(got.name, c.expected.name) << c.path;
        EXPECT_EQ(got.ext, c.expected.ext) << c.path;
    }
}

// A drive in the file name decides: D:ding.wav is returned as it is and the base is dropped.
// Otherwise the base is tidied, with '/' turned round and runs of separators reduced to one,
// except that a leading run becomes the two backslashes of a network share. The file part is not
// tidied, so sub/ding.wav keeps its slash.
TEST(ResolvePath, JoinsNamesWithoutADriveToTheBase) {
    const struct {
        const char* base;
        const char* file;
        const char* expected;
    } cases[] = {
        {"C:\\Prog", "ding.wav", "C:\\Prog\\ding.wav"},
        {"C:\\Prog", "D:\\Sounds\\ding.wav", "D:\\Sounds\\ding.wav"},
        {"C:\\Prog", "sub\\ding.wav", "C:\\Prog\\sub\\ding.wav"},
        {"C:/Prog", "ding.wav", "C:\\Prog\\ding.wav"},
        {"C:/Prog", "D:\\Sounds\\ding.wav", "D:\\Sounds\\ding.wav"},
        {"C:/Prog", "sub\\ding.wav", "C:\\Prog\\sub\\ding.wav"},
        {"C:\\Prog\\", "ding.wav", "C:\\Prog\\ding.wav"},
        {"C:\\\\Prog\\\\\\Sub//", "ding.wav", "C:\\Prog\\Sub\\ding.wav"},
        {"C:\\Prog", "sub/ding.wav", "C:\\Prog\\sub/ding.wav"},
        {"C:\\Prog", "D:ding.wav", "D:ding.wav"},
        {"C:\\Prog", "", "C:\\Prog\\"},
        {"C:\\Prog", "noext", "C:\\Prog\\noext"},
        {"", "ding.wav", "\\ding.wav"},
        {"\\\\server\\share\\Prog", "ding.wav", "\\\\server\\share\\Prog\\ding.wav"},
        {"//server/share", "a\\b.wav", "\\\\server\\share\\a\\b.wav"},
        {"\\\\\\server\\\\share", "ding.wav", "\\\\server\\share\\ding.wav"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolvePath(c.base, c.file), c.expected) << c.base << " + " << c.file;
    }
}

// Only a backslash separates here, so a path written with '/' gives an empty folder, as does a
// bare file name.
TEST(ProgramDirectory, IsTheModulePathBeforeItsLastBackslash) {
    EXPECT_EQ(ProgramDirectoryOf("C:\\Games\\Tool\\app.exe"), "C:\\Games\\Tool");
    EXPECT_EQ(ProgramDirectoryOf("C:\\app.exe"), "C:");
    EXPECT_EQ(ProgramDirectoryOf("app.exe"), "");
    EXPECT_EQ(ProgramDirectoryOf("C:/Games/app.exe"), "");
}

}  // namespace
}  // namespace tw
