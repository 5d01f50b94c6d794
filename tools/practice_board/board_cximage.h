// The board's page as a CxImage, the picture type the assistant works on.
#pragma once

#include "base/canvas.h"
#include "screen/cximage.h"
#include "tools/artwork/colours.h"

namespace tw::board {

// Makes `image` a 24-bit copy of the canvas (every byte written, padding
// zero). False when the picture cannot be created.
bool ToCxImage(const Canvas& canvas, CxImage& image);

}  // namespace tw::board
