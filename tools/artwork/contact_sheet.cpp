/*
 * Builds a single overview picture in three passes. The first collects labelled tiles from the
 * drawing functions, the second assigns each tile a position on shelves, and the third draws
 * labels and enlarged pictures. Placement comes before drawing because the sheet's height is known
 * only after the last shelf is filled.
 */
#include "tools/artwork/contact_sheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/artwork/app_artwork.h"
#include "tools/artwork/artwork_catalogue.h"
#include "tools/artwork/pixel_font.h"

namespace tw::art {
namespace {

struct Tile {
    std::string label;
    Canvas picture;
};

Canvas IconOnChecker(const IconImage& icon) {
    Canvas c(icon.colour.Width(), icon.colour.Height(), 0);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const Rgb back = ((x / 4 + y / 4) % 2) ? MakeRgb(200, 200, 200) : MakeRgb(250, 250, 250);
            // The alpha list is read row by row with the colour picture's width, so it needs one
            // entry per colour pixel.
            const int a = icon.alpha[static_cast<std::size_t>(y * c.Width() + x)];
            c.SetPixel(x, y, Mix(back, icon.colour.Pixel(x, y), a * 256 / 255));
        }
    return c;
}

// The resource number the catalogue gives `symbol`, as a label.
std::string NumberOf(const std::string& symbol) {
    for (const ArtworkFile& f : ArtworkFiles())
        if (f.symbol == symbol) return std::to_string(f.resourceId);
    return "?";
}

}  // namespace

Canvas Enlarge(const Canvas& source, int scale) {
    Canvas out(source.Width() * scale, source.Height() * scale, 0);
    // Integer division repeats source pixels: at scale 3, output columns 0 to 2 read source column
    // 0 and column 3 reads column 1.
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) out.SetPixel(x, y, source.Pixel(x / scale, y / scale));
    return out;
}

Canvas ContactSheet(int scale) {
    std::vector<Tile> tiles;
    tiles.push_back({NumberOf("IDB_SKIN") + " skin", DrawSkin()});
    tiles.push_back({NumberOf("IDB_MARKER") + " marker", DrawMarkerGem()});
    for (const FaceSpec& f : ButtonFaces()) tiles.push_back({std::to_string(f.number), DrawButtonFace(f.word, f.state)});
    for (int n : GameTemplateNumbers()) tiles.push_back({std::to_string(n), GameTemplate(n)});
    int i = 0;
    for (const auto& icon : ProgramIcon())
        tiles.push_back({NumberOf("IDI_PROGRAM") + "/" + std::to_string(i++), IconOnChecker(icon)});
    tiles.push_back({NumberOf("IDI_PLAY"), IconOnChecker(PlayIcon()[0])});
    tiles.push_back({NumberOf("IDI_FOLDER"), IconOnChecker(FolderIcon()[0])});

    const int width = 1400;
    const int gap = 12, labelH = 12;
    // Shelf packing, left to right.
    int x = gap, y = gap, shelf = 0;
    struct Placed {
        int x, y;
        const Tile* tile;
    };
    // Placed holds pointers into tiles, so tiles must not grow or be reordered from here on.
    std::vector<Placed> placed;
    for (const Tile& t : tiles) {
        const int w = t.picture.Width() * scale, h = t.picture.Height() * scale + labelH;
        // At scale 2 a 32x32 picture is 64 wide and 76 high with its label, so the next tile
        // starts at x = 88. A shelf is as high as its tallest tile.
        if (x + w + gap > width) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        placed.push_back({x, y, &t});
        x += w + gap;
        shelf = std::max(shelf, h);
    }
    Canvas sheet(width, y + shelf + gap, MakeRgb(70, 74, 80));
    for (const Placed& p : placed) {
        SmallFont().Draw(sheet, p.tile->label, p.x, p.y, MakeRgb(240, 240, 240));
        sheet.Draw(Enlarge(p.tile->picture, scale), p.x, p.y + labelH);
    }
    return sheet;
}

}  // namespace tw::art
