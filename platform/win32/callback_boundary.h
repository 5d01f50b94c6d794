// The boundary between the window system and the program's handlers.
//
// user32 and kernel32 call window, dialog, subclass, timer, enumeration and
// thread procedures through frames of their own. An exception must never
// unwind through them: the window manager's state would be left half
// changed, and whether it unwinds at all depends on the compiler. So every
// such procedure is declared noexcept and runs its handler through
// GuardedCall, which catches whatever the handler throws, notes it on the
// debugger output and returns the procedure's default answer instead
// (DefWindowProc's result, FALSE for "not handled", and so on).
//
// Header only; any thread. The fallback must not throw: it runs inside the
// noexcept procedure, where a second exception ends the program.
#pragma once

#include <windows.h>

#include <cstdio>
#include <exception>
#include <utility>

namespace tw::win32 {

// Writes what the exception being handled was, and where it was caught, to
// the debugger output. Only for use inside a catch block.
inline void ReportEscapedException(const char* where) noexcept {
    char text[512];
    try {
        throw;
    } catch (const std::exception& error) {
        std::snprintf(text, sizeof text, "Tarnwick: %s: a handler threw \"%s\"; default handling instead\n", where,
                      error.what());
    } catch (...) {
        std::snprintf(text, sizeof text, "Tarnwick: %s: a handler threw; default handling instead\n", where);
    }
    // Widened byte by byte, anything outside ASCII as "?": inside a catch
    // block nothing may allocate or throw.
    wchar_t wide[sizeof text];
    std::size_t at = 0;
    for (; text[at] != '\0' && at + 1 < sizeof text; ++at) {
        wide[at] = static_cast<unsigned char>(text[at]) < 0x80 ? static_cast<wchar_t>(text[at]) : L'?';
    }
    wide[at] = L'\0';
    ::OutputDebugStringW(wide);
}

// handler() when it returns; fallback() when it throws. `where` names the
// procedure for the report.
template <class Handler, class Fallback>
auto GuardedCall(const char* where, Handler&& handler, Fallback&& fallback) noexcept -> decltype(handler()) {
    try {
        return std::forward<Handler>(handler)();
    } catch (...) {
        ReportEscapedException(where);
    }
    return std::forward<Fallback>(fallback)();
}

}  // namespace tw::win32
