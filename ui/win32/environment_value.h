// Reading one environment variable of the process.
#pragma once

#include <windows.h>

#include <string>

#include "platform/win32/wide_text.h"

namespace tw {

// The variable's value in UTF-8; empty when it is not set.
inline std::string EnvironmentValue(const char* name) {
    const std::wstring wideName = win32::Utf16FromUtf8(name);
    const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    value.resize(length < size ? length : 0);
    return win32::Utf8FromUtf16(value);
}

}  // namespace tw
