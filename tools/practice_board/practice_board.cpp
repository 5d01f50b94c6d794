#include "tools/practice_board/practice_board.h"

#include <algorithm>

#include "res/artwork_ids.h"
#include "tools/artwork/game_elements.h"
#include "tools/artwork/game_layout.h"
#include "tools/practice_board/board_scene.h"
#include "tools/practice_board/page_scale.h"

namespace tw::board {
namespace {

namespace game = art::game;

constexpr int kShooterHitRadius = 22;
// The shot ball touches a ball of the ring when their centres are two ball
// radii apart, so a shot landing in the gap between balls still hits the
// nearest of them, as in the game.
constexpr int kShotReach = 2 * game::kBallRadius;
// A living page draws its animation in frames of this length; the flight
// takes the first part of a shot's delay, the popped group flashes in the
// rest.
constexpr uint32_t kAnimationFrameMs = 40;
constexpr uint32_t kFlightShareOf100 = 60;
// The page's delays come from the game's seed, but not from its stream.
constexpr uint64_t kDelaySeedSalt = 0x5DE1A7ull;

// Offsets are relative to `centre` and inclusive at both ends, so -17..17 covers 35 pixels.
bool Within(Point p, Point centre, int dx0, int dy0, int dx1, int dy1) {
    return p.x >= centre.x + dx0 && p.x <= centre.x + dx1 && p.y >= centre.y + dy0 && p.y <= centre.y + dy1;
}

// Squared, so that callers compare with a squared radius and stay in whole numbers.
int Distance2(Point a, Point b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

}  // namespace

PracticeBoard::PracticeBoard(const PracticeBoardOptions& options)
    : options_(options),
      anchor_(AnchorOnPage(options)),
      game_(options.rules),
      shownGame_(options.rules),
      delays_(options.rules.seed ^ kDelaySeedSalt) {}

void PracticeBoard::SetTime(uint32_t nowMs) {
    now_ = nowMs;
    while (!pending_.empty() && static_cast<int32_t>(now_ - pending_.front().dueMs) >= 0) {
        shownGame_ = pending_.front().after;
        pending_.pop_front();
        dirty_ = true;
    }
    if (AnimationFrame() != drawnFrame_) dirty_ = true;
}

uint32_t PracticeBoard::AnimationFrame() const {
    if (!options_.animate || pending_.empty() || !pending_.front().shot) return 0;
    return (now_ - pending_.front().madeMs) / kAnimationFrameMs + 1;
}

void PracticeBoard::Changed(bool shot, Point aimGame) {
    dirty_ = true;
    if (options_.showDelayMs == 0 && options_.showJitterMs == 0) return;
    const int jitter = static_cast<int>(options_.showJitterMs);
    const int delay = std::max(0, static_cast<int>(options_.showDelayMs) + (jitter > 0 ? delays_.Between(-jitter, jitter) : 0));
    PendingChange change{now_, now_ + static_cast<uint32_t>(delay), game_, shot, aimGame};
    // A page shows its changes in the order they were made.
    if (!pending_.empty() && static_cast<int32_t>(pending_.back().dueMs - change.dueMs) > 0) change.dueMs = pending_.back().dueMs;
    pending_.push_back(std::move(change));
}

Canvas PracticeBoard::RenderLive() const {
    const PendingChange& next = pending_.front();
    if (!options_.animate || !next.shot) return RenderBoard(options_, shownGame_);
    // The shooter is emptied as the ball leaves it; the ball flies to the aim
    // point, then the group it pops flashes until the page shows the result.
    BoardGame drawn = shownGame_;
    drawn.SetShooter(0, drawn.NextColour());
    const uint32_t span = std::max<uint32_t>(1, next.dueMs - next.madeMs);
    const uint32_t elapsed = now_ - next.madeMs;
    const bool flying = elapsed * 100 < span * kFlightShareOf100;
    if (!flying && (elapsed / kAnimationFrameMs) % 2 == 0) {
        for (int s = 0; s < kSlotCount; ++s)
            if (shownGame_.SlotColour(s) != 0 && next.after.SlotColour(s) == 0) drawn.SetSlot(s, 0);
    }
    Canvas canvas = RenderBoard(options_, drawn);
    // A swap throws nothing: its shooter just stays empty until the new
    // ball is shown.
    const bool swap = Distance2(next.aim, game::kShooterCentre) <= kShooterHitRadius * kShooterHitRadius;
    if (flying && !swap) {
        const Point from = game::kShooterCentre;
        const int64_t t = static_cast<int64_t>(elapsed) * 1000 / (static_cast<int64_t>(span) * kFlightShareOf100 / 100 + 1);
        const Point at{static_cast<int32_t>(from.x + (next.aim.x - from.x) * t / 1000),
                       static_cast<int32_t>(from.y + (next.aim.y - from.y) * t / 1000)};
        art::DrawBall(canvas, anchor_.x + at.x, anchor_.y + at.y, shownGame_.ShooterColour(), game::kBallRadius);
    }
    return canvas;
}

// game_ is left alone because the rules are read only by the constructor. The anchor has to be
// recomputed, since every conversion between page and game points uses it.
void PracticeBoard::SetOptions(const PracticeBoardOptions& options) {
    options_ = options;
    anchor_ = AnchorOnPage(options);
    dirty_ = true;
    // With an empty previous page the size check in RescaleChanges fails, which forces the full
    // path; two scales could round to the same shown size and go unnoticed otherwise.
    shownPage_ = Canvas{};  // the scale may have changed: scale it all again
}

const Canvas& PracticeBoard::Picture() {
    if (dirty_) {
        picture_ = pending_.empty() ? RenderBoard(options_, game_) : RenderLive();
        drawnFrame_ = AnimationFrame();
        dirty_ = false;
        shownDirty_ = true;
    }
    return picture_;
}

const Canvas& PracticeBoard::Shown() {
    const Canvas& page = Picture();
    if (shownDirty_) {
        // Only what changed is scaled again: a whole page at scale costs more
        // than drawing it, and a slow repaint would show a shot late.
        shownChange_ = RescaleChanges(shownPage_, page, ShownView(options_), shown_);
        shownPage_ = page;
        shownDirty_ = false;
    }
    return shown_;
}

Point PracticeBoard::ShownToPage(Point shown) const { return board::ShownToPage(shown, ShownView(options_)); }
Point PracticeBoard::PageToShown(Point page) const { return board::PageToShown(page, ShownView(options_)); }

void PracticeBoard::ChangeGame(const std::function<void(BoardGame&)>& change) {
    change(game_);
    // Test setup shows at once.
    pending_.clear();
    dirty_ = true;
}

// Each phase tests its own targets, with buttons ahead of panels and the shooter ahead of balls,
// so the more specific one wins where areas overlap. `slot` is -1 unless the result is Ball.
ClickTarget PracticeBoard::HitTest(Point g, int& slot) const {
    slot = -1;
    switch (game_.CurrentPhase()) {
        case Phase::Results:
            if (Within(g, game::kOkButton, -17, -11, 17, 11)) return ClickTarget::OkButton;
            if (game::Box{game::kResultsPanel.left, game::kResultsPanel.top - 16, game::kResultsPanel.right,
                          game::kResultsPanel.bottom}
                    .Contains(g.x, g.y))
                return ClickTarget::Panel;
            break;
        case Phase::Lobby:
            // The box is lopsided: it reaches 24 pixels left of the button's point but 74 to the
            // right.
            if (Within(g, game::kPlayButton, -24, -10, 74, 10)) return ClickTarget::PlayButton;
            if (game::kLobbyPanel.Contains(g.x, g.y)) return ClickTarget::Panel;
            break;
        case Phase::Playing:
            if (!game::kPlayfield.Contains(g.x, g.y)) break;
            if (Distance2(g, game::kShooterCentre) <= kShooterHitRadius * kShooterHitRadius) return ClickTarget::Shooter;
            {
                // One more than the squared reach, so that a ball at exactly that distance still
                // counts under the strict comparison below. On a tie the lower slot number stays.
                int nearest = kShotReach * kShotReach + 1;
                for (int s = 0; s < kSlotCount; ++s) {
                    // Colour 0 marks an empty slot, which a shot passes over.
                    if (game_.SlotColour(s) == 0) continue;
                    const int d2 = Distance2(g, SlotCentre(s));
                    if (d2 < nearest) {
                        nearest = d2;
                        slot = s;
                    }
                }
            }
            return slot >= 0 ? ClickTarget::Ball : ClickTarget::Empty;
    }
    // Points that met no target of their phase end here, including those outside the playfield
    // during play.
    return game::kFrame.Contains(g.x, g.y) ? ClickTarget::Frame : ClickTarget::Page;
}

bool PracticeBoard::LoseTurn() {
    if (game_.CurrentPhase() != Phase::Playing) return false;
    if (pending_.empty()) shownGame_ = game_;
    game_.ShootAtNothing();
    Changed(false, Point{0, 0});
    return true;
}

ClickRecord PracticeBoard::Click(Point page) {
    ClickRecord r;
    r.index = static_cast<int>(log_.size()) + 1;
    r.page = page;
    r.game = ToGame(page);
    r.before = game_.CurrentPhase();
    r.shooterColour = game_.ShooterColour();
    if (pending_.empty()) shownGame_ = game_;

    // While the marker lamp is dark the shooter's ball cannot be swapped (the
    // lit lamp is what offers the swap, and the assistant swaps only then), and
    // a shot lands on the ring turned one step on.
    const bool shotPhase = r.before == Phase::Playing && game::kPlayfield.Contains(r.game.x, r.game.y);
    const bool dark = shotPhase && !options_.markerLamp;
    int slot = -1;
    const ClickTarget aimedAt = HitTest(r.game, slot);
    if (dark && aimedAt == ClickTarget::Shooter) {
        r.target = ClickTarget::Shooter;
        r.after = r.before;
        r.score = game_.Score();
        r.shotsLeft = game_.ShotsLeft();
        log_.push_back(r);
        if (listener_) listener_(r);
        return r;
    }
    if (dark) {
        game_.TurnRing();
        r.turned = true;
    }
    r.target = HitTest(r.game, slot);
    switch (r.target) {
        case ClickTarget::Ball: {
            r.shot = true;
            r.slot = slot;
            r.ballColour = game_.SlotColour(slot);
            const ShotResult shot = game_.ShootAt(slot);
            r.hit = shot.hit;
            r.popped = shot.popped;
            break;
        }
        case ClickTarget::Empty:
            r.shot = true;
            game_.ShootAtNothing();
            break;
        case ClickTarget::Shooter:
            r.shot = true;
            game_.SwapShooter();
            break;
        case ClickTarget::OkButton:
            game_.PressOk();
            break;
        case ClickTarget::PlayButton:
            game_.PressPlay();
            break;
        default:
            break;
    }
    r.after = game_.CurrentPhase();
    r.score = game_.Score();
    r.shotsLeft = game_.ShotsLeft();
    if (r.shot || r.turned || r.after != r.before) Changed(r.shot, r.game);
    log_.push_back(r);
    if (listener_) listener_(r);
    return r;
}

std::string PracticeBoard::ExpectedStateString() {
    std::string s(23, '.');
    const Phase phase = ShownGame().CurrentPhase();
    if (phase == Phase::Results) {
        s[12] = 'X';
        s[18] = 'X';
    }
    if (phase == Phase::Lobby) s[13] = 'X';
    if (options_.markerLamp) s[19] = 'X';
    // The results detector takes a side-bar mark in its reach as a panel.
    if (options_.sideBarBeside && options_.anchorKind == AnchorKind::FrameCorner) s[18] = 'X';
    // The colour zone shows whatever balls of colours 3 and 6 are visible there.
    const Canvas& c = Picture();
    const game::Box& z = game::kRegionColourZone;
    const art::Rgb blue = art::BallColour(3), orange = art::BallColour(6);
    for (int y = z.top; y <= z.bottom && s[20] == '.'; ++y)
        for (int x = z.left; x <= z.right; ++x) {
            const art::Rgb p = c.Pixel(anchor_.x + x, anchor_.y + y);
            if (art::ChannelDistance(p, blue) <= 15 || art::ChannelDistance(p, orange) <= 15) {
                s[20] = 'X';
                break;
            }
        }
    return s;
}

std::vector<ShownTemplate> PracticeBoard::ShownTemplates() const {
    std::vector<ShownTemplate> shown;
    if (options_.anchorKind == AnchorKind::FrameCorner)
        shown.push_back({IDB_TPL_FRAME_CORNER, anchor_, 25});
    else
        shown.push_back({options_.sideBarMark, anchor_, 35});
    if (options_.sideBarBeside && options_.anchorKind == AnchorKind::FrameCorner)
        shown.push_back({options_.sideBarMark, ToPage(game::kSideBarBesideFrame), 35});
    if (options_.markerLamp) {
        // The first rust block of the lamp's lens in search order.
        shown.push_back({IDB_TPL_RUST_MARKER, ToPage(Point{game::kMarkerLamp.x - 6, game::kMarkerLamp.y - 2}), 25});
    }
    switch (ShownGame().CurrentPhase()) {
        case Phase::Results: {
            const int heading = options_.resultsHeading == art::ResultsHeading::Points     ? IDB_TPL_POINTS_LABEL
                                : options_.resultsHeading == art::ResultsHeading::LastGame ? IDB_TPL_LA_LABEL
                                                                                           : IDB_TPL_PLA_LABEL;
            shown.push_back({heading, ToPage(game::kPointsLabel), 25});
            shown.push_back({options_.okVariant == 0 ? IDB_TPL_OK : IDB_TPL_OK_BRIGHT, ToPage(game::kOkButton),
                             options_.okVariant == 0 ? 25 : 0});
            break;
        }
        case Phase::Lobby:
            shown.push_back({options_.playVariant == 0 ? IDB_TPL_PLAY : IDB_TPL_PLAY_BRIGHT, ToPage(game::kPlayButton), 0});
            break;
        case Phase::Playing:
            break;
    }
    return shown;
}

// Pass a slot from 0 to 47: the anchor is added to whatever SlotCentre returns, kNoPoint included.
Point PracticeBoard::SlotPoint(int slot) const { return ToPage(SlotCentre(slot)); }
Point PracticeBoard::ShooterPoint() const { return ToPage(game::kShooterCentre); }
Point PracticeBoard::OkButtonPoint() const { return ToPage(game::kOkButton); }
Point PracticeBoard::PlayButtonPoint() const { return ToPage(game::kPlayButton); }

void GoToPhase(PracticeBoard& board, Phase phase) {
    // Asking for play does not bring back a board that has already left it.
    if (phase == Phase::Playing) return;
    board.ChangeGame([](BoardGame& g) {
        // Leaves a single ball of colour 2 and gives the shooter the same colour, so one shot at
        // slot 0 finishes the game. Going through ChangeGame keeps these steps out of the click
        // log.
        for (int s = 1; s < kSlotCount; ++s) g.SetSlot(s, 0);
        g.SetSlot(0, 2);
        g.SetShooter(2, 2);
        g.ShootAt(0);
    });
    // The lobby is reached by pressing OK on the results, so the shot above has to come first.
    if (phase == Phase::Lobby) board.ChangeGame([](BoardGame& g) { g.PressOk(); });
}

}  // namespace tw::board
