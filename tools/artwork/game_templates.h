// The template bitmaps of the game's screen elements that the assistant
// searches for, cut out of the element drawings.
#pragma once

#include <vector>

#include "base/canvas.h"
#include "base/geometry.h"
#include "tools/artwork/colours.h"

namespace tw::art {

// Numbers of all game templates.
const std::vector<int>& GameTemplateNumbers();
// The template picture; an empty canvas for an unknown number.
Canvas GameTemplate(int number);
// Width and height of a template.
Point GameTemplateSize(int number);

}  // namespace tw::art
