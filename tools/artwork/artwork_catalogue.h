// Every artwork file the program ships, by resource number: the one place
// where those numbers are written. From it come the files themselves, the
// resource-script fragment that names them (res/artwork.rc) and the header
// of their numbers (res/artwork_ids.h) that the program, the practice board
// and the tests include.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/canvas.h"
#include "tools/artwork/look_style.h"
#include "tools/artwork/app_artwork.h"
#include "tools/artwork/game_templates.h"

namespace tw::art {

enum class ArtworkKind { Bitmap, Icon };

struct ArtworkFile {
    int resourceId;
    std::string symbol;    // its #define in artwork_ids.h
    ArtworkKind kind;
    std::string fileName;  // inside the artwork folder
    std::function<std::vector<uint8_t>()> encode;
};

// Folder of the files and names of the generated texts, relative to the
// resource folder.
constexpr const char* kArtworkFolder = "artwork";
constexpr const char* kArtworkRcName = "artwork.rc";
constexpr const char* kArtworkIdsName = "artwork_ids.h";

// Ordered by resource number.
const std::vector<ArtworkFile>& ArtworkFiles();
// BITMAP and ICON lines, one per file, by symbol.
std::string ArtworkRcFragment();
// The #defines of every file's number.
std::string ArtworkIdsHeader();

// One button face: its resource number, word and state.
struct FaceSpec {
    int number;
    std::string word;
    FaceState state;
};
// Every button face, four states per word.
const std::vector<FaceSpec>& ButtonFaces();

// Resource numbers of the game templates.
const std::vector<int>& GameTemplateNumbers();
// The template shipped as resource `number`; an empty canvas for another
// number. With a style: the same template cut from elements drawn in it.
Canvas GameTemplate(int number, const LookStyle& style = {});

// Writes every file into <resDir>/artwork/ and the two texts into <resDir>.
// False with a reason when a file cannot be written.
bool WriteArtwork(const std::string& resDir, std::string& error);

}  // namespace tw::art
