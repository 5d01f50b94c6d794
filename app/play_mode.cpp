#include "app/play_mode.h"

namespace tw {
namespace {

using enum PlayMode;
using enum PlayEvent;

// Columns: from, event, to.
constexpr PlayTransition kPlayTransitions[] = {
    {Monitoring, AutoPlayButton, AutoPlay},
    {Monitoring, PlayHintButton, PlayHint},
    {Monitoring, HintAsked,      HintWait},
    {HintWait,   HintShown,      Monitoring},
    {HintWait,   AutoPlayButton, AutoPlay},
    {HintWait,   PlayHintButton, PlayHint},
    {AutoPlay,   AutoPlayButton, Monitoring},
    {AutoPlay,   Stop,           Monitoring},
    {PlayHint,   AutoPlayButton, Monitoring},
    {PlayHint,   Stop,           Monitoring},
    {PlayHint,   Done,           Monitoring},
};

}  // namespace

std::span<const PlayTransition> PlayTransitions() { return kPlayTransitions; }

PlayMode NextPlayMode(PlayMode mode, PlayEvent event) {
    for (const PlayTransition& row : kPlayTransitions) {
        if (row.from == mode && row.event == event) return row.to;
    }
    return mode;
}

const char* PlayModeName(PlayMode mode) {
    switch (mode) {
        case Monitoring: return "Monitoring";
        case HintWait: return "HintWait";
        case AutoPlay: return "AutoPlay";
        case PlayHint: return "PlayHint";
    }
    return "?";
}

}  // namespace tw
