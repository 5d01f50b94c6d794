// Shell services: the executable's path, INI files, sound, download, opening
// documents. Paths and values are UTF-8 here and go to the wide functions, so
// that a folder named in any script works.
#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>
#include <wininet.h>

#include <optional>
#include <string>

#include "base/file_io.h"
#include "base/ini_text.h"
#include "platform/win32/scoped_handles.h"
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

bool IsUtf16File(std::string_view bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xFE;
}

std::wstring WideFromBytes(std::string_view bytes, UINT codePage) {
    if (bytes.empty()) return {};
    const int chars = ::MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(chars > 0 ? chars : 0), L'\0');
    if (chars > 0) {
        ::MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), chars);
    }
    return wide;
}

std::wstring WideFromUtf16Bytes(std::string_view bytes) {
    std::wstring wide;
    wide.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        wide += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return wide;
}

std::string Utf16FileBytes(std::string_view utf8) {
    const std::wstring wide = Utf16FromUtf8(utf8);
    std::string bytes = "\xFF\xFE";
    for (const wchar_t c : wide) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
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

// Not WritePrivateProfileString: it rewrites the file in place and reports
// success on a full disk with the file cut short. The text is edited in
// memory by the profile writer's rules (base/ini_text.h: every other line,
// comments and unknown keys included, stays) and the file replaced in one
// rename, so a failed or short write leaves the old file whole and says so.
// Encodings as the profile functions keep them: a UTF-16 file stays UTF-16;
// a file of ASCII or the ANSI code page stays as it is while the new text is
// ASCII, and becomes UTF-16 with its byte-order mark when a value outside
// ASCII must be written (the ANSI code page cannot hold every character).
bool Win32Desktop::WriteProfileString(const std::string& section, const std::string& key,
                                      const std::string& value, const std::string& path) {
    std::string bytes;
    if (ReadWholeFile(path, bytes) == FileRead::Failed) return false;
    const bool existed = !bytes.empty();
    const bool asciiSetting = IsAscii(section) && IsAscii(key) && IsAscii(value);
    std::string text;
    bool utf16 = true;
    if (IsUtf16File(bytes)) {
        text = Utf8FromUtf16(WideFromUtf16Bytes(std::string_view(bytes).substr(2)));
    } else if (asciiSetting) {
        text = std::move(bytes);  // edited as bytes: ANSI text stays ANSI
        utf16 = false;
    } else {
        text = Utf8FromUtf16(WideFromBytes(bytes, CP_ACP));
    }
    const std::optional<std::string> edited = ini::WithValue(text, section, key, value);
    if (!edited) return false;
    if (*edited == text && existed) return true;
    return ReplaceFileContents(path, utf16 ? Utf16FileBytes(*edited) : *edited);
}

bool Win32Desktop::PlaySoundFile(const std::string& path) {
    // No default beep when the file cannot be played.
    return ::sndPlaySoundW(Utf16FromUtf8(path).c_str(), SND_ASYNC | SND_NODEFAULT) != FALSE;
}

namespace {

struct InternetTraits {
    using Handle = HINTERNET;
    static Handle Empty() noexcept { return nullptr; }
    static void Free(Handle handle) noexcept { ::InternetCloseHandle(handle); }
};
using InternetHandle = UniqueHandle<InternetTraits>;

struct FileTraits {
    using Handle = HANDLE;
    static Handle Empty() noexcept { return INVALID_HANDLE_VALUE; }
    static void Free(Handle handle) noexcept { ::CloseHandle(handle); }
};

// A redirect's Location made absolute against the address it answered: a
// full address, "//host/..." or "/path". Anything else is refused (empty).
std::string RedirectTarget(const std::string& from, const std::string& location) {
    const std::size_t schemeEnd = from.find("://");
    if (location.find("://") != std::string::npos) return location;
    if (schemeEnd == std::string::npos) return {};
    if (location.rfind("//", 0) == 0) return from.substr(0, schemeEnd + 1) + location;
    if (location.rfind('/', 0) == 0) {
        const std::size_t pathStart = from.find('/', schemeEnd + 3);
        return from.substr(0, pathStart) + location;
    }
    return {};
}

// A GET of `address` sent, its headers received: the connection and the
// request (empty on failure, `error` then says why). The waits are set on
// the request itself, where they hold for the connection, the headers and
// every read of the body: set on the session, they would not reach a request
// that InternetOpenUrl makes.
struct Request {
    InternetHandle connection;
    InternetHandle request;
};
Request SendRequest(HINTERNET session, const std::string& address, DWORD wait, DWORD& error) {
    Request result;
    const std::wstring wide = Utf16FromUtf8(address);
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = 1;
    parts.dwUrlPathLength = 1;
    parts.dwExtraInfoLength = 1;
    parts.dwUserNameLength = 1;
    if (!::InternetCrackUrlW(wide.c_str(), 0, 0, &parts) || parts.dwUserNameLength != 0 ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)) {
        error = ERROR_INTERNET_UNRECOGNIZED_SCHEME;
        return result;
    }
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (path.empty()) path = L"/";
    result.connection.Reset(
        ::InternetConnectW(session, host.c_str(), parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (!result.connection) {
        error = ::GetLastError();
        return result;
    }
    DWORD flags = INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_RELOAD |
                  INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI |
                  INTERNET_FLAG_NO_AUTH | INTERNET_FLAG_KEEP_CONNECTION;
    if (parts.nScheme == INTERNET_SCHEME_HTTPS) flags |= INTERNET_FLAG_SECURE;
    result.request.Reset(::HttpOpenRequestW(result.connection.Get(), L"GET", path.c_str(), nullptr, nullptr, nullptr,
                                            flags, 0));
    if (!result.request) {
        error = ::GetLastError();
        return result;
    }
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                         INTERNET_OPTION_RECEIVE_TIMEOUT}) {
        ::InternetSetOptionW(result.request.Get(), option, &wait, sizeof wait);
    }
    if (!::HttpSendRequestW(result.request.Get(), L"Accept-Encoding: identity\r\n", static_cast<DWORD>(-1), nullptr,
                            0)) {
        error = ::GetLastError();
        result.request.Reset();
    }
    return result;
}

std::string Shortened(std::string text) {
    constexpr std::size_t kMost = 200;
    if (text.size() > kMost) text = text.substr(0, kMost) + "...";
    return text;
}

}  // namespace

// WinINet rather than URLDownloadToFile: the byte cap and the time limit hold
// while the bytes arrive, nothing goes into the internet cache, the bytes are
// taken as sent (no Accept-Encoding, so nothing is inflated), and each
// redirect is shown to the caller before it is followed. Runs on the calling
// (ticker) thread; each blocking call waits at most the time left.
bool Win32Desktop::DownloadToFile(const std::string& url, const std::string& path, const DownloadLimits& limits,
                                  std::string& failure) {
    const ULONGLONG start = ::GetTickCount64();
    const std::wstring widePath = Utf16FromUtf8(path);
    auto fail = [&](std::string why) {
        ::DeleteFileW(widePath.c_str());
        failure = std::move(why);
        return false;
    };
    auto timeLeft = [&]() -> DWORD {
        const ULONGLONG spent = ::GetTickCount64() - start;
        return spent >= limits.timeoutMs ? 0 : static_cast<DWORD>(limits.timeoutMs - spent);
    };
    const std::string timeText = "not finished within " + std::to_string(limits.timeoutMs / 1000) + " s";

    InternetHandle session(::InternetOpenW(L"Tarnwick", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session) return fail("the internet functions did not start");
    constexpr int kMostRedirects = 5;
    std::string address = url;
    for (int redirects = 0;; ++redirects) {
        const DWORD wait = timeLeft();
        if (wait == 0) return fail(timeText);
        DWORD error = 0;
        const Request request = SendRequest(session.Get(), address, wait, error);
        if (!request.request) {
            if (error == ERROR_INTERNET_TIMEOUT || timeLeft() == 0) return fail(timeText);
            return fail("no answer from the server (error " + std::to_string(error) + ")");
        }
        DWORD status = 0;
        DWORD size = sizeof status;
        if (!::HttpQueryInfoW(request.request.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                              nullptr)) {
            return fail("the answer had no status");
        }
        if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308) {
            std::wstring location(2048, L'\0');
            DWORD bytes = static_cast<DWORD>(location.size() * sizeof(wchar_t));
            if (!::HttpQueryInfoW(request.request.Get(), HTTP_QUERY_LOCATION, location.data(), &bytes, nullptr)) {
                return fail("a redirect without a usable address");
            }
            location.resize(bytes / sizeof(wchar_t));
            const std::string target = RedirectTarget(address, Utf8FromUtf16(location));
            if (redirects >= kMostRedirects) return fail("more than " + std::to_string(kMostRedirects) + " redirects");
            if (target.empty() || !limits.allowRedirect || !limits.allowRedirect(target)) {
                return fail("a redirect to " + Shortened(target.empty() ? Utf8FromUtf16(location) : target) +
                            " was refused");
            }
            address = target;
            continue;
        }
        if (status != 200) return fail("the server answered " + std::to_string(status));

        bool finished = false;
        std::string why;
        {
            UniqueHandle<FileTraits> file(::CreateFileW(widePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_TEMPORARY, nullptr));
            if (!file) return fail("the file could not be made");
            char buffer[16384];
            std::size_t total = 0;
            while (true) {
                if (timeLeft() == 0) {
                    why = timeText;
                    break;
                }
                const std::size_t room = limits.maxBytes - total;
                if (room == 0) {  // cut here: the caller sees the full size
                    finished = true;
                    break;
                }
                DWORD got = 0;
                const DWORD want = static_cast<DWORD>(room < sizeof buffer ? room : sizeof buffer);
                if (!::InternetReadFile(request.request.Get(), buffer, want, &got)) {
                    why = timeLeft() == 0 ? timeText : "the connection broke off";
                    break;
                }
                if (got == 0) {
                    finished = true;
                    break;
                }
                DWORD written = 0;
                if (!::WriteFile(file.Get(), buffer, got, &written, nullptr) || written != got) {
                    why = "the file could not be written";
                    break;
                }
                total += got;
            }
        }
        if (!finished) return fail(why);
        return true;
    }
}

void Win32Desktop::ForgetCachedUrl(const std::string& url) { ::DeleteUrlCacheEntryW(Utf16FromUtf8(url).c_str()); }

bool Win32Desktop::ShellOpen(const std::string& target) {
    HINSTANCE result =
        ::ShellExecuteW(nullptr, L"open", Utf16FromUtf8(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Values above 32 mean success.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace tw::win32
