// The table of screen elements, walked row by row: every template is found
// by the reader where its element's region lies and nowhere else, what is
// reported once it is found is where the table says, and the parts that
// read the table (the reach of a cycle, the look's files, the hint view, the
// names) agree with it. A new row is covered as soon as it is written.
#include "screen/screen_elements.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "platform/sim/sim_desktop.h"
#include "screen/ball_colours.h"
#include "screen/board_reader.h"
#include "screen/capture.h"
#include "screen/look_learner.h"
#include "screen/template_pack.h"
#include "tools/practice_board/sim_board_host.h"
#include "ui/hint_view.h"

namespace tw {
namespace {

constexpr int32_t kPageWidth = 1000;
constexpr int32_t kPageHeight = 800;
constexpr Point kAnchor{300, 420};
constexpr uint8_t kGrey = 0x80;

bool Inside(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

Rect CentredAt(Point c, int32_t w, int32_t h) { return {c.x - w / 2, c.y - h / 2, c.x - w / 2 + w - 1, c.y - h / 2 + h - 1}; }

Point CentreOf(const Rect& r) { return {r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2}; }

// A grey page with pictures put on it, read as one frame of a window at
// (0, 0).
class Page {
public:
    explicit Page(SimDesktop& desk) : desk_(desk), pixels_(std::make_unique<CxImage>()) {
        pixels_->Create(kPageWidth, kPageHeight, 24, CxImage::kTypeNone);
        for (int32_t r = 0; r < kPageHeight; ++r) std::memset(pixels_->Rows(r), kGrey, pixels_->RowStride());
    }
    // Puts the template's picture with its top-left pixel at `at`.
    void Put(const CxImage& templ, Point at) {
        for (int32_t y = 0; y < templ.Height(); ++y) {
            for (int32_t x = 0; x < templ.Width(); ++x) {
                pixels_->SetColourAt(at.x + x, Stored(*pixels_, at.y + y), templ.ColourAt(x, Stored(templ, y)));
            }
        }
    }
    void Fill(const Rect& r, ColourRef colour) {
        for (int32_t y = r.top; y <= r.bottom; ++y) {
            for (int32_t x = r.left; x <= r.right; ++x) pixels_->SetColourRefAt(x, Stored(*pixels_, y), colour);
        }
    }
    Frame TakeFrame() {
        FrameMemory memory;
        memory.pixels = std::move(pixels_);
        return Frame(desk_, 1, Rect{0, 0, kPageWidth - 1, kPageHeight - 1}, Rect{0, 0, kPageWidth - 1, kPageHeight - 1},
                     std::move(memory));
    }

private:
    // The pixel members' row (counted from the bottom) of row y from the top.
    static int32_t Stored(const CxImage& picture, int32_t y) {
        return static_cast<int32_t>(BmpStoredRow(picture.Height(), y));
    }
    SimDesktop& desk_;
    std::unique_ptr<CxImage> pixels_;
};

class ScreenElementsTest : public ::testing::Test {
protected:
    ScreenElementsTest() { board::InstallGameTemplates(desk_); }
    void Template(int resource, CxImage& t) { EXPECT_TRUE(t.FromBitmapResource(desk_, resource)) << resource; }
    SimDesktop desk_;
};

TEST_F(ScreenElementsTest, EveryRowIsWhereItsIdSaysAndItsTemplatesBelongToIt) {
    std::set<int> resources;
    std::set<std::string> names;
    for (std::size_t i = 0; i < ScreenElements().size(); ++i) {
        const ScreenElement& e = ScreenElements()[i];
        if (e.id < 0) continue;
        EXPECT_EQ(e.id, static_cast<int>(i));
        EXPECT_EQ(ElementById(e.id), &e);
        EXPECT_TRUE(names.insert(e.name).second) << "two elements called " << e.name;
        for (const ElementTemplate& t : TemplatesOf(e.id)) {
            EXPECT_EQ(t.element, e.id) << t.name;
        }
        if (e.reportedIn >= 0) {
            EXPECT_LT(e.reportedIn, static_cast<int>(kStatePositions)) << e.name;
        }
        if (e.fallback >= 0) {
            ASSERT_NE(ElementById(e.fallback), nullptr) << e.name;
        }
    }
    for (const ElementTemplate& t : ElementTemplates()) {
        EXPECT_TRUE(resources.insert(t.resource).second) << "template " << t.resource << " twice";
        ASSERT_NE(ElementById(t.element), nullptr) << t.name;
        EXPECT_EQ(TemplateOf(t.resource), &t);
        EXPECT_GT(t.smoothedLimit, 0.0) << t.name;
        EXPECT_GE(t.tolerance, 0) << t.name;
        // Contiguous, so that an element's templates are searched in the
        // table's order.
        const auto own = TemplatesOf(t.element);
        EXPECT_TRUE(&t >= own.data() && &t < own.data() + own.size()) << t.name;
    }
    // A look holds a file for every learnable template, in the table's order.
    std::vector<int> learnable;
    for (const ElementTemplate& t : ElementTemplates()) {
        if (t.learnable) learnable.push_back(t.resource);
    }
    EXPECT_EQ(LookTemplateNumbers(), learnable);
}

// Each template of each searched element, put in the middle of the element's
// region: seen there, and the reported row moved to where the table says; put
// beside the region instead: not seen.
TEST_F(ScreenElementsTest, EveryTemplateIsFoundInItsRegionAndOnlyThere) {
    for (const ScreenElement& e : ScreenElements()) {
        if (!IsSearched(e)) continue;
        const Rect region = e.region.At(kAnchor);
        ASSERT_TRUE(Inside(Rect{0, 0, kPageWidth - 1, kPageHeight - 1}, region)) << e.name;
        const auto templates = TemplatesOf(e.id);
        ASSERT_TRUE(!templates.empty() || e.colours[0] != 0) << e.name;
        for (const ElementTemplate& t : templates) {
            SCOPED_TRACE(t.name);
            CxImage picture;
            Template(t.resource, picture);
            ASSERT_LE(picture.Width(), region.right - region.left + 1);
            ASSERT_LE(picture.Height(), region.bottom - region.top + 1);
            for (const bool inside : {true, false}) {
                // Beside: just right of the region, wholly outside it.
                const Rect at = inside ? CentredAt(CentreOf(region), picture.Width(), picture.Height())
                                       : CentredAt({region.right + picture.Width(), CentreOf(region).y},
                                                   picture.Width(), picture.Height());
                Page page(desk_);
                page.Put(picture, {at.left, at.top});
                const Frame frame = page.TakeFrame();
                TemplateSet templates(desk_);
                BoardReader reader(templates);
                reader.Calibrate(kAnchor);
                EXPECT_EQ(reader.Detect(frame, e, kAnchor), inside ? 'X' : '.') << (inside ? "inside" : "beside");
                if (inside && e.reportedIn >= 0) {
                    EXPECT_EQ(reader.Current().regions.rows[e.reportedIn], e.foundRegion.At({at.left + picture.Width() / 2, at.top + picture.Height() / 2}));
                }
                if (inside && e.reportedIn < 0 && e.fallback < 0) {
                    EXPECT_EQ(reader.Current().regions.rows[e.id], region);
                }
            }
        }
        for (const int colour : e.colours) {
            if (colour == 0) continue;
            for (const bool inside : {true, false}) {
                SCOPED_TRACE("ball colour " + std::to_string(colour) + (inside ? " inside" : " beside"));
                const Point c = inside ? CentreOf(region) : Point{region.right + 4, CentreOf(region).y};
                Page page(desk_);
                page.Fill(Rect{c.x - 1, c.y - 1, c.x + 1, c.y + 1}, BallColour(colour).value);
                const Frame frame = page.TakeFrame();
                TemplateSet templates(desk_);
                BoardReader reader(templates);
                reader.Calibrate(kAnchor);
                EXPECT_EQ(reader.Detect(frame, e, kAnchor), inside ? 'X' : '.');
            }
        }
    }
}

// What reads the table: a full cycle reads every searched region and where
// its element may then be reported; the calibration, the look learner and
// the hint view give each element's row, names and marker from it.
TEST_F(ScreenElementsTest, TheCycleTheLearnerAndTheHintViewTakeTheTablesRows) {
    const Rect reach = BoardReader::ReadReach(Rect{kAnchor.x, kAnchor.y, kAnchor.x, kAnchor.y});
    const RegionTable calibrated = BoardReader::CalibratedRegions(kAnchor);
    for (const ScreenElement& e : ScreenElements()) {
        if (e.id < 0) continue;
        SCOPED_TRACE(e.name);
        if (e.id < static_cast<int>(kStatePositions)) {
            EXPECT_EQ(PositionPoint(e.id), e.hintMarker);
            if (e.hasRegion) {
                EXPECT_EQ(calibrated.rows[e.id], e.region.At(kAnchor));
            }
        }
        if (!IsSearched(e)) continue;
        EXPECT_TRUE(Inside(reach, e.region.At(kAnchor)));
        if (e.reportedIn >= 0) {
            const Rect region = e.region.At(kAnchor);
            EXPECT_TRUE(Inside(reach, e.foundRegion.At({region.left, region.top})));
            EXPECT_TRUE(Inside(reach, e.foundRegion.At({region.right, region.bottom})));
        }
    }
    for (const ElementTemplate& t : ElementTemplates()) EXPECT_EQ(LookElementName(t.resource), t.name);
    HintShown shown;
    shown.content = HintShown::Content::ButtonPicture;
    for (int p = pos::FirstButton; p <= pos::LastButton; ++p) {
        shown.picture = p;
        EXPECT_EQ(DescribeHint(shown), ElementById(p)->name);
    }
}

}  // namespace
}  // namespace tw
