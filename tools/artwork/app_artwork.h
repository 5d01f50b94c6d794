// The assistant's own look: the main window's skin, the button faces, the
// hint marker and the icons.
#pragma once

#include <string>
#include <vector>

#include "base/canvas.h"
#include "tools/artwork/colours.h"
#include "tools/artwork/image_files.h"

namespace tw::art {

constexpr int kSkinWidth = 227;
constexpr int kSkinHeight = 328;
constexpr int kFaceWidth = 102;
constexpr int kFaceHeight = 30;
constexpr int kMarkerSize = 23;

enum class FaceState { Normal, Hover, Pressed, Disabled };

// Main window skin.
Canvas DrawSkin();
// A 102 x 30 button face: the word on a yellow plank.
Canvas DrawButtonFace(const std::string& word, FaceState state);
// The hint marker: a red gem pointing down on pure white.
Canvas DrawMarkerGem();

// Icons: the program at 16, 32 and 48 pixels, the play triangle and the
// folder at 16 pixels.
std::vector<IconImage> ProgramIcon();
std::vector<IconImage> PlayIcon();
std::vector<IconImage> FolderIcon();

}  // namespace tw::art
