#include "tools/artwork/game_templates.h"

#include "tools/artwork/game_elements.h"
#include "tools/artwork/game_layout.h"

namespace tw::art {
namespace {

struct TemplateSpec {
    int number;
    int width;
    int height;
};

constexpr TemplateSpec kSpecs[] = {
    {157, 11, 11}, {177, 35, 6},  {178, 17, 11}, {203, 13, 9}, {206, 17, 9},  {207, 17, 9},
    {208, 6, 4},   {212, 26, 8},  {213, 26, 8},  {996, 7, 25}, {997, 6, 25}, {998, 7, 23},
};

const TemplateSpec* FindSpec(int number) {
    for (const TemplateSpec& s : kSpecs)
        if (s.number == number) return &s;
    return nullptr;
}

// A scratch canvas large enough for the whole game with its anchor inside.
constexpr Point kScratchAnchor{40, 340};
Canvas Scratch() { return Canvas(600, 420, MakeRgb(128, 128, 128)); }

// The template centred on `centre`, as a search reports it: the picture's
// top-left corner lies half its size (rounded down) before the centre.
Canvas CutAround(const Canvas& scene, Point centre, const TemplateSpec& spec) {
    return scene.Crop(centre.x - spec.width / 2, centre.y - spec.height / 2, spec.width, spec.height);
}

Point Rel(Point offset) { return Point{kScratchAnchor.x + offset.x, kScratchAnchor.y + offset.y}; }

}  // namespace

const std::vector<int>& GameTemplateNumbers() {
    static const std::vector<int> numbers = [] {
        std::vector<int> n;
        for (const TemplateSpec& s : kSpecs) n.push_back(s.number);
        return n;
    }();
    return numbers;
}

Point GameTemplateSize(int number) {
    const TemplateSpec* spec = FindSpec(number);
    return spec ? Point{spec->width, spec->height} : Point{0, 0};
}

Canvas GameTemplate(int number) {
    const TemplateSpec* spec = FindSpec(number);
    if (!spec) return Canvas();
    Canvas scene = Scratch();
    const Point a = kScratchAnchor;
    switch (number) {
        case 157:
            DrawGameFrame(scene, a, true);
            return CutAround(scene, a, *spec);
        case 177:
        case 178:
        case 203: {
            ResultsContent content;
            content.heading = number == 177   ? ResultsHeading::Points
                              : number == 178 ? ResultsHeading::LastGame
                                              : ResultsHeading::PlayAgain;
            DrawResultsPanel(scene, a, content);
            Point centre = Rel(game::kPointsLabel);
            return CutAround(scene, centre, *spec);
        }
        case 206:
        case 207:
            DrawOkButton(scene, Rel(game::kOkButton), number - 206);
            return CutAround(scene, Rel(game::kOkButton), *spec);
        case 208:
            return Canvas(spec->width, spec->height, kMarkerRust);
        case 212:
        case 213:
            DrawPlayButton(scene, Rel(game::kPlayButton), number - 212);
            return CutAround(scene, Rel(game::kPlayButton), *spec);
        default:  // the side-bar marks
            DrawSideBar(scene, a, number);
            return CutAround(scene, a, *spec);
    }
}

}  // namespace tw::art
