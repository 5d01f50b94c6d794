// A byte stream into memory for tests, optionally refusing bytes past a limit.
#pragma once

#include <cstring>
#include <vector>

#include "screen/cxfile.h"

namespace tw::test {

// Only Write changes the contents. Read and GetC deliver nothing, Seek is refused, and Tell equals
// Size because the position is always the end.
class MemoryFile : public CxFile {
public:
    explicit MemoryFile(std::size_t capacity = SIZE_MAX) : capacity_(capacity) {}

    std::vector<uint8_t> bytes;

    bool Close() override { return true; }
    std::size_t Read(void*, std::size_t, std::size_t) override { return 0; }
    std::size_t Write(const void* buffer, std::size_t itemSize, std::size_t itemCount) override {
        std::size_t written = 0;
        const auto* p = static_cast<const uint8_t*>(buffer);
        // Items go in whole or not at all. With capacity 5 and items of 2 bytes, two are stored
        // and the third is refused, since 4 + 2 > 5. The result counts items, not bytes.
        while (written < itemCount && bytes.size() + itemSize <= capacity_) {
            bytes.insert(bytes.end(), p + written * itemSize, p + (written + 1) * itemSize);
            ++written;
        }
        return written;
    }
    bool Seek(int64_t, int) override { return false; }
    int64_t Tell() override { return static_cast<int64_t>(bytes.size()); }
    int64_t Size() override { return static_cast<int64_t>(bytes.size()); }
    bool Flush() override { return true; }
    bool Eof() override { return true; }
    int32_t Error() override { return 0; }
    int32_t GetC() override { return -1; }

private:
    std::size_t capacity_;
};

}  // namespace tw::test
