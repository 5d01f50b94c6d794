// Learning a look from the player's own screen: the pictures the screen
// reader searches for, cut from a capture of the game window where the player
// clicks, each checked the way the reader will search for it.
//
// First the frame corner: its 11 x 11 picture is cut centred at the click and
// must be found first, in the whole capture, exactly there, so that the
// locator can never anchor the game anywhere else; that point is the anchor
// and gives the regions (game-window pixels at 100 %, inclusive). Then every
// other element, in any order and from any capture (some show only at
// certain moments): cut at its template's size centred at the click, it must
// lie wholly inside its region. A unique spot of the frame that is not its
// corner would anchor every region off the game: so the anchor is checked
// against each capture of a game in play, as the reader will read it — the
// shooter found where the anchor puts it, holding a ball of a known colour,
// and balls in the playfield — and Save refuses a look whose anchor never
// passed that check or failed it last. Nothing leaves memory until Save, which
// writes the look's files and nothing else (making it the look in use is the
// caller's: the settings file is not this layer's).
//
// Captures are 24-bit pictures of the whole game window at 100 % (resampled
// when the game shows at another display scale). Main thread only; the
// learner owns its capture and the learned pictures as plain values.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/desktop_types.h"
#include "base/geometry.h"
#include "screen/capture.h"
#include "platform/window_port.h"
#include "screen/display_scale.h"
#include "screen/reading.h"
#include "screen/template_pack.h"

namespace tw {

// One picture a look can hold.
struct LookElement {
    int number = 0;         // the template's resource number (its file is "<number>.bmp")
    std::string name;       // for the player, e.g. "OK button"
    int32_t width = 0;      // the built-in template's size, which a learned one keeps
    int32_t height = 0;
};

// How the anchor fits a capture, as the reader would read the board there.
enum class AnchorFit {
    NoGameInPlay,  // no shooter where the anchor points (results, lobby): nothing to check on
    Fits,          // the shooter where the anchor puts it, with a ball, and balls in the playfield
    Misfit,        // the shooter found, but away from where the anchor puts it (or no ball, no balls)
};

struct AnchorCheck {
    AnchorFit fit = AnchorFit::NoGameInPlay;
    Point shooterExpected{0, 0};  // where the anchor puts the shooter
    Point shooterFound{0, 0};     // where its body is (Fits, Misfit)
    int shooterColour = 0;        // the ball it holds, 0 for none
    std::size_t ballPixels = 0;   // ball-coloured pixels in the playfield
    // Where the frame corner is expected, from the shooter found (Misfit).
    Point expectedCorner{0, 0};
};

// What the learner draws over the capture once the anchor is known.
struct LearnRegions {
    RegionTable rows{};   // the reader's regions (rows without an element are empty)
    Rect playfield{};
    Rect sideBarMarks{};  // where a side-bar mark beside the frame is searched
};

// The player's name of an element.
std::string LookElementName(int number);

// Captures the whole game window and gives it as the learner takes it: 24
// bits at 100 % (resampled from `scale`). Empty when there is no capture.
BitmapBits CaptureForLearning(WindowPort& windows, BitmapPort& bitmaps, WindowId window, const DisplayScale& scale);

class LookLearner {
public:
    // `look`: the port the screen reader searches through, with the look in
    // use (if any) in front of the built-in templates. It gives the sizes
    // and each element's picture until one is learned, and must outlive the
    // learner.
    explicit LookLearner(LookBitmaps& look);

    // The elements in the order the player learns them: the frame corner
    // first.
    const std::vector<LookElement>& Elements() const { return elements_; }
    const LookElement* Element(int number) const;

    // A new capture (the game window's, 24 bits). `smoothed`: resampled from
    // another display scale, where the reader compares by mean difference.
    // A frame corner learned before is looked for in it, so the regions
    // follow a game that moved. False for a picture that is not 24 bits.
    bool UseCapture(BitmapBits capture, bool smoothed = false);
    const BitmapBits& Capture() const { return capture_; }

    // Step one. True when the corner cut at `click` is found first exactly
    // there; `message` says what happened either way.
    bool LearnFrameCorner(Point click, std::string& message);
    bool HasAnchor() const { return hasAnchor_; }
    Point Anchor() const { return anchor_; }
    // Empty rectangles until there is an anchor.
    LearnRegions Regions() const;
    // Where element `number` must lie (empty without an anchor or for the
    // frame corner, which may be anywhere).
    Rect RegionOf(int number) const;

    // How the anchor fits the capture now (NoGameInPlay without an anchor).
    AnchorCheck CheckAnchor() const;
    // The last capture of a game in play with this anchor: checked, and did
    // it fit? A corner learned again starts unchecked.
    bool AnchorChecked() const { return anchorChecked_; }
    bool AnchorFits() const { return anchorChecked_ && anchorFits_; }
    // Where the frame corner is expected (false: no such point), for a
    // marker on the picture: before a corner is learned, where the look in
    // use finds it on the capture; after a misfit, where the shooter puts it.
    bool ExpectedCorner(Point& corner) const;
    const AnchorCheck& LastCheck() const { return lastCheck_; }

    // Any other element, once the anchor is known.
    bool LearnElement(int number, Point click, std::string& message);

    bool IsLearned(int number) const { return learned_.count(number) != 0; }
    std::size_t LearnedCount() const { return learned_.size(); }
    // The element's picture now: learned, else the look in use's or the
    // built-in one (empty bits when there is none).
    BitmapBits Picture(int number) const;

    // Writes every learned picture, and every picture of the look in use
    // that was not learned again, as "<number>.bmp" (24 bits) into `folder`
    // (made when missing). False with the reason when nothing was learned,
    // the anchor was not checked on a game in play or did not fit it, or a
    // file cannot be written.
    bool Save(const std::string& folder, std::string& message) const;

private:
    // The picture of `size` centred at `click` in the capture; false when it
    // does not lie wholly inside it.
    bool Cut(Point click, int32_t width, int32_t height, BitmapBits& out) const;
    // Where `picture` is found first in the whole capture.
    bool FindFirst(const BitmapBits& picture, int number, Point& centre) const;
    // Checks the anchor on the capture and keeps the verdict.
    void NoteAnchorFit();

    LookBitmaps& look_;
    std::vector<LookElement> elements_;
    BitmapBits capture_;
    bool smoothed_ = false;
    bool hasAnchor_ = false;
    Point anchor_{0, 0};
    std::map<int, BitmapBits> learned_;
    bool anchorChecked_ = false;
    bool anchorFits_ = false;
    AnchorCheck lastCheck_;
    // The look in use's frame corner on the capture, first found.
    bool lookCornerFound_ = false;
    Point lookCorner_{0, 0};
};

// What the player reads about a check (empty for Fits).
std::string AnchorCheckMessage(const AnchorCheck& check, Point anchor);

}  // namespace tw
