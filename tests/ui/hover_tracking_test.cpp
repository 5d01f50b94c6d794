/*
 * Checks the rules that decide, from plain facts about mouse, capture and application state, what
 * a button must do to track hovering. The functions return steps instead of acting, so tables of
 * facts and expected steps cover them without a window.
 */
#include "ui/hover_tracking.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// The arguments are six bare booleans, so their order matters when reading the table below.
HoverFacts Facts(bool held, bool hovering, bool capture, bool active, bool owner, bool onButton) {
    HoverFacts f;
    f.leftButtonHeld = held;
    f.hovering = hovering;
    f.holdsCapture = capture;
    f.appActive = active;
    f.hasOwner = owner;
    f.pointerOnButton = onButton;
    return f;
}

TEST(HoverTracking, MouseMoveDecisions) {
    struct Case {
        const char* what;
        HoverFacts facts;
        HoverSteps steps;
    };
    // Steps read as: hovering flag, take capture, release capture, redraw. A held button delays
    // the release, because capture is what keeps mouse messages coming once the pointer has left.
    // The last row asks for a release although no capture is held.
    const Case cases[] = {
        {"enters while active", Facts(false, false, false, true, true, true), {true, true, false, true}},
        {"inactive application: no hover", Facts(false, false, false, false, true, true), {false, false, false, false}},
        {"no owner: no hover", Facts(false, false, false, true, false, true), {false, false, false, false}},
        {"drag from outside: no hover", Facts(true, false, false, true, true, true), {false, false, false, false}},
        {"moves inside with capture", Facts(false, true, true, true, true, true), {true, false, false, false}},
        {"leaves: flag off, capture back", Facts(false, true, true, true, true, false), {false, false, true, true}},
        {"leaves while pressed: keeps capture", Facts(true, true, true, true, true, false), {false, false, false, true}},
        {"pressed inside: stays lit", Facts(true, true, true, true, true, true), {true, false, false, false}},
        {"after a click lost capture: lights again", Facts(false, true, false, true, true, true), {true, true, false, true}},
        {"inactive, outside, not hovering: lets go", Facts(false, false, false, false, true, false), {false, false, true, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(HoverOnMouseMove(c.facts), c.steps) << c.what;
}

TEST(HoverTracking, CaptureChangedKeepsFlagAndRedraws) {
    // Losing capture does not end hovering; the next mouse move settles that. The second argument
    // decides whether a release is also asked for.
    EXPECT_EQ(HoverOnCaptureChanged(true, true), (HoverSteps{true, false, true, true}));
    // Another window took the capture: leave it alone.
    EXPECT_EQ(HoverOnCaptureChanged(true, false), (HoverSteps{true, false, false, true}));
    EXPECT_EQ(HoverOnCaptureChanged(false, false), (HoverSteps{false, false, false, false}));
}

}  // namespace
}  // namespace tw
