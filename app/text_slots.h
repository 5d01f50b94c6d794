// The main window's five text lines and the buttons' looks, as the
// control loop and the statistics see them. The skinned main window
// implements this; tests record what is written.
#pragma once

#include <string>

namespace tw {

namespace slot {
constexpr int Status = 0;
constexpr int Clock = 1;
constexpr int Games = 2;
constexpr int HiScore = 3;
constexpr int Tokens = 4;
}  // namespace slot

class TextSlots {
public:
    virtual ~TextSlots() = default;
    // Writes a slot and repaints it at once.
    virtual void SetText(int slot, const std::string& text) = 0;
    virtual void SetAutoPlayLook(bool running) = 0;
    // Whether a game is in view (found and its area located): without one
    // the buttons that act on it are greyed out.
    virtual void SetGameInView(bool inView) = 0;
    // What the program is doing, in a few words (the tray icon's tip), each
    // time it changes.
    virtual void SetActivity(const std::string& text) { (void)text; }
};

}  // namespace tw
