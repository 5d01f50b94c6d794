// Reads a window's client area the way a screen reader does (MSAA): the
// accessible object the window gives for OBJID_CLIENT and its children, for
// the Windows tests and the probes that watch tarnwick.exe from outside.
// The calling thread must be in a COM apartment (ComThread) while it reads.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

namespace tw::wintest {

// The calling thread in a single-threaded apartment while this lives.
class ComThread {
public:
    ComThread();
    ~ComThread();
    ComThread(const ComThread&) = delete;
    ComThread& operator=(const ComThread&) = delete;
    bool Ok() const { return joined_; }

private:
    bool joined_;
};

// One child of a client object, texts in UTF-8.
struct AccessibleNode {
    long child = 0;  // child id (simple element), or 0 for a child object
    long role = 0;
    long state = 0;
    std::string name;
    std::string description;
    std::string value;
    RECT screen{};
};

// The client object of `window` with one reference (release it), or nullptr.
IAccessible* ClientObject(HWND window);

// The children of `window`'s client object, in order. False (and `error`
// set) when the window gives no object or a call fails.
bool ReadAccessibleChildren(HWND window, std::vector<AccessibleNode>& children, std::string* error = nullptr);

// The first child with this role and description / name, or nullptr.
const AccessibleNode* FindByDescription(const std::vector<AccessibleNode>& children, long role,
                                        const std::string& description);
const AccessibleNode* FindByName(const std::vector<AccessibleNode>& children, long role, const std::string& name);

// A BSTR as UTF-8 (empty for nullptr).
std::string Utf8(BSTR text);

}  // namespace tw::wintest
