// The whole control loop on the simulated desktop, without a window: what it
// writes to the main window's text slots and to the hint view is recorded,
// and the aim search finishes at once on the test's own thread (unless a
// test sets another starter).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/control_loop.h"
#include "app/game_statistics.h"
#include "app/text_slots.h"
#include "engine/engine.h"
#include "engine/thread_starter.h"
#include "screen/actions.h"
#include "tests/support/reader_fixture.h"
#include "ui/hint_sink.h"
#include "ui/settings.h"

namespace tw::testing {

class RecordingSlots : public TextSlots {
public:
    void SetText(int slot, const std::string& text) override {
        texts[slot] = text;
        ++writes[slot];
    }
    void SetAutoPlayLook(bool running) override { looks.push_back(running); }
    void SetGameInView(bool inView) override { gameInView = inView; }
    std::map<int, std::string> texts;
    bool gameInView = true;
    std::map<int, int> writes;
    std::vector<bool> looks;
};

class RecordingHints : public HintSink {
public:
    void ShowReading(const Reading& reading) override { states.push_back(reading.state); }
    void ShowActions(const ActionList& a, Point aim) override {
        shown.push_back(a);
        aims.push_back(aim);
    }
    std::vector<StateString> states;
    std::vector<ActionList> shown;
    std::vector<Point> aims;
};

class LoopFixture : public ReaderTest {
protected:
    LoopFixture() { desk_.UserMoveCursor({5, 1000}); }
    ~LoopFixture() override {
        desk_.KillTimersOf(loop_);
        desk_.SetCaptureHook(nullptr);
    }

    // A browser page with the small game in it, in front and located.
    void OpenGame(bool resultsPanel = false, bool targets = true) {
        page_ = AddPage("Chrome_WidgetWin_1", {20, 10}, 900, 700);
        StickMiniGame(page_, anchor_, 3, targets ? Point{100, -260} : Point{100, -4000}, resultsPanel);
        desk_.Activate(page_);
        loop_.Start();
        ASSERT_TRUE(desk_.RunUntil([&] { return screen_->IsAreaLocated(); }, 4000));
    }

    std::vector<uint32_t> ShotTicks() const {
        std::vector<uint32_t> ticks;
        for (const SimInputEvent& e : ProgramPresses()) ticks.push_back(e.tick);
        return ticks;
    }

    // Presses of the program's own clicks, in the order sent.
    std::vector<SimInputEvent> ProgramPresses() const {
        std::vector<SimInputEvent> presses;
        for (const SimInputEvent& e : desk_.InputLog()) {
            if (e.source == SimInputSource::Program && e.kind == SimInputKind::Button && e.down) presses.push_back(e);
        }
        return presses;
    }

    Settings settings_;
    // How the engine starts its worker; a test may replace it.
    ThreadStarter starter_ = [](WorkerBody body) {
        body();
        return true;
    };
    Engine engine_{[this](WorkerBody body) { return starter_(std::move(body)); }};
    RecordingSlots slots_;
    RecordingHints hints_;
    GameStatistics stats_{*screen_, slots_};
    ControlLoop loop_{desk_.Ports(), *screen_, engine_, hints_, slots_, stats_, settings_,
                      [this] { return int64_t(desk_.TickCount() / 1000); }};
    WindowId page_ = 0;
    const Point anchor_{150, 400};
};

}  // namespace tw::testing
