/*
 * Pins how CxIOFile behaves over a C stdio stream, first with no stream at all and then with a
 * temporary file, and what the PutC supplied by CxFile makes of the result of Write. The
 * base-class case runs on the in-memory stream, whose capacity decides whether a write goes
 * through.
 */
#include "screen/cxiofile.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/screen/memory_file.h"

namespace tw {
namespace {

TEST(CxIOFile, WithoutAFileEveryOperationReportsNothingThere) {
    CxIOFile file;
    uint8_t byte = 7;
    EXPECT_TRUE(file.OwnsFile());
    EXPECT_EQ(file.Read(&byte, 1, 1), 0u);
    EXPECT_EQ(file.Write(&byte, 1, 1), 0u);
    EXPECT_FALSE(file.Seek(0, SEEK_SET));
    EXPECT_EQ(file.Tell(), 0);
    EXPECT_EQ(file.Size(), 0);
    EXPECT_FALSE(file.Flush());
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(file.Error(), -1);
    EXPECT_FALSE(file.PutC('x'));
    EXPECT_EQ(file.GetC(), -1);
    EXPECT_TRUE(file.Close());
}

TEST(CxIOFile, MapsOntoTheStandardFileAndLeavesItOpen) {
    std::FILE* raw = std::tmpfile();
    ASSERT_NE(raw, nullptr);
    {
        CxIOFile file(raw);
        EXPECT_FALSE(file.OwnsFile());
        const uint16_t items[3] = {1, 2, 3};
        EXPECT_EQ(file.Write(items, sizeof items[0], 3), 3u);
        EXPECT_TRUE(file.PutC(0xAB));
        EXPECT_TRUE(file.Flush());
        // Three items of 2 bytes and one single byte: 3 * 2 + 1 = 7.
        EXPECT_EQ(file.Tell(), 7);
        EXPECT_TRUE(file.Seek(2, SEEK_SET));
        EXPECT_EQ(file.Size(), 7);
        EXPECT_EQ(file.Tell(), 2);  // Size puts the position back
        uint16_t second = 0;
        EXPECT_EQ(file.Read(&second, sizeof second, 1), 1u);
        EXPECT_EQ(second, 2);
        EXPECT_TRUE(file.Seek(-1, SEEK_END));
        EXPECT_EQ(file.GetC(), 0xAB);
        EXPECT_FALSE(file.Eof());
        // Reading the last byte does not yet raise the end-of-file state; it takes this further
        // read, which finds nothing.
        EXPECT_EQ(file.GetC(), -1);
        EXPECT_TRUE(file.Eof());
        EXPECT_EQ(file.Error(), 0);
        EXPECT_TRUE(file.Close());
    }
    // Neither Close nor the destructor closed the caller's file.
    EXPECT_EQ(std::fseek(raw, 0, SEEK_SET), 0);
    // The low byte of the first item comes first, so this expects a little-endian machine.
    EXPECT_EQ(std::fgetc(raw), 1);
    std::fclose(raw);
}

TEST(CxFile, PutCWritesOneItemOfOneByte) {
    test::MemoryFile open;
    // The qualified name runs the base-class PutC without virtual dispatch.
    EXPECT_TRUE(open.CxFile::PutC(0x5A));
    ASSERT_EQ(open.bytes.size(), 1u);
    EXPECT_EQ(open.bytes[0], 0x5A);

    // With capacity 0 Write stores 0 items, which PutC must turn into false.
    test::MemoryFile full(0);
    EXPECT_FALSE(full.CxFile::PutC(0x5A));
}

}  // namespace
}  // namespace tw
