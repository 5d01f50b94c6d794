#include "ui/hint_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tw {
namespace {

// Stands for an element's picture: only its identity counts.
const CxImage kSomePicture;

// Records every drawing operation of a paint as text.
class RecordingCanvas : public HintCanvas {
public:
    // Kept in call order, so back() is the last thing drawn: the marker when it is shown,
    // otherwise the picture, thumbnail or background beneath it.
    std::vector<std::string> ops;
    void DrawBackground() override { ops.push_back("background"); }
    void DrawPositionPicture(int p, Point at) override {
        ops.push_back("picture " + std::to_string(p) + " " + Str(at));
    }
    void DrawThumbnail(Point at, int32_t w, int32_t h) override {
        ops.push_back("thumbnail " + Str(at) + " " + std::to_string(w) + "x" + std::to_string(h));
    }
    void DrawMarker(Point at) override { ops.push_back("marker " + Str(at)); }
    static std::string Str(Point p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }
};

// Right and bottom edges belong to the rectangle, which is why 398 and 308 are added for a field
// 399 wide and 309 high.
const Rect kPlayfield{100, 50, 100 + 398, 50 + 308};  // 399 x 309

// Marks the given positions with 'X' in a blank text; they must be valid indexes of it. State({})
// is a reading with nothing marked, which still paints the thumbnail, whereas a default
// StateString paints the background alone.
StateString State(std::initializer_list<int> xs) {
    StateString s = MakeBlankStateString();
    for (int p : xs) s[p] = 'X';
    return s;
}

TEST(HintView, ScalesTheAimPointIntoTheThumbnail) {
    struct Case {
        Rect playfield;
        Point aim;
        Point marker;
    };
    // The thumbnail starts at (1,6), and the offset from the playfield corner is scaled per axis
    // with the fraction dropped. For the bottom-right corner, 398 * 210 / 399 gives 209, plus 1 is
    // 210; 308 * 160 / 309 gives 159, plus 6 is 165.
    const Case cases[] = {
        {kPlayfield, {100, 50}, {1, 6}},                        // top-left corner
        {kPlayfield, {100 + 398, 50 + 308}, {210, 165}},        // bottom-right corner
        {Rect{0, 0, 99, 79}, {40, 30}, {41, 36}},               // small field maps one to one
    };
    for (const Case& c : cases) {
        HintView view;
        view.ShowActions({action::Shoot}, c.aim, c.playfield);
        EXPECT_EQ(view.Marker(), c.marker);
    }
    int32_t w = 0, h = 0;
    ThumbnailSize(kPlayfield, w, h);
    EXPECT_EQ(w, 210);
    EXPECT_EQ(h, 160);
    // A field of 100 x 80 keeps its size: the thumbnail shrinks large fields but does not enlarge
    // small ones.
    ThumbnailSize(Rect{0, 0, 99, 79}, w, h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 80);
}

TEST(HintView, ButtonCodesUseThePositionTable) {
    HintView view;
    // The aim point plays no part for button codes. Scaled like a shot, (300,300) would land at
    // (106,135) instead of the table's (60,80).
    view.ShowActions({13, 22}, {300, 300}, kPlayfield);
    EXPECT_EQ(view.Marker(), (Point{60, 80}));
    view.ShowActions({12}, {300, 300}, kPlayfield);
    EXPECT_EQ(view.Marker(), (Point{60, 60}));
    EXPECT_EQ(PositionPoint(0), (Point{16, 8}));
    EXPECT_EQ(PositionPoint(11), (Point{64, 40}));
    EXPECT_EQ(PositionPoint(18), (Point{60, 60}));
    EXPECT_EQ(PositionPoint(21), (Point{60, 80}));
}

TEST(HintView, EmptyStateTextDrawsOnlyTheBackground) {
    HintView view;
    view.ShowActions({12}, {}, kPlayfield);
    RecordingCanvas canvas;
    // The view has a marker for button 12 but was given no state text, so Paint stops after the
    // background and leaves the blink counter and phase untouched.
    view.Paint(canvas, true, true, kPlayfield);
    EXPECT_EQ(canvas.ops, std::vector<std::string>{"background"});
    EXPECT_EQ(view.PaintCounter(), 0);
    EXPECT_FALSE(view.BlinkPhase());
}

TEST(HintView, ButtonPictureWinsOverTheThumbnail) {
    HintView view;
    view.SetStateText(State({13, 15}));
    view.ShowActions({13}, {}, kPlayfield);
    RecordingCanvas canvas;
    view.Paint(canvas, false, true, kPlayfield);
    // The third Paint argument would allow a thumbnail, yet the marked button replaces it. The
    // marker is drawn 12 pixels up and left of its point, so (60,80) becomes (48,68).
    EXPECT_EQ(canvas.ops, (std::vector<std::string>{"background", "picture 13 (60,80)", "marker (48,68)"}));
}

TEST(HintView, ThumbnailOnlyWhenTheFrameCornerLocatedTheArea) {
    HintView view;
    view.SetStateText(State({}));
    RecordingCanvas located;
    view.Paint(located, false, true, kPlayfield);
    EXPECT_EQ(located.ops, (std::vector<std::string>{"background", "thumbnail (1,6) 210x160"}));
    RecordingCanvas sideBar;
    // With the third argument false the same blank reading yields no thumbnail.
    view.Paint(sideBar, false, false, kPlayfield);
    EXPECT_EQ(sideBar.ops, std::vector<std::string>{"background"});
}

TEST(HintView, OneOffHintShowsTheMarkerOnce) {
    HintView view;
    view.SetStateText(State({}));
    view.ShowActions({action::Shoot}, {100, 50}, kPlayfield);
    RecordingCanvas first, second;
    // False as the second argument makes the hint a one-off: this paint uses the marker up, and
    // the next one ends with the thumbnail. The marker point is (1,6), so the drawing position
    // goes negative.
    view.Paint(first, false, true, kPlayfield);
    view.Paint(second, false, true, kPlayfield);
    EXPECT_EQ(first.ops.back(), "marker (-11,-6)");
    EXPECT_EQ(second.ops.back(), "thumbnail (1,6) 210x160");
}

TEST(HintView, RefreshedMarkerBlinksEverySecondPaint) {
    HintView view;
    view.SetStateText(State({}));
    std::vector<bool> shown;
    for (int refresh = 0; refresh < 6; ++refresh) {
        // Renewing the hint at an unchanged point must not restart the blink; if it did, the
        // marker would show on each of the six paints instead of alternating.
        view.ShowActions({action::Shoot}, {200, 200}, kPlayfield);
        RecordingCanvas canvas;
        view.Paint(canvas, true, true, kPlayfield);
        shown.push_back(canvas.ops.back().rfind("marker", 0) == 0);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST(HintView, MovingMarkerShowsAtOnceAndUnrenewedMarkerExpires) {
    HintView view;
    view.SetStateText(State({}));
    view.ShowActions({action::Shoot}, {200, 200}, kPlayfield);
    RecordingCanvas a;
    view.Paint(a, true, true, kPlayfield);  // phase now on
    view.ShowActions({action::Shoot}, {250, 200}, kPlayfield);  // moved: phase reset
    EXPECT_FALSE(view.BlinkPhase());
    int drawn = 0;
    // No ShowActions call renews the hint in this loop, so the marker blinks for a while and is
    // then dropped, which leaves it at (-1,-1).
    for (int paint = 0; paint < 12; ++paint) {
        RecordingCanvas c;
        view.Paint(c, true, true, kPlayfield);
        if (c.ops.back().rfind("marker", 0) == 0) ++drawn;
    }
    EXPECT_EQ(drawn, 4);  // paints 0, 2, 4, 6 of the counter
    EXPECT_EQ(view.Marker(), (Point{-1, -1}));
}

TEST(HintView, RepaintsForAChangedLookOrAMarkerToDrawOrWipe) {
    // Steps on one view, each followed by the paint the window would make
    // when told to repaint.
    struct Step {
        const char* what;
        std::function<void(HintLook&, HintView&)> change;
        bool repaint;
    };
    const auto same = [](HintLook&, HintView&) {};
    const Step steps[] = {
        {"first reading", [](HintLook& l, HintView&) { l.state = State({}); }, true},
        {"idle board", same, false},
        {"button seen", [](HintLook& l, HintView&) { l.state = State({12}); }, true},
        {"idle again", same, false},
        {"new playfield picture", [](HintLook& l, HintView&) { l.playfieldVersion += 1; }, true},
        {"first element picture", [](HintLook& l, HintView&) { l.pictures[12] = &kSomePicture; }, true},
        {"frame no longer seen", [](HintLook& l, HintView&) { l.gameAreaFound = !l.gameAreaFound; }, true},
        {"playfield moved", [](HintLook& l, HintView&) { l.playfield.left += 1; }, true},
        {"idle once more", same, false},
        {"one-off hint", [](HintLook&, HintView& v) { v.ShowActions({action::Shoot}, {200, 200}, kPlayfield); }, true},
        {"its marker wiped", same, true},
        {"idle after the hint", same, false},
    };
    HintView view;
    HintLook look;
    look.playfield = kPlayfield;
    for (const Step& step : steps) {
        step.change(look, view);
        const bool repaint = view.ShowReading(look);
        EXPECT_EQ(repaint, step.repaint) << step.what;
        EXPECT_FALSE(view.Shown().markerDrawn && !repaint) << step.what << ": a drawn marker left up";
        if (repaint) {
            RecordingCanvas canvas;
            view.Paint(canvas, false, look.gameAreaFound, kPlayfield);
        }
    }
}

TEST(HintView, EmptyListClearsTheMarkerAndResetsTheBlink) {
    HintView view;
    view.SetStateText(State({}));
    view.ShowActions({action::Shoot}, {200, 200}, kPlayfield);
    RecordingCanvas c;
    view.Paint(c, true, true, kPlayfield);
    // The phase has to be on first, otherwise the later check that the empty list turned it off
    // would prove nothing.
    ASSERT_TRUE(view.BlinkPhase());
    view.ShowActions({}, {200, 200}, kPlayfield);
    EXPECT_EQ(view.Marker(), (Point{-1, -1}));
    EXPECT_FALSE(view.BlinkPhase());
}

// What a paint showed is what it drew: the screen reader's words follow the
// canvas calls, the blink's dark phase included.
TEST(HintView, ShownFollowsWhatThePaintDrew) {
    HintView view;
    EXPECT_EQ(DescribeHint(view.Shown()), "empty");

    view.SetStateText(State({}));
    view.ShowActions({action::Shoot}, {100 + 398, 50 + 308}, kPlayfield);
    RecordingCanvas lit;
    view.Paint(lit, true, true, kPlayfield);
    ASSERT_EQ(lit.ops.back(), "marker (198,153)");
    // The words give the marker's own point (210,165), not the shifted position (198,153) passed
    // to the canvas.
    EXPECT_EQ(DescribeHint(view.Shown()), "board, hint at 210, 165");

    // The hint is still set, but this paint falls in the dark half of the blink, so the
    // description must not mention it.
    RecordingCanvas dark;
    view.Paint(dark, true, true, kPlayfield);
    ASSERT_EQ(dark.ops.back(), "thumbnail (1,6) 210x160");
    EXPECT_EQ(DescribeHint(view.Shown()), "board");

    view.SetStateText(State({12}));
    view.ShowActions({12}, {}, kPlayfield);
    RecordingCanvas button;
    view.Paint(button, false, true, kPlayfield);
    EXPECT_EQ(DescribeHint(view.Shown()), "OK button, hint at 60, 60");

    // The earlier one-off hint is already used up and the thumbnail is not allowed, so a blank
    // reading counts as empty.
    view.SetStateText(State({}));
    RecordingCanvas sideBar;
    view.Paint(sideBar, false, false, kPlayfield);
    EXPECT_EQ(DescribeHint(view.Shown()), "empty");

    // Painting without state text must also reset what was recorded before, or old words would
    // remain.
    view.SetStateText(StateString());
    RecordingCanvas blank;
    view.Paint(blank, false, true, kPlayfield);
    EXPECT_EQ(view.Shown(), HintShown{});
}

TEST(HintView, DescribesEachButtonPicture) {
    struct Case {
        int picture;
        const char* words;
    };
    // Codes 12 and 13 have names of their own; 16 stands for a code that falls back to its number.
    const Case cases[] = {{12, "OK button"}, {13, "PLAY button"}, {16, "game button 16"}};
    for (const Case& c : cases) {
        HintShown shown;
        shown.content = HintShown::Content::ButtonPicture;
        shown.picture = c.picture;
        EXPECT_EQ(DescribeHint(shown), c.words) << c.picture;
    }
}

}  // namespace
}  // namespace tw
