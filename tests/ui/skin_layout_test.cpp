#include "ui/skin_layout.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(SkinLayout, SlotsOfTheFullSizeWindow) {
    const auto r = TextSlotRects(227, 328);
    EXPECT_EQ(r[0], (Rect{9, 307, 152, 324}));
    EXPECT_EQ(r[1], (Rect{168, 309, 227, 324}));
    EXPECT_EQ(r[2], (Rect{9, 190, 111, 203}));
    EXPECT_EQ(r[3], (Rect{112, 190, 222, 203}));
    EXPECT_EQ(r[4], (Rect{9, 209, 222, 224}));
}

TEST(SkinLayout, SlotsFollowTheBottomRightCorner) {
    // Collapsed by 232 rows: every slot moves up by the same amount.
    const auto full = TextSlotRects(227, 328);
    const auto collapsed = TextSlotRects(227, 96);
    for (int i = 0; i < kTextSlotCount; ++i) {
        EXPECT_EQ(collapsed[i].top, full[i].top - 232) << i;
        EXPECT_EQ(collapsed[i].bottom, full[i].bottom - 232) << i;
        EXPECT_EQ(collapsed[i].left, full[i].left) << i;
        EXPECT_EQ(collapsed[i].right, full[i].right) << i;
    }
    // A wider window moves every slot but the status line's left edge.
    const auto wide = TextSlotRects(233, 328);
    EXPECT_EQ(wide[0].left, 9);
    EXPECT_EQ(wide[0].right, 158);
    EXPECT_EQ(wide[3].left, 118);
}

TEST(SkinLayout, CollapsedWindowShowsSkinFromTheCollapseHeight) {
    EXPECT_EQ(SkinSourceRow(true, kCollapseHeight), 0);
    EXPECT_EQ(SkinSourceRow(false, kCollapseHeight), 232);
    EXPECT_EQ(SkinSourceRow(false, 0), 0);  // no collapse yet: height still 0
}

TEST(SkinLayout, FontHeightUsesFixedDensityAndRounds) {
    struct Case {
        int points;
        int32_t height;
    };
    const Case cases[] = {{10, -13}, {8, -11}, {9, -12}, {12, -16}, {7, -9}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(FontHeightForPoints(c.points), c.height) << c.points;
}

}  // namespace
}  // namespace tw
