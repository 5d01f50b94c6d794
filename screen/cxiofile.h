// A byte stream on a standard-library buffered file.
#pragma once

#include <cstdio>

#include "screen/cxfile.h"

namespace tw {

class CxIOFile : public CxFile {
public:
    // Streams on `file` without taking it over; with no file every operation
    // reports "nothing there" (see the member comments in the source).
    explicit CxIOFile(std::FILE* file = nullptr);
    ~CxIOFile() override;
    CxIOFile(const CxIOFile&) = delete;
    CxIOFile& operator=(const CxIOFile&) = delete;

    bool Close() override;
    std::size_t Read(void* buffer, std::size_t itemSize, std::size_t itemCount) override;
    std::size_t Write(const void* buffer, std::size_t itemSize, std::size_t itemCount) override;
    bool Seek(int64_t offset, int origin) override;
    int64_t Tell() override;
    int64_t Size() override;
    bool Flush() override;
    bool Eof() override;
    int32_t Error() override;
    bool PutC(uint8_t byte) override;
    int32_t GetC() override;

    bool OwnsFile() const { return ownsFile_; }

private:
    std::FILE* file_;
    // Set only when constructed without a file; a file handed in stays the
    // caller's to close.
    bool ownsFile_;
};

}  // namespace tw
