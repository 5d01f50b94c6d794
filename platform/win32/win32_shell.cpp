// Shell services: the executable's path, INI files, sound, download, opening
// documents.
#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>
#include <urlmon.h>
#include <wininet.h>

#include "platform/win32/win32_desktop.h"

namespace tw::win32 {

std::string Win32Desktop::ModulePath() {
    // Grows the buffer until the path fits: a path cut at MAX_PATH would
    // name a file that does not exist.
    for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
        std::string path(size, '\0');
        const DWORD length = ::GetModuleFileNameA(nullptr, path.data(), size);
        if (length == 0) return {};
        if (length < size) {
            path.resize(length);
            return path;
        }
    }
    return {};
}

int Win32Desktop::ProfileInt(const std::string& section, const std::string& key, int def,
                             const std::string& path) {
    return static_cast<int>(::GetPrivateProfileIntA(section.c_str(), key.c_str(), def, path.c_str()));
}

std::string Win32Desktop::ProfileString(const std::string& section, const std::string& key,
                                        const std::string& def, int bufferChars, const std::string& path) {
    if (bufferChars <= 0) return {};
    std::string buffer(static_cast<size_t>(bufferChars), '\0');
    const DWORD length = ::GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), buffer.data(),
                                                    static_cast<DWORD>(bufferChars), path.c_str());
    buffer.resize(length < static_cast<DWORD>(bufferChars) ? length : static_cast<DWORD>(bufferChars - 1));
    return buffer;
}

bool Win32Desktop::WriteProfileString(const std::string& section, const std::string& key,
                                      const std::string& value, const std::string& path) {
    return ::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()) != FALSE;
}

bool Win32Desktop::PlaySoundFile(const std::string& path) {
    // No default beep when the file cannot be played.
    return ::sndPlaySoundA(path.c_str(), SND_ASYNC | SND_NODEFAULT) != FALSE;
}

bool Win32Desktop::DownloadToFile(const std::string& url, const std::string& path) {
    return ::URLDownloadToFileA(nullptr, url.c_str(), path.c_str(), 0, nullptr) == S_OK;
}

void Win32Desktop::ForgetCachedUrl(const std::string& url) { ::DeleteUrlCacheEntryA(url.c_str()); }

bool Win32Desktop::ShellOpen(const std::string& target) {
    HINSTANCE result = ::ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Values above 32 mean success.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace tw::win32
