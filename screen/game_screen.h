// The screen reader: finds the window that shows the game, locates the game
// area inside it, reads the board from one capture per cycle and performs the
// action lists on it. Its results live in the process-wide records of
// screen/board_records.h; the per-cycle working state of location and reading
// lives in ReaderState below.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "screen/actions.h"
#include "platform/desktop.h"
#include "platform/mouse_input.h"
#include "screen/board_records.h"
#include "screen/scoped_bitmap.h"

namespace tw {

class TextRecog;

// Process-wide working state of window discovery, game-area location and the
// read cycle. Main thread only.
struct ReaderState {
    // Window discovery.
    WindowId confirmedWindow = 0;
    WindowId ownMainWindow = 0;
    // Game-area location.
    bool located = false;
    Rect previousWindowRect{};
    WindowId previousWindow = 0;
    bool changeTimeTaken = false;
    uint32_t windowChangeTime = 0;
    int32_t searchPhase = 0;
    Point lastMatch{0, 0};
    // Board reading.
    bool shiftedReading = false;
    Rect playfieldPictureRect{};
    ScopedBitmap playfieldPicture;
    std::array<ScopedBitmap, kStatePositions> positionPictures;
};

ReaderState& Reader();

// Puts every process-wide record of the screen reader back to its start-up
// value (tests, and a fresh start of the reader).
void ResetScreenReader();

// Records the assistant's own main window so that it is never taken for the
// game window.
void SetOwnMainWindow(WindowId window);

// Descendant-title search: the first descendant whose title contains every
// text of `mustContain` and none of `mustNotContain`.
WindowId FindDescendantByTitle(WindowId window, const std::vector<std::string>& mustContain,
                               const std::vector<std::string>& mustNotContain, bool caseSensitive);

class GameScreen {
public:
    GameScreen();
    virtual ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // Queries.
    bool IsWindowFound() const { return window_ != 0; }
    bool IsAreaLocated() const { return window_ != 0 && anchor_.x != 0 && anchor_.y != 0; }
    bool IsAreaInForeground() const;
    void BringToFront() const;

    // Window discovery and game-area location.
    bool FindGameWindow();
    bool LocateGameArea();
    void Calibrate();

    // One read cycle.
    StateString ReadScreen();

    // Action execution.
    bool ExecuteActions(const ActionList& actions);

    // Counter reading on the results panel.
    int32_t ReadTokensWon();
    int32_t ReadFinalScore();

    WindowId GameWindow() const { return window_; }
    Point Anchor() const { return anchor_; }
    const RegionTable& Regions() const { return regions_; }
    TextRecog& Recogniser() { return *recogniser_; }
    MouseInput& Mouse() { return mouse_; }

    // Detectors and helpers of the read cycle (public so tests can probe them).
    char DetectColourZone();
    char DetectMarker();
    char DetectOkButton();
    char DetectResultsPanel();
    char DetectPlayButton();
    int ReadShooter();
    void CollectPoints(int colourIndex);
    void AddMaskPoints(BitmapId mask, PointList& list);
    void CapturePlayfield(Rect rect);
    void CapturePositionPictures(const StateString& state);

private:
    bool CheckSideBarSurroundings(Point mark) const;

    WindowId window_ = 0;
    std::unique_ptr<TextRecog> recogniser_;
    Point anchor_{0, 0};
    RegionTable regions_{};
    MouseInput mouse_;
};

}  // namespace tw
