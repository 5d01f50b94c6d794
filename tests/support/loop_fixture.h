// The whole control loop on the simulated desktop, without a window: what it
// writes to the main window's text slots and to the hint view is recorded,
// and the aim search finishes at once on the test's own thread (unless a
// test sets another starter).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/control_loop.h"
#include "base/canvas.h"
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

// A page that never shows a click.
constexpr uint32_t kNeverShown = UINT32_MAX;

class LoopFixture : public ReaderTest {
protected:
    LoopFixture() { desk_.UserMoveCursor({5, 1000}); }
    ~LoopFixture() override {
        desk_.KillTimersOf(loop_);
        desk_.KillTimersOf(shower_);
        desk_.SetCaptureHook(nullptr);
    }

    // A browser page with the small game in it, in front and located. The
    // page shows every click (ShowClicksLate: that much later), as a game
    // shows a shot: a grey mark in the playfield, away from the balls,
    // changes its shade. On a page that never changed, every shot would wait
    // for the page to show it.
    void OpenGame(bool resultsPanel = false, bool targets = true) {
        page_ = AddPage("Chrome_WidgetWin_1", {20, 10}, 900, 700);
        ShowEveryClick(page_, showMs_);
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

    // The page shows a click `showMs` after it (kNeverShown: not at all).
    void ShowEveryClick(WindowId page, uint32_t showMs = 0) {
        // The first sticker, so that a test that takes the last one off
        // changes the game.
        Stick(page, Canvas(3, 3, kClickMarkShades[0]), Point{anchor_.x + 60, anchor_.y - 10});
        const std::size_t mark = stickers_[page].size() - 1;
        shower_.show = [this, page, mark] {
            desk_.KillTimer(shower_, 1);
            ++clicksShown_;
            if (mark < stickers_[page].size())
                stickers_[page][mark].picture = Canvas(3, 3, kClickMarkShades[clicksShown_ % 2]);
        };
        desk_.SetInputHandler(page, [this, showMs](const SimWindowInput& input) {
            if (input.kind != SimInputKind::Button || input.down || showMs == kNeverShown) return;
            if (showMs == 0) {
                shower_.show();
            } else {
                desk_.SetTimer(shower_, 1, showMs);
            }
        });
    }
    // Before OpenGame.
    void ShowClicksLate(uint32_t showMs) { showMs_ = showMs; }

    struct Shower : TimerTarget {
        std::function<void()> show;
        void OnTimer(unsigned) override { show(); }
    };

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
    GameStatistics stats_{slots_};
    ControlLoop loop_{desk_.Ports(), *screen_, engine_, hints_, slots_, stats_, settings_,
                      [this] { return int64_t(desk_.TickCount() / 1000); }};
    WindowId page_ = 0;
    const Point anchor_{150, 400};
    static constexpr uint32_t kClickMarkShades[2] = {0x505050, 0x707070};
    Shower shower_;
    uint32_t showMs_ = 0;
    int clicksShown_ = 0;
};

}  // namespace tw::testing
