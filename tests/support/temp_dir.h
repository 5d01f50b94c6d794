// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes away.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace tw::testing {

// Holds one directory for one test's files; paths taken from it are dead once the object is
// destroyed.
class TempDir {
public:
    TempDir() {
        std::random_device entropy;
        const auto base = std::filesystem::temp_directory_path();
        // create_directory returns false when the name is already there, so a clash draws another
        // number; other errors throw and end the loop.
        for (;;) {
            path_ = base / ("tw-test-" + std::to_string(entropy()));
            if (std::filesystem::create_directory(path_)) break;
        }
    }
    ~TempDir() {
        // With the error_code overload a failed removal does not throw, which inside a destructor
        // would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Two copies would both remove the same directory.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& path) {
    // Binary mode keeps line endings as stored.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace tw::testing
