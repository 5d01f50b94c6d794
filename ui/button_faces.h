// Faces of the main window's four bitmap buttons and which one a button shows.
//
// Every button has four faces (bitmap resource numbers): normal, hover,
// pressed and disabled. The AutoPlay button swaps its set while AutoPlay runs
// (STOP instead of AUTOPLAY), the Collapse button while the window is
// collapsed (EXPAND instead of COLLAPSE).
#pragma once

#include "res/artwork_ids.h"

namespace tw {

enum class ButtonFace { Normal, Hover, Pressed, Disabled };

// A pressed button shows its pressed face even under the mouse; a hovered
// button lights up even when it is disabled.
constexpr ButtonFace PickButtonFace(bool pressed, bool hovering, bool disabled) {
    if (pressed) return ButtonFace::Pressed;
    if (hovering) return ButtonFace::Hover;
    if (disabled) return ButtonFace::Disabled;
    return ButtonFace::Normal;
}

// Bitmap resource numbers of one button's four faces.
struct FaceSet {
    int normal = 0;
    int hover = 0;
    int pressed = 0;
    int disabled = 0;

    friend constexpr bool operator==(const FaceSet&, const FaceSet&) = default;
};

namespace faces {
inline constexpr FaceSet kAutoPlayIdle{IDB_FACE_AUTOPLAY_NORMAL, IDB_FACE_AUTOPLAY_HOVER, IDB_FACE_AUTOPLAY_PRESSED,
                                       IDB_FACE_AUTOPLAY_DISABLED};
inline constexpr FaceSet kAutoPlayRunning{IDB_FACE_STOP_NORMAL, IDB_FACE_STOP_HOVER, IDB_FACE_STOP_PRESSED,
                                          IDB_FACE_STOP_DISABLED};
inline constexpr FaceSet kPlayHint{IDB_FACE_PLAY_HINT_NORMAL, IDB_FACE_PLAY_HINT_HOVER, IDB_FACE_PLAY_HINT_PRESSED,
                                   IDB_FACE_PLAY_HINT_DISABLED};
inline constexpr FaceSet kShowHint{IDB_FACE_SHOW_HINT_NORMAL, IDB_FACE_SHOW_HINT_HOVER, IDB_FACE_SHOW_HINT_PRESSED,
                                   IDB_FACE_SHOW_HINT_DISABLED};
// Window expanded, word COLLAPSE; window collapsed, word EXPAND.
inline constexpr FaceSet kCollapse{IDB_FACE_COLLAPSE_NORMAL, IDB_FACE_COLLAPSE_HOVER, IDB_FACE_COLLAPSE_PRESSED,
                                   IDB_FACE_COLLAPSE_DISABLED};
inline constexpr FaceSet kExpand{IDB_FACE_EXPAND_NORMAL, IDB_FACE_EXPAND_HOVER, IDB_FACE_EXPAND_PRESSED,
                                 IDB_FACE_EXPAND_DISABLED};
}  // namespace faces

constexpr FaceSet AutoPlayFaces(bool running) { return running ? faces::kAutoPlayRunning : faces::kAutoPlayIdle; }
constexpr FaceSet CollapseFaces(bool expanded) { return expanded ? faces::kCollapse : faces::kExpand; }

// What the buttons look like for an AutoPlay state. While AutoPlay runs the
// two hint buttons are off; afterwards Show Hint comes back only when the
// window is expanded, since the hint view is hidden while collapsed. Without
// a game in view (none found, or its area not located) both hint buttons are
// greyed out: they have nothing to act on. AutoPlay stays pressable, so that
// a press can say why it does not start.
struct AutoPlayLook {
    FaceSet autoPlay;
    bool showHintEnabled = false;
    bool playHintEnabled = false;
    friend constexpr bool operator==(const AutoPlayLook&, const AutoPlayLook&) = default;
};

constexpr AutoPlayLook LookForAutoPlay(bool running, bool expanded, bool gameInView) {
    if (running) return {AutoPlayFaces(true), false, false};
    return {AutoPlayFaces(false), expanded && gameInView, gameInView};
}

}  // namespace tw
