/*
 * Reads the accessible children of a window through the IAccessible interface, so tests can
 * compare roles, states, names and positions. ReadAccessibleChildren gets the client object, lists
 * its children and copies them into plain AccessibleNode values, which the Find functions then
 * search. COM references, strings and variants are released here, so the nodes hold no COM
 * objects. COM must be initialised on the calling thread, which ComThread does for its lifetime.
 */
#include "tests/win32/accessible_probe.h"

#include <objbase.h>

namespace tw::wintest {
namespace {

// A VT_I4 variant owns no memory, so callers need not clear it.
VARIANT ChildId(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// One text of (object, child); empty when there is none.
template <typename Getter>
std::string ReadText(IAccessible* object, long child, Getter getter) {
    BSTR text = nullptr;
    const HRESULT hr = (object->*getter)(ChildId(child), &text);
    // A getter may succeed and still give no string, which Utf8 turns into an empty one. The BSTR
    // belongs to the caller and is freed below.
    std::string out = SUCCEEDED(hr) ? Utf8(text) : std::string();
    if (text != nullptr) SysFreeString(text);
    return out;
}

long ReadLong(IAccessible* object, long child, HRESULT (STDMETHODCALLTYPE IAccessible::*getter)(VARIANT, VARIANT*)) {
    VARIANT v;
    VariantInit(&v);
    const HRESULT hr = (object->*getter)(ChildId(child), &v);
    // Roles and states may also come as strings; those and failed calls give -1. VariantClear then
    // frees such a string.
    const long value = SUCCEEDED(hr) && v.vt == VT_I4 ? v.lVal : -1;
    VariantClear(&v);
    return value;
}

AccessibleNode ReadNode(IAccessible* object, long child) {
    AccessibleNode node;
    node.role = ReadLong(object, child, &IAccessible::get_accRole);
    node.state = ReadLong(object, child, &IAccessible::get_accState);
    node.name = ReadText(object, child, &IAccessible::get_accName);
    node.description = ReadText(object, child, &IAccessible::get_accDescription);
    node.value = ReadText(object, child, &IAccessible::get_accValue);
    long left = 0, top = 0, width = 0, height = 0;
    if (SUCCEEDED(object->accLocation(&left, &top, &width, &height, ChildId(child)))) {
        // accLocation gives a size, not a corner: left 10 and width 30 make right 40.
        node.screen = RECT{left, top, left + width, top + height};
    }
    return node;
}

}  // namespace

// S_FALSE, meaning COM was already initialised on this thread, counts as success and needs its own
// CoUninitialize. A failed call must not be balanced, hence joined_.
ComThread::ComThread() : joined_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComThread::~ComThread() {
    if (joined_) CoUninitialize();
}

std::string Utf8(BSTR text) {
    if (text == nullptr) return {};
    // The length comes from the BSTR itself, so embedded NULs survive. Zero is handled separately
    // because WideCharToMultiByte rejects it.
    const int length = static_cast<int>(SysStringLen(text));
    if (length == 0) return {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), bytes, nullptr, nullptr);
    return out;
}

// The caller owns the returned reference and must release it; null means there is no object.
IAccessible* ClientObject(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object)))) {
        return nullptr;
    }
    return object;
}

// The list is emptied first. On failure the reason goes to error unless that is null, and children
// read before a count mismatch stay in the list.
bool ReadAccessibleChildren(HWND window, std::vector<AccessibleNode>& children, std::string* error) {
    children.clear();
    auto fail = [error](const std::string& what) {
        if (error != nullptr) *error = what;
        return false;
    };
    IAccessible* client = ClientObject(window);
    if (client == nullptr) return fail("the window gives no accessible object");
    long count = 0;
    if (FAILED(client->get_accChildCount(&count)) || count < 0) {
        client->Release();
        return fail("no child count");
    }
    std::vector<VARIANT> found(static_cast<size_t>(count));
    long obtained = 0;
    // AccessibleChildren also succeeds when it delivers fewer children than asked for, so obtained
    // is compared with count at the end.
    const HRESULT hr = count == 0 ? S_OK : AccessibleChildren(client, 0, count, found.data(), &obtained);
    if (FAILED(hr)) {
        client->Release();
        return fail("AccessibleChildren failed");
    }
    for (long i = 0; i < obtained; ++i) {
        VARIANT& v = found[static_cast<size_t>(i)];
        // A number names a simple element that the client object answers for. An object child
        // answers for itself, so it is asked with CHILDID_SELF.
        if (v.vt == VT_I4) {
            AccessibleNode node = ReadNode(client, v.lVal);
            node.child = v.lVal;
            children.push_back(node);
        } else if (v.vt == VT_DISPATCH && v.pdispVal != nullptr) {
            IAccessible* object = nullptr;
            if (SUCCEEDED(v.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&object)))) {
                children.push_back(ReadNode(object, CHILDID_SELF));
                object->Release();
            }
        }
        // This drops the reference held by the array; the one from QueryInterface has been
        // released separately.
        VariantClear(&v);
    }
    client->Release();
    if (obtained != count) return fail("got " + std::to_string(obtained) + " of " + std::to_string(count) + " children");
    return true;
}

// The first match wins and null means none. The pointer leads into the vector, so it is valid only
// until that vector changes.
const AccessibleNode* FindByDescription(const std::vector<AccessibleNode>& children, long role,
                                        const std::string& description) {
    for (const AccessibleNode& node : children) {
        if (node.role == role && node.description == description) return &node;
    }
    return nullptr;
}

const AccessibleNode* FindByName(const std::vector<AccessibleNode>& children, long role, const std::string& name) {
    for (const AccessibleNode& node : children) {
        if (node.role == role && node.name == name) return &node;
    }
    return nullptr;
}

}  // namespace tw::wintest
