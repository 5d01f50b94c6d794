// The whole control loop on the simulated desktop with the small test game,
// for tests that break the desktop under it: recorded status texts and hints,
// and an aim search that finishes at once on the test's own thread (or a
// starter the test installs).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/control_loop.h"
#include "engine/engine.h"
#include "engine/engine_state.h"
#include "engine/thread_starter.h"
#include "tests/support/loop_recorders.h"
#include "tests/support/reader_fixture.h"
#include "ui/settings.h"

namespace tw::testing {

// Where the small game's target cluster lies, relative to the anchor.
constexpr Point kCluster{100, -260};

class LoopTest : public ReaderTest {
protected:
    LoopTest() {
        ProcessSettings() = Settings{};
        SetAutoPlayRunning(false);
        EngineState().aim.Store(kNoPoint);
        EngineState().previousState.clear();
        EngineState().targetsAtLastStart.clear();
        previousStarter_ = SetThreadStarter([](WorkerBody body) {
            body();
            return true;
        });
        desk_.UserMoveCursor({5, 1000});
    }
    ~LoopTest() override {
        desk_.KillTimersOf(loop_);
        desk_.SetCaptureHook(nullptr);
        SetThreadStarter(previousStarter_);
        SetAutoPlayRunning(false);
        EngineState().aim.Store(kNoPoint);
        ProcessSettings() = Settings{};
    }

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

    // Presses of the program's own clicks, in screen and window pixels.
    std::vector<SimInputEvent> ProgramPresses() const {
        std::vector<SimInputEvent> presses;
        for (const SimInputEvent& e : desk_.InputLog()) {
            if (e.source == SimInputSource::Program && e.kind == SimInputKind::Button && e.down) presses.push_back(e);
        }
        return presses;
    }

    Engine engine_;
    RecordingSlots slots_;
    RecordingHints hints_;
    GameStatistics stats_{*screen_, slots_};
    ControlLoop loop_{*screen_, engine_, hints_, slots_, stats_, [this] { return int64_t(desk_.TickCount() / 1000); }};
    ThreadStarter previousStarter_;
    WindowId page_ = 0;
};

}  // namespace tw::testing
