// Counter reading: the final score and the tokens won, read off the game's
// results panel at fixed offsets from its Points label with TextRecog. Each
// number's rectangle is outlined on the game window as it is read. Part of
// GameScreen; main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"
#include "screen/capture.h"
#include "screen/text_recog.h"

namespace tw {

class CounterReader {
public:
    // `bitmaps` outlines the numbers; the Points label is searched as
    // `templates` holds it (the look's when one is in use). Both must outlive
    // the reader. `modulePath`: the program's path, for the recogniser's
    // learning mode.
    CounterReader(BitmapPort& bitmaps, TemplateSet& templates, std::string modulePath);

    // Both search the Points label in `resultsPanel` of the frame; 0 when it
    // is not there or nothing can be read.
    int32_t ReadTokensWon(const Frame& frame, const Rect& resultsPanel);
    int32_t ReadFinalScore(const Frame& frame, const Rect& resultsPanel);

    TextRecog& Recogniser() { return recogniser_; }

    // The part of the window (game-window pixels, inclusive) the two reads
    // look at for a results panel anywhere in `resultsPanels`.
    static Rect ReadReach(const Rect& resultsPanels);

private:
    int32_t ReadNumber(const Frame& frame, const Rect& r);

    BitmapPort& bitmaps_;
    TemplateSet& templates_;
    TextRecog recogniser_;
};

}  // namespace tw
