// Board reading: the five detectors, the shooter and the colour it holds,
// the target and obstacle points and the pictures, all on one frame of the
// located game. Owns the Reading it refreshes cycle by cycle and the state
// string it keeps from cycle to cycle. Part of GameScreen; main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "base/geometry.h"
#include "screen/capture.h"
#include "screen/cximage.h"
#include "screen/reading.h"
#include "screen/region_picture.h"
#include "screen/screen_elements.h"

namespace tw {

class BoardReader {
public:
    // The templates come from `templates`, which must outlive the reader.
    explicit BoardReader(TemplateSet& templates);
    BoardReader(const BoardReader&) = delete;
    BoardReader& operator=(const BoardReader&) = delete;

    const Reading& Current() const { return reading_; }
    // The same reading, for GameScreen to add what the cycle found beside
    // the board: where the game is and the results panel's numbers.
    Reading& Amend() { return reading_; }
    // The state string kept from cycle to cycle: empty until the game area is
    // first found, then updated by every full cycle.
    const StateString& PersistentState() const { return persistent_; }

    // ---- What the location found ------------------------------------------------
    // Regions, playfield and shooter for the game area at `anchor`.
    void Calibrate(Point anchor);
    // The part of the window (game-window pixels, inclusive) that a full
    // cycle reads for a game area anchored anywhere in `anchors`: the
    // detectors' regions, where the buttons and the results panel may then be
    // found, the shooter and the playfield.
    static Rect ReadReach(const Rect& anchors);
    // Where the results panel's row may lie after a full cycle for an anchor
    // in `anchors` (the counters are read from it).
    static Rect ResultsPanelReach(const Rect& anchors);
    // The regions Calibrate gives for the game area at `anchor`, and where a
    // side-bar mark beside the frame is searched for.
    static RegionTable CalibratedRegions(Point anchor);
    static Rect PlayfieldAt(Point anchor);
    static Rect SideBarMarkSearchAt(Point anchor);
    // A cycle starts: the game's frame has not been seen in it yet.
    void StartCycle() { reading_.gameAreaFound = false; }
    void NoteLocation(bool frameCorner, bool leftThird);

    // ---- The cycle's answer --------------------------------------------------------
    // The area was not located: the blank state string.
    const Reading& ReadNothing();
    // The user holds the mouse button: the kept state string, nothing read.
    const Reading& ReadNothingNew();
    // A full cycle on the frame of the area located at `anchor`: with the
    // game's frame seen, the detectors, the shooter, the points and the
    // playfield picture; in any case the pictures of newly seen elements.
    const Reading& Read(const Frame& frame, Point anchor);

    // ---- The steps of a full cycle ---------------------------------------------------
    // 'X' when `element` is seen in the region it is searched in (by its
    // colours, its templates or, failing those, its fallback's); a template
    // found moves the reported row of the region table to where the table
    // says it is then, the searched regions stay as calibrated.
    char Detect(const Frame& frame, const ScreenElement& element, Point anchor);
    // The shooter's position (into the board snapshot) and the colour index of
    // its ball, 0 when there is none.
    int ReadShooter(const Frame& frame, Point anchor);
    // Refills the target and obstacle lists for a shooter of colour
    // `colourIndex` (both empty for 0 or an unknown colour).
    void CollectPoints(const Frame& frame, Point anchor, int colourIndex);
    // Takes the playfield picture, unless the playfield shows the same pixels
    // as the picture already does.
    void CapturePlayfield(const Frame& frame, Rect rect);
    void CapturePositionPictures(const Frame& frame, const StateString& state);

private:
    void StartPersistent();
    // Whether one of the element's templates is found in `area`: the first in
    // the table's order, its centre in `found`.
    bool FindAny(const RegionPicture& area, int id, Point& found);

    // The cut of this cycle's playfield, compared with the playfield picture
    // (and then put in its place when they differ); whether that picture
    // could be compared (not a palette capture's).
    std::unique_ptr<CxImage> playfieldCut_;
    bool playfieldComparable_ = false;
    TemplateSet& templates_;
    // The regions the detectors search, as calibrated; the reading's own
    // rows say where the elements were found.
    RegionTable searched_{};
    StateString blank_;
    StateString persistent_;
    Reading reading_;
};

}  // namespace tw
