#include "ui/win32/skin_dialog.h"

#include "platform/win32/wide_text.h"
#include "res/dialog_ids.h"
#include "ui/button_faces.h"
#include "ui/win32/dlg/data_exchange.h"
#include "ui/win32/dlg/resources.h"

namespace tw {
namespace {

// The buttons in the order of their accessible children.
constexpr int kAccessibleButtons[] = {IDC_AUTOPLAY, IDC_SHOWHINT, IDC_PLAYHINT, IDC_COLLAPSE};
// Must equal the number of entries above, whose order must follow the ids in accessible_child: the
// entry at position 1, IDC_SHOWHINT, is child 7.
constexpr int kAccessibleButtonCount = 4;
constexpr const char* kHintViewName = "Hint view";
constexpr const char* kHintViewDescriptionText = "What the assistant sees, with its suggested move";
constexpr const char* kPressAction = "Press";

// The rectangle stays all zero when GetWindowRect fails, as it does for a null window.
RECT ScreenRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

}  // namespace

CSkinDialog::CSkinDialog(int templateId, int skinBitmapId, HWND parent)
    : Dialog(templateId, parent), skin_(dlg::LoadBitmapResource(skinBitmapId)) {}

// Covers a dialog that goes without OnDestroy having run; after it, there is nothing left to
// release.
CSkinDialog::~CSkinDialog() { ReleaseAccessible(); }

void CSkinDialog::DoDataExchange(dlg::DataExchange& dx) {
    Dialog::DoDataExchange(dx);
    dx.Control(IDC_AUTOPLAY, autoPlay_);
    dx.Control(IDC_PLAYHINT, playHint_);
    dx.Control(IDC_SHOWHINT, showHint_);
    dx.Control(IDC_COLLAPSE, collapse_);
}

bool CSkinDialog::OnInitDialog() {
    Dialog::OnInitDialog();
    // Set before any paint or look depends on it, and in step with the COLLAPSE faces given below.
    expanded_ = true;
    // Comes before UpdateTextRects, which places the slots by the client size this sets.
    FitClientToSkin();
    // The size message sent while the window is created comes before this
    // object hears the dialog, so the slots are placed here the first time.
    UpdateTextRects();
    autoPlay_.SetBitmaps(AutoPlayFaces(false));
    playHint_.SetBitmaps(faces::kPlayHint);
    showHint_.SetBitmaps(faces::kShowHint);
    collapse_.SetBitmaps(CollapseFaces(true));
    return true;
}

// An unchanged text is a success too; false means only a slot out of range. The text is stored
// even without a window and shows at the first paint.
bool CSkinDialog::SetText(int slot, const std::string& text, bool redraw) {
    if (slot < 0 || slot >= kTextSlotCount) return false;
    std::string& slotText = texts_[static_cast<size_t>(slot)];
    // The control loop writes the status every half second: only a change
    // is news to a screen reader, and only a change needs painting.
    const bool changed = slotText != text;
    if (!changed) return true;
    slotText = text;
    if (redraw && Handle() != nullptr) InvalidateRect(Handle(), &textRects_[static_cast<size_t>(slot)], TRUE);
    // Slot 2 is announced as child 3, the id the reader then asks about.
    Announce(EVENT_OBJECT_NAMECHANGE, accessible_child::FirstSlot + slot);
    return true;
}

const std::string& CSkinDialog::Text(int slot) const {
    // Static, so that the returned reference stays valid after the call.
    static const std::string kNone;
    if (slot < 0 || slot >= kTextSlotCount) return kNone;
    return texts_[static_cast<size_t>(slot)];
}

RECT CSkinDialog::TextRect(int slot) const {
    if (slot < 0 || slot >= kTextSlotCount) return RECT{};
    return textRects_[static_cast<size_t>(slot)];
}

void CSkinDialog::SetFont(const std::string& faceName, int points, bool bold, bool italic) {
    font_.Reset(CreateFontW(FontHeightForPoints(points), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic ? TRUE : FALSE,
                            FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                            DEFAULT_PITCH, win32::Utf16FromUtf8(faceName).c_str()));
}

void CSkinDialog::SetGameInView(bool inView) {
    if (inView == gameInView_) return;
    gameInView_ = inView;
    SetAutoPlayLook(autoPlayRunning_);
}

void CSkinDialog::SetAutoPlayLook(bool running) {
    const AutoPlayLook look = LookForAutoPlay(running, expanded_, gameInView_);
    autoPlayRunning_ = running;
    autoPlay_.SetBitmaps(look.autoPlay);
    EnableItem(IDC_SHOWHINT, look.showHintEnabled);
    EnableItem(IDC_PLAYHINT, look.playHintEnabled);
    Repaint();
    for (long child : {accessible_child::AutoPlay, accessible_child::ShowHint, accessible_child::PlayHint}) {
        Announce(EVENT_OBJECT_STATECHANGE, child);
    }
}

// Changes the button faces only. The paint and LookForAutoPlay go by expanded_, which is set
// separately through SetExpanded.
void CSkinDialog::SetExpandedLook(bool expanded) {
    collapse_.SetBitmaps(CollapseFaces(expanded));
    Repaint();
    // The Collapse button reads "Expand" while collapsed, and the hint view
    // and the statistics come and go.
    Announce(EVENT_OBJECT_NAMECHANGE, accessible_child::Collapse);
    Announce(EVENT_OBJECT_STATECHANGE, accessible_child::ShowHint);
    Announce(EVENT_OBJECT_STATECHANGE, accessible_child::HintView);
    for (int slot = 0; slot < kTextSlotCount; ++slot) {
        Announce(EVENT_OBJECT_STATECHANGE, accessible_child::FirstSlot + slot);
    }
}

void CSkinDialog::Repaint() {
    if (Handle() == nullptr) return;
    Update();
    // The buttons' faces changed too: repaint them with the skin.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool CSkinDialog::OnPaint() {
    win32::PaintDC paint(Handle());
    if (!paint) return true;
    GetClientRect(Handle(), &client_);
    {
        win32::MemoryDC skinDc(paint.Get());
        win32::SelectObjectGuard skinSelected(skinDc.Get(), skin_.Get());
        if (skinSelected.Selected()) {
            BitBlt(paint.Get(), 0, 0, client_.right, client_.bottom, skinDc.Get(), 0,
                   SkinSourceRow(expanded_, collapseHeight_), SRCCOPY);
        }
    }
    if (!font_) SetFont("Arial", 10, false, false);
    win32::SelectObjectGuard fontSelected(paint.Get(), font_.Get());
    SetBkMode(paint.Get(), TRANSPARENT);
    for (int slot = 0; slot < kTextSlotCount; ++slot) {
        const std::string& text = texts_[static_cast<size_t>(slot)];
        if (text.empty()) continue;
        SetTextColor(paint.Get(), TextSlotColour(slot));
        RECT rect = textRects_[static_cast<size_t>(slot)];
        const std::wstring wide = win32::Utf16FromUtf8(text);
        DrawTextW(paint.Get(), wide.c_str(), static_cast<int>(wide.size()), &rect,
                  DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX);
    }
    return true;
}

bool CSkinDialog::OnEraseBkgnd(HDC, bool& erased) {
    // The skin covers the whole client area; erasing would flash the dialog
    // colour before it.
    erased = false;
    return true;
}

void CSkinDialog::OnSize(UINT, int, int height) {
    // A minimised window reports height 0; the slots then keep their last places.
    if (height > 0) UpdateTextRects();
}

void CSkinDialog::OnDestroy() {
    ReleaseAccessible();
    Dialog::OnDestroy();
}

// The window size that gives a client area of the skin's size. A second
// round is needed when the new width wraps the menu bar into two lines.
void CSkinDialog::FitClientToSkin() {
    const SIZE skin = win32::BitmapSize(skin_.Get());
    if (Handle() == nullptr || skin.cx <= 0 || skin.cy <= 0) return;
    for (int round = 0; round < 2; ++round) {
        RECT window{};
        RECT client{};
        GetWindowRect(Handle(), &window);
        GetClientRect(Handle(), &client);
        // The client rectangle starts at 0,0, so right and bottom are its size. A fit after the
        // first round ends here.
        if (client.right == skin.cx && client.bottom == skin.cy) return;
        // Window size minus client size is the frame. A window 410 wide with a client of 394 has a
        // frame of 16, so a skin of 500 needs 516.
        const int width = window.right - window.left - client.right + skin.cx;
        const int height = window.bottom - window.top - client.bottom + skin.cy;
        SetWindowPos(Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// ---- Accessibility --------------------------------------------------------------------

bool CSkinDialog::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    // lParam carries a signed object id in a DWORD.
    if (msg == WM_GETOBJECT && static_cast<LONG>(lp) == OBJID_CLIENT && Handle() != nullptr) {
        // Made on demand and kept, so later requests get the same object. After a failed creation
        // the next request tries again.
        if (accessible_ == nullptr) accessible_ = SkinAccessible::Create(Handle(), *this);
        if (accessible_ != nullptr) {
            result = accessible_->Answer(wp);
            // Zero or a negative value is no object but a refusal or an error code.
            if (result > 0) return true;
        }
        // Otherwise the system answers with its standard object.
    }
    return Dialog::HandleMessage(msg, wp, lp, result);
}

void CSkinDialog::Announce(DWORD event, long child) const {
    // Sent whether or not a reader has asked for the object yet. The event carries only the child
    // id; the reader fetches the new text or state itself.
    if (Handle() != nullptr) NotifyWinEvent(event, Handle(), OBJID_CLIENT, child);
}

void CSkinDialog::ReleaseAccessible() {
    if (accessible_ == nullptr) return;
    // Must come before Release, which may delete the object. A client's reference can keep it
    // alive longer, and then it must no longer point at this dialog.
    accessible_->Disconnect();
    accessible_->Release();
    accessible_ = nullptr;
}

// Five slots, four buttons and the hint view make 10. Hidden children stay in the count, so ids
// never shift when the window collapses.
int CSkinDialog::Count() const { return static_cast<int>(accessible_child::Count); }

// Indexes 0 to 4 are the text slots, 5 to 8 the buttons and 9 the hint view, each one less than
// its child id.
bool CSkinDialog::Describe(int index, AccessibleItem& out) const {
    if (Handle() == nullptr || index < 0 || index >= Count()) return false;
    // Resets whatever the caller's item held, since the branches below fill only some fields and
    // add state flags to what is there.
    out = AccessibleItem{};
    if (index < kTextSlotCount) {
        const auto slot = static_cast<size_t>(index);
        out.role = ROLE_SYSTEM_STATICTEXT;
        out.name = texts_[slot];
        out.description = TextSlotPurpose(index);
        out.state = STATE_SYSTEM_READONLY;
        // A collapsed window leaves the statistics above its top edge.
        RECT shown{};
        const RECT client = ClientRect();
        // A slot from row -30 to -10 shares nothing with a client area that starts at 0, so it
        // counts as invisible. An empty rectangle does too.
        if (!IntersectRect(&shown, &textRects_[slot], &client)) out.state |= STATE_SYSTEM_INVISIBLE;
        out.screen = textRects_[slot];
        // A null target window means the screen. The RECT is converted as its two corner points,
        // hence the 2.
        MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&out.screen), 2);
        return true;
    }
    if (index < kTextSlotCount + kAccessibleButtonCount) {
        const int id = kAccessibleButtons[index - kTextSlotCount];
        HWND button = Item(id);
        out.role = ROLE_SYSTEM_PUSHBUTTON;
        out.name = win32::WindowTextUtf8(button);
        out.defaultAction = kPressAction;
        if (!IsWindowEnabled(button)) out.state |= STATE_SYSTEM_UNAVAILABLE;
        if (!IsWindowVisible(button)) out.state |= STATE_SYSTEM_INVISIBLE;
        // The AutoPlay button shows STOP while AutoPlay runs: a toggle that
        // is pressed.
        if (id == IDC_AUTOPLAY && autoPlayRunning_) out.state |= STATE_SYSTEM_PRESSED;
        out.screen = ScreenRectOf(button);
        return true;
    }
    // Without the control the item is still described, but as invisible and with an all zero
    // rectangle.
    HWND view = Item(IDC_HINTVIEW);
    out.role = ROLE_SYSTEM_GRAPHIC;
    out.name = kHintViewName;
    out.description = kHintViewDescriptionText;
    out.value = HintViewDescription();
    out.state = STATE_SYSTEM_READONLY;
    if (view == nullptr || !IsWindowVisible(view)) out.state |= STATE_SYSTEM_INVISIBLE;
    out.screen = ScreenRectOf(view);
    return true;
}

bool CSkinDialog::DoDefaultAction(int index) {
    // Texts give a negative number (index 4 gives -1) and the hint view gives 4, so both are
    // refused below.
    const int button = index - kTextSlotCount;
    if (Handle() == nullptr || button < 0 || button >= kAccessibleButtonCount) return false;
    const int id = kAccessibleButtons[button];
    HWND control = Item(id);
    // A posted command does not pass through the button, so its disabled or hidden state has to be
    // checked here.
    if (control == nullptr || !IsWindowEnabled(control) || !IsWindowVisible(control)) return false;
    // Posted: the reader's call returns before the command runs, as after a
    // click.
    return PostMessageA(Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control)) != FALSE;
}

void CSkinDialog::UpdateTextRects() {
    if (Handle() == nullptr) return;
    GetClientRect(Handle(), &client_);
    // Placed from the client size alone, so this must run again after each size change, before the
    // slots are painted or described.
    const auto rects = TextSlotRects(client_.right, client_.bottom);
    for (size_t i = 0; i < rects.size(); ++i) {
        textRects_[i] = RECT{rects[i].left, rects[i].top, rects[i].right, rects[i].bottom};
    }
}

}  // namespace tw
