/*
 * Serialises canvases into byte vectors one field at a time, low byte first, so the result depends
 * neither on the host's byte order nor on struct padding. Both encoders share PutInfoHeader and
 * write their rows bottom up, as a positive height field demands. EncodeIcon builds the image
 * bodies before the directory, because the directory comes first in the file but needs their
 * sizes. WriteFile stores the finished bytes.
 */
#include "tools/artwork/image_files.h"

#include <cstdio>
#include <memory>

#include "base/bmp_rows.h"

namespace tw::art {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
// Low half first: 3780 (0x0EC4) becomes C4 0E 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// 96 dots per inch divided by 0.0254 metres is 3779.5, rounded up.
constexpr uint32_t kPixelsPerMetre96Dpi = 3780;

// BITMAPINFOHEADER with the given height field and bit depth.
void PutInfoHeader(std::vector<uint8_t>& out, int32_t width, int32_t heightField, uint16_t bits,
                   uint32_t imageBytes) {
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(heightField));
    // The plane count has to be 1; the 0 after the bit depth means uncompressed, and the two
    // closing zeros say that there is no palette.
    Put16(out, 1);
    Put16(out, bits);
    Put32(out, 0);
    Put32(out, imageBytes);
    Put32(out, kPixelsPerMetre96Dpi);
    Put32(out, kPixelsPerMetre96Dpi);
    Put32(out, 0);
    Put32(out, 0);
}

}  // namespace

std::vector<uint8_t> EncodeBmp24(const Canvas& canvas) {
    const int32_t w = canvas.Width(), h = canvas.Height();
    // A row 5 pixels wide has 15 bytes of colour and takes 16 with padding.
    const auto stride = static_cast<uint32_t>(BmpRowStride(static_cast<uint32_t>(w), 24));
    const uint32_t imageBytes = stride * static_cast<uint32_t>(h);
    std::vector<uint8_t> out;
    // The pixels start after the 14-byte file header and the 40-byte info header, hence 54 here
    // and in the offset field below.
    out.reserve(54 + imageBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + imageBytes);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, 54);
    PutInfoHeader(out, w, h, 24, imageBytes);
    for (int32_t y = h - 1; y >= 0; --y) {
        for (int32_t x = 0; x < w; ++x) {
            const Rgb c = canvas.Pixel(x, y);
            // The format stores blue first, then green and red.
            out.push_back(static_cast<uint8_t>(BlueOf(c)));
            out.push_back(static_cast<uint8_t>(GreenOf(c)));
            out.push_back(static_cast<uint8_t>(RedOf(c)));
        }
        for (uint32_t pad = static_cast<uint32_t>(w) * 3; pad < stride; ++pad) out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> EncodeIcon(const std::vector<IconImage>& images) {
    std::vector<std::vector<uint8_t>> bodies;
    for (const IconImage& img : images) {
        const int32_t w = img.colour.Width(), h = img.colour.Height();
        const auto maskStride = static_cast<uint32_t>(BmpRowStride(static_cast<uint32_t>(w), 1));
        // Four bytes per pixel keep each colour row a multiple of 4, so only the mask rows need a
        // padded stride.
        const uint32_t colourBytes = static_cast<uint32_t>(w * h * 4);
        std::vector<uint8_t> body;
        // Icon images store the colour rows and the mask rows one after the
        // other, so the header names twice the height.
        PutInfoHeader(body, w, h * 2, 32, colourBytes + maskStride * static_cast<uint32_t>(h));
        for (int32_t y = h - 1; y >= 0; --y)
            for (int32_t x = 0; x < w; ++x) {
                const Rgb c = img.colour.Pixel(x, y);
                // alpha must hold w * h entries; it is indexed top row first although the rows are
                // written from the bottom.
                const uint8_t a = img.alpha[static_cast<std::size_t>(y) * w + x];
                body.push_back(static_cast<uint8_t>(BlueOf(c)));
                body.push_back(static_cast<uint8_t>(GreenOf(c)));
                body.push_back(static_cast<uint8_t>(RedOf(c)));
                body.push_back(a);
            }
        for (int32_t y = h - 1; y >= 0; --y) {
            // A set mask bit marks a pixel as transparent, here with an alpha below 128. The
            // leftmost pixel takes the highest bit: x = 10 sets 0x20 in byte 1.
            std::vector<uint8_t> row(maskStride, 0);
            for (int32_t x = 0; x < w; ++x)
                if (img.alpha[static_cast<std::size_t>(y) * w + x] < 128)
                    row[static_cast<std::size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
            body.insert(body.end(), row.begin(), row.end());
        }
        bodies.push_back(std::move(body));
    }
    std::vector<uint8_t> out;
    // The directory header is a reserved 0, type 1 for an icon, and the image count.
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(images.size()));
    // The first body follows the 6-byte header and one 16-byte entry per image, so with two images
    // it starts at 38.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int32_t w = images[i].colour.Width(), h = images[i].colour.Height();
        // A side of 256 does not fit in a byte, and the format writes it as 0.
        out.push_back(static_cast<uint8_t>(w >= 256 ? 0 : w));
        out.push_back(static_cast<uint8_t>(h >= 256 ? 0 : h));
        out.push_back(0);
        out.push_back(0);
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, static_cast<uint32_t>(bodies[i].size()));
        Put32(out, offset);
        offset += static_cast<uint32_t>(bodies[i].size());
    }
    // The bodies must follow in entry order, since the offsets were summed that way.
    for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
    return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Binary mode keeps Windows from expanding newline bytes. The pointer closes the file on each
    // return and does nothing if the open failed.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return false;
    return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

}  // namespace tw::art
