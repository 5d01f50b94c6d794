// Resource numbers of the Windows test programs.
#pragma once

// resource_bitmap.bmp: 6 x 4 pixels, 24 bits; pixel (x, y) counted from the
// top is RGB((x * 40 + 10) & 255, (y * 60 + 20) & 255, (x * 13 + y * 29 + 5) & 255).
#define TW_TEST_BITMAP 501
