// Tooltips for a dialog's buttons: what each does, and its key where it has
// one. One tooltip window per dialog, owned by this object rather than by the
// dialog: a tooltip is top-most, and a top-most window the dialog owned
// would keep the dialog top-most after "Always on top" was turned off.
// Main thread only; destroy it before the dialog's window goes.
#pragma once

#include <windows.h>

#include <span>

namespace tw {

struct ButtonTip {
    int id;            // the button's control id
    const char* text;  // UTF-8
};

class ButtonTips {
public:
    ButtonTips() = default;
    ~ButtonTips();
    ButtonTips(const ButtonTips&) = delete;
    ButtonTips& operator=(const ButtonTips&) = delete;

    // Adds a tooltip to each button of `dialog` named in `tips`; false when
    // the tooltip window cannot be made or a button is missing (the others
    // keep theirs).
    bool Attach(HWND dialog, std::span<const ButtonTip> tips);

private:
    HWND tip_ = nullptr;
};

}  // namespace tw
