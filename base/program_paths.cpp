/*
 * Cuts Windows paths into parts and joins file names to a base directory, purely as text: the disk
 * is not consulted and ".." is not resolved. ResolvePath normalises the base first and then
 * combines the parts that SplitPath returns for both paths.
 */
#include "base/program_paths.h"

namespace tw {

PathParts SplitPath(std::string_view path) {
    PathParts parts;
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = std::string(path.substr(0, 2));
        path.remove_prefix(2);
    }
    const std::size_t lastSeparator = path.find_last_of("\\/");
    std::string_view file = path;
    if (lastSeparator != std::string_view::npos) {
        parts.dir = std::string(path.substr(0, lastSeparator + 1));
        file = path.substr(lastSeparator + 1);
    }
    // Searched in the file part only, so a dot in a folder name is no extension. A name like
    // ".cfg" has an empty name and is all extension.
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos) {
        parts.name = std::string(file);
    } else {
        parts.name = std::string(file.substr(0, dot));
        parts.ext = std::string(file.substr(dot));
    }
    return parts;
}

std::string ProgramDirectoryOf(std::string_view modulePath) {
    const std::size_t slash = modulePath.rfind('\\');
    if (slash == std::string_view::npos) return std::string();
    return std::string(modulePath.substr(0, slash));
}


std::string NormaliseDirectory(std::string_view base) {
    std::string slashed(base);
    for (char& c : slashed) {
        if (c == '/') c = '\\';
    }
    slashed += '\\';
    // The length test counts the backslash just appended: a base of "\" is now two long and must
    // shrink to the root, not pass for a network path.
    const bool network = slashed.size() > 2 && slashed[0] == '\\' && slashed[1] == '\\';
    std::string out;
    out.reserve(slashed.size());
    if (network) out = "\\\\";
    for (std::size_t i = network ? 2 : 0; i < slashed.size(); ++i) {
        if (slashed[i] == '\\' && !out.empty() && out.back() == '\\') continue;
        out += slashed[i];
    }
    return out;
}

std::string ResolvePath(std::string_view baseDirectory, std::string_view fileName) {
    const PathParts file = SplitPath(fileName);
    if (!file.drive.empty()) return std::string(fileName);
    // The normalised base ends in a backslash, so all of it after the drive lands in dir; name and
    // ext are empty.
    const PathParts base = SplitPath(NormaliseDirectory(baseDirectory));
    return base.drive + base.dir + file.dir + file.name + file.ext;
}

}  // namespace tw
