// What the control loop is doing, as one value, and the table of the events
// that change it; plus the facts of one AutoPlay session, which the loop
// keeps apart from the user's settings so that a change of the settings
// (Options confirmed) never undoes a decision the session already took.
//
// Plain values; the control loop owns its mode and session on the main
// window's thread.
#pragma once

#include <span>

#include "ui/settings.h"

namespace tw {

enum class PlayMode {
    Monitoring,  // reading the game, hints shown, nothing clicked
    HintWait,    // Show Hint asked and the aim search still runs
    AutoPlay,    // playing step after step
    PlayHint,    // playing one move, then back to monitoring
};

enum class PlayEvent {
    AutoPlayButton,  // AutoPlay pressed (it toggles)
    PlayHintButton,
    HintAsked,       // Show Hint with the aim search still running
    HintShown,       // that hint has been shown
    Stop,            // any stop: hotkey, Esc, the player's mouse, game over, a lost window...
    Done,            // the one move of a Play Hint was made (or given up)
};

struct PlayTransition {
    PlayMode from;
    PlayEvent event;
    PlayMode to;
};

// Every change of mode; an event without a row leaves the mode as it is.
std::span<const PlayTransition> PlayTransitions();
PlayMode NextPlayMode(PlayMode mode, PlayEvent event);
// AutoPlay or a Play Hint: the modes in which the loop clicks.
constexpr bool IsPlaying(PlayMode mode) { return mode == PlayMode::AutoPlay || mode == PlayMode::PlayHint; }
const char* PlayModeName(PlayMode mode);

// What one AutoPlay session has established; made new when AutoPlay starts.
struct PlaySession {
    // The play-time limit was reached: the session stops at the next results
    // panel, whatever the settings say by then.
    bool playTimeOver = false;
};

// Whether PlayTime (a list index, ui/settings.h) sets a limit.
constexpr bool HasPlayTimeLimit(int playTime) { return playTime >= 0 && playTime < kPlayTimeNeverStop; }

// Whether AutoPlay goes on past a results panel: the user's AlwaysPlayAgain,
// always under a play-time limit (which only makes sense from game to game),
// and never once the session's play time is over.
constexpr bool PlaysAgain(const Settings& settings, const PlaySession& session) {
    if (session.playTimeOver) return false;
    return settings.alwaysPlayAgain || HasPlayTimeLimit(settings.playTime);
}

}  // namespace tw
