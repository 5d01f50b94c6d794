// Faces of the main window's four bitmap buttons and which one a button shows.
//
// Every button has four faces (bitmap resource numbers): normal, hover,
// pressed and disabled. The AutoPlay button swaps its set while AutoPlay runs
// (STOP instead of AUTOPLAY), the Collapse button while the window is
// collapsed (EXPAND instead of COLLAPSE).
#pragma once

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
inline constexpr FaceSet kAutoPlayIdle{150, 151, 152, 164};     // word AUTOPLAY
inline constexpr FaceSet kAutoPlayRunning{153, 154, 155, 159};  // word STOP
inline constexpr FaceSet kPlayHint{144, 145, 146, 162};
inline constexpr FaceSet kShowHint{147, 148, 149, 163};
inline constexpr FaceSet kCollapse{138, 139, 140, 160};  // window expanded, word COLLAPSE
inline constexpr FaceSet kExpand{141, 142, 143, 161};    // window collapsed, word EXPAND
}  // namespace faces

constexpr FaceSet AutoPlayFaces(bool running) { return running ? faces::kAutoPlayRunning : faces::kAutoPlayIdle; }
constexpr FaceSet CollapseFaces(bool expanded) { return expanded ? faces::kCollapse : faces::kExpand; }

// What the buttons look like for an AutoPlay state. While AutoPlay runs the
// two hint buttons are off; afterwards Show Hint comes back only when the
// window is expanded, since the hint view is hidden while collapsed.
struct AutoPlayLook {
    FaceSet autoPlay;
    bool showHintEnabled = false;
    bool playHintEnabled = false;
    friend constexpr bool operator==(const AutoPlayLook&, const AutoPlayLook&) = default;
};

constexpr AutoPlayLook LookForAutoPlay(bool running, bool expanded) {
    if (running) return {AutoPlayFaces(true), false, false};
    return {AutoPlayFaces(false), expanded, true};
}

}  // namespace tw
