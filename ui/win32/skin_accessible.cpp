/*
 * Answers a screen reader's IAccessible calls for a window that paints items which are not windows
 * themselves. Calls about a child turn their VARIANT into a number through ChildOf: numbers above
 * zero are looked up afresh in AccessibleItems, while zero, the client area, goes to the system's
 * standard object. Child ids start at 1 and item indexes at 0, so one is subtracted on the way
 * down. The items pointer doubles as the connected flag: Disconnect clears it, and methods that
 * need the items then return RPC_E_DISCONNECTED. The reference count alone decides when the object
 * is deleted.
 */
#include "ui/win32/skin_accessible.h"

#include <new>
#include <string>

#include "platform/win32/wide_text.h"

namespace tw {
namespace {

// Every method body runs through this: nothing thrown may cross into the
// caller (a screen reader's process, or user32 for the window message).
template <typename Body>
HRESULT Guarded(Body&& body) noexcept {
    // The COM methods that call this are noexcept, so an exception that got past it would end the
    // process through std::terminate.
    try {
        return body();
    } catch (const std::bad_alloc&) {
        // Kept apart from E_FAIL so that a failed string allocation in Describe or NewString
        // reaches the client as what it is.
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// A new BSTR of `text`; S_FALSE with nullptr for an empty text.
HRESULT NewString(const std::string& text, BSTR* out) {
    *out = nullptr;
    // S_FALSE is a success code in COM: the client learns that there is no such text, not that the
    // call failed.
    if (text.empty()) return S_FALSE;
    // The length passed on counts UTF-16 units, not the bytes of the UTF-8 text. SysAllocStringLen
    // adds the terminator itself, and the client frees the string.
    const std::wstring wide = win32::Utf16FromUtf8(text);
    *out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// A VT_I4 variant: a child id, a role or a state.
void SetLong(VARIANT* out, long value) {
    // VariantInit does not free what the variant held, so callers pass one that owns nothing.
    VariantInit(out);
    out->vt = VT_I4;
    out->lVal = value;
}

// Right and bottom are exclusive, as usual for a RECT: with left 10 and right 20, x = 19 is inside
// and x = 20 is not. Two items that share an edge therefore never both claim a point.
bool Contains(const RECT& r, long x, long y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

SkinAccessible* SkinAccessible::Create(HWND window, AccessibleItems& items) noexcept {
    IAccessible* standard = nullptr;
    // The standard object is optional. If it cannot be made, the items are still readable and the
    // client area falls back to S_FALSE or plain defaults.
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard)))) {
        standard = nullptr;
    }
    auto* made = new (std::nothrow) SkinAccessible(items, standard);
    // The constructor did not run, so nobody else would give this reference back.
    if (made == nullptr && standard != nullptr) standard->Release();
    return made;
}

// Takes over the caller's reference to the standard object without an AddRef; Disconnect or the
// destructor releases it. The items are only borrowed, which is why Disconnect must run before
// they go.
SkinAccessible::SkinAccessible(AccessibleItems& items, IAccessible* standard) noexcept
    : items_(&items), standard_(standard) {}

// Still holds the standard object only if Disconnect never ran, since that clears the pointer
// after releasing it.
SkinAccessible::~SkinAccessible() {
    if (standard_ != nullptr) standard_->Release();
}

// Zero after Disconnect means no object. Otherwise LresultFromObject gives a positive value for a
// marshalled reference or a failure code, so the window must check the sign before it returns this
// as its answer.
LRESULT SkinAccessible::Answer(WPARAM wp) noexcept {
    if (items_ == nullptr) return 0;
    return LresultFromObject(IID_IAccessible, wp, static_cast<IAccessible*>(this));
}

// A second call returns at once. The caller must still hold its own reference here, because
// CoDisconnectObject drops those held for other processes and the members are used after it.
void SkinAccessible::Disconnect() noexcept {
    if (items_ == nullptr) return;
    // Cleared first, so that a call arriving while the proxies are cut off already finds the
    // object disconnected.
    items_ = nullptr;
    // Clients of other processes lose their proxies now rather than call
    // into a window that is gone.
    CoDisconnectObject(static_cast<IAccessible*>(this), 0);
    if (standard_ != nullptr) {
        standard_->Release();
        standard_ = nullptr;
    }
}

// ---- IUnknown, IDispatch ------------------------------------------------------------

HRESULT SkinAccessible::QueryInterface(REFIID iid, void** out) noexcept {
    if (out == nullptr) return E_POINTER;
    // The three interfaces form one inheritance chain, so one pointer serves them all. It also
    // keeps the COM rule that IUnknown has the same address on every query.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IAccessible)) {
        *out = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG SkinAccessible::AddRef() noexcept { return ++references_; }

// The count is kept in a local because the member is gone once the object has deleted itself.
ULONG SkinAccessible::Release() noexcept {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

// Zero tells a client that there is no type information to ask for, in line with the E_NOTIMPL of
// GetTypeInfo.
HRESULT SkinAccessible::GetTypeInfoCount(UINT* count) noexcept {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT SkinAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept {
    // The pointer is cleared even though the call fails, so a client that ignores the result does
    // not use a stray value.
    if (info != nullptr) *info = nullptr;
    return E_NOTIMPL;
}

HRESULT SkinAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept { return E_NOTIMPL; }

HRESULT SkinAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) noexcept {
    return E_NOTIMPL;
}

// ---- Children -------------------------------------------------------------------------

long SkinAccessible::ChildOf(const VARIANT& id) const noexcept {
    // Also -1 once disconnected, but the callers test items_ before, so that the client gets
    // RPC_E_DISCONNECTED and not E_INVALIDARG.
    if (id.vt != VT_I4 || items_ == nullptr) return -1;
    if (id.lVal == CHILDID_SELF) return 0;
    // With ten items, 1 and 10 are accepted and 11 gives -1. Count is asked each time, so the
    // range follows the window side.
    return id.lVal >= 1 && id.lVal <= items_->Count() ? id.lVal : -1;
}

// The member pointer picks which string of the item to return, so name, value, description and
// default action share this path. Needs a child of at least 1 and a live items_, both checked by
// the callers.
HRESULT SkinAccessible::ItemText(long child, std::string AccessibleItem::*text, BSTR* out) const noexcept {
    return Guarded([&]() -> HRESULT {
        AccessibleItem item;
        // The item can still be refused here although its id was in range, for instance when the
        // window's handle is gone.
        if (!items_->Describe(static_cast<int>(child - 1), item)) return E_INVALIDARG;
        return NewString(item.*text, out);
    });
}

HRESULT SkinAccessible::get_accParent(IDispatch** parent) noexcept {
    if (parent == nullptr) return E_POINTER;
    *parent = nullptr;
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    // Only the standard object knows the parent; without it the client is told there is none.
    return standard_ != nullptr ? standard_->get_accParent(parent) : S_FALSE;
}

HRESULT SkinAccessible::get_accChildCount(long* count) noexcept {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    *count = items_->Count();
    return S_OK;
}

// The client area itself (CHILDID_SELF) is refused like an unknown id, because only numbers above
// zero pass.
HRESULT SkinAccessible::get_accChild(VARIANT child, IDispatch** out) noexcept {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    // The children are simple elements, reached through this object.
    return ChildOf(child) > 0 ? S_FALSE : E_INVALIDARG;
}

// The text getters share one order: check the pointer, clear the result, check the connection,
// then resolve the child. Clearing first means that every later failure leaves a null string.
HRESULT SkinAccessible::get_accName(VARIANT child, BSTR* name) noexcept {
    if (name == nullptr) return E_POINTER;
    *name = nullptr;
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    const long c = ChildOf(child);
    if (c < 0) return E_INVALIDARG;
    // The VARIANT goes on unchanged, since CHILDID_SELF means the same to the standard object.
    if (c == 0) return standard_ != nullptr ? standard_->get_accName(child, name) : S_FALSE;
    return ItemText(c, &AccessibleItem::name, name);
}

HRESULT SkinAccessible::get_accValue(VARIANT child, BSTR* value) noexcept {
    if (value == nullptr) return E_POINTER;
    *value = nullptr;
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    const long c = ChildOf(child);
    if (c < 0) return E_INVALIDARG;
    if (c == 0) return standard_ != nullptr ? standard_->get_accValue(child, value) : S_FALSE;
    return ItemText(c, &AccessibleItem::value, value);
}

HRESULT SkinAccessible::get_accDescription(VARIANT child, BSTR* description) noexcept {
    if (description == nullptr) return E_POINTER;
    *description = nullptr;
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    const long c = ChildOf(child);
    if (c < 0) return E_INVALIDARG;
    if (c == 0) return standard_ != nullptr ? standard_->get_accDescription(child, description) : S_FALSE;
    return ItemText(c, &AccessibleItem::description, description);
}

HRESULT SkinAccessible::get_accRole(VARIANT child, VARIANT* role) noexcept {
    if (role == nullptr) return E_POINTER;
    // Leaves the result as VT_EMPTY on each failure return below, so the client has nothing to
    // free.
    VariantInit(role);
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    const long c = ChildOf(child);
    if (c < 0) return E_INVALIDARG;
    if (c == 0) {
        if (standard_ != nullptr) return standard_->get_accRole(child, role);
        // Without the standard object the role is still known, because this object only ever
        // stands for a client area.
        SetLong(role, ROLE_SYSTEM_CLIENT);
        return S_OK;
    }
    return Guarded([&]() -> HRESULT {
        AccessibleItem item;
        if (!items_->Describe(static_cast<int>(c - 1), item)) return E_INVALIDARG;
        SetLong(role, item.role);
        return S_OK;
    });
}

HRESULT SkinAccessible::get_accState(VARIANT child, VARIANT* state) noexcept {
    if (state == nullptr) return E_POINTER;
    VariantInit(state);
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    const long c = ChildOf(child);
    if (c < 0) return E_INVALIDARG;
    if (c == 0) {
        if (standard_ != nullptr) return standard_->get_accState(child, state);
        // No state flags: an ordinary, visible and enabled area.
        SetLong(state, 0);
        return S_OK;
    }
    return Guarded([&]() -> HRESULT {
        AccessibleItem item;
        if (!items_->Describe(static_cast<int>(c - 1), item)) return E_INVALIDARG;
        SetLong(state, item.state);
        return S_OK;
    });
}

// Items carry no help text, so a valid item gets S_FALSE while an id out of range is still an
// error. The help topic and the keyboard shortcut work the same way.
HRESULT SkinAccessible::get_accHelp(VARIANT child, BSTR* help) noexcept {
    if (help == nullptr) return E_POINTER;
    *help = nullptr;
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    const long c = ChildOf(child);
    if (c < 0) return E_INVALIDARG;
    if (c == 0 && standard_ != nullptr) return standard_->get_accHelp(child, help);
    return S_FALSE;
}

HRESULT SkinAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) noexcept {
    if (file == nullptr || topic == nullptr) return E_POINTER;
    *file = nullptr;
    *topic = 0;
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    const long c = ChildOf(child);
    if (c < 0) return E_INVALIDARG;
    if (c == 0 && standard_ != nullptr) return standard_->get_accHelpTopic(file, child, topic);
    return S_FALSE;
}

HRESULT SkinAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) noexcept {
    if (shortcut == nullptr) return E_POINTER;
    *shortcut = nullptr;
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    const long c = ChildOf(child);
    if (c < 0) return E_INVALIDARG;
    if (c == 0 && standard_ != nullptr) return standard_->get_accKeyboardShortcut(child, shortcut);
    return S_FALSE;
}

HRESULT SkinAccessible::get_accFocus(VARIANT* focus) noexcept {
    if (focus == nullptr) return E_POINTER;
    VariantInit(focus);
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    // Items take no focus, so what has it is left to the standard object.
    return standard_ != nullptr ? standard_->get_accFocus(focus) : S_FALSE;
}

HRESULT SkinAccessible::get_accSelection(VARIANT* selection) noexcept {
    if (selection == nullptr) return E_POINTER;
    VariantInit(selection);
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    return standard_ != nullptr ? standard_->get_accSelection(selection) : S_FALSE;
}

HRESULT SkinAccessible::get_accDefaultAction(VARIANT child, BSTR* action) noexcept {
    if (action == nullptr) return E_POINTER;
    *action = nullptr;
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    const long c = ChildOf(child);
    if (c < 0) return E_INVALIDARG;
    if (c == 0) return standard_ != nullptr ? standard_->get_accDefaultAction(child, action) : S_FALSE;
    return ItemText(c, &AccessibleItem::defaultAction, action);
}

HRESULT SkinAccessible::accSelect(long flags, VARIANT child) noexcept {
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    const long c = ChildOf(child);
    if (c < 0) return E_INVALIDARG;
    if (c == 0 && standard_ != nullptr) return standard_->accSelect(flags, child);
    // Texts and pictures take neither focus nor selection.
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT SkinAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) noexcept {
    // All four pointers are checked before the first write, so a bad call changes nothing.
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
    *left = *top = *width = *height = 0;
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    const long c = ChildOf(child);
    if (c < 0) return E_INVALIDARG;
    // The standard object reports the client area in screen coordinates too, the same system as
    // the items' rectangles.
    if (c == 0) return standard_ != nullptr ? standard_->accLocation(left, top, width, height, child) : S_FALSE;
    return Guarded([&]() -> HRESULT {
        AccessibleItem item;
        // IAccessible wants a size, not a far corner: an item from left 100 to right 180 is
        // reported as left 100, width 80.
        if (!items_->Describe(static_cast<int>(c - 1), item)) return E_INVALIDARG;
        *left = item.screen.left;
        *top = item.screen.top;
        *width = item.screen.right - item.screen.left;
        *height = item.screen.bottom - item.screen.top;
        return S_OK;
    });
}

// Works on child numbers alone: first and last child start from the client area, next and previous
// from an item. Hidden items are not skipped; their state tells the client.
HRESULT SkinAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) noexcept {
    if (end == nullptr) return E_POINTER;
    VariantInit(end);
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    const long c = ChildOf(start);
    if (c < 0) return E_INVALIDARG;
    const long count = items_->Count();
    if (c == 0) {
        if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
            if (count == 0) return S_FALSE;
            SetLong(end, direction == NAVDIR_FIRSTCHILD ? 1 : count);
            return S_OK;
        }
        // Siblings of the client area belong to the window's frame.
        return standard_ != nullptr ? standard_->accNavigate(direction, start, end) : S_FALSE;
    }
    // Directions other than next and previous leave zero, which the range check turns into
    // S_FALSE. So do both ends: previous from 1 gives 0, and next from 10 of 10 gives 11.
    long next = 0;
    if (direction == NAVDIR_NEXT) next = c + 1;
    else if (direction == NAVDIR_PREVIOUS) next = c - 1;
    if (next < 1 || next > count) return S_FALSE;
    SetLong(end, next);
    return S_OK;
}

// Searches the items in index order, and the first visible one that contains the screen point
// wins.
HRESULT SkinAccessible::accHitTest(long x, long y, VARIANT* child) noexcept {
    if (child == nullptr) return E_POINTER;
    VariantInit(child);
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    const HRESULT found = Guarded([&]() -> HRESULT {
        for (int i = 0; i < items_->Count(); ++i) {
            AccessibleItem item;
            // Hidden items can still have a rectangle, which must not catch the point. An item
            // that cannot be described is passed over and does not end the search.
            if (!items_->Describe(i, item) || (item.state & STATE_SYSTEM_INVISIBLE) != 0) continue;
            if (Contains(item.screen, x, y)) {
                SetLong(child, i + 1);
                return S_OK;
            }
        }
        return S_FALSE;
    });
    // S_FALSE means that no item was hit and the standard object may decide. A hit or an error is
    // final.
    if (found != S_FALSE) return found;
    if (standard_ != nullptr) return standard_->accHitTest(x, y, child);
    return S_FALSE;
}

HRESULT SkinAccessible::accDoDefaultAction(VARIANT child) noexcept {
    if (items_ == nullptr) return RPC_E_DISCONNECTED;
    const long c = ChildOf(child);
    if (c < 0) return E_INVALIDARG;
    if (c == 0) return standard_ != nullptr ? standard_->accDoDefaultAction(child) : DISP_E_MEMBERNOTFOUND;
    return Guarded([&]() -> HRESULT {
        // False covers both an item without an action and one that cannot act now; the client sees
        // the same code for either.
        return items_->DoDefaultAction(static_cast<int>(c - 1)) ? S_OK : DISP_E_MEMBERNOTFOUND;
    });
}

// Names and values come from the window and cannot be set by a client.
HRESULT SkinAccessible::put_accName(VARIANT, BSTR) noexcept { return E_NOTIMPL; }

HRESULT SkinAccessible::put_accValue(VARIANT, BSTR) noexcept { return E_NOTIMPL; }

}  // namespace tw
