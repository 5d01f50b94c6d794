// The whole control loop on the simulated desktop, without a window: what it
// writes to the main window's text slots and to the hint view is recorded,
// and the aim search finishes at once on the test's own thread (unless a
// test installs another starter).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/control_loop.h"
#include "app/game_statistics.h"
#include "app/text_slots.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "engine/engine_state.h"
#include "engine/thread_starter.h"
#include "tests/support/reader_fixture.h"
#include "ui/settings.h"

namespace tw::testing {

class RecordingSlots : public TextSlots {
public:
    void SetText(int slot, const std::string& text) override {
        texts[slot] = text;
        ++writes[slot];
    }
    void SetAutoPlayLook(bool running) override { looks.push_back(running); }
    std::map<int, std::string> texts;
    std::map<int, int> writes;
    std::vector<bool> looks;
};

class RecordingHints : public HintSink {
public:
    void SetStateText(const StateString& s) override { states.push_back(s); }
    void ShowActions(const ActionList& a) override { shown.push_back(a); }
    std::vector<StateString> states;
    std::vector<ActionList> shown;
};

class LoopFixture : public ReaderTest {
protected:
    LoopFixture() {
        ProcessSettings() = Settings{};
        SetAutoPlayRunning(false);
        EngineState().aim.Store(kNoPoint);
        // A test that held back a worker and failed before finishing it
        // must not leave the next one busy.
        EngineState().busy.Clear();
        EngineState().previousState.clear();
        EngineState().targetsAtLastStart.clear();
        previousStarter_ = SetThreadStarter([](WorkerBody body) {
            body();
            return true;
        });
        desk_.UserMoveCursor({5, 1000});
    }
    ~LoopFixture() override {
        desk_.KillTimersOf(loop_);
        desk_.SetCaptureHook(nullptr);
        SetThreadStarter(previousStarter_);
        SetAutoPlayRunning(false);
        EngineState().aim.Store(kNoPoint);
        ProcessSettings() = Settings{};
    }

    // Presses of the program's own clicks, in the order sent.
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
