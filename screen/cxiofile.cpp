/*
 * Passes stream calls on to the C library's functions for one FILE pointer. Without a file, the
 * reading, writing and status calls return a fixed answer (zero, false, -1, or true for Eof)
 * instead of handing the library a null pointer.
 */
#include "screen/cxiofile.h"

namespace tw {

CxIOFile::CxIOFile(std::FILE* file) : file_(file), ownsFile_(file == nullptr) {}

CxIOFile::~CxIOFile() { Close(); }

bool CxIOFile::Close() {
    int result = 0;
    // A file handed in is neither closed nor forgotten here, so the stream still works on it
    // afterwards.
    if (file_ != nullptr && ownsFile_) {
        result = std::fclose(file_);
        file_ = nullptr;
    }
    return result == 0;
}

std::size_t CxIOFile::Read(void* buffer, std::size_t itemSize, std::size_t itemCount) {
    if (file_ == nullptr) return 0;
    return std::fread(buffer, itemSize, itemCount, file_);
}

std::size_t CxIOFile::Write(const void* buffer, std::size_t itemSize, std::size_t itemCount) {
    if (file_ == nullptr) return 0;
    // Counts whole items, not bytes: one 14-byte item written in full gives 1.
    return std::fwrite(buffer, itemSize, itemCount, file_);
}

bool CxIOFile::Seek(int64_t offset, int origin) {
    if (file_ == nullptr) return false;
    return std::fseek(file_, static_cast<long>(offset), origin) == 0;
}

int64_t CxIOFile::Tell() {
    if (file_ == nullptr) return 0;
    return std::ftell(file_);
}

int64_t CxIOFile::Size() {
    if (file_ == nullptr) return 0;
    // Measuring moves the file position to the end, so it is saved first and put back afterwards.
    const long position = std::ftell(file_);
    std::fseek(file_, 0, SEEK_END);
    const long size = std::ftell(file_);
    std::fseek(file_, position, SEEK_SET);
    return size;
}

bool CxIOFile::Flush() {
    if (file_ == nullptr) return false;
    return std::fflush(file_) == 0;
}

bool CxIOFile::Eof() {
    if (file_ == nullptr) return true;
    return std::feof(file_) != 0;
}

int32_t CxIOFile::Error() {
    if (file_ == nullptr) return -1;
    return std::ferror(file_);
}

bool CxIOFile::PutC(uint8_t byte) {
    if (file_ == nullptr) return false;
    // fputc returns the byte it wrote, or the negative EOF, which no uint8_t equals.
    return std::fputc(byte, file_) == byte;
}

int32_t CxIOFile::GetC() {
    if (file_ == nullptr) return -1;
    return std::getc(file_);
}

}  // namespace tw
