#include "ui/win32/learn_look_dlg.h"

#include <algorithm>
#include <utility>

#include "platform/win32/scoped_handles.h"
#include "platform/win32/wide_text.h"
#include "res/dialog_ids.h"
#include "screen/cximage.h"
#include "ui/look_choice.h"
#include "ui/win32/buffer_dc.h"
#include "ui/win32/dib_draw.h"

namespace tw {
namespace {

// A fresh capture waits this long after the dialog hid itself, so that the
// windows it covered have repainted the game.
constexpr UINT_PTR kCaptureTimer = 1;
constexpr UINT kCaptureDelayMs = 300;
// A checklist row is this many dialog units high: two lines of the dialog's
// font at any density, which also holds the tallest template (25 pixels).
constexpr int kChecklistRowUnits = 20;

constexpr COLORREF kRegionColour = RGB(255, 230, 0);
constexpr COLORREF kPlayfieldColour = RGB(0, 230, 255);
constexpr COLORREF kAnchorColour = RGB(255, 0, 0);

// The kMagnifierCells square of the capture around `aim`, grey outside it.
BitmapBits Patch(const BitmapBits& capture, Point aim) {
    CxImage from;
    CxImage patch;
    if (!from.FromBits(capture) || patch.Create(kMagnifierCells, kMagnifierCells, 24, CxImage::kTypeNone) == nullptr) {
        return {};
    }
    for (int32_t y = 0; y < kMagnifierCells; ++y) {
        uint8_t* dst = patch.RowFromTop(y);
        std::fill(dst, dst + patch.RowStride(), uint8_t{0x80});
        const int32_t cy = aim.y - kMagnifierCells / 2 + y;
        if (cy < 0 || cy >= from.Height()) continue;
        for (int32_t x = 0; x < kMagnifierCells; ++x) {
            const int32_t cx = aim.x - kMagnifierCells / 2 + x;
            if (cx < 0 || cx >= from.Width()) continue;
            const uint8_t* src = from.RowFromTop(cy) + static_cast<std::size_t>(cx) * 3;
            std::copy(src, src + 3, dst + static_cast<std::size_t>(x) * 3);
        }
    }
    return patch.ToBits();
}

void Outline(HDC dc, const RECT& r, COLORREF colour) {
    // The pen is declared before the guards and so is destroyed after them; a pen must not be
    // deleted while it is still selected into the DC.
    const win32::Pen pen(CreatePen(PS_SOLID, 1, colour));
    const win32::SelectObjectGuard usePen(dc, pen.Get());
    const win32::SelectObjectGuard noFill(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

RECT Offset(const RECT& r, LONG dx, LONG dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

CLearnLookDlg::CLearnLookDlg(HWND parent, LookBitmaps& look, std::function<BitmapBits()> capture, bool smoothed,
                             Settings& settings, CConfig file, std::string modulePath)
    : Dialog(IDD_LEARN_LOOK, parent),
      model_(look),
      capture_(std::move(capture)),
      smoothed_(smoothed),
      settings_(settings),
      file_(std::move(file)),
      modulePath_(std::move(modulePath)) {
    BindCommand(IDC_LEARN_CAPTURE, [this] { FreshCapture(); });
    BindCommand(IDC_LEARN_SAVE, [this] { Save(); });
    BindCommand(IDC_LEARN_BUILTIN, [this] { BackToBuiltIn(); });
    BindCommand(
        IDC_LEARN_ELEMENTS,
        [this] {
            // LB_GETCURSEL gives -1 when nothing is selected, so the sign is tested before the
            // cast to an unsigned index. Row numbers equal element indexes because OnInitDialog
            // adds one row per element, in order.
            const LRESULT row = SendItem(IDC_LEARN_ELEMENTS, LB_GETCURSEL);
            const auto& elements = model_.Learner().Elements();
            if (row >= 0 && static_cast<std::size_t>(row) < elements.size()) {
                model_.Select(elements[static_cast<std::size_t>(row)].number);
                model_.SetMessage("Next: the " + elements[static_cast<std::size_t>(row)].name + " \xE2\x80\x94 " +
                                  kShowThenClickHint + ".");
                ShowState();
            }
        },
        LBN_SELCHANGE);
}

bool CLearnLookDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    // WM_MEASUREITEM comes before the dialog has its object, so the height
    // is set here.
    RECT row{0, 0, 1, kChecklistRowUnits};
    MapDialogRect(Handle(), &row);
    // MapDialogRect has turned dialog units into pixels: with a font 16 pixels high, 20 units
    // become 40. The minimum of 27 leaves a pixel above and below the tallest template when the
    // font is small.
    SendItem(IDC_LEARN_ELEMENTS, LB_SETITEMHEIGHT, 0, static_cast<LPARAM>(std::max<LONG>(row.bottom, 27)));
    // The rows carry no text. OnDrawItem works out picture and wording from the row number, so
    // only the number of rows matters here.
    for (std::size_t i = 0; i < model_.Learner().Elements().size(); ++i) SendItem(IDC_LEARN_ELEMENTS, LB_ADDSTRING, 0, 0);
    SetItemText(IDC_LEARN_NAME, settings_.lookName.empty() ? std::string("mine") : settings_.lookName);
    TakeCapture();
    ShowState();
    return true;
}

void CLearnLookDlg::TakeCapture() {
    if (model_.NewCapture(capture_(), smoothed_)) {
        const LookLearner& learner = model_.Learner();
        if (learner.HasAnchor() && learner.AnchorChecked() && !learner.AnchorFits()) {
            model_.SetMessage(AnchorCheckMessage(learner.LastCheck(), learner.Anchor()));
        } else {
            Point expected;
            model_.SetMessage(learner.HasAnchor()
                                  ? "Fresh capture taken. " + std::string(kShowThenClickHint) + "."
                              : learner.ExpectedCorner(expected)
                                  ? "Step 1: click the game's frame corner in the picture (the red cross shows "
                                    "where it is expected), then its exact centre in the magnifier."
                                  : "Step 1: click the game's frame corner in the picture (it looks like the "
                                    "first picture of the list), then its exact centre in the magnifier.");
        }
    }
}

void CLearnLookDlg::FreshCapture() {
    // The dialog may cover the game: out of the way while the capture is taken.
    ShowWindow(Handle(), SW_HIDE);
    // Returns to the message loop at once; OnTimer does the rest, including showing the dialog
    // again.
    SetTimer(kCaptureTimer, kCaptureDelayMs);
}

bool CLearnLookDlg::OnTimer(UINT_PTR id) {
    if (id != kCaptureTimer) return false;
    // A window timer repeats until it is killed, so it is stopped before the capture, which may
    // take a while.
    KillTimer(kCaptureTimer);
    // The capture has to come before the dialog is shown, or the dialog could end up in the
    // picture.
    TakeCapture();
    ShowWindow(Handle(), SW_SHOW);
    ShowState();
    return true;
}

// On success the dialog ends with IDOK and the caller reloads the look. On failure it stays open
// with the reason in the message line, so the learned elements are kept and the user can try
// again, for example under another name.
void CLearnLookDlg::Save() {
    std::string message;
    if (SaveLearnedLook(model_.Learner(), ItemText(IDC_LEARN_NAME), modulePath_, settings_, file_, message)) {
        EndDialog(IDOK);
        return;
    }
    model_.SetMessage(message);
    ShowState();
}

void CLearnLookDlg::BackToBuiltIn() {
    std::string message;
    if (UseBuiltInLook(settings_, file_, message)) {
        EndDialog(IDOK);
        return;
    }
    model_.SetMessage(message);
    ShowState();
}

// Brings the message, the list selection and both painted areas in line with the model. Call it
// after any change that can affect the checklist; a mere move of the aim needs only Invalidate.
void CLearnLookDlg::ShowState() {
    SetItemText(IDC_LEARN_MESSAGE, model_.Message());
    const auto& elements = model_.Learner().Elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // LB_SETCURSEL sends no LBN_SELCHANGE, so this does not run the selection handler and
        // overwrite the message.
        if (elements[i].number == model_.Selected()) SendItem(IDC_LEARN_ELEMENTS, LB_SETCURSEL, i);
    }
    // The list box is a window of its own, so invalidating the dialog does not by itself redraw
    // its rows.
    InvalidateRect(Item(IDC_LEARN_ELEMENTS), nullptr, TRUE);
    Invalidate(false);
}

RECT CLearnLookDlg::Box(int id) const { return ItemRect(id); }

bool CLearnLookDlg::OnEraseBkgnd(HDC, bool& erased) {
    erased = false;  // OnPaint fills everything
    return true;
}

// The picture and the magnifier are drawn on the dialog itself, inside the rectangles of two
// items. OnLButtonDown tests the same rectangles, so what is drawn and what is clicked stay
// aligned.
bool CLearnLookDlg::OnPaint() {
    CBufferDC dc(Handle());
    if (dc.Get() == nullptr) return true;
    FillRect(dc.Get(), &dc.ClientRect(), GetSysColorBrush(COLOR_BTNFACE));
    PaintPicture(dc.Get(), Box(IDC_LEARN_PICTURE));
    PaintMagnifier(dc.Get(), Box(IDC_LEARN_MAGNIFIER));
    return true;
}

void CLearnLookDlg::PaintPicture(HDC dc, const RECT& box) const {
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
    const BitmapBits& capture = model_.Learner().Capture();
    const PictureFit fit = FitPicture(capture.width, capture.height, box.right - box.left, box.bottom - box.top);
    if (capture.rows.empty()) return;
    const RECT to{box.left + fit.left, box.top + fit.top, box.left + fit.left + fit.width,
                  box.top + fit.top + fit.height};
    DrawBits(dc, capture, to, HALFTONE);

    // Regions as the reader will use them, clipped to the picture.
    const win32::Region clip(CreateRectRgnIndirect(&to));
    SelectClipRgn(dc, clip.Get());
    const auto boxRect = [&](const Rect& r) {
        const Point a = CaptureToBox(fit, Point{r.left, r.top});
        const Point b = CaptureToBox(fit, Point{r.right, r.bottom});
        return Offset(RECT{a.x, a.y, b.x + 1, b.y + 1}, box.left, box.top);
    };
    if (model_.Learner().HasAnchor()) {
        const LearnRegions regions = model_.Learner().Regions();
        for (const Rect& r : regions.rows.rows) {
            if (r.right > r.left && r.bottom > r.top) Outline(dc, boxRect(r), kRegionColour);
        }
        Outline(dc, boxRect(regions.sideBarMarks), kRegionColour);
        Outline(dc, boxRect(regions.playfield), kPlayfieldColour);
        const Point a = CaptureToBox(fit, model_.Learner().Anchor());
        Outline(dc, Offset(RECT{a.x - 4, a.y, a.x + 5, a.y + 1}, box.left, box.top), kAnchorColour);
        Outline(dc, Offset(RECT{a.x, a.y - 4, a.x + 1, a.y + 5}, box.left, box.top), kAnchorColour);
    }
    // Where the corner is expected (before one is learned, or after one
    // that did not fit): a larger red cross in a square.
    if (Point expected; model_.Learner().ExpectedCorner(expected)) {
        const Point e = CaptureToBox(fit, expected);
        Outline(dc, Offset(RECT{e.x - 9, e.y, e.x + 10, e.y + 1}, box.left, box.top), kAnchorColour);
        Outline(dc, Offset(RECT{e.x, e.y - 9, e.x + 1, e.y + 10}, box.left, box.top), kAnchorColour);
        Outline(dc, Offset(RECT{e.x - 6, e.y - 6, e.x + 7, e.y + 7}, box.left, box.top), kAnchorColour);
    }
    // Where the magnifier looks.
    const Point aim = CaptureToBox(fit, model_.Aim());
    Outline(dc, Offset(RECT{aim.x - 6, aim.y - 6, aim.x + 7, aim.y + 7}, box.left, box.top), RGB(255, 255, 255));
    SelectClipRgn(dc, nullptr);
}

void CLearnLookDlg::PaintMagnifier(HDC dc, const RECT& box) const {
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
    const BitmapBits& capture = model_.Learner().Capture();
    if (capture.rows.empty()) return;
    const MagnifierFit fit = FitMagnifier(box.right - box.left, box.bottom - box.top);
    const LONG span = fit.zoom * kMagnifierCells;
    const RECT to{box.left + fit.left, box.top + fit.top, box.left + fit.left + span, box.top + fit.top + span};
    // COLORONCOLOR does not blend neighbours, so each capture pixel stays a sharp square that can
    // be picked exactly; the picture above uses HALFTONE because it has to look right when shrunk.
    DrawBits(dc, Patch(capture, model_.Aim()), to, COLORONCOLOR);
    const LONG middle = fit.zoom * (kMagnifierCells / 2);
    Outline(dc, RECT{to.left + middle, to.top + middle, to.left + middle + fit.zoom, to.top + middle + fit.zoom},
            kAnchorColour);
}

// Aiming and learning are split because one pixel of the shrunken picture can stand for several
// capture pixels. Clicks inside either box count as handled even when they hit no capture pixel,
// for instance in the margin around the picture.
bool CLearnLookDlg::OnLButtonDown(UINT, POINT point) {
    const RECT picture = Box(IDC_LEARN_PICTURE);
    const RECT magnifier = Box(IDC_LEARN_MAGNIFIER);
    const BitmapBits& capture = model_.Learner().Capture();
    Point at;
    if (PtInRect(&picture, point)) {
        const PictureFit fit =
            FitPicture(capture.width, capture.height, picture.right - picture.left, picture.bottom - picture.top);
        if (BoxToCapture(fit, Point{point.x - picture.left, point.y - picture.top}, at)) {
            model_.AimAt(at);
            Invalidate(false);
        }
        return true;
    }
    if (PtInRect(&magnifier, point)) {
        const MagnifierFit fit = FitMagnifier(magnifier.right - magnifier.left, magnifier.bottom - magnifier.top);
        if (!capture.rows.empty() &&
            MagnifierToCapture(fit, model_.Aim(), Point{point.x - magnifier.left, point.y - magnifier.top}, at)) {
            model_.LearnAt(at);
            ShowState();
        }
        return true;
    }
    return false;
}

bool CLearnLookDlg::OnDrawItem(int id, const DRAWITEMSTRUCT& item) {
    if (id != IDC_LEARN_ELEMENTS) return Dialog::OnDrawItem(id, item);
    const auto& elements = model_.Learner().Elements();
    // An item number of -1 is what an empty list box sends when it only wants its focus drawn.
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= elements.size()) return true;
    const LookElement& element = elements[item.itemID];
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const BitmapBits picture = model_.Learner().Picture(element.number);
    // Centres the picture in the row: a 25-pixel picture in a 40-pixel row starts 7 pixels down.
    const LONG top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - picture.height) / 2;
    const RECT at{item.rcItem.left + 2, top, item.rcItem.left + 2 + picture.width, top + picture.height};
    DrawBits(item.hDC, picture, at, COLORONCOLOR);
    RECT text = item.rcItem;
    text.left += 40;
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const std::wstring line = win32::Utf16FromUtf8(model_.ChecklistLine(element));
    // DT_WORDBREAK uses the row's two lines, and DT_NOPREFIX keeps an ampersand from turning into
    // an underline.
    DrawTextW(item.hDC, line.c_str(), static_cast<int>(line.size()), &text, DT_WORDBREAK | DT_NOPREFIX);
    return true;
}

}  // namespace tw
