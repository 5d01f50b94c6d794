// Screen captures: the frame every reading works on, and the cuts taken
// from it.
//
// A frame is one capture of the screen under the game window, taken when the
// game area is located: the whole window, or only the part of it that the
// cycle reads (the cost then follows the game, not the window). Cuts from it
// are in game-window pixels whatever part was taken, and a cut inside that
// part is pixel for pixel what a whole-window capture gives. Every rectangle
// cut during one read cycle comes from the same frame, so they all show the
// same instant (a part taken in bands: a few milliseconds). Main thread only.
//
// A frame holds only the picture, in memory: the window-system bitmap a
// capture arrives in is read and deleted here, when the frame is made.
// Rectangles here are (left, top, right, bottom) with both edges inclusive.
// Every returned bitmap belongs to the caller, who deletes it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/desktop_types.h"
#include "base/geometry.h"
#include "platform/bitmap_port.h"
#include "platform/window_port.h"
#include "screen/colour_drift.h"
#include "screen/cximage.h"
#include "screen/display_scale.h"
#include "screen/pixel_rows.h"

namespace tw {

// Owns one window-system bitmap and deletes it through the bitmap port that
// made it.
class ScopedBitmap {
public:
    ScopedBitmap() = default;
    ScopedBitmap(BitmapPort& bitmaps, BitmapId bitmap) : bitmaps_(&bitmaps), bitmap_(bitmap) {}
    ~ScopedBitmap() { Reset(); }
    ScopedBitmap(ScopedBitmap&& other) noexcept : bitmaps_(other.bitmaps_), bitmap_(other.Release()) {}
    ScopedBitmap& operator=(ScopedBitmap&& other) noexcept {
        if (this != &other) {
            Reset();
            bitmaps_ = other.bitmaps_;
            bitmap_ = other.Release();
        }
        return *this;
    }
    ScopedBitmap(const ScopedBitmap&) = delete;
    ScopedBitmap& operator=(const ScopedBitmap&) = delete;

    BitmapId Get() const { return bitmap_; }
    explicit operator bool() const { return bitmap_ != 0; }

    // Hands the bitmap to the caller, who deletes it.
    BitmapId Release() {
        const BitmapId bitmap = bitmap_;
        bitmap_ = 0;
        return bitmap;
    }

    // Deletes the bitmap held so far.
    void Reset() {
        if (bitmap_ != 0 && bitmaps_ != nullptr) bitmaps_->DeleteBitmap(bitmap_);
        bitmap_ = 0;
    }

private:
    BitmapPort* bitmaps_ = nullptr;
    BitmapId bitmap_ = 0;
};

struct BitmapDimensions {
    int32_t width = 0;
    int32_t height = 0;
};

// The memory a frame reads its capture into, handed from one frame to the
// next so that a capture read every cycle does not allocate it afresh.
struct FrameMemory {
    std::unique_ptr<CxImage> pixels;
    BitmapBits band;
    // At another display scale: the screen pixels `pixels` are resampled from.
    std::unique_ptr<CxImage> unscaled;
};

class Frame {
public:
    // No capture: cuts are black pictures.
    explicit Frame(BitmapPort& bitmaps) : bitmaps_(&bitmaps) {}
    // Takes over `memory`, whose pixels (24-bit, the size of `part`) show
    // `part` of the window (game-window pixels, inclusive); null pixels:
    // nothing of it was captured. `scale`: the pixels are a 100 % resampling
    // of a capture shown at that display scale (screen/resample.h), `part`
    // then in 100 % pixels; its pixels are smoothed.
    Frame(BitmapPort& bitmaps, WindowId window, const Rect& screenRect, const Rect& part, FrameMemory memory,
          const DisplayScale& scale = {});
    // A frame of `part` of the window with nothing captured, keeping
    // `memory` for the next capture to read into.
    static Frame Uncaptured(BitmapPort& bitmaps, WindowId window, const Rect& screenRect, const Rect& part,
                            FrameMemory memory = {}, const DisplayScale& scale = {});
    Frame(Frame&&) noexcept = default;
    Frame& operator=(Frame&&) noexcept = default;

    // The port the templates named by resource number are read from.
    BitmapPort& Bitmaps() const { return *bitmaps_; }
    WindowId Window() const { return window_; }
    // The window's outer rectangle (screen pixels, right and bottom exclusive)
    // when it was captured.
    const Rect& ScreenRect() const { return screenRect_; }
    // The part of the window the picture shows (game-window pixels,
    // inclusive). The whole window is (0, 0, width, height): one pixel wider
    // and taller than the window, its rectangle being taken as inclusive.
    const Rect& Part() const { return part_; }
    // Whether there is a capture.
    bool HasPicture() const { return captured_; }
    // Whether the picture holds every pixel of `rect` that a whole-window
    // capture holds (the parts of `rect` outside the window need not be).
    bool Covers(const Rect& rect) const;
    // How the picture's pixels lie on the window (native: they are its pixels).
    const DisplayScale& Scale() const { return scale_; }

    // Makes `out` a 24-bit (right - left + 1) x (bottom - top + 1) picture of
    // that rectangle of the capture, black where the captured part does not
    // reach; false for an empty rectangle. Made again in the block `out` has
    // when it fits (a cut taken every cycle).
    bool CutPicture(const Rect& rect, CxImage& out) const;
    // The rows of `rect` as they lie in the picture, nothing copied: false
    // (and `out` empty) when `rect` is empty or not wholly inside the
    // captured part. Valid while the frame lives and holds this capture.
    bool RowsIn(const Rect& rect, PixelRows& out) const;
    // The picture of the whole captured part (24-bit, bottom row first);
    // null when there is none.
    const CxImage* Pixels() const { return captured_ ? memory_.pixels.get() : nullptr; }

    // The inclusive rectangle of a whole-window capture of a window at
    // `screenRect` (right and bottom exclusive).
    static Rect WholeWindow(const Rect& screenRect);
    // The same in 100 % pixels for a window shown at `scale`: the whole
    // 100 % pixels it holds.
    static Rect WholeWindow(const Rect& screenRect, const DisplayScale& scale);

    // Undoes `drift` on every pixel of the capture (screen/colour_drift.h):
    // from then on every cut and row shows the page's own colours.
    void Recolour(const ColourDrift& drift);

    // Drops the capture and hands over the memory it was read into.
    FrameMemory TakeMemory();

private:
    // Whether the inclusive rectangle is non-empty and wholly inside part_.
    bool InsidePart(const Rect& rect) const;

    BitmapPort* bitmaps_;
    WindowId window_ = 0;
    Rect screenRect_{};
    Rect part_{};
    DisplayScale scale_;
    // The picture (memory_.pixels when captured_), and a band's rows on
    // their way there.
    FrameMemory memory_;
    bool captured_ = false;
};

// The most pixels one frame holds (256 MiB of memory). Bands would let a
// capture of any size succeed, so a part larger than this gives no picture,
// as one capture of it would.
constexpr int64_t kMaxFramePixels = int64_t{1} << 26;

// Captures the screen under `window`'s outer rectangle. A window without a
// rectangle, or one of more than kMaxFramePixels, gives a frame without a
// picture (and nothing is captured).
Frame CaptureFrame(WindowPort& windows, BitmapPort& bitmaps, WindowId window);

// The frame of `capture`, a window-system bitmap of `part` of the window
// (game-window pixels, inclusive; 0: nothing was captured): its pixels are
// read into `memory` (a picture of the same size in place) and the bitmap is
// deleted at once, so no bitmap outlives the capture. A bitmap that is not
// the part's size or cannot be read gives a frame without a picture; a
// palette one is read as the 24-bit colours it shows.
Frame FrameFromCapture(BitmapPort& bitmaps, WindowId window, const Rect& screenRect, const Rect& part,
                       BitmapId capture, FrameMemory memory = {});

// Captures only `part` of the window (game-window pixels, inclusive), cut to
// what a whole-window capture would hold, in bands taken one right after the
// other and read straight into the frame's memory. A window without a
// rectangle, a part outside it, a part above kMaxFramePixels or a band that
// cannot be captured gives a frame without a picture.
Frame CaptureFrame(WindowPort& windows, BitmapPort& bitmaps, WindowId window, const Rect& part);
// The same, reading the capture into the memory of `previous`, whose own
// capture is dropped first.
Frame CaptureFrame(WindowPort& windows, BitmapPort& bitmaps, WindowId window, const Rect& part, Frame&& previous);

// The smallest inclusive rectangle holding both.
Rect Union(const Rect& a, const Rect& b);

// A new (right - left + 1) x (bottom - top + 1) bitmap of the screen at that
// inclusive rectangle; 0 for an empty one.
BitmapId CaptureScreenRect(BitmapPort& bitmaps, const Rect& rect);

// The program's own bitmap resource `resourceId`, or 0.
BitmapId LoadTemplate(BitmapPort& bitmaps, int resourceId);

// Width and height of a bitmap; 0 x 0 for an invalid one.
BitmapDimensions BitmapSize(BitmapPort& bitmaps, BitmapId bitmap);

// ---- The primitives on window-system bitmaps -------------------------------------
// Each reads the bitmap into a picture and does what its picture form does
// (screen/colour_scan.h, screen/non_black_bounds.h, screen/pixel_checksum.h);
// this file and the members of CxImage that talk to the window system
// (defined here too) are the only analysis code that sees a bitmap port.

// A new bitmap (owned by the caller) of `bitmap`'s size in which every pixel
// that matches `colour` within `tolerance` is exactly `colour` and every other
// pixel is `background` (a palette bitmap keeps its depth: the nearest
// entries). `anyMatched` tells whether at least one pixel matched. 0 (and no
// match) for an unreadable bitmap.
BitmapId MaskColour(BitmapPort& bitmaps, BitmapId bitmap, ColourRef colour, ColourRef background, int32_t tolerance,
                    bool& anyMatched);
// FindColourPixelIn on the bitmap's pixels.
bool FindColourPixel(BitmapPort& bitmaps, BitmapId bitmap, ColourRef colour, int32_t tolerance, int32_t x0,
                     int32_t y0, int32_t x1, int32_t y1, bool fromBottom, Point& point);
// (smallest x, smallest y, largest x + 1, largest y + 1) over the pixels with
// any of blue, green, red not 0, y counted from the top; kNoRect when there
// is none, for a palette picture and for an unreadable bitmap.
Rect NonBlackBounds(BitmapPort& bitmaps, BitmapId bitmap);
// PixelChecksumOf the bitmap's pixels: a palette picture gives
// kChecksumStart; an unreadable bitmap gives false.
bool PixelChecksum(BitmapPort& bitmaps, BitmapId bitmap, uint32_t& value);
// Writes `bitmap` to a new BMP file at `path`; false when the bitmap cannot
// be read or the file cannot be written, with why in `failure` (when given).
bool SaveBitmapFile(BitmapPort& bitmaps, BitmapId bitmap, const std::string& path, std::string* failure = nullptr);

// The solid green of every outline the program draws (one pixel wide).
constexpr ColourRef kOutlineColour = 0x00FF00;
// Outlines the inclusive rectangle `rect` (window pixels, frame included) in
// the outline colour directly on `window`'s area of the screen, not into any
// capture: the program shows where it reads the results panel's numbers.
void OutlineRegion(BitmapPort& bitmaps, WindowId window, const Rect& rect);

// A bitmap port that answers LoadBitmapResource from a look and everything
// else from the port it wraps, which must outlive it.
class LookBitmaps final : public BitmapPort {
public:
    explicit LookBitmaps(BitmapPort& inner) : inner_(inner) {}

    // Replaces the pictures in use (an empty map: the built-in look).
    void Use(std::map<int, BitmapBits> pictures) {
        pictures_ = std::move(pictures);
        ++generation_;
    }
    bool Replaces(int resourceId) const { return pictures_.count(resourceId) != 0; }
    const std::map<int, BitmapBits>& Pictures() const { return pictures_; }

    BitmapId CaptureScreen(int32_t x, int32_t y, int32_t w, int32_t h) override {
        return inner_.CaptureScreen(x, y, w, h);
    }
    BitmapId CreateBitmap(int32_t w, int32_t h) override { return inner_.CreateBitmap(w, h); }
    void CopyBitmap(BitmapId dst, int32_t dx, int32_t dy, BitmapId src, int32_t sx, int32_t sy, int32_t w,
                    int32_t h) override {
        inner_.CopyBitmap(dst, dx, dy, src, sx, sy, w, h);
    }
    bool BitmapInfo(BitmapId bitmap, int32_t& w, int32_t& h, int& bitsPerPixel) override {
        return inner_.BitmapInfo(bitmap, w, h, bitsPerPixel);
    }
    bool ReadBitmap(BitmapId bitmap, BitmapBits& out) override { return inner_.ReadBitmap(bitmap, out); }
    BitmapId BitmapFromBits(const BitmapBits& bits) override { return inner_.BitmapFromBits(bits); }
    void DeleteBitmap(BitmapId bitmap) override { inner_.DeleteBitmap(bitmap); }
    BitmapId LoadBitmapResource(int resourceId) override;
    bool ReadBitmapResource(int resourceId, BitmapBits& out) override;
    void OutlineOnWindow(WindowId window, Rect rect, ColourRef colour) override {
        inner_.OutlineOnWindow(window, rect, colour);
    }
    uint64_t ResourceGeneration() override { return inner_.ResourceGeneration() + generation_; }

private:
    BitmapPort& inner_;
    std::map<int, BitmapBits> pictures_;
    uint64_t generation_ = 0;  // counts the looks put in use
};

// The templates the reader searches, as pictures: each read once from the
// port's resources (the built-in pictures, or a look in front of them) and
// kept, read again only when the port says its resources changed. Handed to
// the parts of the reader, which search the pictures, never the port.
class TemplateSet {
public:
    // `source` must outlive the set.
    explicit TemplateSet(BitmapPort& source) : source_(source) {}
    TemplateSet(const TemplateSet&) = delete;
    TemplateSet& operator=(const TemplateSet&) = delete;

    // The 24-bit picture of template `resource` (a palette one expanded, its
    // colours then meant exactly); an empty picture when there is none.
    // Valid until the next call after the resources changed.
    const CxImage& Picture(int resource);

private:
    BitmapPort& source_;
    uint64_t generation_ = 0;
    std::map<int, std::unique_ptr<CxImage>> pictures_;
};

}  // namespace tw
