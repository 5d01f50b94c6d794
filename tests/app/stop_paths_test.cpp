// The ways a player stops AutoPlay (the stop key, the mouse taken back, the
// 3-second hold, Stop from a menu), the pause while a window of the
// program's own is open, and the check just before each press that it lands
// on the game: all on the simulated desktop in virtual time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/control_loop.h"
#include "base/desktop_types.h"
#include "tests/support/loop_fixture.h"
#include "ui/stop_key.h"

namespace tw::testing {
namespace {

struct NoteLog : EventLog {
    std::vector<std::string> lines;
    void Note(const std::string& text) override { lines.push_back(text); }
    int Count(const std::string& start) const {
        int n = 0;
        for (const std::string& line : lines) n += line.rfind(start, 0) == 0 ? 1 : 0;
        return n;
    }
};

class StopPathsTest : public LoopFixture {
protected:
    StopPathsTest() { loop_.SetLog(log_); }

    // AutoPlay running on the game, the player's hand resting at `rest`.
    void StartAutoPlay(Point rest = {400, 300}) {
        OpenGame();
        desk_.UserMoveCursor(rest);
        desk_.ClearInputLog();
        loop_.ToggleAutoPlay();
        ASSERT_TRUE(loop_.IsAutoPlayRunning());
    }

    // A dialog of the program's own, shown over the game.
    WindowId OpenOwnDialog(const std::string& className = "#32770") {
        SimWindowSetup setup;
        setup.className = className;
        setup.title = "Program options";
        setup.rect = Rect{200, 300, 600, 600};
        setup.own = true;
        const WindowId dialog = desk_.AddWindow(setup);
        desk_.Activate(dialog);
        return dialog;
    }

    size_t Presses() const { return ProgramPresses().size(); }

    NoteLog log_;
};

TEST(StopKeyTest, NamesAreKnownRegardlessOfCaseAndOthersAreRefused) {
    struct Case {
        const char* name;
        int virtualKey;  // 0: refused
        const char* shown;
    };
    const Case cases[] = {
        {"Pause", vk::Pause, "Pause"}, {"pause", vk::Pause, "Pause"},     {"F12", vk::F1 + 11, "F12"},
        {"f1", vk::F1, "F1"},          {"F24", vk::F1 + 23, "F24"},       {"ScrollLock", vk::ScrollLock, "ScrollLock"},
        {"F25", 0, ""},                {"A", 0, ""},                      {"", 0, ""},
        {"Ctrl+F1", 0, ""},            {"Pause ", 0, ""},
    };
    for (const Case& c : cases) {
        const auto key = StopKeyFromName(c.name);
        EXPECT_EQ(key.value_or(0), c.virtualKey) << c.name;
        EXPECT_EQ(StopKeyDisplayName(c.name), c.shown) << c.name;
    }
}

TEST_F(StopPathsTest, ThePauseKeyIsRegisteredByDefaultAndStopsAutoPlayAtOnce) {
    StartAutoPlay();
    EXPECT_EQ(loop_.StopKeyName(), "Pause");
    ASSERT_TRUE(desk_.IsHotKeyRegistered(vk::Pause));
    desk_.RunFor(1500);
    ASSERT_TRUE(loop_.IsAutoPlayRunning());
    desk_.UserKey(vk::Pause, true);
    EXPECT_FALSE(loop_.IsAutoPlayRunning());
    desk_.UserKey(vk::Pause, false);
    const size_t presses = Presses();
    desk_.RunFor(3000);
    EXPECT_EQ(Presses(), presses);
    EXPECT_EQ(log_.Count("AutoPlay stopped: the stop key Pause"), 1);
}

TEST_F(StopPathsTest, TheStopKeyStopsAPlayHintAndDoesNothingWhenNothingRuns) {
    OpenGame();
    desk_.UserKey(vk::Pause, true);
    desk_.UserKey(vk::Pause, false);
    EXPECT_EQ(loop_.Mode(), PlayMode::Monitoring);
    loop_.PlayHint();
    ASSERT_EQ(loop_.Mode(), PlayMode::PlayHint);
    desk_.UserKey(vk::Pause, true);
    EXPECT_EQ(loop_.Mode(), PlayMode::Monitoring);
    desk_.RunFor(2000);
    EXPECT_TRUE(ProgramPresses().empty());
}

TEST_F(StopPathsTest, ASettingsFileNamesAnotherStopKey) {
    settings_.stopKey = "f9";
    StartAutoPlay();
    EXPECT_EQ(loop_.StopKeyName(), "F9");
    EXPECT_FALSE(desk_.IsHotKeyRegistered(vk::Pause));
    desk_.UserKey(vk::F1 + 8, true);
    EXPECT_FALSE(loop_.IsAutoPlayRunning());
}

TEST_F(StopPathsTest, AnUnknownOrTakenStopKeyIsSaidOnceOnTheStatusLineAndInTheLog) {
    struct Case {
        const char* setting;
        bool pauseTaken;
        const char* said;
        const char* inUse;
    };
    const Case cases[] = {
        {"Shift", false, "The stop key \"Shift\" is not a key Tarnwick knows; Pause stops AutoPlay", "Pause"},
        {"Pause", true, "The stop key Pause is in use by another program", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        SimDesktop desk;
        desk.HoldHotKeyElsewhere(vk::Pause, c.pauseTaken);
        Settings settings;
        settings.stopKey = c.setting;
        GameScreen screen(desk.Ports());
        Engine engine([](WorkerBody body) {
            body();
            return true;
        });
        RecordingSlots slots;
        RecordingHints hints;
        GameStatistics stats(slots);
        NoteLog log;
        {
            ControlLoop loop(desk.Ports(), screen, engine, hints, slots, stats, settings, [] { return int64_t{0}; });
            loop.SetLog(log);
            loop.Start();
            EXPECT_EQ(slots.texts[slot::Status], c.said);
            EXPECT_EQ(log.Count(c.said), 1);
            EXPECT_EQ(loop.StopKeyName(), c.inUse);
            desk.RunFor(3000);
            EXPECT_EQ(log.Count("The stop key"), 1);
            desk.KillTimersOf(loop);
        }
        // The loop gives its key back.
        EXPECT_FALSE(desk.IsHotKeyRegistered(vk::Pause));
    }
}

TEST_F(StopPathsTest, ThePlayersOwnMouseMovementStopsAutoPlayAndItsOwnMovesDoNot) {
    StartAutoPlay();
    // AutoPlay's own clicks move the cursor again and again.
    ASSERT_TRUE(desk_.RunUntil([&] { return Presses() >= 3; }, 10000));
    EXPECT_TRUE(loop_.IsAutoPlayRunning());
    // A hand resting on the mouse drifts a pixel or two.
    desk_.UserMoveCursor({402, 301});
    desk_.RunFor(300);
    EXPECT_TRUE(loop_.IsAutoPlayRunning());
    desk_.UserMoveCursor({420, 310});
    desk_.RunFor(100);
    EXPECT_FALSE(loop_.IsAutoPlayRunning());
    EXPECT_EQ(log_.Count("AutoPlay stopped: the player moved the mouse"), 1);
}

// Away and back between two checks: the hand ends where it rested.
TEST_F(StopPathsTest, AMoveThereAndBackBetweenTwoChecksStopsAutoPlay) {
    StartAutoPlay();
    desk_.RunFor(1000);
    desk_.UserMoveCursor({400, 340});
    desk_.UserMoveCursor({400, 300});
    desk_.RunFor(100);
    EXPECT_FALSE(loop_.IsAutoPlayRunning());
}

TEST_F(StopPathsTest, MouseMovementDoesNotStopWhenTheSettingsSayNotNorRightAfterTheStart) {
    settings_.stopOnMouse = false;
    StartAutoPlay();
    desk_.RunFor(1000);
    desk_.UserMoveCursor({600, 200});
    desk_.RunFor(1000);
    EXPECT_TRUE(loop_.IsAutoPlayRunning());
    loop_.ToggleAutoPlay();

    // The hand that pressed AutoPlay leaves the button before the first step.
    settings_.stopOnMouse = true;
    loop_.ToggleAutoPlay();
    desk_.RunFor(200);
    desk_.UserMoveCursor({700, 100});
    desk_.RunFor(1500);
    EXPECT_TRUE(loop_.IsAutoPlayRunning());
}

TEST_F(StopPathsTest, MovingWithTheButtonHeldIsLeftToTheHoldRule) {
    StartAutoPlay();
    desk_.RunFor(1000);
    desk_.UserButton(MouseButton::Left, true);
    for (int i = 0; i < 10; ++i) {
        desk_.UserMoveCursor({300 + (i % 2) * 20, 300});
        desk_.RunFor(400);
    }
    desk_.UserButton(MouseButton::Left, false);
    desk_.RunFor(300);
    EXPECT_TRUE(loop_.IsAutoPlayRunning());
}

// The player presses while AutoPlay's own press is down: AutoPlay's release
// then releases the button as far as the key state goes, but the player's
// hand still holds it, and 3 s of it stop AutoPlay.
TEST_F(StopPathsTest, AHoldThatBeganDuringAnAutoPlayClickStopsItAfterThreeSeconds) {
    StartAutoPlay();
    bool pressed = false;
    desk_.SetInputHandler(page_, [&](const SimWindowInput& input) {
        if (pressed || input.kind != SimInputKind::Button || !input.down) return;
        pressed = true;
        desk_.UserButton(MouseButton::Left, true);
    });
    ASSERT_TRUE(desk_.RunUntil([&] { return pressed; }, 5000));
    const uint32_t held = desk_.TickCount();
    EXPECT_FALSE(desk_.IsKeyDown(vk::LButton));  // the injected release overwrote it
    const size_t presses = Presses();
    ASSERT_TRUE(desk_.RunUntil([&] { return !loop_.IsAutoPlayRunning(); }, 6000));
    const uint32_t after = desk_.TickCount() - held;
    EXPECT_GE(after, 3000u);
    EXPECT_LE(after, 3000u + 2u * 900u);  // checked once a step
    EXPECT_EQ(Presses(), presses);         // no click while the player held the button
    desk_.UserButton(MouseButton::Left, false);
}

// A system-wide mouse hook sits in the way of every program's mouse events:
// it is there only while AutoPlay or a Play Hint runs.
TEST_F(StopPathsTest, ThePlayersMouseIsWatchedOnlyWhilePlaying) {
    OpenGame();
    EXPECT_FALSE(desk_.IsPlayerMouseWatched());
    EXPECT_FALSE(desk_.PlayerMouseState().known);
    loop_.ToggleAutoPlay();
    ASSERT_TRUE(loop_.IsAutoPlayRunning());
    EXPECT_TRUE(desk_.IsPlayerMouseWatched());
    EXPECT_TRUE(desk_.PlayerMouseState().known);
    desk_.RunFor(1500);
    loop_.ToggleAutoPlay();
    EXPECT_FALSE(desk_.IsPlayerMouseWatched());
    loop_.PlayHint();
    ASSERT_EQ(loop_.Mode(), PlayMode::PlayHint);
    EXPECT_TRUE(desk_.IsPlayerMouseWatched());
    desk_.RunFor(4000);
    EXPECT_EQ(loop_.Mode(), PlayMode::Monitoring);
    EXPECT_FALSE(desk_.IsPlayerMouseWatched());
}

TEST_F(StopPathsTest, StopSaysWhetherSomethingWasStopped) {
    OpenGame();
    EXPECT_FALSE(loop_.Stop("Esc"));
    loop_.ToggleAutoPlay();
    EXPECT_TRUE(loop_.Stop("Esc"));
    EXPECT_FALSE(loop_.IsAutoPlayRunning());
    EXPECT_EQ(log_.Count("AutoPlay stopped: Esc"), 1);
    EXPECT_FALSE(loop_.Stop("Esc"));
}

TEST_F(StopPathsTest, TheActivityFollowsTheMode) {
    StartAutoPlay();
    EXPECT_EQ(loop_.Activity(), "AutoPlay running");
    const WindowId dialog = OpenOwnDialog();
    desk_.RunFor(1000);
    EXPECT_EQ(loop_.Activity(), "AutoPlay paused");
    desk_.CloseWindow(dialog);
    desk_.RunFor(1000);
    EXPECT_EQ(loop_.Activity(), "AutoPlay running");
    loop_.ToggleAutoPlay();
    EXPECT_EQ(loop_.Activity(), "Monitoring game...");
    loop_.PlayHint();
    EXPECT_EQ(loop_.Activity(), "Play Hint running");
}

// Options, About, Instructions, a menu: while one is open AutoPlay makes no
// click and the game is not brought over it; it goes on once it closes.
TEST_F(StopPathsTest, AWindowOfTheProgramsOwnPausesAutoPlayUntilItCloses) {
    StartAutoPlay();
    desk_.RunFor(2000);
    ASSERT_GT(Presses(), 0u);
    for (const char* className : {"#32770", "#32768"}) {  // a dialog, a menu
        SCOPED_TRACE(className);
        const WindowId dialog = OpenOwnDialog(className);
        const size_t before = Presses();
        desk_.RunFor(8000);
        EXPECT_EQ(Presses(), before);
        EXPECT_EQ(desk_.ForegroundWindow(), dialog);
        EXPECT_TRUE(loop_.IsAutoPlayRunning());
        EXPECT_TRUE(loop_.IsPaused());
        desk_.CloseWindow(dialog);
        desk_.Activate(page_);
        desk_.RunFor(3000);
        EXPECT_GT(Presses(), before);
        EXPECT_FALSE(loop_.IsPaused());
    }
    EXPECT_EQ(log_.Count("AutoPlay paused"), 2);
    EXPECT_EQ(log_.Count("AutoPlay goes on"), 2);
}

// The wait for a shot's effect that a pause interrupts is timed from the
// pause's end: eight seconds of an open dialog are not a late page.
TEST_F(StopPathsTest, APauseRightAfterAShotIsNotTakenForALatePage) {
    StartAutoPlay();
    desk_.RunFor(1000);
    const size_t before = Presses();
    while (Presses() == before) desk_.RunFor(1);
    const WindowId dialog = OpenOwnDialog();
    desk_.RunFor(8000);
    desk_.CloseWindow(dialog);
    desk_.Activate(page_);
    desk_.RunFor(3000);
    EXPECT_GT(Presses(), before + 1);
    EXPECT_EQ(log_.Count("the page took"), 0);
    EXPECT_EQ(log_.Count("the page did not change"), 0);
}

// A window of the program's own that opens while a press is on its way (the
// pause before it dispatches nothing, but a list's pause between actions
// does) keeps that press back.
TEST_F(StopPathsTest, AnOwnWindowOpenedJustBeforeThePressKeepsItBack) {
    StartAutoPlay();
    ASSERT_TRUE(desk_.RunUntil([&] { return Presses() >= 1; }, 5000));
    WindowId dialog = 0;
    desk_.SetInputHandler(page_, [&](const SimWindowInput& input) {
        // The cursor arrives over the game: the dialog opens before the press.
        if (dialog == 0 && input.kind == SimInputKind::Move) dialog = OpenOwnDialog();
    });
    const size_t before = Presses();
    ASSERT_TRUE(desk_.RunUntil([&] { return dialog != 0; }, 5000));
    desk_.RunFor(2000);
    EXPECT_EQ(Presses(), before);
}

struct GuardCase {
    const char* name;
    // What happens between the capture and the press.
    void (*interfere)(SimDesktop& desk, WindowId page);
    const char* logged;
};

const GuardCase kGuardCases[] = {
    {"Moved", [](SimDesktop& desk, WindowId page) { desk.MoveWindow(page, {60, 30}); },
     "a press was left out: the game window moved or changed size since the capture"},
    {"Resized", [](SimDesktop& desk, WindowId page) { desk.ResizeWindow(page, 800, 700); },
     "a press was left out: the game window moved or changed size since the capture"},
    {"Covered",
     [](SimDesktop& desk, WindowId) {
         SimWindowSetup toast;
         toast.className = "Toast";
         toast.rect = Rect{0, 0, 1280, 1024};
         toast.topmost = true;
         toast.activateOnClick = false;
         desk.AddWindow(toast);
     },
     "a press was left out: another window is under the click point"},
    {"CursorMoved", [](SimDesktop& desk, WindowId) { desk.UserMoveCursor({700, 60}); },
     "a press was left out: the cursor left the click point"},
    // Without a hook that tells the hand apart, the cursor's place tells.
    {"CursorMovedHandUnknown",
     [](SimDesktop& desk, WindowId) {
         desk.TellPlayerMouse(false);
         desk.UserMoveCursor({700, 60});
     },
     "a press was left out: the cursor left the click point"},
    {"NotInFront",
     [](SimDesktop& desk, WindowId) {
         SimWindowSetup other;
         other.className = "Notepad";
         other.rect = Rect{1000, 900, 1100, 1000};
         desk.Activate(desk.AddWindow(other));
     },
     "a press was left out: the game window is not in front"},
};

class PressGuardTest : public StopPathsTest, public ::testing::WithParamInterface<GuardCase> {};

// The interference comes while the cursor moves onto the click point, after
// the capture: the press that would follow is not made, the cause is logged
// once, and the step is tried again.
TEST_P(PressGuardTest, APressIsMadeOnlyOnTheGameWindowTheCaptureSaw) {
    StartAutoPlay();
    ASSERT_TRUE(desk_.RunUntil([&] { return Presses() >= 1; }, 5000));
    bool done = false;
    desk_.SetInputHandler(page_, [&](const SimWindowInput& input) {
        if (done || input.kind != SimInputKind::Move) return;
        done = true;
        GetParam().interfere(desk_, page_);
    });
    const size_t before = Presses();
    ASSERT_TRUE(desk_.RunUntil([&] { return done; }, 5000));
    desk_.RunFor(1);
    EXPECT_EQ(Presses(), before);
    EXPECT_EQ(log_.Count(GetParam().logged), 1);
    desk_.RunFor(3000);
    EXPECT_EQ(log_.Count(GetParam().logged), 1);
}

INSTANTIATE_TEST_SUITE_P(Interference, PressGuardTest, ::testing::ValuesIn(kGuardCases),
                         [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

// Under Wine the cursor position answers the X pointer's place, which the
// program's own moves leave where the hand put it: only the hand's own
// movement means the cursor left the click point.
TEST_F(StopPathsTest, ACursorPositionThatDoesNotFollowTheProgramsMovesHoldsNoPressBack) {
    desk_.AnswerCursorFromHand(true);
    StartAutoPlay();
    ASSERT_TRUE(desk_.RunUntil([&] { return Presses() >= 5; }, 10000));
    EXPECT_EQ(log_.Count("a press was left out"), 0);
    for (const SimInputEvent& press : ProgramPresses()) EXPECT_EQ(press.window, page_);
}

struct LeftOutHintCase {
    const char* name;
    int handMoves;  // the program's moves onto the game the hand takes back
    size_t presses;
    const char* stopped;
};

const LeftOutHintCase kLeftOutHintCases[] = {
    {"Once", 1, 1, "Play Hint stopped: done"},
    {"Always", 1000, 0, "Play Hint stopped: nothing to do for 3 s"},
};

class LeftOutHintTest : public StopPathsTest, public ::testing::WithParamInterface<LeftOutHintCase> {};

// Play Hint's press left out (the player's hand took the cursor off its
// point) is no move made: it is tried again next period, and the give-up time
// ends a Play Hint whose presses are all left out.
TEST_P(LeftOutHintTest, APlayHintWhosePressWasLeftOutTriesAgainWithinItsGiveUpTime) {
    const LeftOutHintCase& c = GetParam();
    OpenGame();
    desk_.UserMoveCursor({400, 300});
    desk_.ClearInputLog();
    int moves = 0;
    // The hand takes the cursor off the game, where this handler does not
    // hear of it: every move it hears of is the program's.
    desk_.SetInputHandler(page_, [&](const SimWindowInput& input) {
        if (input.kind != SimInputKind::Move || moves >= c.handMoves) return;
        ++moves;
        desk_.UserMoveCursor({1200, 1000});
    });
    loop_.PlayHint();
    ASSERT_EQ(loop_.Mode(), PlayMode::PlayHint);
    ASSERT_TRUE(desk_.RunUntil([&] { return loop_.Mode() == PlayMode::Monitoring; }, 5000));
    EXPECT_EQ(Presses(), c.presses);
    EXPECT_GE(moves, 1);
    EXPECT_EQ(log_.Count("a press was left out: the cursor left the click point"), 1);
    EXPECT_EQ(log_.Count(c.stopped), 1);
}

INSTANTIATE_TEST_SUITE_P(PlayHint, LeftOutHintTest, ::testing::ValuesIn(kLeftOutHintCases),
                         [](const ::testing::TestParamInfo<LeftOutHintCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(StopPathsTest, AMovedGameWindowIsPlayedOnAtItsNewPlace) {
    StartAutoPlay();
    ASSERT_TRUE(desk_.RunUntil([&] { return Presses() >= 1; }, 5000));
    desk_.MoveWindow(page_, {120, 40});
    desk_.ClearInputLog();
    ASSERT_TRUE(desk_.RunUntil([&] { return Presses() >= 2; }, 5000));
    for (const SimInputEvent& press : ProgramPresses()) EXPECT_EQ(press.window, page_);
}

// A notification over the shooter: the step waits, nothing is clicked, and
// play goes on when it is gone.
TEST_F(StopPathsTest, AnotherProgramsWindowOverTheReadRegionsMakesTheStepWait) {
    StartAutoPlay();
    ASSERT_TRUE(desk_.RunUntil([&] { return Presses() >= 1; }, 5000));
    SimWindowSetup toast;
    toast.className = "Toast";
    toast.rect = Rect{anchor_.x + 20, anchor_.y - 40, anchor_.x + 220, anchor_.y + 40};
    toast.topmost = true;
    toast.activateOnClick = false;
    const WindowId shown = desk_.AddWindow(toast);
    const size_t before = Presses();
    desk_.RunFor(2000);
    EXPECT_EQ(Presses(), before);
    EXPECT_EQ(log_.Count("a step waits: another window lies over the game"), 1);
    desk_.CloseWindow(shown);
    ASSERT_TRUE(desk_.RunUntil([&] { return Presses() > before; }, 3000));
    for (const SimInputEvent& press : ProgramPresses()) EXPECT_EQ(press.window, page_);
}

}  // namespace
}  // namespace tw::testing
