// The whole control loop on the simulated desktop with the small test game,
// for tests that break the desktop under it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/loop_fixture.h"

namespace tw::testing {

// Where the small game's target cluster lies, relative to the anchor.
constexpr Point kCluster{100, -260};

class LoopTest : public LoopFixture {
protected:
    // A browser page at `topLeft` with the small game at `anchor` (window
    // pixels), in front, and the loop started.
    void AddGame(Point topLeft, int32_t width, int32_t height, Point anchor) {
        page_ = AddPage("Chrome_WidgetWin_1", topLeft, width, height);
        StickMiniGame(page_, anchor, 3, kCluster, false);
        desk_.Activate(page_);
        loop_.Start();
    }
    // The same, once the loop has located the game area.
    void OpenGame(Point topLeft, int32_t width, int32_t height, Point anchor) {
        AddGame(topLeft, width, height, anchor);
        ASSERT_TRUE(desk_.RunUntil([&] { return screen_->IsAreaLocated(); }, 4000));
    }

    std::string Status() { return slots_.texts[slot::Status]; }
};

}  // namespace tw::testing
