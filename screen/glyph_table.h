// The built-in glyph table the recogniser compares glyph descriptions with.
#pragma once

#include <cstdint>

namespace tw {

constexpr int kGlyphTableSize = 442;
constexpr int32_t kGlyphSectionEnd = 2000;
constexpr int32_t kGlyphZeroTerminator = -9999;

extern const int32_t kGlyphTable[kGlyphTableSize];

}  // namespace tw
