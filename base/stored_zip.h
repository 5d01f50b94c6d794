// A zip archive whose entries are stored, not compressed: the bug report's
// one file. The pictures in it are PNG, compressed already, and the texts are
// small, so storing keeps the writer short and needs no compression library;
// any unzip tool and Windows' own folder view open it.
//
// Entries are added in memory and Bytes() gives the whole archive (local
// headers, data, central directory, end record; no zip64, so at most 65535
// entries and 4 GiB, far beyond a report). Names are UTF-8 and marked so
// (general-purpose flag bit 11). Plain value; one thread at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw {

// A local time as the zip format keeps it (two-second steps, years
// 1980..2107).
struct ZipTime {
    int year = 1980;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The CRC-32 the zip format (and PNG) uses, of `bytes`.
uint32_t Crc32(const std::string& bytes);

class StoredZip {
public:
    // False (nothing added) for an empty or over-long name, data of 4 GiB
    // or more, or a 65536th entry.
    bool Add(const std::string& name, const std::string& data, const ZipTime& time);

    std::size_t EntryCount() const { return entries_.size(); }
    std::string Bytes() const;

private:
    struct Entry {
        std::string name;
        std::string data;
        uint32_t crc = 0;
        uint16_t dosTime = 0;
        uint16_t dosDate = 0;
    };
    std::vector<Entry> entries_;
};

}  // namespace tw
