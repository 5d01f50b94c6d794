#include "app/control_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/program_constants.h"
#include "screen/ball_colours.h"
#include "tests/support/loop_fixture.h"

namespace tw::testing {
namespace {

class ControlLoopTest : public LoopFixture {};

TEST_F(ControlLoopTest, StatusTextsFollowTheGame) {
    loop_.Start();
    desk_.RunFor(600);
    EXPECT_EQ(slots_.texts[slot::Status], "Game Not Found");
    page_ = AddPage("Chrome_WidgetWin_1", {20, 10}, 900, 700);
    desk_.RunFor(500);
    // This text and the next one differ in the case of the first letter alone; the comparison is
    // case-sensitive and so tells the two phases apart.
    EXPECT_EQ(slots_.texts[slot::Status], "searching for game area");  // zoom reset still pending
    desk_.Activate(page_);
    desk_.RunFor(3500);
    EXPECT_EQ(slots_.texts[slot::Status], "Searching for game area");
    StickMiniGame(page_, anchor_, 3, {100, -260}, false);
    desk_.RunFor(3500);
    EXPECT_EQ(slots_.texts[slot::Status], "Monitoring game...");
    // AlwaysHint: every monitor run shows a hint.
    ASSERT_FALSE(hints_.shown.empty());
    EXPECT_EQ(hints_.shown.back(), (ActionList{action::Shoot}));
}

// The reader only says when the browser's zoom reset is due; the monitor
// cycle sends it, once, to the browser in front.
TEST_F(ControlLoopTest, TheMonitorCycleResetsTheBrowsersZoomOnce) {
    const auto zoomKeys = [&] {
        std::vector<uint32_t> keys;
        for (const SimInputEvent& e : desk_.InputLog()) {
            if (e.kind == SimInputKind::Key && e.source == SimInputSource::Program) keys.push_back(e.key);
        }
        return keys;
    };
    loop_.Start();
    page_ = AddPage("Chrome_WidgetWin_1", {20, 10}, 900, 700);
    desk_.Activate(page_);
    desk_.RunFor(2500);
    EXPECT_TRUE(zoomKeys().empty());
    desk_.RunFor(1500);
    EXPECT_EQ(zoomKeys(), (std::vector<uint32_t>{0x11, 0x30, 0x30, 0x11}));
    desk_.RunFor(5000);
    EXPECT_EQ(zoomKeys().size(), 4u);
}

TEST_F(ControlLoopTest, ANoticeHoldsTheStatusLineForSixSecondsThenTheStatusReturns) {
    loop_.Start();
    desk_.RunFor(600);
    ASSERT_EQ(slots_.texts[slot::Status], "Game Not Found");
    loop_.ShowNotice("Look \"mine\": 157.bmp skipped (not a BMP file)");
    // 5500 ms is still inside the six seconds; the further 1000 ms reach 6500, half a second past
    // the end.
    desk_.RunFor(5500);
    EXPECT_EQ(slots_.texts[slot::Status], "Look \"mine\": 157.bmp skipped (not a BMP file)");
    desk_.RunFor(1000);
    EXPECT_EQ(slots_.texts[slot::Status], "Game Not Found");
}

TEST_F(ControlLoopTest, AutoPlayWithoutAGameSaysWhatToDoAndTheHintButtonsAreGreyedOut) {
    loop_.Start();
    desk_.RunFor(600);
    ASSERT_EQ(slots_.texts[slot::Status], "Game Not Found");
    EXPECT_FALSE(slots_.gameInView);
    // No browser window with the game: open it.
    loop_.ToggleAutoPlay();
    EXPECT_FALSE(loop_.IsAutoPlayRunning());
    EXPECT_EQ(slots_.texts[slot::Status], "Open the game in your browser first");
    EXPECT_TRUE(ProgramPresses().empty());
    desk_.RunFor(5500);
    EXPECT_EQ(slots_.texts[slot::Status], "Open the game in your browser first");
    desk_.RunFor(1000);
    EXPECT_EQ(slots_.texts[slot::Status], "Game Not Found");

    // The browser window is there, the game in it not yet: show it whole.
    page_ = AddPage("Chrome_WidgetWin_1", {20, 10}, 900, 700);
    desk_.Activate(page_);
    desk_.RunFor(3500);
    ASSERT_EQ(slots_.texts[slot::Status], "Searching for game area");
    loop_.ToggleAutoPlay();
    EXPECT_FALSE(loop_.IsAutoPlayRunning());
    EXPECT_EQ(slots_.texts[slot::Status], "Show the whole game in the browser first");
    EXPECT_FALSE(slots_.gameInView);
    desk_.RunFor(6500);
    EXPECT_EQ(slots_.texts[slot::Status], "Searching for game area");

    // Found: the hint buttons act again, and AutoPlay starts.
    StickMiniGame(page_, anchor_, 3, {100, -260}, false);
    desk_.RunFor(3500);
    ASSERT_EQ(slots_.texts[slot::Status], "Monitoring game...");
    EXPECT_TRUE(slots_.gameInView);
    loop_.ToggleAutoPlay();
    EXPECT_TRUE(loop_.IsAutoPlayRunning());
}

TEST_F(ControlLoopTest, StatusSaysThinkingWhileTheEngineComputes) {
    OpenGame();
    desk_.RunFor(600);
    ASSERT_EQ(slots_.texts[slot::Status], "Monitoring game...");
    // The aim search now waits for the test to finish it.
    std::vector<WorkerBody> pending;
    // Returning true reports the worker as started although its body is merely stored. The engine
    // therefore stays busy until the test calls the body.
    starter_ = [&](WorkerBody body) {
        pending.push_back(body);
        return true;
    };
    stickers_[page_].pop_back();  // a changed board: the next hint computes
    desk_.RunFor(500);
    // Exactly one body: monitor runs that find the engine busy must not start a second search.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(slots_.texts[slot::Status], "Thinking...");
    desk_.RunFor(1000);
    EXPECT_EQ(slots_.texts[slot::Status], "Thinking...");
    // The search runs here on the test's own thread, so it ends at a known moment; the status
    // follows with a later monitor run.
    pending.back()();
    desk_.RunFor(500);
    EXPECT_EQ(slots_.texts[slot::Status], "Monitoring game...");
}

// A hint asked for stays on the view for a whole monitoring period, also
// when it is asked for just before a monitoring cycle: the cycle that
// repaints the view without it comes a period after the hint.
TEST_F(ControlLoopTest, ShowHintsMarkerStaysAWholeMonitoringPeriod) {
    settings_.alwaysHint = false;
    OpenGame();
    // Right after a monitoring cycle, then until just before the next one.
    const size_t before = hints_.states.size();
    ASSERT_TRUE(desk_.RunUntil([&] { return hints_.states.size() > before; }, 1000));
    desk_.RunFor(490);
    const size_t shown = hints_.shown.size();
    loop_.ShowHint();
    ASSERT_EQ(hints_.shown.size(), shown + 1);
    const size_t states = hints_.states.size();
    desk_.RunFor(499);
    EXPECT_EQ(hints_.states.size(), states);
    EXPECT_EQ(hints_.shown.size(), shown + 1);
    desk_.RunFor(2);
    EXPECT_EQ(hints_.states.size(), states + 1);  // monitoring goes on
}

TEST_F(ControlLoopTest, ShowHintWhileTheEngineComputesShowsTheShotWhenItHasEnded) {
    // With hints on at all times, monitor runs would add to hints_.shown and blur the counts
    // below.
    settings_.alwaysHint = false;
    OpenGame();
    // Only the hint's own readings are counted from here.
    desk_.KillTimer(loop_, timer::Monitor);
    std::vector<WorkerBody> pending;
    starter_ = [&](WorkerBody body) {
        pending.push_back(body);
        return true;
    };
    // Changing the board keeps the engine from answering with the shot it already has.
    stickers_[page_].pop_back();
    const size_t states = hints_.states.size();
    const size_t shown = hints_.shown.size();
    loop_.ShowHint();
    ASSERT_EQ(pending.size(), 1u);
    // The state appears at once, the shot does not: the two lists grow at different moments.
    EXPECT_EQ(hints_.states.size(), states + 1);
    EXPECT_EQ(hints_.shown.size(), shown);
    ASSERT_TRUE(desk_.FindTimer(loop_, timer::HintPoll).has_value());
    EXPECT_EQ(desk_.FindTimer(loop_, timer::HintPoll)->period, 20u);
    // Ten poll periods of 20 ms pass without a result, and the timer must survive them.
    desk_.RunFor(200);  // the poll keeps waiting
    EXPECT_EQ(hints_.shown.size(), shown);
    ASSERT_TRUE(desk_.FindTimer(loop_, timer::HintPoll).has_value());

    pending.back()();
    // Checked before time moves on, so that a missing hint below is not confused with a search
    // that found no aim point.
    ASSERT_NE(engine_.AimPoint(), kNoPoint);
    // One poll period is enough to show the shot and to end the poll.
    desk_.RunFor(20);
    EXPECT_FALSE(desk_.FindTimer(loop_, timer::HintPoll).has_value());
    ASSERT_EQ(hints_.shown.size(), shown + 1);
    EXPECT_EQ(hints_.shown.back(), (ActionList{action::Shoot}));
    // The state shown with it is a fresh reading.
    EXPECT_EQ(hints_.states.size(), states + 2);
    EXPECT_TRUE(ProgramPresses().empty());  // a hint clicks nothing
}

TEST_F(ControlLoopTest, AutoPlayLiftsTheCursorAndPlayHintDoesNot) {
    OpenGame();
    desk_.UserMoveCursor({400, 300});
    loop_.ToggleAutoPlay();
    ASSERT_TRUE(loop_.IsAutoPlayRunning());
    // The cursor goes up 25 pixels, from 300 to 275, with x unchanged.
    EXPECT_EQ(desk_.CursorPos(), (Point{400, 275}));
    loop_.ToggleAutoPlay();

    desk_.UserMoveCursor({400, 300});
    // Cleared after the user's own move, so the empty log at the end means that starting Play Hint
    // sent no input at all.
    desk_.ClearInputLog();
    loop_.PlayHint();
    ASSERT_TRUE(loop_.IsAutoPlayRunning());
    EXPECT_EQ(desk_.CursorPos(), (Point{400, 300}));
    EXPECT_TRUE(desk_.InputLog().empty());
}

TEST_F(ControlLoopTest, PlayTimeDecidesTheLimitTimerAndNeverChangesTheSettings) {
    OpenGame();
    struct Case {
        int playTime;
        uint32_t limitMs;  // 0: no limit timer
    };
    const Case cases[] = {{6, 0}, {5, 86400000u}, {0, 3600000u}};
    for (const Case& c : cases) {
        settings_.playTime = c.playTime;
        settings_.alwaysPlayAgain = false;
        const Settings before = settings_;
        loop_.ToggleAutoPlay();
        ASSERT_TRUE(loop_.IsAutoPlayRunning()) << c.playTime;
        const auto limit = desk_.FindTimer(loop_, timer::PlayTimeLimit);
        EXPECT_EQ(limit.has_value(), c.limitMs != 0) << c.playTime;
        if (limit) {
            EXPECT_EQ(limit->period, c.limitMs) << c.playTime;
        }
        // Under a limit AutoPlay goes from game to game all the same.
        EXPECT_EQ(PlaysAgain(settings_, loop_.Session()), c.limitMs != 0) << c.playTime;
        loop_.ToggleAutoPlay();
        EXPECT_FALSE(desk_.FindTimer(loop_, timer::PlayTimeLimit).has_value()) << c.playTime;
        EXPECT_EQ(settings_, before) << c.playTime;
    }
}

TEST_F(ControlLoopTest, AutoPlayIsRefusedWhileTheAreaIsNotLocated) {
    loop_.ToggleAutoPlay();
    EXPECT_FALSE(loop_.IsAutoPlayRunning());
    // A refused start must not change the button's look even briefly.
    EXPECT_TRUE(slots_.looks.empty());
}

class StepPeriodTest : public ControlLoopTest, public ::testing::WithParamInterface<int> {};

TEST_P(StepPeriodTest, FollowsPlaySpeedAndTheFirstStepComesAfterHalfASecond) {
    const int speed = GetParam();
    settings_.playSpeed = speed;
    OpenGame();
    desk_.ClearInputLog();
    // Read directly before the toggle, because the first step is timed from the start of AutoPlay.
    const uint32_t start = desk_.TickCount();
    loop_.ToggleAutoPlay();
    ASSERT_TRUE(loop_.IsAutoPlayRunning());
    // Long enough for three shots even at the slowest click. At speed 1 this is 500 + 3 * 501 =
    // 2003 ms, while the third shot comes at 600 + 2 * 436 = 1472 ms at the latest.
    desk_.RunFor(500 + 3 * (speed * 301 + 200));
    loop_.ToggleAutoPlay();
    const std::vector<uint32_t> shots = ShotTicks();
    ASSERT_GE(shots.size(), 3u);
    // First shot: the step at +500, then 100 ms before pressing.
    EXPECT_EQ(shots[0] - start, 500u + 100u);
    // Next steps: the period counts from the end of the previous run, which
    // spent 100 + (8..15) + 20 ms clicking.
    for (size_t i = 1; i < shots.size(); ++i) {
        // Measured from press to press. The bounds add 100 + 8 + 20 = 128 and 100 + 15 + 20 = 135
        // to the period, so speed 2 gives 730 to 737 ms.
        const uint32_t gap = shots[i] - shots[i - 1];
        EXPECT_GE(gap, speed * 301u + 128u);
        EXPECT_LE(gap, speed * 301u + 135u);
    }
}

// The step periods are 301, 602 and 3010 ms.
INSTANTIATE_TEST_SUITE_P(PlaySpeeds, StepPeriodTest, ::testing::Values(1, 2, 10));

TEST_F(ControlLoopTest, StopsAtTheResultsPanelWhenNotPlayingAgain) {
    settings_.alwaysPlayAgain = false;
    // The results panel is there from the beginning, so the first step already meets a finished
    // game.
    OpenGame(true);
    desk_.ClearInputLog();
    loop_.ToggleAutoPlay();
    // Just past the first step at 500 ms.
    desk_.RunFor(600);
    EXPECT_FALSE(loop_.IsAutoPlayRunning());
    EXPECT_TRUE(ShotTicks().empty());
    // One switch on and one off: stopping must not set the look twice.
    EXPECT_EQ(slots_.looks, (std::vector<bool>{true, false}));
}

TEST_F(ControlLoopTest, PlayTimeLimitFinishesTheGameThenStops) {
    settings_.playTime = 0;  // one hour
    OpenGame();
    loop_.ToggleAutoPlay();
    // Skip most of the hour at once: late timers fire once, as on a busy
    // machine, and the limit timer has not fired yet.
    desk_.RunFor(1000);
    desk_.Advance(3600000 - 3000);
    desk_.RunFor(1000);
    EXPECT_FALSE(loop_.Session().playTimeOver);
    desk_.RunFor(2000);
    EXPECT_TRUE(loop_.Session().playTimeOver);
    EXPECT_TRUE(loop_.IsAutoPlayRunning());  // the current game goes on
    StickMiniGame(page_, anchor_, 3, {100, -260}, true);  // its results panel
    desk_.RunFor(1500);
    EXPECT_FALSE(loop_.IsAutoPlayRunning());
    // Starting again allows another hour.
    loop_.ToggleAutoPlay();
    EXPECT_FALSE(loop_.Session().playTimeOver);
    EXPECT_TRUE(desk_.FindTimer(loop_, timer::PlayTimeLimit).has_value());
}

// Options confirmed after the limit was reached hand over settings that say
// "play again" (as the options rules make them under a limit): the session
// has decided, and AutoPlay still stops when the game ends.
TEST_F(ControlLoopTest, OptionsConfirmedAfterTheLimitDoNotCancelTheStop) {
    settings_.playTime = 0;
    OpenGame();
    loop_.ToggleAutoPlay();
    desk_.RunFor(1000);
    desk_.Advance(3600000);
    desk_.RunFor(1000);
    ASSERT_TRUE(loop_.Session().playTimeOver);
    Settings confirmed = settings_;
    confirmed.alwaysPlayAgain = true;
    PlayAgainUnderATimeLimit(confirmed);
    settings_ = confirmed;
    desk_.RunFor(2000);
    EXPECT_TRUE(loop_.IsAutoPlayRunning());
    StickMiniGame(page_, anchor_, 3, {100, -260}, true);
    desk_.RunFor(1500);
    EXPECT_FALSE(loop_.IsAutoPlayRunning());
}

TEST_F(ControlLoopTest, HoldingTheButtonStillForThreeSecondsHandsControlBack) {
    OpenGame();
    loop_.ToggleAutoPlay();
    desk_.RunFor(700);
    desk_.UserMoveCursor({400, 300});
    desk_.UserButton(MouseButton::Left, true);
    // Held for 2500 ms, still under the three seconds; the next run brings it to 4000 ms.
    desk_.RunFor(2500);
    EXPECT_TRUE(loop_.IsAutoPlayRunning());
    desk_.RunFor(1500);
    EXPECT_FALSE(loop_.IsAutoPlayRunning());
    desk_.UserButton(MouseButton::Left, false);
}

TEST_F(ControlLoopTest, HoldingWhileMovingInLargeStridesKeepsPlaying) {
    OpenGame();
    loop_.ToggleAutoPlay();
    desk_.RunFor(700);
    desk_.UserButton(MouseButton::Left, true);
    for (int i = 0; i < 20; ++i) {
        // The cursor alternates between x = 300 and x = 320 every 400 ms. Over 20 rounds the
        // button is held for 8000 ms, far longer than a still hold would be allowed.
        desk_.UserMoveCursor({300 + (i % 2) * 20, 300});
        desk_.RunFor(400);
    }
    EXPECT_TRUE(loop_.IsAutoPlayRunning());
    desk_.UserButton(MouseButton::Left, false);
}

TEST_F(ControlLoopTest, HoldingOverTheAutoPlayButtonIsLeftToTheButton) {
    OpenGame();
    const WindowId button = AddPage("Button", {1000, 900}, 100, 40, "AutoPlay");
    // Tells the loop which window is the AutoPlay button; the exception for holding depends on it.
    loop_.SetWindows(0, button);
    loop_.ToggleAutoPlay();
    desk_.Activate(page_);
    desk_.RunFor(700);
    // The middle of the button: 1000 + 50 and 900 + 20.
    desk_.UserMoveCursor({1050, 920});
    desk_.UserButton(MouseButton::Left, true);
    // Puts the game in front again, so that a lost foreground plays no part in the five seconds
    // that follow.
    desk_.Activate(page_);
    desk_.RunFor(5000);
    EXPECT_TRUE(loop_.IsAutoPlayRunning());
    desk_.UserButton(MouseButton::Left, false);
}

TEST_F(ControlLoopTest, PlayHintMakesExactlyOneMove) {
    OpenGame();
    desk_.ClearInputLog();
    loop_.PlayHint();
    EXPECT_TRUE(loop_.IsAutoPlayRunning());
    // Time enough for several steps, so a single shot shows that Play Hint ended by itself.
    desk_.RunFor(3000);
    EXPECT_FALSE(loop_.IsAutoPlayRunning());
    EXPECT_FALSE(loop_.IsPlayHint());
    EXPECT_EQ(ShotTicks().size(), 1u);
}

TEST_F(ControlLoopTest, PlayHintThatCouldNotStartLeavesAutoPlayWhole) {
    OpenGame();
    // The game goes before a monitor run notices: located, but the toggle's
    // own search fails.
    const std::vector<Sticker> game = stickers_[page_];
    // Clearing the page without letting time pass leaves the loop believing that the area is
    // located.
    stickers_[page_].clear();
    loop_.PlayHint();
    ASSERT_FALSE(loop_.IsAutoPlayRunning());
    // A flag left set here would turn the next AutoPlay into a single move.
    EXPECT_FALSE(loop_.IsPlayHint());

    stickers_[page_] = game;
    // Monitoring has to find the area again first, as AutoPlay is refused until then.
    ASSERT_TRUE(desk_.RunUntil([&] { return screen_->IsAreaLocated(); }, 4000));
    desk_.ClearInputLog();
    const Point before = desk_.CursorPos();
    loop_.ToggleAutoPlay();
    ASSERT_TRUE(loop_.IsAutoPlayRunning());
    // The lift by 25 pixels belongs to AutoPlay and not to Play Hint, so it shows which of the two
    // has started.
    EXPECT_EQ(desk_.CursorPos(), (Point{before.x, before.y - 25}));
    desk_.RunFor(3000);
    EXPECT_TRUE(loop_.IsAutoPlayRunning());
    // Three shots or more rule out a leftover Play Hint, which would stop after one.
    EXPECT_GE(ShotTicks().size(), 3u);
}

TEST_F(ControlLoopTest, PlayHintGivesUpAfterThreeSecondsOfEmptyLists) {
    OpenGame(false, false);  // nothing to aim at
    desk_.ClearInputLog();
    const uint32_t start = desk_.TickCount();
    loop_.PlayHint();
    ASSERT_TRUE(desk_.RunUntil([&] { return !loop_.IsAutoPlayRunning(); }, 10000));
    EXPECT_GE(desk_.TickCount() - start, 3000u);
    // 602 is one step period at speed 2 (2 * 301), since the end is noticed at a step; 200 ms are
    // left for the work around it.
    EXPECT_LE(desk_.TickCount() - start, 3000u + 602u + 200u);
    EXPECT_TRUE(ShotTicks().empty());
}

TEST_F(ControlLoopTest, StoppingWhileThePollWaitsExecutesNothing) {
    OpenGame();
    // The aim search now takes 300 ms of virtual time.
    std::vector<WorkerBody> pending;
    starter_ = [&](WorkerBody body) {
        pending.push_back(body);
        return true;
    };
    // Finishes a stored search at a step whose tick is a multiple of 300: one stored at tick 1250
    // can end at 1500. The wait is thus up to 300 ms.
    desk_.SetStepHook([&] {
        if (!pending.empty() && desk_.TickCount() % 300 == 0) {
            // Taken out and cleared before the call, so that a search started from within the body
            // is stored afresh and not wiped out afterwards.
            auto body = pending.back();
            pending.clear();
            body();
        }
    });
    // Change the board so the engine computes again.
    stickers_[page_].pop_back();
    desk_.ClearInputLog();
    loop_.ToggleAutoPlay();
    // The loop is now in the middle of a step, waiting for the engine; the second toggle has to
    // arrive in this state.
    ASSERT_TRUE(desk_.RunUntil([&] { return !loop_.IsReady(); }, 2000));
    ASSERT_TRUE(engine_.IsBusy());
    loop_.ToggleAutoPlay();
    // The loop becomes ready again after the stop, without carrying out the shot it was waiting
    // for.
    ASSERT_TRUE(desk_.RunUntil([&] { return loop_.IsReady(); }, 2000));
    desk_.RunFor(2000);
    EXPECT_TRUE(ShotTicks().empty());
    // A step timer left behind would go on playing after the stop.
    EXPECT_FALSE(desk_.FindTimer(loop_, timer::AutoPlayStep).has_value());
    // The hook refers to the local `pending`, so it must be gone before the test body ends.
    desk_.SetStepHook(nullptr);
}

TEST_F(ControlLoopTest, TheSearchStepThatFindsTheGameIsTheCycleThatReadsIt) {
    settings_.alwaysHint = false;
    page_ = AddPage("Chrome_WidgetWin_1", {20, 10}, 900, 700);
    StickMiniGame(page_, anchor_, 3, {100, -260}, false);
    desk_.Activate(page_);
    // The search phase of every capture, by tick.
    std::vector<std::pair<uint32_t, int32_t>> captures;
    desk_.SetCaptureHook([&] { captures.emplace_back(desk_.TickCount(), screen_->Where().searchPhase); });
    loop_.Start();
    ASSERT_TRUE(desk_.RunUntil([&] { return screen_->IsAreaLocated(); }, 6000));
    ASSERT_FALSE(captures.empty());
    const uint32_t found = captures.back().first;
    ASSERT_LT(captures.back().second, 7);
    // The cycle that found the game showed its reading...
    ASSERT_EQ(hints_.states.size(), 1u);
    EXPECT_EQ(slots_.texts[slot::Status], "Monitoring game...");
    // ... and did not search the square around it a second time.
    for (const auto& [tick, phase] : captures) {
        if (tick == found) {
            EXPECT_LT(phase, 7) << "tick " << tick;
        }
    }
    // The next cycle, locked, reads the same board.
    desk_.RunFor(500);
    ASSERT_EQ(hints_.states.size(), 2u);
    EXPECT_EQ(captures.back().second, 7);
    EXPECT_EQ(hints_.states[0], hints_.states[1]);
}

struct PollCase {
    const char* name;
    bool gameStays;
    bool shot;
};

void PrintTo(const PollCase& c, std::ostream* out) { *out << c.name; }

class PollTest : public ControlLoopTest, public ::testing::WithParamInterface<PollCase> {};

TEST_P(PollTest, ChecksTheGameIsStillThereWithoutReadingIt) {
    const PollCase& c = GetParam();
    OpenGame();
    std::vector<WorkerBody> pending;
    starter_ = [&](WorkerBody body) {
        pending.push_back(body);
        return true;
    };
    stickers_[page_].pop_back();  // a changed board: the step computes
    desk_.ClearInputLog();
    loop_.ToggleAutoPlay();
    ASSERT_TRUE(desk_.RunUntil([&] { return !pending.empty(); }, 2000));
    const size_t readings = hints_.states.size();
    const StateString state = screen_->LastReading().state;
    if (!c.gameStays) stickers_[page_].clear();
    pending.back()();
    pending.clear();
    ASSERT_TRUE(desk_.RunUntil([&] { return loop_.IsReady(); }, 500));
    EXPECT_EQ(ShotTicks().size(), c.shot ? 1u : 0u) << c.name;
    // Nothing was read for the shot: the step's reading is the last one...
    EXPECT_EQ(hints_.states.size(), readings) << c.name;
    EXPECT_EQ(screen_->LastReading().state, state) << c.name;
    // ... and only the search square and its surroundings were taken.
    const Rect part = screen_->LastFrame().Part();
    const Rect square = screen_->IsAreaLocated()
                            ? SearchReach(Rect{anchor_.x - 25, anchor_.y - 25, anchor_.x + 25, anchor_.y + 25})
                            : part;
    EXPECT_EQ(part, square) << c.name;
    if (c.gameStays) {
        EXPECT_TRUE(screen_->IsAreaLocated());
        EXPECT_EQ(screen_->Anchor(), anchor_);
    }
}

INSTANTIATE_TEST_SUITE_P(AutoPlay, PollTest,
                         ::testing::Values(PollCase{"game stays", true, true}, PollCase{"game gone", false, false}),
                         [](const ::testing::TestParamInfo<PollCase>& info) {
                             return info.param.gameStays ? "GameStays" : "GameGone";
                         });

TEST_F(ControlLoopTest, ShowHintIsIgnoredWhilePlaying) {
    settings_.alwaysHint = false;
    OpenGame();
    loop_.ShowHint();
    // Shows that the request works while idle; otherwise the unchanged count below would prove
    // nothing.
    ASSERT_EQ(hints_.shown.size(), 1u);
    loop_.ToggleAutoPlay();
    loop_.ShowHint();
    EXPECT_EQ(hints_.shown.size(), 1u);
}

TEST_F(ControlLoopTest, BugReportWindowPausesMonitoring) {
    OpenGame();
    desk_.RunFor(600);
    // Writes are counted because a status written again with the same text could not be seen in
    // the text itself.
    const int writes = slots_.writes[slot::Status];
    const size_t states = hints_.states.size();
    SimWindowSetup report;
    report.className = kBugReportWindowClass;
    report.title = kBugReportWindowTitle;
    report.rect = Rect{0, 0, 300, 200};
    const WindowId dialog = desk_.AddWindow(report);
    // The game is in front again, so it is the mere presence of the report window that pauses
    // monitoring.
    desk_.Activate(page_);
    desk_.RunFor(3000);
    EXPECT_EQ(slots_.writes[slot::Status], writes);
    EXPECT_EQ(hints_.states.size(), states);
    desk_.CloseWindow(dialog);
    desk_.RunFor(600);
    // Monitoring resumes by itself once the report window is closed.
    EXPECT_GT(slots_.writes[slot::Status], writes);
}

TEST_F(ControlLoopTest, ForegroundComesBackAfterAGracePeriod) {
    OpenGame();
    const WindowId other = AddPage("Notepad", {0, 0}, 300, 300, "Notes");
    desk_.Activate(page_);
    loop_.ToggleAutoPlay();
    desk_.RunFor(1000);
    // Lost: the run that notices waits three more seconds, then brings the
    // game back (3 to 3.5 s after the loss).
    for (int occasion = 0; occasion < 2; ++occasion) {
        // The second round shows that a loss after the loop has brought the game back gets the
        // full grace period again.
        const uint32_t lost = desk_.TickCount();
        desk_.Activate(other);
        ASSERT_TRUE(desk_.RunUntil([&] { return desk_.ForegroundWindow() == page_; }, 10000));
        const uint32_t back = desk_.TickCount() - lost;
        EXPECT_GE(back, 3000u) << occasion;
        EXPECT_LE(back, 3500u + 150u) << occasion;  // plus a step that may be clicking
        // Gives the loop time to see the game in front before it is lost again.
        desk_.RunFor(1000);
    }
}

TEST_F(ControlLoopTest, AfterTheUserReturnedDuringTheGraceALaterLossIsAnsweredAtOnce) {
    OpenGame();
    const WindowId other = AddPage("Notepad", {0, 0}, 300, 300, "Notes");
    desk_.Activate(page_);
    loop_.ToggleAutoPlay();
    desk_.RunFor(1000);
    desk_.Activate(other);
    desk_.RunFor(1000);          // grace period running
    desk_.Activate(page_);       // the user comes back by himself
    // Runs past the end of the grace period begun by the first loss, with the game in front
    // throughout.
    desk_.RunFor(3000);
    const uint32_t lost = desk_.TickCount();
    desk_.Activate(other);
    ASSERT_TRUE(desk_.RunUntil([&] { return desk_.ForegroundWindow() == page_; }, 10000));
    // One monitor period plus a possible click: the used-up grace period is not started again,
    // unlike in the test above.
    EXPECT_LE(desk_.TickCount() - lost, 500u + 150u);
}

TEST_F(ControlLoopTest, HeldButtonKeepsTheGameFromBeingBroughtBack) {
    OpenGame();
    const WindowId other = AddPage("Notepad", {0, 0}, 300, 300, "Notes");
    desk_.Activate(page_);
    loop_.ToggleAutoPlay();
    desk_.RunFor(1000);
    desk_.Activate(other);
    desk_.UserMoveCursor({100, 100});
    desk_.UserButton(MouseButton::Left, true);
    // Moving in strides keeps AutoPlay on; the game stays behind.
    for (int i = 0; i < 16; ++i) {
        // Sixteen rounds of 400 ms make 6400 ms, well past the 3 to 3.5 s after which the game
        // would otherwise be brought back.
        desk_.UserMoveCursor({100 + (i % 2) * 20, 100});
        desk_.RunFor(400);
    }
    EXPECT_EQ(desk_.ForegroundWindow(), other);
    EXPECT_TRUE(loop_.IsAutoPlayRunning());
    desk_.UserButton(MouseButton::Left, false);
}

TEST_F(ControlLoopTest, LostWindowStopsAutoPlay) {
    OpenGame();
    loop_.ToggleAutoPlay();
    desk_.RunFor(1000);
    desk_.CloseWindow(page_);
    // Long enough for the loop to notice the loss, stop AutoPlay and write the new status.
    desk_.RunFor(2000);
    EXPECT_FALSE(loop_.IsAutoPlayRunning());
    EXPECT_EQ(slots_.texts[slot::Status], "Game Not Found");
}

struct RecordingLog : EventLog {
    std::vector<std::string> lines;
    void Note(const std::string& text) override { lines.push_back(text); }
};

// Whether `lines` holds lines starting with each of `expected`, in that order.
::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    // The position never moves back, so the order counts while other lines may stand in between.
    // With lines a, x, b the expectation a, b passes and b, a fails.
    std::size_t at = 0;
    for (const std::string& want : expected) {
        while (at < lines.size() && lines[at].rfind(want, 0) != 0) ++at;
        // Lists the whole log in the failure, since the missing beginning alone would not show
        // what was written instead.
        if (at == lines.size()) {
            std::string all;
            for (const std::string& line : lines) all += "\n  " + line;
            return ::testing::AssertionFailure() << "no \"" << want << "\" in order in:" << all;
        }
        // Steps past the matched line, so two equal expectations need two separate lines.
        ++at;
    }
    return ::testing::AssertionSuccess();
}

enum class Scenario { WindowClosed, MouseHeld, ResultsNoReplay, NotLocated, PlayHint };

struct LogCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    Scenario scenario;
    std::vector<std::string> expected;  // line beginnings, in order
};

// The texts stop before the parts that vary, such as the window's title or the anchor's
// coordinates.
const LogCase kLogCases[] = {
    {"WindowClosed", Scenario::WindowClosed,
     {"game window found: \"", "game area located: anchor at ", "AutoPlay started (the AutoPlay button)",
      "AutoPlay stopped: the game window was lost", "game window lost", "game area lost"}},
    {"MouseHeld", Scenario::MouseHeld,
     {"game area located: ", "AutoPlay started (the AutoPlay button)",
      "AutoPlay stopped: the mouse button was held down for 3 s"}},
    {"ResultsNoReplay", Scenario::ResultsNoReplay,
     {"game area located: ", "results read: Games 1,", "AutoPlay started (the AutoPlay button)",
      "AutoPlay stopped: the game has ended and AlwaysPlayAgain is off"}},
    {"NotLocated", Scenario::NotLocated,
     {"AutoPlay not started (the AutoPlay button): the game area is not located"}},
    {"PlayHint", Scenario::PlayHint,
     {"game area located: ", "Play Hint started (the Play Hint button)", "Play Hint stopped: done"}},
};

class LoopLogTest : public ControlLoopTest, public ::testing::WithParamInterface<LogCase> {
protected:
    // Brings about one reason for AutoPlay to stop or not to start, and leaves the loop in a
    // settled state for the silence check in the test.
    void Play(Scenario scenario) {
        switch (scenario) {
            case Scenario::WindowClosed:
                OpenGame();
                loop_.ToggleAutoPlay();
                desk_.RunFor(1000);
                desk_.CloseWindow(page_);
                desk_.RunFor(2000);
                break;
            case Scenario::MouseHeld:
                OpenGame();
                loop_.ToggleAutoPlay();
                desk_.RunFor(700);
                desk_.UserMoveCursor({400, 300});
                desk_.UserButton(MouseButton::Left, true);
                // Four seconds without movement, past the three that hand control back.
                desk_.RunFor(4000);
                desk_.UserButton(MouseButton::Left, false);
                break;
            case Scenario::ResultsNoReplay:
                settings_.alwaysPlayAgain = false;
                OpenGame(true);
                loop_.ToggleAutoPlay();
                desk_.RunFor(600);
                break;
            case Scenario::NotLocated:
                // OpenGame would start the loop and locate a game, so this case starts it by
                // itself with no page.
                loop_.Start();
                desk_.RunFor(600);
                loop_.ToggleAutoPlay();
                break;
            case Scenario::PlayHint:
                OpenGame();
                loop_.PlayHint();
                desk_.RunFor(2000);
                break;
        }
    }
    RecordingLog log_;
};

TEST_P(LoopLogTest, SaysWhatChangedAndWhyAutoPlayStoppedOnlyOnce) {
    // Set before the scenario, because the lines about the window and the area are written as soon
    // as OpenGame starts the loop.
    loop_.SetLog(log_);
    Play(GetParam().scenario);
    EXPECT_TRUE(InOrder(log_.lines, GetParam().expected));
    // Nothing changes now: nothing more is written.
    const std::size_t before = log_.lines.size();
    // Many monitor runs go by in five seconds; a line written on every run and not on a change
    // would show up here.
    desk_.RunFor(5000);
    EXPECT_EQ(log_.lines.size(), before);
}

// Names the cases after their scenario, where the default would be a bare index.
INSTANTIATE_TEST_SUITE_P(Scenarios, LoopLogTest, ::testing::ValuesIn(kLogCases),
                         [](const ::testing::TestParamInfo<LogCase>& info) { return std::string(info.param.name); });

TEST_F(ControlLoopTest, TheLogCountsEachResultOnce) {
    RecordingLog log;
    loop_.SetLog(log);
    OpenGame(true);
    // The panel stays in view over many readings and must still count as one game.
    desk_.RunFor(3000);
    std::vector<std::string> results;
    for (const std::string& line : log.lines)
        if (line.rfind("results read: ", 0) == 0) results.push_back(line);
    // ASSERT and not EXPECT, because results[0] is read below.
    ASSERT_EQ(results.size(), 1u);
    const GameCounters& counters = stats_.Counters();
    // Built from the counters themselves, so the line has to agree with the statistics whatever
    // score the picture holds.
    EXPECT_EQ(results[0], "results read: Games " + std::to_string(counters.games) + ", HiScore " +
                              std::to_string(counters.highScore) + ", Tokens " + std::to_string(counters.tokens));
    EXPECT_EQ(counters.games, 1);
}


// ---- Waiting for the page to show a click ------------------------------------------

struct LateCase {
    const char* name;
    uint32_t showMs;             // the page shows each click this late
    uint32_t leastGap, mostGap;  // between two shots (press to press)
    const char* said;            // the log's one line about it
};

// 135 ms: the press's own pauses (ShotTicks counts presses).
const LateCase kLateCases[] = {
    {"ShownAtOnce", 0, 301 + 128, 301 + 135, nullptr},
    // Seen changed one look after the step's and agreed on one look later:
    // the page was not slower than play looks at it.
    {"ShownJustAfterTheStepsLook", 280, 360, 360 + 2 * kSettleAgreeMs + 135, nullptr},
    {"Shown700msLate", 700, 700 + kSettleAgreeMs, 700 + 2 * kSettleAgreeMs + 135, "the page took "},
    {"NeverShown", kNeverShown, kSettleCapMs, kSettleCapMs + kSettleAgreeMs + 135,
     "the page did not change after a shot"},
};

class LatePageTest : public ControlLoopTest, public ::testing::WithParamInterface<LateCase> {};

// The next shot waits until the page shows the last one and two captures a
// little apart agree; a click the page never shows is given up on at the
// cap. The log says so once.
TEST_P(LatePageTest, TheNextShotWaitsForThePageToShowTheLast) {
    const LateCase& c = GetParam();
    settings_.playSpeed = 1;
    RecordingLog log;
    loop_.SetLog(log);
    ShowClicksLate(c.showMs);
    OpenGame();
    desk_.ClearInputLog();
    loop_.ToggleAutoPlay();
    desk_.RunFor(500 + 4 * c.mostGap);
    loop_.ToggleAutoPlay();
    const std::vector<uint32_t> shots = ShotTicks();
    ASSERT_GE(shots.size(), 3u);
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], c.leastGap) << i;
        EXPECT_LE(shots[i] - shots[i - 1], c.mostGap) << i;
    }
    int late = 0, unchanged = 0;
    for (const std::string& line : log.lines) {
        late += line.rfind("the page took ", 0) == 0 ? 1 : 0;
        unchanged += line.rfind("the page did not change", 0) == 0 ? 1 : 0;
    }
    const std::string said = c.said != nullptr ? c.said : "";
    EXPECT_EQ(late, said == "the page took " ? 1 : 0);
    EXPECT_EQ(unchanged, said == "the page did not change after a shot" ? 1 : 0);
    if (c.showMs != 0 && c.showMs != kNeverShown) {
        EXPECT_GE(loop_.LastSettleMs(), static_cast<int32_t>(c.showMs));
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, LatePageTest, ::testing::ValuesIn(kLateCases),
                         [](const ::testing::TestParamInfo<LateCase>& info) { return std::string(info.param.name); });

// Something moving on the page outside the regions a shot concerns (an
// advertisement, a clock) changes every capture; play keeps its pace.
struct Blinker : TimerTarget {
    std::function<void()> blink;
    void OnTimer(unsigned) override { blink(); }
};

TEST_F(ControlLoopTest, AnAnimationOutsideTheReadRegionsDoesNotHoldPlayUp) {
    settings_.playSpeed = 1;
    OpenGame();
    // Left of the playfield, inside what a read cycle captures.
    Stick(page_, Canvas(6, 6, 0x202020), Point{anchor_.x - 60, anchor_.y + 40});
    const std::size_t blink = stickers_[page_].size() - 1;
    int frames = 0;
    Blinker blinker;
    blinker.blink = [&] { stickers_[page_][blink].picture = Canvas(6, 6, (++frames % 2) != 0 ? 0xC0C0C0 : 0x202020); };
    desk_.SetTimer(blinker, 1, 16);
    desk_.ClearInputLog();
    loop_.ToggleAutoPlay();
    desk_.RunFor(500 + 4 * (301 + 200));
    loop_.ToggleAutoPlay();
    desk_.KillTimersOf(blinker);
    const std::vector<uint32_t> shots = ShotTicks();
    ASSERT_GE(shots.size(), 4u);
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 301u + 128u) << i;
        EXPECT_LE(shots[i] - shots[i - 1], 301u + 135u) << i;
    }
    EXPECT_GT(frames, 100);
}

// A shooter that shows no ball (the last one in flight) is not a board to
// decide on: no swap, no shot, until the next ball is shown.
TEST_F(ControlLoopTest, AnEmptyShooterIsNotReadyNeverASwap) {
    // The first step has read the empty shooter by then.
    constexpr uint32_t kFirstLook = 600;
    OpenGame();
    // A ball of colour 3 in the colour zone: the fallback would swap when
    // nothing can be hit.
    Stick(page_, Ball(BallColour(3).value, 6), Point{anchor_.x + 320, anchor_.y - 40});
    const std::vector<Sticker> shown = stickers_[page_];
    // The shooter's ball is the fifth sticker: the click mark, the frame
    // corner, the rust marker, the shooter's body, its ball.
    stickers_[page_].erase(stickers_[page_].begin() + 4);
    desk_.ClearInputLog();
    loop_.ToggleAutoPlay();
    // Meanwhile the page is watched as a wait is, not read every
    // kSettleAgreeMs: no more looks than one per kSettleUnchangedRetryMs
    // (and the read that ends a wait).
    std::set<uint32_t> looks;
    desk_.RunFor(kFirstLook);
    desk_.SetCaptureHook([&] { looks.insert(desk_.TickCount()); });
    desk_.RunFor(1500 - kFirstLook);
    desk_.SetCaptureHook(nullptr);
    EXPECT_LE(looks.size(), (1500 - kFirstLook) / kSettleUnchangedRetryMs + 1);
    EXPECT_TRUE(ProgramPresses().empty());
    stickers_[page_] = shown;
    desk_.RunFor(800);
    loop_.ToggleAutoPlay();
    const std::vector<SimInputEvent> presses = ProgramPresses();
    ASSERT_FALSE(presses.empty());
    // At the cluster in the top arm, well above the shooter.
    Rect page;
    ASSERT_TRUE(desk_.WindowRect(page_, page));
    EXPECT_LT(presses.front().cursor.y, page.top + anchor_.y - 200);
}

}  // namespace
}  // namespace tw::testing
