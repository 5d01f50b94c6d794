// The settings file: any text, read by the settings loader and the INI
// reader, then one key written into it and read back.
//
// Input: a few control bytes, the section, key and value to write, a second
// key to watch, and the rest as the file's bytes. Control bits can append a
// SoundFile value of up to 120,000 characters to the file or lengthen the
// value written, so the reader sees values far longer than its
// 32,767-character buffer without the input being that large.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/ini_file.h"
#include "base/ini_text.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_ports.h"
#include "ui/config.h"
#include "ui/settings.h"

namespace {

struct Fixture {
    tw::testing::TempDir dir;
    std::string path = dir.File("Varnhold.ini");
    tw::testing::IniFileProfiles profiles;
    Fixture() { profiles.profileFile = path; }
};

Fixture* g_fixture = nullptr;

using tw::ini::Trim;

bool SameName(std::string_view a, std::string_view b) {
    a = Trim(a);
    b = Trim(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool FitsOnOneLine(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool IsUtf16(std::string_view text) {
    return text.size() >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') ||
                                (text[0] == '\xFE' && text[1] == '\xFF'));
}

// A key that makes a line "key=value" with this name: no '=' in it, not a
// section header, and not starting with the UTF-8 byte-order mark (written
// first in an empty file, the reader takes those bytes as the file's
// encoding mark and the key loses them).
bool IsPlainKey(std::string_view key) {
    key = Trim(key);
    return key.find('=') == std::string_view::npos && (key.empty() || key.front() != '[') &&
           key.substr(0, 3) != "\xEF\xBB\xBF";
}

// What reading a written value gives back: the writer drops leading white
// space, the reader trailing white space and one pair of enclosing quotes.
std::string ReadBackForm(std::string_view value) {
    value = Trim(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

void CheckSettings() {
    const tw::Settings settings = tw::LoadSettings(tw::CConfig(g_fixture->path, g_fixture->profiles));
    FUZZ_CHECK(settings.playSpeed >= tw::kMinPlaySpeed && settings.playSpeed <= tw::kMaxPlaySpeed);
    FUZZ_CHECK(settings.playTime >= tw::kPlayTimeNeverStop || settings.alwaysPlayAgain);
    FUZZ_CHECK(settings.soundFile.size() <= static_cast<std::size_t>(tw::kSettingsStringChars - 1));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every input writes the file a few times: keep it in memory when we can.
    if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm"))
        setenv("TMPDIR", "/dev/shm", 1);
    g_fixture = new Fixture;  // lives for the whole run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const uint8_t mode = input.ConsumeIntegral<uint8_t>();
    const int smallBuffer = input.ConsumeIntegralInRange<int>(-2, 40);
    std::string section = input.ConsumeRandomLengthString(24);
    std::string key = input.ConsumeRandomLengthString(24);
    std::string value = input.ConsumeRandomLengthString(64);
    const std::string otherSection = input.ConsumeRandomLengthString(24);
    const std::string otherKey = input.ConsumeRandomLengthString(24);
    std::string text = input.ConsumeRemainingBytesAsString();

    // Long values are slow to write and read back, so only one input in
    // sixteen gets one; their lengths sit around the reader's buffer size and
    // beyond.
    static constexpr std::size_t kLongLengths[] = {32766, 32767, 32768, 100000};
    const std::size_t longLength = kLongLengths[(mode >> 4) % 4];
    if ((mode & 15) == 1) {
        // A very long SoundFile, read through a 32,767-character buffer.
        text += "\r\n[SOUND]\r\nSoundFile:=";
        text.append(longLength, value.empty() ? 'w' : value[0]);
        text += "\r\n";
    }
    if ((mode & 15) == 2) {
        // The same for the value written below.
        value.append(longLength, value.empty() ? 'x' : value.back());
    }
    if ((mode & 15) == 3) {
        section = "SOUND";
        key = "SoundFile:";
    }

    const std::string& path = g_fixture->path;
    tw::testing::WriteBytes(path, text);

    // Reading: the loader's repairs hold whatever the file says, and a read
    // never returns more than its buffer holds.
    CheckSettings();
    const std::string small = tw::IniReadString(path, section, key, value, smallBuffer);
    FUZZ_CHECK(small.size() + 1 <= static_cast<std::size_t>(smallBuffer > 1 ? smallBuffer : 1));
    (void)tw::IniReadInt(path, section, key, smallBuffer);

    // Writing one key, then reading it back.
    const std::optional<std::string> otherBefore = tw::ini::FindValue(text, otherSection, otherKey);
    const bool written = tw::IniWriteString(path, section, key, value);
    const std::string after = tw::testing::ReadBytes(path);
    if (!FitsOnOneLine(section) || !FitsOnOneLine(key) || !FitsOnOneLine(value) || IsUtf16(text)) {
        FUZZ_CHECK(!written);
        FUZZ_CHECK(after == text);
        return 0;
    }
    FUZZ_CHECK(written);
    if (!IsPlainKey(key)) return 0;

    const std::string expected = ReadBackForm(value);
    const int buffer = static_cast<int>(expected.size()) + 8;
    FUZZ_CHECK(tw::IniReadString(path, section, key, "unused", buffer) == expected);
    if (!(SameName(section, otherSection) && SameName(key, otherKey))) {
        FUZZ_CHECK(tw::ini::FindValue(after, otherSection, otherKey) == otherBefore);
    }
    // Writing the same value again changes nothing.
    FUZZ_CHECK(tw::IniWriteString(path, section, key, value));
    FUZZ_CHECK(tw::testing::ReadBytes(path) == after);
    return 0;
}
