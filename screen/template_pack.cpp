#include "screen/template_pack.h"

#include <utility>

#include "base/file_io.h"
#include "base/program_paths.h"
#include "screen/bitmap_header.h"
#include "screen/capture.h"
#include "screen/cximage_bmp.h"
#include "screen/resources.h"
#include "screen/screen_elements.h"

namespace tw {
namespace {

constexpr std::size_t kMaxLookNameChars = 64;

// Both separators count because LoadLook may join with either: "looks/mine/157.bmp" gives
// "157.bmp". A path without one is returned whole.
std::string FileNameOf(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

std::vector<int> LookTemplateNumbers() {
    std::vector<int> numbers;
    for (const ElementTemplate& t : ElementTemplates()) {
        if (t.learnable) numbers.push_back(t.resource);
    }
    return numbers;
}

bool DecodeTemplateBmp(std::string_view bytes, int32_t width, int32_t height, BitmapBits& out,
                       std::string& reason) {
    out = BitmapBits{};
    CxImageBMP picture;
    if (width <= 0 || height <= 0) {
        reason = "empty picture";
        return false;
    }
    if (!picture.ReadBmp(bytes, reason, width, height)) return false;
    // The picture's rows are laid out as the window system's: bottom row
    // first, padded to 4 bytes.
    out.width = picture.Width();
    out.height = picture.Height();
    out.bitsPerPixel = 24;
    out.rows.assign(picture.Rows(0), picture.Rows(0) + picture.RowStride() * static_cast<std::size_t>(picture.Height()));
    return true;
}

bool IsValidLookName(std::string_view name) {
    if (name.size() > kMaxLookNameChars || name == "." || name == "..") return false;
    for (const char c : name) {
        // The cast lets bytes from 0x80 up pass, so names with accented letters are accepted; as a
        // signed char they would be negative and count as control characters.
        if (c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

std::string LookFolder(std::string_view modulePath, std::string_view name) {
    return ProgramDirectoryOf(modulePath) + "\\looks\\" + std::string(name) + "\\";
}

LoadedLook LoadLook(BitmapPort& builtIn, std::string_view name, const std::string& folder) {
    LoadedLook look;
    look.name = std::string(name);
    if (name.empty()) return look;
    if (!IsValidLookName(name)) {
        look.problems.push_back({folder, "the name must be one plain folder name"});
        return look;
    }
    const bool slashes = folder.find('\\') == std::string::npos && folder.find('/') != std::string::npos;
    const char separator = slashes ? '/' : '\\';
    std::string base = folder;
    if (!base.empty() && base.back() != '\\' && base.back() != '/') base += separator;

    bool anyFile = false;
    for (const int number : LookTemplateNumbers()) {
        CxImage original;
        original.FromBitmapResource(builtIn, number);
        const BitmapDimensions size{original.Width(), original.Height()};
        if (size.width <= 0 || size.height <= 0) continue;
        const std::string path = base + std::to_string(number) + ".bmp";
        std::string bytes;
        const FileRead read = ReadFileStart(path, kMaxLookFileBytes + 1, bytes);
        if (read == FileRead::Missing) continue;
        anyFile = true;
        if (read == FileRead::Failed) {
            look.problems.push_back({path, "cannot be read"});
            continue;
        }
        if (bytes.size() > kMaxLookFileBytes) {
            look.problems.push_back({path, "too large for a template"});
            continue;
        }
        BitmapBits bits;
        std::string reason;
        if (DecodeTemplateBmp(bytes, size.width, size.height, bits, reason)) {
            look.pictures.emplace(number, std::move(bits));
        } else {
            look.problems.push_back({path, reason});
        }
    }
    look.noFiles = !anyFile;
    return look;
}

std::string LookSummary(const LoadedLook& look) {
    if (look.name.empty()) return {};
    const std::string head = "Look \"" + look.name + "\": ";
    // Must come before the noFiles and problem-count cases: front() needs the entry LoadLook adds
    // for an invalid name, and the wording differs because the whole look is refused.
    if (!IsValidLookName(look.name)) return head + look.problems.front().reason + ", using the built-in look";
    if (look.noFiles) return head + "no template files found, using the built-in look";
    if (look.problems.empty()) return {};
    if (look.problems.size() == 1) {
        return head + FileNameOf(look.problems[0].file) + " skipped (" + look.problems[0].reason + ")";
    }
    return head + std::to_string(look.problems.size()) + " files skipped (see the log)";
}

std::vector<std::string> LookLogLines(const LoadedLook& look) {
    std::vector<std::string> lines;
    if (look.name.empty()) return lines;
    const std::string head = "look \"" + look.name + "\": ";
    for (const LookProblem& problem : look.problems) lines.push_back(head + problem.file + " skipped: " + problem.reason);
    // Covers an invalid name, an empty folder and a folder where each file failed; the lines above
    // have already given any reasons.
    if (look.pictures.empty()) {
        lines.push_back(head + "nothing replaced, the built-in look is used");
    } else {
        std::string numbers;
        // The map is ordered by key, so the numbers come out ascending, whatever order the files
        // were read in.
        for (const auto& [number, bits] : look.pictures) numbers += (numbers.empty() ? "" : ", ") + std::to_string(number);
        lines.push_back(head + "in use, templates " + numbers + " replaced");
    }
    return lines;
}

}  // namespace tw
