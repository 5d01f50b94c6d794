// A C++ object bound to an existing window (usually a dialog control) by
// subclassing it: the window's messages reach HandleMessage first, and what it
// does not handle goes on to the window's own procedure.
//
//   class MyView : public tw::dlg::Window {
//   protected:
//       bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
//           if (msg == WM_PAINT) { ...; result = 0; return true; }
//           return Window::HandleMessage(msg, wp, lp, result);
//       }
//   };
//   view.Attach(GetDlgItem(dialog, 1009));
//
// Owner-drawn controls also get WM_DRAWITEM back from their dialog
// (OnDrawItem), so the drawing lives with the control.
#pragma once

#include <windows.h>

#include <string>

namespace tw::dlg {

class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Binds this object to `window`. False if already bound, for no window, or
    // if the window is bound to another object.
    bool Attach(HWND window);
    // Unbinds (the window itself stays). Also happens when the window goes.
    void Detach() noexcept;
    HWND Handle() const { return hwnd_; }
    bool IsAttached() const { return hwnd_ != nullptr; }

    // The object bound to a window, or nullptr.
    static Window* FromHandle(HWND window);

    // ---- Helpers on the bound window; harmless when unbound ----------------
    RECT ClientRect() const;
    void Invalidate(bool erase = true) const;
    void Update() const;
    void Show(bool show) const;
    std::string Text() const;
    void SetText(const std::string& text) const;
    LONG_PTR Style() const;
    void SetStyle(LONG_PTR style) const;
    // Explicit owner, else parent; nullptr for none.
    HWND OwnerOrParent() const;
    bool HasCapture() const;
    void CaptureMouse() const;
    // Releases the capture only if this window holds it.
    void ReleaseMouse() const;
    LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;

    // Called by the dialog for the WM_DRAWITEM of this control; true if drawn.
    virtual bool OnDrawItem(const DRAWITEMSTRUCT& item);

protected:
    // Returns true when the message is handled, with `result` set; false
    // passes it on to the window's own procedure, and so does a throw.
    virtual bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    // The window's own processing of a message, for handlers that run it first.
    LRESULT DefaultProc(UINT msg, WPARAM wp, LPARAM lp);
    // Runs right after Attach bound the window.
    virtual void OnAttached() {}

private:
    // Never lets an exception out: a handler that throws gets the window's
    // own processing instead (platform/win32/callback_boundary.h).
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                         DWORD_PTR ref) noexcept;
    HWND hwnd_ = nullptr;
};

}  // namespace tw::dlg
