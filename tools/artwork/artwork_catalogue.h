// Every artwork file the program ships, by resource number, and the
// resource-script fragment that names them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tw::art {

enum class ArtworkKind { Bitmap, Icon };

struct ArtworkFile {
    int resourceId;
    ArtworkKind kind;
    std::string fileName;  // inside the artwork folder
    std::function<std::vector<uint8_t>()> encode;
};

// Folder of the files, relative to the resource folder.
constexpr const char* kArtworkFolder = "artwork";
constexpr const char* kArtworkRcName = "artwork.rc";

const std::vector<ArtworkFile>& ArtworkFiles();
// BITMAP and ICON lines, one per file, ordered by resource number.
std::string ArtworkRcFragment();

// Writes every file into <resDir>/artwork/ and the fragment into
// <resDir>/artwork.rc. False with a reason when a file cannot be written.
bool WriteArtwork(const std::string& resDir, std::string& error);

}  // namespace tw::art
