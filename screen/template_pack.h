// Looks: template pictures from the user that replace built-in ones.
//
// A look is a folder `looks\<name>\` beside the program holding BMP files
// named by template number ("157.bmp" replaces the frame corner). Every file
// present is checked — a BMP this program reads, 24 bits per pixel,
// uncompressed, exactly the size of the built-in template it replaces — and a
// file that fails is skipped with the reason, the rest of the look still
// used. The files come from the user: reading is bounded (kMaxLookFileBytes
// per file, sizes checked before any arithmetic on them) and fuzzed.
//
// `LookBitmaps` (screen/capture.h) puts a loaded look in front of a bitmap
// port: the program hands it to the screen reader in place of the desktop's
// own port, so every template search picks up the look without knowing about
// it. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/desktop_types.h"

namespace tw {

class BitmapPort;

// No template file is near this size (the largest is 35 x 6 pixels); reading
// stops there, so a huge file costs nothing.
constexpr std::size_t kMaxLookFileBytes = 64 * 1024;

// The template numbers a look may replace, in search order.
std::vector<int> LookTemplateNumbers();

// Decodes the bytes of one BMP file that must be a `width` x `height`
// template: 24 bits per pixel, uncompressed, rows bottom-up or top-down.
// On success `out` holds the picture (bottom row first, rows padded to 4
// bytes); otherwise `reason` says why, in words for the user.
bool DecodeTemplateBmp(std::string_view bytes, int32_t width, int32_t height, BitmapBits& out,
                       std::string& reason);

struct LookProblem {
    std::string file;    // the file's path as tried
    std::string reason;  // why it was skipped
};

struct LoadedLook {
    std::string name;                      // empty: the built-in look
    std::map<int, BitmapBits> pictures;    // by template number
    std::vector<LookProblem> problems;     // files skipped, in LookTemplateNumbers() order
    bool noFiles = false;                  // not one template file in the folder
};

// A look name is one plain folder name: no separators, no drive, not "." or
// "..", at most 64 characters. An empty name is the built-in look.
bool IsValidLookName(std::string_view name);

// The folder of look `name` beside the program at `modulePath`, with a
// trailing backslash.
std::string LookFolder(std::string_view modulePath, std::string_view name);

// Reads look `name` from `folder` (its files are joined to it with the
// separator the folder already uses). The size each file must have is that
// of the built-in template of its number as `builtIn` loads it; a number
// without a built-in template is not looked for.
LoadedLook LoadLook(BitmapPort& builtIn, std::string_view name, const std::string& folder);

// One line for the user about a load: empty when every file was used (or
// the look is the built-in one), else e.g.
// `Look "mine": 157.bmp skipped (not 24 bits per pixel)` or
// `Look "mine": 3 files skipped (see the log)`.
std::string LookSummary(const LoadedLook& look);

// What a load did, for the log: a line per skipped file with its reason,
// then which templates the look replaced. Nothing for the built-in look.
std::vector<std::string> LookLogLines(const LoadedLook& look);

}  // namespace tw
