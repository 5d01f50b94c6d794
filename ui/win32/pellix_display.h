// The hint view of the main window: the static control 1009, subclassed, shows
// what the assistant sees (the board thumbnail or the picture of the game's
// button) and a marker on the next suggested action. The rules of what is
// drawn live in HintView; this class draws them with the skin's bitmaps,
// double-buffered and without erasing, so frequent refreshes do not flicker.
#pragma once

#include <windows.h>

#include "platform/win32/scoped_handles.h"
#include "screen/reading.h"
#include "ui/hint_sink.h"
#include "ui/hint_view.h"
#include "ui/settings.h"
#include "ui/win32/dlg/window.h"
#include "ui/win32/trans_bmp.h"

namespace tw {

// Where in the skin the view's background is taken from.
constexpr POINT kHintViewSkinOrigin{8, 11};

class PellixDisplay : public dlg::Window, public HintSink {
public:
    // Loads the skin and the marker. `settings` are the main window's
    // (AlwaysHint decides how the marker blinks).
    explicit PellixDisplay(const Settings& settings);

    // Stores the reading's state string, draws the reading's pictures from
    // now on (the reading must outlive the view) and repaints when what it
    // shows changed.
    void ShowReading(const Reading& reading) override;
    // Sets the marker for the first action (`aim` for a shot) and repaints.
    void ShowActions(const ActionList& actions, Point aim) override;

    const HintView& View() const { return view_; }

protected:
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    void Paint();

    const Settings& settings_;
    const Reading* reading_ = nullptr;
    HintView view_;
    win32::Bitmap background_;
    CTransBmp marker_;
};

}  // namespace tw
