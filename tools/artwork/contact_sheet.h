// One picture showing all artwork enlarged, for looking it over.
#pragma once

#include "base/canvas.h"
#include "tools/artwork/colours.h"

namespace tw::art {

// Every picture scaled by `scale`, labelled with its number; icons on a
// checkerboard so that their transparency shows.
Canvas ContactSheet(int scale);
// Nearest-neighbour enlargement.
Canvas Enlarge(const Canvas& source, int scale);

}  // namespace tw::art
