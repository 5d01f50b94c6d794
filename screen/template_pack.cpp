#include "screen/template_pack.h"

#include <utility>

#include "base/file_io.h"
#include "base/program_paths.h"
#include "screen/bitmap_header.h"
#include "screen/capture.h"
#include "screen/resources.h"
#include "screen/scoped_bitmap.h"
#include "screen/screen_elements.h"

namespace tw {
namespace {

constexpr std::size_t kMaxLookNameChars = 64;

uint16_t Le16(std::string_view b, std::size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint32_t Le32(std::string_view b, std::size_t at) {
    uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
    return v;
}
int32_t LeInt32(std::string_view b, std::size_t at) { return static_cast<int32_t>(Le32(b, at)); }

// Info headers in the wild: the classic one and its longer successors (the
// fields we read sit at the same offsets in all of them).
bool KnownInfoHeaderSize(uint32_t size) { return size == 40 || size == 52 || size == 56 || size == 108 || size == 124; }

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
    if (bytes.size() < 2 || Le16(bytes, 0) != kBitmapFileType) {
        reason = "not a BMP file";
        return false;
    }
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize) {
        reason = "truncated (the headers are incomplete)";
        return false;
    }
    const uint32_t pixelsAt = Le32(bytes, 10);
    const uint32_t infoSize = Le32(bytes, kFileHeaderSize);
    if (!KnownInfoHeaderSize(infoSize)) {
        reason = "not a BMP this program reads (unknown header)";
        return false;
    }
    const int32_t fileWidth = LeInt32(bytes, kFileHeaderSize + 4);
    const int32_t fileHeight = LeInt32(bytes, kFileHeaderSize + 8);
    const uint16_t planes = Le16(bytes, kFileHeaderSize + 12);
    const uint16_t bitsPerPixel = Le16(bytes, kFileHeaderSize + 14);
    const uint32_t compression = Le32(bytes, kFileHeaderSize + 16);
    if (planes != 1) {
        reason = "not a BMP this program reads (planes)";
        return false;
    }
    if (bitsPerPixel != 24) {
        reason = "not 24 bits per pixel (it has " + std::to_string(bitsPerPixel) + ")";
        return false;
    }
    if (compression != 0) {
        reason = "compressed; save it uncompressed";
        return false;
    }
    // A negative height means rows stored top-down; INT32_MIN has no
    // positive counterpart and is simply the wrong size.
    const bool topDown = fileHeight < 0;
    const int64_t rowsInFile = topDown ? -int64_t{fileHeight} : int64_t{fileHeight};
    if (fileWidth != width || rowsInFile != height) {
        reason = "wrong size: " + std::to_string(fileWidth) + " x " + std::to_string(rowsInFile) + ", must be " +
                 std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    if (width <= 0 || height <= 0) {
        reason = "empty picture";
        return false;
    }
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    const std::size_t pixelBytes = stride * static_cast<std::size_t>(height);
    if (pixelsAt < kFileHeaderSize + infoSize || pixelsAt > bytes.size() || bytes.size() - pixelsAt < pixelBytes) {
        reason = "truncated (the pixel rows are incomplete)";
        return false;
    }
    out.width = width;
    out.height = height;
    out.bitsPerPixel = 24;
    out.rows.resize(pixelBytes);
    for (int32_t r = 0; r < height; ++r) {
        // Row r of the picture counts from the bottom.
        const int32_t fileRow = topDown ? height - 1 - r : r;
        const std::string_view row = bytes.substr(pixelsAt + static_cast<std::size_t>(fileRow) * stride, stride);
        for (std::size_t i = 0; i < stride; ++i) out.rows[static_cast<std::size_t>(r) * stride + i] = static_cast<uint8_t>(row[i]);
    }
    return true;
}

bool IsValidLookName(std::string_view name) {
    if (name.size() > kMaxLookNameChars || name == "." || name == "..") return false;
    for (const char c : name) {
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
        const ScopedBitmap original(builtIn, LoadTemplate(builtIn, number));
        const BitmapDimensions size = BitmapSize(builtIn, original.Get());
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
    if (look.pictures.empty()) {
        lines.push_back(head + "nothing replaced, the built-in look is used");
    } else {
        std::string numbers;
        for (const auto& [number, bits] : look.pictures) numbers += (numbers.empty() ? "" : ", ") + std::to_string(number);
        lines.push_back(head + "in use, templates " + numbers + " replaced");
    }
    return lines;
}

BitmapId LookBitmaps::LoadBitmapResource(int resourceId) {
    const auto it = pictures_.find(resourceId);
    if (it == pictures_.end()) return inner_.LoadBitmapResource(resourceId);
    return inner_.BitmapFromBits(it->second);
}

bool LookBitmaps::ReadBitmapResource(int resourceId, BitmapBits& out) {
    const auto it = pictures_.find(resourceId);
    if (it == pictures_.end()) return inner_.ReadBitmapResource(resourceId, out);
    // A look's picture is already the 24-bit rows a bitmap made from it reads back as.
    out = it->second;
    return true;
}

}  // namespace tw
