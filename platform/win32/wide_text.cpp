/*
 * Converts in two passes: a first call without a buffer measures the result, and a second fills a
 * string of exactly that length. Empty input, input too long for an int to count and a failed
 * measurement give an empty string. A window's text is read as UTF-16 and then takes the same path
 * to UTF-8.
 */
#include "platform/win32/wide_text.h"

#include <climits>

namespace tw::win32 {

std::wstring Utf16FromUtf8(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX) return {};
    const int size = static_cast<int>(utf8.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8FromUtf16(std::wstring_view utf16) {
    if (utf16.empty() || utf16.size() > INT_MAX) return {};
    const int size = static_cast<int>(utf16.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

std::string WindowTextUtf8(HWND handle) {
    const int length = ::GetWindowTextLengthW(handle);
    if (length <= 0) return {};
    // GetWindowTextW counts the terminating null in its buffer size, hence the extra character.
    std::wstring wide(static_cast<size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(handle, wide.data(), length + 1);
    if (copied <= 0) return {};
    wide.resize(static_cast<size_t>(copied));
    return Utf8FromUtf16(wide);
}

}  // namespace tw::win32
