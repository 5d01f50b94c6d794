#include "ui/button_faces.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(ButtonFaces, PickFaceOrdersPressedHoverDisabled) {
    struct Case {
        bool pressed, hovering, disabled;
        ButtonFace face;
    };
    // The first of pressed, hovering and disabled that is set decides, and Normal is left when
    // none is. So {true, true, true} gives Pressed, while {false, true, true} gives Hover although
    // the button is disabled.
    const Case cases[] = {
        {false, false, false, ButtonFace::Normal},  {false, true, false, ButtonFace::Hover},
        {true, false, false, ButtonFace::Pressed},  {false, false, true, ButtonFace::Disabled},
        {true, true, false, ButtonFace::Pressed},   // pressed and hovered: pressed wins
        {false, true, true, ButtonFace::Hover},     // disabled and hovered: hover wins
        {true, true, true, ButtonFace::Pressed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PickButtonFace(c.pressed, c.hovering, c.disabled), c.face)
            << c.pressed << c.hovering << c.disabled;
    }
}

TEST(ButtonFaces, AutoPlayAndCollapseSwitchTheirSets) {
    EXPECT_EQ(AutoPlayFaces(false), (FaceSet{150, 151, 152, 164}));
    EXPECT_EQ(AutoPlayFaces(true), (FaceSet{153, 154, 155, 159}));
    EXPECT_EQ(CollapseFaces(true), (FaceSet{138, 139, 140, 160}));
    EXPECT_EQ(CollapseFaces(false), (FaceSet{141, 142, 143, 161}));
    EXPECT_EQ(faces::kPlayHint, (FaceSet{144, 145, 146, 162}));
    EXPECT_EQ(faces::kShowHint, (FaceSet{147, 148, 149, 163}));
}

TEST(ButtonFaces, AutoPlayLookEnablesHintButtons) {
    struct Case {
        bool running, expanded, gameInView;
        AutoPlayLook look;
    };
    const Case cases[] = {
        {true, true, true, {faces::kAutoPlayRunning, false, false}},
        {true, false, true, {faces::kAutoPlayRunning, false, false}},
        {false, true, true, {faces::kAutoPlayIdle, true, true}},
        // Collapsed: the hint view is hidden, so Show Hint stays off.
        {false, false, true, {faces::kAutoPlayIdle, false, true}},
        // No game in view: nothing for either hint button to act on.
        {false, true, false, {faces::kAutoPlayIdle, false, false}},
        {false, false, false, {faces::kAutoPlayIdle, false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LookForAutoPlay(c.running, c.expanded, c.gameInView), c.look)
            << c.running << c.expanded << c.gameInView;
    }
}

}  // namespace
}  // namespace tw
