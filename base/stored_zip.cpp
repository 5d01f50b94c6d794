#include "base/stored_zip.h"

#include <array>
#include <utility>

namespace tw {
namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

constexpr uint16_t kVersionNeeded = 10;  // 1.0: stored entries
constexpr uint16_t kUtf8Names = 1u << 11;

void Put16(std::string& out, uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

}  // namespace

uint32_t Crc32(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes) c = kCrcTable[(c ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool StoredZip::Add(const std::string& name, const std::string& data, const ZipTime& time) {
    if (name.empty() || name.size() > 0xFFFF || data.size() >= 0xFFFFFFFFu || entries_.size() >= 0xFFFF) return false;
    Entry entry;
    entry.name = name;
    entry.data = data;
    entry.crc = Crc32(data);
    const int year = Clamp(time.year, 1980, 2107) - 1980;
    entry.dosDate = static_cast<uint16_t>((year << 9) | (Clamp(time.month, 1, 12) << 5) | Clamp(time.day, 1, 31));
    entry.dosTime = static_cast<uint16_t>((Clamp(time.hour, 0, 23) << 11) | (Clamp(time.minute, 0, 59) << 5) |
                                          (Clamp(time.second, 0, 59) / 2));
    entries_.push_back(std::move(entry));
    return true;
}

std::string StoredZip::Bytes() const {
    std::string out;
    std::string directory;
    for (const Entry& e : entries_) {
        const auto offset = static_cast<uint32_t>(out.size());
        const auto size = static_cast<uint32_t>(e.data.size());
        const auto nameSize = static_cast<uint32_t>(e.name.size());
        // Local file header.
        Put32(out, 0x04034B50);
        Put16(out, kVersionNeeded);
        Put16(out, kUtf8Names);
        Put16(out, 0);  // stored
        Put16(out, e.dosTime);
        Put16(out, e.dosDate);
        Put32(out, e.crc);
        Put32(out, size);
        Put32(out, size);
        Put16(out, nameSize);
        Put16(out, 0);  // no extra field
        out += e.name;
        out += e.data;
        // Its central directory record.
        Put32(directory, 0x02014B50);
        Put16(directory, kVersionNeeded);  // made by: MS-DOS attributes, 1.0
        Put16(directory, kVersionNeeded);
        Put16(directory, kUtf8Names);
        Put16(directory, 0);
        Put16(directory, e.dosTime);
        Put16(directory, e.dosDate);
        Put32(directory, e.crc);
        Put32(directory, size);
        Put32(directory, size);
        Put16(directory, nameSize);
        Put16(directory, 0);  // extra
        Put16(directory, 0);  // comment
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, 0);  // external attributes
        Put32(directory, offset);
        directory += e.name;
    }
    const auto directoryOffset = static_cast<uint32_t>(out.size());
    out += directory;
    // End of central directory.
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(entries_.size()));
    Put16(out, static_cast<uint32_t>(entries_.size()));
    Put32(out, static_cast<uint32_t>(directory.size()));
    Put32(out, directoryOffset);
    Put16(out, 0);  // no comment
    return out;
}

}  // namespace tw
