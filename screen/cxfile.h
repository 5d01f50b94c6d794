// An abstract byte stream that pictures are written to.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tw {

class CxFile {
public:
    virtual ~CxFile();

    virtual bool Close() = 0;
    // Item-wise transfer: returns the number of whole items moved.
    virtual std::size_t Read(void* buffer, std::size_t itemSize, std::size_t itemCount) = 0;
    virtual std::size_t Write(const void* buffer, std::size_t itemSize, std::size_t itemCount) = 0;
    // `origin` is SEEK_SET, SEEK_CUR or SEEK_END.
    virtual bool Seek(int64_t offset, int origin) = 0;
    virtual int64_t Tell() = 0;
    virtual int64_t Size() = 0;
    virtual bool Flush() = 0;
    virtual bool Eof() = 0;
    virtual int32_t Error() = 0;
    // Writes one byte; true when it was written.
    virtual bool PutC(uint8_t byte);
    // The next byte, or -1 at the end or on failure.
    virtual int32_t GetC() = 0;
};

}  // namespace tw
