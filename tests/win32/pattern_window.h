// A visible top-level test window whose client area shows a known picture
// (every pixel's colour is a function of its client position) and which
// records the mouse, key and timer messages it receives.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace tw::wintest {

// Colour of client pixel (x, y) as a COLORREF.
COLORREF PatternColour(int x, int y);

struct ReceivedMessage {
    UINT message;
    WPARAM wParam;
    int x;  // client coordinates of mouse messages
    int y;
};

class PatternWindow {
public:
    PatternWindow(const char* title, int x, int y, int width, int height);
    ~PatternWindow();
    PatternWindow(const PatternWindow&) = delete;
    PatternWindow& operator=(const PatternWindow&) = delete;

    static const char* ClassName();

    HWND Handle() const { return window_; }
    // Screen position of the client area's top-left pixel.
    POINT ClientOrigin() const;
    SIZE ClientSize() const;
    // Repaints the pattern now.
    void Redraw();

    const std::vector<ReceivedMessage>& Received() const { return received_; }
    void ClearReceived() { received_.clear(); }
    // True when a message of this kind has arrived since the last clear.
    const ReceivedMessage* Find(UINT message) const;
    int TimerMessages() const { return timerMessages_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    void Paint();

    HWND window_ = nullptr;
    std::vector<ReceivedMessage> received_;
    int timerMessages_ = 0;
};

}  // namespace tw::wintest
