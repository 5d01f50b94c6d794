// The accessible object (MSAA IAccessible) of a skinned window's client area:
// what a screen reader reads of the texts painted on the skin, which are no
// controls of their own, and of the window's buttons and pictures. The window
// answers WM_GETOBJECT(OBJID_CLIENT) with it; its children are simple
// elements (child ids 1..Count()) described by an AccessibleItems. What
// is not about these children goes to the system's standard object of the
// client area.
//
// Threads: every call comes on the window's thread (a single-threaded
// apartment; calls of other processes arrive through its message loop).
// Ownership: the window holds one reference and disconnects the object before
// it goes; clients may keep theirs longer and then get RPC_E_DISCONNECTED.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <atomic>
#include <string>

namespace tw {

// One child as a screen reader sees it. Texts are UTF-8.
struct AccessibleItem {
    long role = ROLE_SYSTEM_STATICTEXT;
    std::string name;
    std::string description;
    std::string value;          // empty: none
    std::string defaultAction;  // empty: none
    long state = 0;
    RECT screen{};              // on the screen
};

// The window side: its children, read on every call so they are never stale.
class AccessibleItems {
public:
    virtual ~AccessibleItems() = default;
    virtual int Count() const = 0;
    // Child `index` (0-based); false outside 0..Count()-1.
    virtual bool Describe(int index, AccessibleItem& out) const = 0;
    // Does what the child's default action says; false when it has none or
    // cannot now (e.g. a disabled button).
    virtual bool DoDefaultAction(int index) = 0;
};

class SkinAccessible final : public IAccessible {
public:
    // A new object with one reference (the caller's), or nullptr when out of
    // memory.
    static SkinAccessible* Create(HWND window, AccessibleItems& items) noexcept;

    // The answer to WM_GETOBJECT(OBJID_CLIENT) with this wParam.
    LRESULT Answer(WPARAM wp) noexcept;
    // The window is going: no more calls reach `items`.
    void Disconnect() noexcept;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) noexcept override;
    ULONG STDMETHODCALLTYPE AddRef() noexcept override;
    ULONG STDMETHODCALLTYPE Release() noexcept override;

    // IDispatch: not offered (clients use the IAccessible methods).
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) noexcept override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) noexcept override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) noexcept override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) noexcept override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) noexcept override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) noexcept override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) noexcept override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) noexcept override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) noexcept override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) noexcept override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) noexcept override;

private:
    SkinAccessible(AccessibleItems& items, IAccessible* standard) noexcept;
    ~SkinAccessible();

    // Which child `id` names: 0 for the client area itself, 1.. for items,
    // -1 for none (or a VARIANT that is no child id).
    long ChildOf(const VARIANT& id) const noexcept;
    // Reads one text of a child into a new BSTR (S_FALSE and nullptr when
    // the text is empty).
    HRESULT ItemText(long child, std::string AccessibleItem::*text, BSTR* out) const noexcept;

    std::atomic<ULONG> references_{1};
    AccessibleItems* items_;
    IAccessible* standard_;
};

}  // namespace tw
