// A bitmap that draws itself with pure white as the transparent colour, at its
// own size or stretched. Used for the hint view's marker, the playfield
// thumbnail and the pictures of the game's buttons.
#pragma once

#include <windows.h>

#include "platform/win32/scoped_handles.h"

namespace tw {

class CTransBmp {
public:
    CTransBmp() = default;
    // Takes ownership of `bitmap`.
    explicit CTransBmp(HBITMAP bitmap) : bitmap_(bitmap) {}
    CTransBmp(CTransBmp&&) noexcept = default;
    CTransBmp& operator=(CTransBmp&&) noexcept = default;

    // Replaces the bitmap with resource `id`; false (and empty) if missing.
    bool LoadBitmap(int id);
    // Takes ownership of `bitmap`, deleting the previous one.
    void Attach(HBITMAP bitmap) { bitmap_.Reset(bitmap); }
    HBITMAP Detach() { return bitmap_.Release(); }
    void DeleteObject() { bitmap_.Reset(); }
    HBITMAP Get() const { return bitmap_.Get(); }
    explicit operator bool() const { return static_cast<bool>(bitmap_); }

    // Width and height in pixels; 0 x 0 when empty.
    SIZE GetSize() const;
    // Draws at (x, y), own size; white pixels leave the destination as it was.
    // False when there is nothing to draw or a GDI object could not be made.
    bool Draw(HDC dc, int x, int y) const;
    // Same, scaled to width x height (halftone stretching).
    bool DrawStretched(HDC dc, int x, int y, int width, int height) const;

private:
    bool Combine(HDC dc, int x, int y, int width, int height, bool stretch) const;

    win32::Bitmap bitmap_;
};

}  // namespace tw
