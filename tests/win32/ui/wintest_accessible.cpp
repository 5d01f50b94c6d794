// The skinned main window as a screen reader reads it (MSAA): the client
// area's children are the five text slots (static text named by the slot's
// text, described by what it tells), the four buttons (push buttons named by
// their captions, with their enabled and pressed states) and the hint view (a
// graphic whose value says what it shows); a changed text is read back
// changed and announced; the buttons can be pressed through the reader; the
// client area takes the skin's size whatever the dialog font. Also the
// object's COM manners: interfaces, bad child ids, and a window that is gone.
#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "res/artwork_ids.h"
#include "res/dialog_ids.h"
#include "app/text_slots.h"
#include "tests/win32/check.h"
#include "ui/button_faces.h"
#include "ui/skin_layout.h"
#include "ui/win32/dlg/app.h"
#include "ui/win32/dlg/resources.h"
#include "ui/win32/skin_dialog.h"
#include "tests/win32/accessible_probe.h"
#include "tests/win32/desktop_probe.h"

namespace tw {
namespace {

using wintest::AccessibleNode;
using wintest::PumpFor;
using wintest::PumpUntil;

constexpr int kSkinId = IDB_SKIN;
// Not the template's size: the skin, not the dialog units, decides.
constexpr int kSkinWidth = 241;
constexpr int kSkinHeight = 333;

// Bitmap source for the loader that Run installs. The faces measure 102 x 30, the size
// OnInitDialog gives the buttons, and the id is the red part, so id 138 and id 139 differ in
// colour. Any other id gets null.
HBITMAP TestBitmap(int id) {
    if (id == kSkinId) return wintest::SolidBitmap(kSkinWidth, kSkinHeight, RGB(0x30, 0x50, 0x90));
    if (id >= 138 && id <= 164) return wintest::SolidBitmap(102, 30, RGB(id, 0x20, 0x60));
    return nullptr;
}

// A skin dialog that counts the Play Hint and AutoPlay commands and lets a test choose the hint
// text. The bound lambdas capture this, so the object must stay in place while they can run.
class TestSkinDialog : public CSkinDialog {
public:
    TestSkinDialog() : CSkinDialog(IDD_MAIN, kSkinId, nullptr) {
        BindCommand(IDC_PLAYHINT, [this] { ++playHintClicks; });
        BindCommand(IDC_AUTOPLAY, [this] { ++autoPlayClicks; });
    }
    // Never reset, and the dialog is shared by the tests: the expected value of exactly 1 in
    // TestActionsAndHitTest holds only while no earlier test presses Play Hint.
    int playHintClicks = 0;
    int autoPlayClicks = 0;
    std::string hint = "board, hint at 40, 50";

protected:
    bool OnInitDialog() override {
        // The base class runs first, so the moves below have the last word on where the buttons
        // sit.
        CSkinDialog::OnInitDialog();
        // Two columns at x 9 and 114, two rows at y 236 and 268. With 102 x 30 each, the gaps are
        // 3 and 2, and the block ends at 216 x 298, inside the 241 x 333 skin, so no button
        // overlaps another.
        MoveItem(IDC_SHOWHINT, 9, 236, 102, 30, true);
        MoveItem(IDC_PLAYHINT, 9, 268, 102, 30, true);
        MoveItem(IDC_AUTOPLAY, 114, 236, 102, 30, true);
        MoveItem(IDC_COLLAPSE, 114, 268, 102, 30, true);
        return true;
    }
    // Hands out the current member, so a test changes what the reader should see by assigning
    // hint.
    std::string HintViewDescription() const override { return hint; }
};

// WinEvents of this process, as an out-of-context hook delivers them to this
// thread's message loop.
struct WinEvent {
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
};
// The hook callback has no user parameter, hence this shared list. Out-of-context events arrive on
// the thread that set the hook, the same one that reads the list, so there is no lock.
std::vector<WinEvent>& Events() {
    static std::vector<WinEvent> events;
    return events;
}
// With noexcept, a failed allocation ends the process instead of unwinding through the system code
// that makes the call.
void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) noexcept {
    Events().push_back({event, window, object, child});
}
// Counts matches since the last clear. The OBJID_CLIENT condition leaves out name changes of the
// window object itself, such as a new title.
int EventsFor(DWORD event, HWND window, LONG child) {
    int n = 0;
    for (const WinEvent& e : Events()) n += e.event == event && e.window == window && e.object == OBJID_CLIENT && e.child == child;
    return n;
}

// Takes a snapshot: a tree read before a change keeps the old values, so the tests read again
// after each one. A failed read is recorded as a failed check, and whatever was collected is still
// returned.
std::vector<AccessibleNode> ReadTree(HWND window) {
    std::vector<AccessibleNode> children;
    std::string error;
    TW_CHECK_MSG(wintest::ReadAccessibleChildren(window, children, &error), error);
    return children;
}

// Child `id` of the tree; a node with child id -1 and nothing else when it
// is missing.
AccessibleNode Child(const std::vector<AccessibleNode>& tree, long id) {
    // The node is returned by value, which lets callers write Child(ReadTree(hwnd), id) although
    // that tree is gone at the end of the statement.
    for (const AccessibleNode& node : tree) {
        if (node.child == id) return node;
    }
    AccessibleNode missing;
    missing.child = -1;
    return missing;
}

// RECT has no operator==. As text, two rectangles can be compared by the check macros.
std::string Show(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

void TestClientTakesTheSkinSize(TestSkinDialog& dialog) {
    const RECT client = dialog.ClientRect();
    TW_CHECK_EQ(client.right, static_cast<LONG>(kSkinWidth));
    TW_CHECK_EQ(client.bottom, static_cast<LONG>(kSkinHeight));
}

void TestSlots(TestSkinDialog& dialog) {
    HWND hwnd = dialog.Handle();
    // Indexed by slot number, so the order matters and there must be at least kTextSlotCount
    // entries. The texts stay in the dialog, and the next test relies on the status text being
    // this one.
    const char* texts[] = {"Monitoring game...", "0:07", "Games: 3", "HiScore: 710", "Tokens: 18"};
    for (int slot = 0; slot < kTextSlotCount; ++slot) dialog.SetText(slot, texts[slot], true);
    const std::vector<AccessibleNode> tree = ReadTree(hwnd);
    // Every child is listed, hidden or not: five slots, four buttons and the hint view make ten.
    TW_CHECK_EQ(tree.size(), static_cast<size_t>(accessible_child::Count));
    for (int slot = 0; slot < kTextSlotCount; ++slot) {
        const std::string context = "slot " + std::to_string(slot);
        const AccessibleNode found = Child(tree, accessible_child::FirstSlot + slot);
        const AccessibleNode* node = &found;
        // A missing slot gives one failure here, not a further one for every property below.
        if (!CHECK_TRUE(node->child > 0, context)) continue;
        CHECK_EQ(node->role, static_cast<long>(ROLE_SYSTEM_STATICTEXT), context);
        CHECK_EQ(node->name, std::string(texts[slot]), context);
        CHECK_EQ(node->description, std::string(TextSlotPurpose(slot)), context);
        CHECK_EQ(node->state & STATE_SYSTEM_INVISIBLE, 0L, context);
        // TextRect is in client coordinates while the reader reports screen ones. A RECT is laid
        // out as two POINTs, hence the count of 2.
        RECT onScreen = dialog.TextRect(slot);
        MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&onScreen), 2);
        CHECK_EQ(Show(node->screen), Show(onScreen), context);
    }
    // The probes find a slot by what it tells.
    const AccessibleNode* hiScore = wintest::FindByDescription(tree, ROLE_SYSTEM_STATICTEXT, "High score");
    TW_CHECK(hiScore != nullptr && hiScore->name == "HiScore: 710");
}

void TestChangedTextIsReadBackAndAnnounced(TestSkinDialog& dialog) {
    HWND hwnd = dialog.Handle();
    // The process id keeps other programs' events out; thread 0 takes all threads of this one.
    // Out-of-context events are delivered only while this thread pumps messages.
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, OnWinEvent,
                                         GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    TW_CHECK(hook != nullptr);
    const long games = accessible_child::FirstSlot + slot::Games;
    const long status = accessible_child::FirstSlot + slot::Status;
    // Cleared once the hook is set and before the first change, so the counts below cover these
    // two calls alone.
    Events().clear();
    dialog.SetText(slot::Games, "Games: 4", true);
    dialog.SetText(slot::Status, "Monitoring game...", true);  // unchanged: no news
    PumpUntil([&] { return EventsFor(EVENT_OBJECT_NAMECHANGE, hwnd, games) > 0; }, 2000, hwnd);
    // The wait above ends at the first Games event. This extra time lets a duplicate, or an
    // unwanted Status event, arrive before the exact counts are checked.
    PumpFor(100, hwnd);
    TW_CHECK_EQ(EventsFor(EVENT_OBJECT_NAMECHANGE, hwnd, games), 1);
    TW_CHECK_EQ(EventsFor(EVENT_OBJECT_NAMECHANGE, hwnd, status), 0);
    if (hook != nullptr) UnhookWinEvent(hook);

    TW_CHECK_EQ(Child(ReadTree(hwnd), games).name, std::string("Games: 4"));
    // An emptied slot has no name at all.
    dialog.SetText(slot::Games, "", true);
    const AccessibleNode emptied = Child(ReadTree(hwnd), games);
    // The id is checked too, because the node Child returns for a missing slot also has an empty
    // name.
    TW_CHECK(emptied.child == games && emptied.name.empty());
}

void TestButtons(TestSkinDialog& dialog) {
    HWND hwnd = dialog.Handle();
    struct Case {
        long child;
        const char* caption;
        int id;
    };
    const Case cases[] = {{accessible_child::AutoPlay, "AutoPlay", IDC_AUTOPLAY},
                          {accessible_child::ShowHint, "Show Hint", IDC_SHOWHINT},
                          {accessible_child::PlayHint, "Play Hint", IDC_PLAYHINT},
                          {accessible_child::Collapse, "Collapse", IDC_COLLAPSE}};
    std::vector<AccessibleNode> tree = ReadTree(hwnd);
    for (const Case& c : cases) {
        const AccessibleNode found = Child(tree, c.child);
        const AccessibleNode* node = &found;
        if (!CHECK_TRUE(node->child > 0, c.caption)) continue;
        CHECK_EQ(node->role, static_cast<long>(ROLE_SYSTEM_PUSHBUTTON), c.caption);
        CHECK_EQ(node->name, std::string(c.caption), c.caption);
        // The mask picks out the three states that would be wrong for an idle, visible button;
        // other bits, such as focusable, are ignored.
        CHECK_EQ(node->state & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_PRESSED | STATE_SYSTEM_INVISIBLE), 0L,
                 c.caption);
        RECT button{};
        // GetWindowRect already answers in screen coordinates, so no mapping is needed here,
        // unlike for the text slots.
        GetWindowRect(dialog.Item(c.id), &button);
        CHECK_EQ(Show(node->screen), Show(button), c.caption);
    }

    // AutoPlay running: its button is a pressed toggle, the hint buttons off.
    dialog.SetAutoPlayLook(true);
    tree = ReadTree(hwnd);
    TW_CHECK(Child(tree, accessible_child::AutoPlay).state & STATE_SYSTEM_PRESSED);
    TW_CHECK(Child(tree, accessible_child::ShowHint).state & STATE_SYSTEM_UNAVAILABLE);
    TW_CHECK(Child(tree, accessible_child::PlayHint).state & STATE_SYSTEM_UNAVAILABLE);
    // Also leaves Play Hint enabled, which the press in TestActionsAndHitTest needs.
    dialog.SetAutoPlayLook(false);
    tree = ReadTree(hwnd);
    TW_CHECK_EQ(Child(tree, accessible_child::AutoPlay).state & STATE_SYSTEM_PRESSED, 0L);
    TW_CHECK_EQ(Child(tree, accessible_child::PlayHint).state & STATE_SYSTEM_UNAVAILABLE, 0L);

    // A caption that changes is read changed.
    dialog.SetItemText(IDC_COLLAPSE, "Expand");
    TW_CHECK_EQ(Child(ReadTree(hwnd), accessible_child::Collapse).name, std::string("Expand"));
    dialog.SetItemText(IDC_COLLAPSE, "Collapse");
}

void TestHintView(TestSkinDialog& dialog) {
    HWND hwnd = dialog.Handle();
    const std::vector<AccessibleNode> first = ReadTree(hwnd);
    const AccessibleNode* view = wintest::FindByName(first, ROLE_SYSTEM_GRAPHIC, "Hint view");
    TW_CHECK(view != nullptr && view->value == "board, hint at 40, 50" && view->child == accessible_child::HintView);
    // Nothing tells the dialog about the change: the next read has to ask HintViewDescription
    // again.
    dialog.hint = "OK button";
    const std::vector<AccessibleNode> tree = ReadTree(hwnd);
    TW_CHECK_EQ(Child(tree, accessible_child::HintView).value, std::string("OK button"));
    dialog.ShowItem(IDC_HINTVIEW, false);
    TW_CHECK(Child(ReadTree(hwnd), accessible_child::HintView).state & STATE_SYSTEM_INVISIBLE);
    dialog.ShowItem(IDC_HINTVIEW, true);
}

// Wraps a child id the way IAccessible takes it. CHILDID_SELF, which is 0, means the object
// itself. A VT_I4 variant owns nothing, so callers need not clear it.
VARIANT Id(long child) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = child;
    return v;
}

// Pressing through the reader works as a click; a disabled button refuses.
// Hit testing finds the child under a point.
void TestActionsAndHitTest(TestSkinDialog& dialog) {
    HWND hwnd = dialog.Handle();
    // The reference belongs to this test and is given back by the Release at the end.
    IAccessible* client = wintest::ClientObject(hwnd);
    if (!TW_CHECK(client != nullptr)) return;
    BSTR action = nullptr;
    TW_CHECK_EQ(client->get_accDefaultAction(Id(accessible_child::PlayHint), &action), S_OK);
    TW_CHECK_EQ(wintest::Utf8(action), std::string("Press"));
    SysFreeString(action);

    TW_CHECK_EQ(client->accDoDefaultAction(Id(accessible_child::PlayHint)), S_OK);
    // The click may come through the message queue after accDoDefaultAction has returned, so
    // messages are pumped until it is counted.
    PumpUntil([&] { return dialog.playHintClicks == 1; }, 1000, hwnd);
    TW_CHECK_EQ(dialog.playHintClicks, 1);
    TW_CHECK_EQ(dialog.autoPlayClicks, 0);
    dialog.SetAutoPlayLook(true);
    TW_CHECK(FAILED(client->accDoDefaultAction(Id(accessible_child::PlayHint))));
    // A text slot is static text with nothing to press, so it refuses as well.
    TW_CHECK(FAILED(client->accDoDefaultAction(Id(accessible_child::FirstSlot))));
    // Gives a click that was queued despite the refusal time to show up in the count.
    PumpFor(100, hwnd);
    TW_CHECK_EQ(dialog.playHintClicks, 1);
    dialog.SetAutoPlayLook(false);

    struct Hit {
        long child;
        RECT area;
    };
    RECT autoPlay{};
    GetWindowRect(dialog.Item(IDC_AUTOPLAY), &autoPlay);
    RECT status = dialog.TextRect(slot::Status);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&status), 2);
    for (const Hit& hit : {Hit{accessible_child::AutoPlay, autoPlay}, Hit{accessible_child::FirstSlot, status}}) {
        VARIANT found;
        VariantInit(&found);
        // Hit testing takes screen coordinates, and the middle of the area stays clear of its
        // edges. AutoPlay spans 114 to 216 and 236 to 266 in the client area, so its point is 165,
        // 251 plus the client origin.
        TW_CHECK_EQ(client->accHitTest((hit.area.left + hit.area.right) / 2, (hit.area.top + hit.area.bottom) / 2,
                                       &found),
                    S_OK);
        TW_CHECK(found.vt == VT_I4 && found.lVal == hit.child);
        VariantClear(&found);
    }
    client->Release();
}

// Interfaces offered, child ids refused, navigation among the children.
void TestComManners(TestSkinDialog& dialog) {
    IAccessible* client = wintest::ClientObject(dialog.Handle());
    if (!TW_CHECK(client != nullptr)) return;
    IUnknown* unknown = nullptr;
    IDispatch* dispatch = nullptr;
    IStream* stream = nullptr;
    TW_CHECK_EQ(client->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    TW_CHECK_EQ(client->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
    // An unsupported interface must also leave the out pointer null, which the next line checks.
    TW_CHECK_EQ(client->QueryInterface(IID_IStream, reinterpret_cast<void**>(&stream)), E_NOINTERFACE);
    TW_CHECK(stream == nullptr);
    if (unknown != nullptr) unknown->Release();
    if (dispatch != nullptr) dispatch->Release();

    BSTR name = nullptr;
    // One id just past the last child and one negative. The L suffix matters: both values in the
    // braced list must have the same type, long.
    for (long bad : {accessible_child::Count + 1, -3L}) {
        TW_CHECK_EQ(client->get_accName(Id(bad), &name), E_INVALIDARG);
        TW_CHECK(name == nullptr);
    }
    VARIANT text;
    VariantInit(&text);
    // A child id of any type but an integer is refused too, here a string.
    text.vt = VT_BSTR;
    text.bstrVal = nullptr;
    TW_CHECK_EQ(client->get_accName(text, &name), E_INVALIDARG);

    VARIANT next;
    VariantInit(&next);
    TW_CHECK_EQ(client->accNavigate(NAVDIR_FIRSTCHILD, Id(CHILDID_SELF), &next), S_OK);
    TW_CHECK(next.vt == VT_I4 && next.lVal == 1);
    TW_CHECK_EQ(client->accNavigate(NAVDIR_NEXT, Id(accessible_child::Collapse), &next), S_OK);
    TW_CHECK(next.vt == VT_I4 && next.lVal == accessible_child::HintView);
    // The hint view is the last child: S_FALSE marks the end, and navigation does not wrap round
    // to the first.
    TW_CHECK_EQ(client->accNavigate(NAVDIR_NEXT, Id(accessible_child::HintView), &next), S_FALSE);
    // The client area itself is the system's: its role and the window title.
    VARIANT role;
    VariantInit(&role);
    TW_CHECK_EQ(client->get_accRole(Id(CHILDID_SELF), &role), S_OK);
    TW_CHECK(role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_CLIENT);
    client->Release();
}

// A reader that holds the object longer than the window gets errors, not a
// crash.
void TestObjectOutlivesTheWindow() {
    IAccessible* held = nullptr;
    {
        // A dialog of its own in an inner block, so that both window and C++ object are gone
        // before the held pointer is used.
        TestSkinDialog dialog;
        if (!TW_CHECK(dialog.Create())) return;
        PumpFor(100, dialog.Handle());
        held = wintest::ClientObject(dialog.Handle());
        TW_CHECK(held != nullptr);
        dialog.EndDialog(IDCANCEL);
    }
    if (held == nullptr) return;
    long count = -1;
    TW_CHECK(FAILED(held->get_accChildCount(&count)));
    BSTR name = nullptr;
    // Id 1 is a valid child while the window lives, so this failure comes from the lost window and
    // not from a bad id.
    TW_CHECK(FAILED(held->get_accName(Id(1), &name)));
    TW_CHECK(name == nullptr);
    // Zero means this was the last reference: nothing else still holds the object.
    TW_CHECK_EQ(held->Release(), 0UL);
}

int Run() {
    // Declared first and so destroyed last, after the dialog and the loader below.
    wintest::ComThread com;
    TW_CHECK(com.Ok());
    dlg::InitCommonControlClasses();
    // In place before any dialog is created, and still there for the second dialog that
    // TestObjectOutlivesTheWindow makes.
    dlg::ScopedBitmapLoader loader(TestBitmap);

    TestSkinDialog dialog;
    if (!TW_CHECK(dialog.Create())) return wintest::Finish("wintest_accessible");
    HWND hwnd = dialog.Handle();
    // SWP_NOSIZE makes the two zeros ignored, so the size that the first test measures is the
    // dialog's own.
    SetWindowPos(hwnd, HWND_TOP, 80, 60, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    PumpFor(200, hwnd);

    // The tests share one dialog, and the order counts: TestSlots sets the texts that the
    // announcement test then changes or repeats.
    TestClientTakesTheSkinSize(dialog);
    TestSlots(dialog);
    TestChangedTextIsReadBackAndAnnounced(dialog);
    TestButtons(dialog);
    TestHintView(dialog);
    TestActionsAndHitTest(dialog);
    TestComManners(dialog);
    dialog.EndDialog(IDCANCEL);
    TestObjectOutlivesTheWindow();
    return wintest::Finish("wintest_accessible");
}

}  // namespace
}  // namespace tw

int main() { return tw::Run(); }
