// The path helpers on arbitrary strings: SplitPath, NormaliseDirectory,
// ResolvePath and ProgramDirectoryOf (the module path of a simulated desktop).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/sim/sim_desktop.h"
#include "base/program_paths.h"

namespace {

tw::SimDesktop* g_desktop = nullptr;

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

void CheckSplit(std::string_view path) {
    const tw::PathParts parts = tw::SplitPath(path);
    // The parts are the path cut in four.
    FUZZ_CHECK(parts.drive + parts.dir + parts.name + parts.ext == path);
    FUZZ_CHECK(parts.drive.empty() || (parts.drive.size() == 2 && parts.drive[1] == ':'));
    FUZZ_CHECK(parts.dir.empty() || parts.dir.back() == '\\' || parts.dir.back() == '/');
    FUZZ_CHECK((parts.name + parts.ext).find_first_of("\\/") == std::string::npos);
    FUZZ_CHECK(parts.ext.empty() || (parts.ext[0] == '.' && parts.ext.find('.', 1) == std::string::npos));
}

void CheckNormalised(std::string_view base) {
    const std::string normal = tw::NormaliseDirectory(base);
    FUZZ_CHECK(!normal.empty() && normal.back() == '\\');
    FUZZ_CHECK(normal.find('/') == std::string::npos);
    // No doubled separator, except the two that start a network path.
    const std::size_t from = normal.compare(0, 2, "\\\\") == 0 ? 1 : 0;
    FUZZ_CHECK(normal.find("\\\\", from) == std::string::npos);
    FUZZ_CHECK(normal.size() <= base.size() + 1);
    // Normalising twice changes nothing.
    FUZZ_CHECK(tw::NormaliseDirectory(normal) == normal);
}

void CheckResolve(std::string_view base, std::string_view file) {
    const std::string resolved = tw::ResolvePath(base, file);
    if (!tw::SplitPath(file).drive.empty()) {
        FUZZ_CHECK(resolved == file);
        return;
    }
    // Base drive and directory, then the whole file name.
    FUZZ_CHECK(EndsWith(resolved, file));
    const tw::PathParts baseParts = tw::SplitPath(tw::NormaliseDirectory(base));
    FUZZ_CHECK(resolved.compare(0, baseParts.drive.size() + baseParts.dir.size(),
                                baseParts.drive + baseParts.dir) == 0);
    FUZZ_CHECK(resolved.size() == baseParts.drive.size() + baseParts.dir.size() + file.size());
}

// The program directory as the program finds it: from its shell's module path.
std::string ProgramDirectory() { return tw::ProgramDirectoryOf(g_desktop->ModulePath()); }

void CheckProgramDirectory(const std::string& modulePath) {
    g_desktop->SetModulePath(modulePath);
    const std::string directory = ProgramDirectory();
    const std::size_t slash = modulePath.rfind('\\');
    if (slash == std::string::npos) {
        FUZZ_CHECK(directory.empty());
    } else {
        FUZZ_CHECK(directory.size() == slash);
        FUZZ_CHECK(modulePath.compare(0, slash, directory) == 0);
    }
    FUZZ_CHECK(tw::ProgramDirectoryOf(modulePath) == directory);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_desktop = new tw::SimDesktop;  // lives for the whole run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string base = input.ConsumeRandomLengthString(300);
    const std::string file = input.ConsumeRandomLengthString(300);
    const std::string modulePath = input.ConsumeRemainingBytesAsString();

    for (const std::string* s : {&base, &file, &modulePath}) CheckSplit(*s);
    CheckNormalised(base);
    CheckResolve(base, file);
    CheckResolve(ProgramDirectory(), file);
    CheckProgramDirectory(modulePath);
    CheckResolve(ProgramDirectory(), file);
    return 0;
}
