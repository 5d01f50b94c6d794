#include "screen/game_screen.h"

#include "screen/text_recog.h"
#include "screen/capture.h"

namespace tw {

ReaderState& Reader() {
    static ReaderState state;
    return state;
}

void ResetScreenReader() {
    ReaderState& reader = Reader();
    reader.confirmedWindow = 0;
    reader.ownMainWindow = 0;
    reader.located = false;
    reader.previousWindowRect = Rect{};
    reader.previousWindow = 0;
    reader.changeTimeTaken = false;
    reader.windowChangeTime = 0;
    reader.searchPhase = 0;
    reader.lastMatch = Point{0, 0};
    reader.shiftedReading = false;
    reader.playfieldPictureRect = Rect{};
    reader.playfieldPicture.Reset();
    for (ScopedBitmap& picture : reader.positionPictures) picture.Reset();

    ScreenRecords& records = Records();
    records.persistent.clear();
    records.board = BoardSnapshot{};
    records.gameAreaFound = false;
    records.leftThird = false;
    records.zoomResetPending = false;
    records.playfield = Rect{};
    if (records.blank.empty()) records.blank = MakeBlankStateString();
}

GameScreen::GameScreen()
    : recogniser_(std::make_unique<TextRecog>()), mouse_(CurrentDesktop(), CurrentDesktop(), CurrentDesktop()) {
    for (Rect& row : regions_.rows) row = Rect{0, 10, 0, 10};
}

GameScreen::~GameScreen() { DeleteWindowCapture(); }

bool GameScreen::IsAreaInForeground() const {
    return IsAreaLocated() && CurrentDesktop().ForegroundWindow() == window_;
}

void GameScreen::BringToFront() const { CurrentDesktop().SetForegroundWindow(window_); }

}  // namespace tw
