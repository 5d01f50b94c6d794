/*
 * Renders one element onto a fresh grey canvas and crops a small rectangle from it, so a template
 * holds the very pixels the element drawing produces. The kind picks three things that have to
 * agree: the size from SizeOf, the drawing call with its variant, and the centre of the crop. The
 * drawing and the crop share one scratch anchor, so moving that anchor leaves a template unchanged
 * as long as the element still fits the canvas. The rust marker skips the scene and is filled
 * directly.
 */
#include "tools/artwork/game_templates.h"

#include "tools/artwork/game_elements.h"
#include "tools/artwork/game_layout.h"

namespace tw::art {
namespace {

struct TemplateSize {
    int width;
    int height;
};

// Both variants of a button share one size. A new kind needs a case here as well as in
// DrawGameTemplate, otherwise its size stays 0 x 0.
TemplateSize SizeOf(GameTemplateKind kind) {
    switch (kind) {
        case GameTemplateKind::FrameCorner: return {11, 11};
        case GameTemplateKind::PointsLabel: return {35, 6};
        case GameTemplateKind::LaLabel: return {17, 11};
        case GameTemplateKind::PlaLabel: return {13, 9};
        case GameTemplateKind::OkButton:
        case GameTemplateKind::OkButtonBright: return {17, 9};
        case GameTemplateKind::RustMarker: return {6, 4};
        case GameTemplateKind::PlayButton:
        case GameTemplateKind::PlayButtonBright: return {26, 8};
        case GameTemplateKind::SideMarkFading: return {7, 25};
        case GameTemplateKind::SideMarkNarrow: return {6, 25};
        case GameTemplateKind::SideMarkShort: return {7, 23};
    }
    return {0, 0};
}

// A scratch canvas large enough for the whole game with its anchor inside.
constexpr Point kScratchAnchor{40, 340};
// The anchor moves kFrame from (-26, -322)..(509, 65) to (14, 18)..(549, 405), which lies inside
// 600 x 420.
Canvas Scratch() { return Canvas(600, 420, MakeRgb(128, 128, 128)); }

// The template centred on `centre`, as a search reports it: the picture's
// top-left corner lies half its size (rounded down) before the centre.
Canvas CutAround(const Canvas& scene, Point centre, TemplateSize size) {
    // An 11 x 11 cut around (40, 340) starts at (35, 335) and has the centre as its middle pixel.
    // An even width of 26 leaves 13 columns before the centre and 12 after it.
    return scene.Crop(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}

Point Rel(Point offset) { return Point{kScratchAnchor.x + offset.x, kScratchAnchor.y + offset.y}; }

}  // namespace

Canvas DrawGameTemplate(GameTemplateKind kind, const LookStyle& style) {
    const TemplateSize size = SizeOf(kind);
    Canvas scene = Scratch();
    const Point a = kScratchAnchor;
    switch (kind) {
        case GameTemplateKind::FrameCorner:
            DrawGameFrame(scene, a, true, style);
            return CutAround(scene, a, size);
        case GameTemplateKind::PointsLabel:
        case GameTemplateKind::LaLabel:
        case GameTemplateKind::PlaLabel: {
            // The three digit strings stay empty because the cut covers only the heading. All
            // three headings are cut around the same point, so a match on any of them reports the
            // same position.
            ResultsContent content;
            content.heading = kind == GameTemplateKind::PointsLabel ? ResultsHeading::Points
                              : kind == GameTemplateKind::LaLabel   ? ResultsHeading::LastGame
                                                                    : ResultsHeading::PlayAgain;
            DrawResultsPanel(scene, a, content, style);
            return CutAround(scene, Rel(game::kPointsLabel), size);
        }
        case GameTemplateKind::OkButton:
        case GameTemplateKind::OkButtonBright:
            DrawOkButton(scene, Rel(game::kOkButton), kind == GameTemplateKind::OkButton ? 0 : 1, style);
            return CutAround(scene, Rel(game::kOkButton), size);
        case GameTemplateKind::RustMarker:
            // The patch is one flat colour, so no lamp has to be drawn around it.
            return Canvas(size.width, size.height, style.marker);
        case GameTemplateKind::PlayButton:
        case GameTemplateKind::PlayButtonBright:
            DrawPlayButton(scene, Rel(game::kPlayButton), kind == GameTemplateKind::PlayButton ? 0 : 1, style);
            return CutAround(scene, Rel(game::kPlayButton), size);
        case GameTemplateKind::SideMarkFading:
        case GameTemplateKind::SideMarkNarrow:
        case GameTemplateKind::SideMarkShort:
            // The mark is centred on the anchor itself, so the crop needs no offset.
            DrawSideBar(scene, a,
                        kind == GameTemplateKind::SideMarkFading   ? SideMark::Fading
                        : kind == GameTemplateKind::SideMarkNarrow ? SideMark::Narrow
                                                                   : SideMark::Short,
                        style);
            return CutAround(scene, a, size);
    }
    return Canvas();
}

}  // namespace tw::art
