/*
 * Turns a click and its outcome into one line of log text, naming enum values by fixed words and
 * adding the shot details only when the click fired a shot.
 */
#include "tools/practice_board/click_record.h"

namespace tw::board {
namespace {

// std::to_string writes the minus sign itself, so only zero and positive values get a sign here:
// 186 becomes +186 and 0 becomes +0.
std::string Signed(int v) {
    std::string s = std::to_string(v);
    if (v >= 0) s.insert(s.begin(), '+');
    return s;
}

}  // namespace

const char* ClickTargetName(ClickTarget target) {
    switch (target) {
        case ClickTarget::Page: return "page";
        case ClickTarget::Frame: return "frame";
        case ClickTarget::Ball: return "ball";
        case ClickTarget::Empty: return "empty";
        case ClickTarget::Shooter: return "shooter";
        case ClickTarget::OkButton: return "ok";
        case ClickTarget::PlayButton: return "play";
        case ClickTarget::Panel: return "panel";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

std::string FormatClickRecord(const ClickRecord& r) {
    std::string line = std::to_string(r.index);
    line += " page=" + std::to_string(r.page.x) + "," + std::to_string(r.page.y);
    line += " game=" + Signed(r.game.x) + "," + Signed(r.game.y);
    line += std::string(" phase=") + PhaseName(r.before);
    line += std::string(" target=") + ClickTargetName(r.target);
    // Clicks on a button, a panel or the frame skip this block, score included, so a log reader
    // must treat these fields as optional.
    if (r.shot) {
        if (r.turned) line += " turned=1";
        if (r.target == ClickTarget::Ball) {
            line += " slot=" + std::to_string(r.slot) + " colour=" + std::to_string(r.ballColour);
        }
        line += " shooter=" + std::to_string(r.shooterColour);
        line += std::string(" hit=") + (r.hit ? "1" : "0") + " popped=" + std::to_string(r.popped);
        line += " score=" + std::to_string(r.score) + " shots=" + std::to_string(r.shotsLeft);
    }
    line += std::string(" next=") + PhaseName(r.after);
    return line;
}

}  // namespace tw::board
