// Checks that the portable INI reader/writer and the system's private-profile
// functions agree: files written by hand, by the system and by the portable
// writer are read back by both sides, including malformed numbers, missing
// keys, quoting, small buffers and long values.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/ini_file.h"
#include "tests/win32/check.h"

namespace {

// Takes the system's profile functions as the reference: most checks state no expected value but
// run both implementations on the same input and compare. The read tests write exact bytes to a
// new file and pass each query through both readers. The write tests apply one list of edits to
// two files, one per writer, then compare the bytes or read both files with both readers. The
// folder must exist before the first path is handed out, and the recorded paths drive the cleanup
// at the end.
std::string g_dir;  // private folder for this run, with a trailing backslash
// Its size numbers the next file and its entries are what the cleanup deletes, so removing one
// during the run would repeat a name and leave a file behind.
std::vector<std::string> g_files;

std::string NewPath() {
    // A full path is needed, because the profile functions look for a bare file name in the
    // Windows directory.
    std::string path = g_dir + "case" + std::to_string(g_files.size()) + ".ini";
    g_files.push_back(path);
    return path;
}

std::string FileWith(const std::string& bytes) {
    const std::string path = NewPath();
    // Binary mode keeps the line breaks as given; text mode would turn each \n into \r\n and spoil
    // the LF and CR cases. The stream closes on return, before a reader opens the file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return path;
}

std::string Bytes(const std::string& path) {
    // Binary again, so that a difference in line breaks shows up in the comparison. A file that
    // cannot be opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string SystemReadString(const std::string& path, const std::string& section,
                             const std::string& key, const std::string& def, int bufferChars) {
    // Filled with a non-zero byte so that the end of the result comes from the terminator the
    // system wrote, not from a buffer that was zero already.
    std::vector<char> buffer(static_cast<std::size_t>(bufferChars) + 1, '\x7f');
    GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), buffer.data(),
                             static_cast<DWORD>(bufferChars), path.c_str());
    return std::string(buffer.data());
}

int SystemReadInt(const std::string& path, const std::string& section, const std::string& key,
                  int def) {
    // The system returns an unsigned number; the cast brings negative values back, so that a
    // default of -1 compares as -1.
    return static_cast<int>(GetPrivateProfileIntA(section.c_str(), key.c_str(), def, path.c_str()));
}

bool SystemWrite(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()) !=
           FALSE;
}

struct Query {
    std::string section;
    std::string key;
    std::string def;
    // Counts the terminator: 5 leaves room for four characters. The integer reads use neither this
    // nor def.
    int bufferChars;
};

// Both readers on one file: string reads and integer reads must agree.
void CompareReads(const std::string& path, const Query& q, const std::string& context) {
    const std::string ctx = context + " [" + q.section + "] " + q.key + " buffer " +
                            std::to_string(q.bufferChars) + " default \"" + q.def + "\"";
    CHECK_EQ(tw::IniReadString(path, q.section, q.key, q.def, q.bufferChars),
             SystemReadString(path, q.section, q.key, q.def, q.bufferChars), ctx);
    // Two defaults, so that a fallback to the default shows as a changing result, and a negative
    // default is covered as well.
    CHECK_EQ(tw::IniReadInt(path, q.section, q.key, 77), SystemReadInt(path, q.section, q.key, 77),
             ctx);
    CHECK_EQ(tw::IniReadInt(path, q.section, q.key, -1), SystemReadInt(path, q.section, q.key, -1),
             ctx);
}

void MalformedNumbers() {
    // The expected numbers are left to the system. 4294967296 and 4294967297 are 2^32 and 2^32 +
    // 1, which a wrapping 32-bit sum would turn into 0 and 1; 2147483648 is one more than an int
    // can hold. The two entries padded with zeros are 29 and 30 characters long.
    const std::string values[] = {
        "2", "+7", "-5", "  12", "\t9", "12abc", "abc", "0x1A", "0x1a", "-0x10", "0X1A", "0x",
        "0xG", "0b101", "0b102", "0o17", "017", "08", "1e3", "- 5", "--5", "4294967296",
        "4294967297", "-4294967297", "2147483648", "0xffffffff", "42A94967297", "B4294967297",
        "\"42\"", "'7'", "\"\"", "\"5", "5 ;note", std::string(28, '0') + "1",
        std::string(29, '0') + "1", "1 2", "0x7fffffff", "99999999999",
    };
    for (const std::string& v : values) {
        // The colon is part of the key name; the equals sign after it is the separator.
        const std::string path = FileWith("[SPEED]\r\nPlaySpeed:=" + v + "\r\n");
        CompareReads(path, {"SPEED", "PlaySpeed:", "", 32767}, "number \"" + v + "\"");
    }
    // Tells an empty value from a line without an equals sign. The default "d" shows which of them
    // a reader treats as missing.
    const std::string empty = FileWith("[SPEED]\r\nPlaySpeed:=\r\nNoValue:\r\n");
    CompareReads(empty, {"SPEED", "PlaySpeed:", "d", 100}, "empty value");
    CompareReads(empty, {"SPEED", "NoValue:", "d", 100}, "key without =");
}

void FileStructure() {
    // Mixes the hard cases in one file: a line before the first section, padding and trailing text
    // around a section name, a header without its closing bracket, and a [SPEED] section that
    // occurs twice, with PlaySpeed: in both and Other: only in the second.
    const std::string fixture =
        "; settings\r\n"
        "top=level\r\n"
        "[SPEED]\r\n"
        "PlaySpeed:=5\r\n"
        "\r\n"
        "  [ general ]  trailing\r\n"
        "  AlwaysHint:  =  1  \r\n"
        "MinimizeToTray:\r\n"
        "Eq:=a=b\r\n"
        "[Sound]\r\n"
        "SoundFile:=\"C:\\x y\\ding.wav\"\r\n"
        "Single:='it'\r\n"
        "Mixed:=\"it'\r\n"
        "[broken\r\n"
        "key=v\r\n"
        "[SPEED]\r\n"
        "Other:=9\r\n"
        "PlaySpeed:=7\r\n";
    // Names come in other cases and with spaces around them. Asking [Sound] for "key" shows
    // whether the unclosed header ends that section. The defaults cover trailing blanks, quotes
    // and a text too long for its buffer.
    const Query queries[] = {
        {"SPEED", "PlaySpeed:", "", 100},     {"speed", "PLAYSPEED:", "", 100},
        {" SPEED ", " PlaySpeed: ", "", 100}, {"GENERAL", "AlwaysHint:", "", 100},
        {"GENERAL", "MinimizeToTray:", "d", 100}, {"GENERAL", "Eq:", "", 100},
        {"SPEED", "Other:", "dflt", 100},     {"SOUND", "SoundFile:", "", 100},
        {"SOUND", "Single:", "", 100},        {"SOUND", "Mixed:", "", 100},
        {"Sound", "key", "", 100},            {"MISSING", "PlaySpeed:", "Varnhold.wav", 32767},
        {"SPEED", "Missing:", "x  ", 100},    {"SPEED", "Missing:", "   ", 100},
        {"SPEED", "Missing:", "\"q\"", 100},  {"SPEED", "Missing:", "", 100},
        {"SPEED", "Missing:", "long default", 5},
    };
    // The same text in five forms. The lambdas run at once and drop one of the two line-break
    // characters; the last form cuts the final two bytes, so the file ends right after
    // PlaySpeed:=7.
    const std::string variants[][2] = {
        {"CRLF", fixture},
        {"LF", [&] {
             std::string s;
             for (char c : fixture) if (c != '\r') s += c;
             return s;
         }()},
        {"CR", [&] {
             std::string s;
             for (char c : fixture) if (c != '\n') s += c;
             return s;
         }()},
        {"BOM", "\xEF\xBB\xBF" + fixture},
        {"no final break", fixture.substr(0, fixture.size() - 2)},
    };
    for (const auto& variant : variants) {
        const std::string path = FileWith(variant[1]);
        for (const Query& q : queries) CompareReads(path, q, "structure " + variant[0]);
    }
    // Not taken from NewPath, since no file is made and there is nothing to delete.
    const std::string missing = g_dir + "does-not-exist.ini";
    CompareReads(missing, {"SPEED", "PlaySpeed:", "Varnhold.wav", 32767}, "missing file");
}

void SmallBuffers() {
    const std::string path =
        FileWith("[A]\r\nquoted=\"abc\"\r\nplain=abcdef\r\nsq='x'\r\nq1=\"\r\n");
    // Size 1 holds just the terminator. The quoted value has five characters with its quotes and
    // three without, so sizes 4 and 5 show whether the quotes go before or after the cut. The
    // default has seven letters and first fits at 8.
    for (int buffer = 1; buffer <= 8; ++buffer) {
        CompareReads(path, {"A", "quoted", "", buffer}, "small buffer");
        CompareReads(path, {"A", "plain", "", buffer}, "small buffer");
        CompareReads(path, {"A", "sq", "", buffer}, "small buffer");
        CompareReads(path, {"A", "q1", "", buffer}, "small buffer");
        CompareReads(path, {"A", "missing", "default", buffer}, "small buffer");
    }
}

struct Write {
    std::string section;
    std::string key;
    std::string value;
};

// The settings file the program writes on its first save, from nothing.
void FreshFileIsByteIdentical() {
    const Write writes[] = {
        {"SPEED", "PlaySpeed:", "2"},          {"GENERAL", "AlwaysHint:", "1"},
        {"GENERAL", "MinimizeToTray:", "0"},   {"GENERAL", "AlwaysOnTop:", "1"},
        {"AUTO-PLAY", "AlwaysPlayAgain:", "1"}, {"AUTO-PLAY", "PlayTime:", "6"},
        {"SOUND", "PlaySoundOnStart2:", "0"},  {"SOUND", "SoundFile:", "Varnhold.wav"},
    };
    // NewPath only reserves a name, so each writer has to create its file on the first write.
    const std::string bySystem = NewPath();
    const std::string byPortable = NewPath();
    for (const Write& w : writes) {
        CHECK_TRUE(SystemWrite(bySystem, w.section, w.key, w.value), "system write " + w.key);
        CHECK_TRUE(tw::IniWriteString(byPortable, w.section, w.key, w.value), "portable write " + w.key);
    }
    // Comparing bytes is stricter than reading back: it also catches differences in blank lines,
    // spacing and line breaks.
    CHECK_EQ(Bytes(byPortable), Bytes(bySystem), "fresh settings file");
    // A second save with one change rewrites the value in place on both sides.
    CHECK_TRUE(SystemWrite(bySystem, "AUTO-PLAY", "PlayTime:", "-1"), "system rewrite");
    // "-1" is one character longer than the "6" it replaces, so the [SOUND] section behind it has
    // to move and stay intact.
    CHECK_TRUE(tw::IniWriteString(byPortable, "AUTO-PLAY", "PlayTime:", "-1"), "portable rewrite");
    CHECK_EQ(Bytes(byPortable), Bytes(bySystem), "rewritten settings file");
}

// Edits on a hand-written file: each side edits its own copy, then both
// sides read both copies, and all four readings must agree.
void EditsAgree() {
    const std::string start =
        "; notes\n[SPEED]\nPlaySpeed:=9\nMine=1\n\n[EXTRA]\nz=2\nnokey\n[SPEED]\nLater=3\n";
    // The longest value the system writer takes (one character less than
    // 32 KiB of UTF-16); longer ones it drops the key for.
    const std::string longValue = std::string(32765, 'v') + "z";
    // Covers replacing a value, adding a key to a section that occurs twice, creating sections,
    // giving a value to a line that had none, names in another case, an unchanged value, and
    // values with outer spaces or quotes.
    const Write writes[] = {
        {"SPEED", "PlaySpeed:", "3"},    {"SPEED", "New:", "x"},
        {"NEWSEC", "k", "v"},            {"EXTRA", "nokey", "now"},
        {"extra", "Z", "  spaced"},      {"SPEED", "Mine", "1"},
        {"SOUND", "SoundFile:", longValue}, {"SOUND", "Trail:", "t  "},
        {"SOUND", "Quoted:", "\"q q\""},
    };
    const std::string bySystem = FileWith(start);
    const std::string byPortable = FileWith(start);
    for (const Write& w : writes) {
        // Compares the two success flags with each other, so a refusal by both sides would count
        // as agreement.
        CHECK_EQ(tw::IniWriteString(byPortable, w.section, w.key, w.value),
                 SystemWrite(bySystem, w.section, w.key, w.value), "write " + w.key);
    }
    // The long value has 32766 characters, so a buffer of 32767 holds it exactly with its
    // terminator, and 32766 cuts off the final "z".
    const Query queries[] = {
        {"SPEED", "PlaySpeed:", "", 100}, {"SPEED", "New:", "", 100},   {"NEWSEC", "k", "", 100},
        {"EXTRA", "nokey", "", 100},      {"EXTRA", "z", "", 100},      {"SPEED", "Mine", "", 100},
        {"SPEED", "Later", "d", 100},     {"SOUND", "SoundFile:", "", 32767},
        {"SOUND", "SoundFile:", "", 32766}, {"SOUND", "Trail:", "", 100},
        {"SOUND", "Quoted:", "", 100},    {"SOUND", "Missing:", "dflt", 100},
    };
    for (const Query& q : queries) {
        CompareReads(bySystem, q, "file edited by the system");
        CompareReads(byPortable, q, "file edited by the portable writer");
        // Links the two files: the calls above compare the readers on one file at a time, and
        // would not notice that the writers had stored different values.
        CHECK_EQ(tw::IniReadString(byPortable, q.section, q.key, q.def, q.bufferChars),
                 SystemReadString(bySystem, q.section, q.key, q.def, q.bufferChars),
                 "portable file vs system file: " + q.key);
    }
    // Checked against the text itself, because two readers could agree on the same shortened
    // value.
    CHECK_EQ(SystemReadString(byPortable, "SOUND", "SoundFile:", "", 32767), longValue,
             "long value written by the portable writer");
    CHECK_EQ(tw::IniReadString(bySystem, "SOUND", "SoundFile:", "", 32767), longValue,
             "long value written by the system");
}

// Values beyond what the system writer takes: the portable writer stores
// them, and the system reader reads them back whole.
void VeryLongValues() {
    // 100000 characters, with a different last one so that a lost end shows; the buffer of 100001
    // adds room for the terminator.
    const std::string value = std::string(99999, 'w') + "z";
    const std::string path = FileWith("[SOUND]\r\nBefore=1\r\n");
    CHECK_TRUE(tw::IniWriteString(path, "SOUND", "SoundFile:", value), "portable long write");
    // The new key belongs behind the huge value, so the writer has to get past that line to place
    // it.
    CHECK_TRUE(tw::IniWriteString(path, "SOUND", "After", "2"), "portable write after");
    CHECK_EQ(SystemReadString(path, "SOUND", "SoundFile:", "", 100001), value, "system reads it");
    CHECK_EQ(tw::IniReadString(path, "SOUND", "SoundFile:", "", 100001), value, "portable reads it");
    CompareReads(path, {"SOUND", "SoundFile:", "", 32767}, "very long value, settings buffer");
    CompareReads(path, {"SOUND", "After", "", 100}, "key after a very long value");
}

bool MakePrivateFolder() {
    char temp[MAX_PATH];
    const DWORD n = GetTempPathA(MAX_PATH, temp);
    // 0 means failure, and a result as large as the buffer means the path did not fit; in both
    // cases temp holds nothing usable.
    if (n == 0 || n >= MAX_PATH) return false;
    // The process id keeps runs at the same time apart. Ids are reused, which is why a folder that
    // already exists is accepted below.
    g_dir = std::string(temp) + "twini-" + std::to_string(GetCurrentProcessId()) + "\\";
    return CreateDirectoryA(g_dir.c_str(), nullptr) != FALSE ||
           GetLastError() == ERROR_ALREADY_EXISTS;
}

void RemovePrivateFolder() {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, nullptr);  // flush the profile cache
    // Paths whose file was never created simply fail to delete. The folder goes last because it
    // must be empty, and a failed cleanup does not affect the test result.
    for (const std::string& file : g_files) DeleteFileA(file.c_str());
    RemoveDirectoryA(g_dir.c_str());
}

}  // namespace

int main() {
    // Without the folder no case file could be written, so the program stops here instead of
    // reporting a long list of failures.
    if (!MakePrivateFolder()) {
        std::printf("wintest_ini: cannot create a temporary folder\n");
        return 1;
    }
    MalformedNumbers();
    FileStructure();
    SmallBuffers();
    FreshFileIsByteIdentical();
    EditsAgree();
    VeryLongValues();
    RemovePrivateFolder();
    return tw::wintest::Finish("wintest_ini");
}
