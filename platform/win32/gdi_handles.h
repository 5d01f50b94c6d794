// Owning wrappers for GDI objects and device contexts, so that every path out
// of a drawing or capture routine gives back what it took.
//
//   UniqueGdiObject<H>  owns a bitmap, pen, brush, ... (DeleteObject)
//   MemoryDc            a memory device context (CreateCompatibleDC / DeleteDC)
//   WindowDc            a borrowed window or screen context (GetDC or
//                       GetWindowDC / ReleaseDC)
//   SelectedObject      selects an object into a context and puts the
//                       previous one back
#pragma once

#include <windows.h>

namespace tw::win32 {

template <typename Handle>
class UniqueGdiObject {
public:
    UniqueGdiObject() = default;
    explicit UniqueGdiObject(Handle handle) : handle_(handle) {}
    ~UniqueGdiObject() { Reset(); }

    UniqueGdiObject(UniqueGdiObject&& other) noexcept : handle_(other.Release()) {}
    UniqueGdiObject& operator=(UniqueGdiObject&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueGdiObject(const UniqueGdiObject&) = delete;
    UniqueGdiObject& operator=(const UniqueGdiObject&) = delete;

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

    // Hands the object to the caller, who deletes it from now on.
    Handle Release() {
        Handle handle = handle_;
        handle_ = nullptr;
        return handle;
    }

    void Reset(Handle handle = nullptr) {
        if (handle_ != nullptr) ::DeleteObject(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = nullptr;
};

using UniqueBitmap = UniqueGdiObject<HBITMAP>;
using UniquePen = UniqueGdiObject<HPEN>;

// A memory device context compatible with `reference` (the screen when null).
class MemoryDc {
public:
    explicit MemoryDc(HDC reference) : dc_(::CreateCompatibleDC(reference)) {}
    ~MemoryDc() {
        if (dc_ != nullptr) ::DeleteDC(dc_);
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HDC dc_;
};

// A context borrowed from the window manager: the client area (GetDC), the
// whole window with its frame (GetWindowDC), or the screen (GetDC of null).
class WindowDc {
public:
    enum class Area { Client, WholeWindow };

    explicit WindowDc(HWND window, Area area = Area::Client)
        : window_(window),
          dc_(area == Area::WholeWindow ? ::GetWindowDC(window) : ::GetDC(window)) {}
    ~WindowDc() {
        if (dc_ != nullptr) ::ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// Keeps `object` selected into `dc` for the guard's lifetime. A bitmap must
// not stay selected when it is deleted or handed on, so the guard is always
// declared after the bitmap it selects.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object)
        : dc_(dc), previous_(dc != nullptr && object != nullptr ? ::SelectObject(dc, object) : nullptr) {}
    ~SelectedObject() {
        if (previous_ != nullptr && previous_ != HGDI_ERROR) ::SelectObject(dc_, previous_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

    // False when the object could not be selected (for example a bitmap of a
    // depth the context cannot take, or one selected elsewhere).
    bool Ok() const { return previous_ != nullptr && previous_ != HGDI_ERROR; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace tw::win32
