// Shell services: the executable's path, INI files, sound, download, opening
// documents. Paths and values are UTF-8 here and go to the wide functions, so
// that a folder named in any script works.
#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>
#include <urlmon.h>
#include <wininet.h>

#include "base/file_io.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_desktop.h"

namespace tw::win32 {
namespace {

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// The profile functions write a file in the encoding it already has, and a
// new file in the system's ANSI code page, which cannot hold every character
// of a path. Before a value outside ASCII is written, a missing file, or one
// that holds only ASCII, becomes UTF-16 with its byte-order mark: the same
// text, still read by every profile function. A file with other bytes
// (another program's ANSI text) is left as it is.
void MakeUnicodeProfileFile(const std::string& path) {
    std::string bytes;
    const FileRead read = ReadWholeFile(path, bytes);
    if (read == FileRead::Failed) return;
    const bool utf16 = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                       static_cast<unsigned char>(bytes[1]) == 0xFE;
    if (utf16 || !IsAscii(bytes)) return;
    std::string wide = "\xFF\xFE";
    for (const char c : bytes) {
        wide += c;
        wide += '\0';
    }
    ReplaceFileContents(path, wide);
}

}  // namespace

std::string Win32Desktop::ModulePath() {
    // Grows the buffer until the path fits: a path cut at MAX_PATH would
    // name a file that does not exist.
    for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
        std::wstring path(size, L'\0');
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), size);
        if (length == 0) return {};
        if (length < size) {
            path.resize(length);
            return Utf8FromUtf16(path);
        }
    }
    return {};
}

int Win32Desktop::ProfileInt(const std::string& section, const std::string& key, int def,
                             const std::string& path) {
    return static_cast<int>(::GetPrivateProfileIntW(Utf16FromUtf8(section).c_str(), Utf16FromUtf8(key).c_str(), def,
                                                    Utf16FromUtf8(path).c_str()));
}

std::string Win32Desktop::ProfileString(const std::string& section, const std::string& key,
                                        const std::string& def, int bufferChars, const std::string& path) {
    if (bufferChars <= 0) return {};
    std::wstring buffer(static_cast<size_t>(bufferChars), L'\0');
    const DWORD length = ::GetPrivateProfileStringW(Utf16FromUtf8(section).c_str(), Utf16FromUtf8(key).c_str(),
                                                    Utf16FromUtf8(def).c_str(), buffer.data(),
                                                    static_cast<DWORD>(bufferChars), Utf16FromUtf8(path).c_str());
    buffer.resize(length < static_cast<DWORD>(bufferChars) ? length : static_cast<DWORD>(bufferChars - 1));
    return Utf8FromUtf16(buffer);
}

bool Win32Desktop::WriteProfileString(const std::string& section, const std::string& key,
                                      const std::string& value, const std::string& path) {
    if (!IsAscii(section) || !IsAscii(key) || !IsAscii(value)) MakeUnicodeProfileFile(path);
    return ::WritePrivateProfileStringW(Utf16FromUtf8(section).c_str(), Utf16FromUtf8(key).c_str(),
                                        Utf16FromUtf8(value).c_str(), Utf16FromUtf8(path).c_str()) != FALSE;
}

bool Win32Desktop::PlaySoundFile(const std::string& path) {
    // No default beep when the file cannot be played.
    return ::sndPlaySoundW(Utf16FromUtf8(path).c_str(), SND_ASYNC | SND_NODEFAULT) != FALSE;
}

bool Win32Desktop::DownloadToFile(const std::string& url, const std::string& path) {
    return ::URLDownloadToFileW(nullptr, Utf16FromUtf8(url).c_str(), Utf16FromUtf8(path).c_str(), 0, nullptr) ==
           S_OK;
}

void Win32Desktop::ForgetCachedUrl(const std::string& url) { ::DeleteUrlCacheEntryW(Utf16FromUtf8(url).c_str()); }

bool Win32Desktop::ShellOpen(const std::string& target) {
    HINSTANCE result =
        ::ShellExecuteW(nullptr, L"open", Utf16FromUtf8(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Values above 32 mean success.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace tw::win32
