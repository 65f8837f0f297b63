/*
 * Writes small BMP files and hand-built archive records, runs the bitmap packer and the archive
 * loader over them, and compares messages, archive bytes and loaded pixels with known values. Most
 * tests go from a header through Bmp() and Write() into the Bmp folder, then pack, load and look
 * up by name. The paths are relative, so the fixture must make the temporary folder current before
 * a test touches a file. The last tests put bitmaps straight into gImages.list and watch how use
 * counts reorder it.
 */
#include "assets/images.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "assets/archive_writer.h"
#include "assets/files.h"
#include "services/report.h"
#include "tests/support/game_test.h"

namespace {

// The defaults form a header that is accepted together with kThreeByTwo, so a test that changes a
// field knows which value caused the message. The offset 54 is the 14-byte file header plus the
// 40-byte info header.
struct BmpHeader {
    char type[2] = {'B', 'M'};
    uint32_t pixelOffset = 54;
    int32_t width = 3;
    int32_t height = 2;
    uint16_t bitsPerPixel = 8;
    uint32_t compression = 0;
};

// Stores v lowest byte first, as BMP fields are: 54 becomes 54, 0, 0, 0. The vector must already
// reach at + 3, since nothing here grows it.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A BMP file: the two headers, then the pixel bytes as given (rows bottom
// first, padded by the caller).
std::vector<uint8_t> Bmp(const BmpHeader& h, const std::vector<uint8_t>& pixels) {
    // The real layout is fixed at 54 bytes plus the pixels, whatever the header claims, which lets
    // a test describe a picture its file does not hold. Fields not set below stay zero, and no
    // palette is written.
    std::vector<uint8_t> bytes(54 + pixels.size(), 0);
    bytes[0] = static_cast<uint8_t>(h.type[0]);
    bytes[1] = static_cast<uint8_t>(h.type[1]);
    Put32(bytes, 2, static_cast<uint32_t>(54 + pixels.size()));
    Put32(bytes, 10, h.pixelOffset);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, static_cast<uint32_t>(h.width));
    // A negative height keeps its two's complement bits, so -2 is stored as 0xfffffffe, the BMP
    // mark of a top-down picture.
    Put32(bytes, 22, static_cast<uint32_t>(h.height));
    bytes[26] = 1;
    bytes[28] = static_cast<uint8_t>(h.bitsPerPixel);
    bytes[29] = static_cast<uint8_t>(h.bitsPerPixel >> 8);
    Put32(bytes, 30, h.compression);
    for (size_t i = 0; i < pixels.size(); ++i) bytes[54 + i] = pixels[i];
    return bytes;
}

// A 3 x 2 picture: top row 1 2 3, bottom row 4 5 6, each stored row padded
// to 4 bytes with a byte that must not show.
const std::vector<uint8_t> kThreeByTwo = {4, 5, 6, 99, 1, 2, 3, 99};

class ImageArchiveTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(TempDir());
        std::filesystem::create_directory("Bmp");
    }
    void TearDown() override {
        // The working directory belongs to the whole process, so it is put back for later tests,
        // and before the base class tears down.
        std::filesystem::current_path(previous_);
        GameTest::TearDown();
    }
    // Opening truncates an existing file, so a loop can reuse one path. The stream closes on
    // return, which flushes the bytes before the code under test opens the file.
    void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<uint8_t> Archive() {
        size_t length = 0;
        auto bytes = ReadWholeFile(kImageArchive, &length);
        if (!bytes) return {};
        return {bytes->get(), bytes->get() + length};
    }
    // Copies only the visible width, so padding at the end of a surface row never enters a
    // comparison.
    static std::vector<uint8_t> Row(const cBMP& bitmap, int row) {
        const uint8_t* p = bitmap.surface.Row(row);
        return {p, p + bitmap.width};
    }

private:
    std::filesystem::path previous_;
};

TEST_F(ImageArchiveTest, MalformedHeadersStopWithTheirMessage) {
    struct Case {
        const char* what;
        BmpHeader header;
        std::vector<uint8_t> pixels;
        const char* message;
    };
    BmpHeader notBm;
    notBm.type[0] = 'P';
    BmpHeader topDown;
    topDown.height = -2;
    BmpHeader noRows;
    noRows.height = 0;
    BmpHeader trueColour;
    trueColour.bitsPerPixel = 24;
    BmpHeader rle;
    rle.compression = 1;
    BmpHeader noWidth;
    noWidth.width = 0;
    BmpHeader negativeWidth;
    negativeWidth.width = -5;
    // The product of the two sizes is near 2^62; in 32 bits it would wrap to 1 and seem to fit the
    // 8 pixel bytes present.
    BmpHeader huge;
    huge.width = 0x7fffffff;
    huge.height = 0x7fffffff;
    BmpHeader farOffset;
    farOffset.pixelOffset = 0xfffffff0u;
    BmpHeader shortRows;  // needs 8 bytes, has 7
    const Case cases[] = {
        {"not BM", notBm, kThreeByTwo, "Bitmap Bmp/X.BMP is not a bitmap"},
        {"top down", topDown, kThreeByTwo, "Bitmap Bmp/X.BMP is not bottom up"},
        {"no rows", noRows, kThreeByTwo, "Bitmap Bmp/X.BMP is not bottom up"},
        {"24 bit", trueColour, kThreeByTwo, "Bitmap Bmp/X.BMP is not 8 bit"},
        {"compressed", rle, kThreeByTwo, "Bitmap Bmp/X.BMP is compressed!"},
        {"no width", noWidth, kThreeByTwo, "Bitmap Bmp/X.BMP has no width"},
        {"negative width", negativeWidth, kThreeByTwo, "Bitmap Bmp/X.BMP has no width"},
        {"huge", huge, kThreeByTwo, "Bitmap Bmp/X.BMP is cut off"},
        {"offset past the end", farOffset, kThreeByTwo, "Bitmap Bmp/X.BMP is cut off"},
        {"rows cut off", shortRows, {4, 5, 6, 99, 1, 2, 3}, "Bitmap Bmp/X.BMP is cut off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("Bmp/X.BMP", Bmp(c.header, c.pixels));
        EXPECT_EQ(AddBitmapFile("Bmp/X.BMP", "X").Message(), c.message);
        // The cases share one folder, so an archive left by a rejected bitmap would also fail the
        // cases after it.
        EXPECT_FALSE(FileExists(kImageArchive));
    }
}

TEST_F(ImageArchiveTest, ShortAndMissingFiles) {
    // Ten bytes begin with BM but end before the 54 bytes of headers do, so the right signature
    // alone is not enough.
    Write("Bmp/S.BMP", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(AddBitmapFile("Bmp/S.BMP", "S").Message(), "Bitmap Bmp/S.BMP is not a bitmap");
    EXPECT_EQ(AddBitmapFile("Bmp/NONE.BMP", "NONE").Message(), "Unable to open Bmp/NONE.BMP");
    EXPECT_EQ(BuildImageArchive().Message(), "Bitmap Bmp/S.BMP is not a bitmap");
    EXPECT_FALSE(FileExists(kImageArchive));
}

TEST_F(ImageArchiveTest, EightBitBottomUpFileGivesUnpaddedRowsTopFirst) {
    Write("Bmp/ROCK.BMP", Bmp({}, kThreeByTwo));
    ASSERT_TRUE(Succeeded(AddBitmapFile("Bmp/ROCK.BMP", "ROCK")));
    // The record is the name length, the name, width and height as 4-byte little-endian numbers,
    // then the pixels. The top row 1 2 3 comes first although the file stores it last, and both 99
    // padding bytes are gone.
    const std::vector<uint8_t> expected = {4, 0, 0, 0, 'R', 'O', 'C', 'K', 3, 0, 0, 0, 2, 0, 0, 0, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(Archive(), expected);

    ASSERT_TRUE(Succeeded(LoadImageArchive(IdentityPixelTable(), 254)));
    // The lower-case name finds the record stored as ROCK, so lookup ignores case.
    const cBMP* rock = *FindImage("rock");
    EXPECT_EQ(rock->name, "ROCK");
    EXPECT_EQ(rock->width, 3);
    EXPECT_EQ(rock->height, 2);
    EXPECT_EQ(rock->colourKey, 254);
    EXPECT_EQ(Row(*rock, 0), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(Row(*rock, 1), (std::vector<uint8_t>{4, 5, 6}));
}

TEST_F(ImageArchiveTest, BuildScansTheFolderAndTheLastRecordOfANameWins) {
    Write("Bmp/A.BMP", Bmp({}, kThreeByTwo));
    std::filesystem::create_directory("Bmp/more");
    BmpHeader one;
    one.width = 1;
    one.height = 1;
    Write("Bmp/more/ROCK.bmp", Bmp(one, {7, 0, 0, 0}));
    Write("Bmp/ROCK.BMP", Bmp(one, {8, 0, 0, 0}));
    ASSERT_TRUE(Succeeded(BuildImageArchive()));  // subfolders first: more/ROCK, then A, ROCK
    ASSERT_TRUE(Succeeded(LoadImageArchive(IdentityPixelTable(), 254)));
    // Pixel 7 came from the subfolder and pixel 8 from the top folder, so the value tells which of
    // the two records won.
    EXPECT_EQ(Row(**FindImage("ROCK"), 0), std::vector<uint8_t>{8});
    EXPECT_EQ(First<cBMP>(gImages.list)->name, "ROCK");
    EXPECT_EQ(FindImage("PEBBLE").Message(), "Image PEBBLE not found");
}

TEST_F(ImageArchiveTest, MissingArchiveCannotBeOpened) {
    EXPECT_EQ(LoadImageArchive(IdentityPixelTable(), 254).Message(), "Unable to open Bitmaps.dat");
}

TEST_F(ImageArchiveTest, PixelsGoThroughTheIndexTable) {
    cRecordWriter record("P");
    record.PutU32(2);
    record.PutU32(1);
    // The length is given because the first pixel is zero, which would end a C string.
    record.PutBytes("\x00\x05", 2);
    std::array<uint8_t, 256> table{};
    // The table reverses the indices, so pixels 0 and 5 load as 255 and 250.
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(255 - i);
    LoadImageArchiveFromMemory(record.Bytes().data(), record.Bytes().size(), table, 3);
    EXPECT_EQ(Row(*LookupImage("P"), 0), (std::vector<uint8_t>{255, 250}));
}

TEST_F(ImageArchiveTest, CorruptSizesLeaveTheRestOutWithoutAllocating) {
    // The sizes are chosen to pass a careless check: 4 x 4 needs 16 bytes but has 15, while
    // 0x10000 x 0x10000 and 2 x 0x80000000 both wrap to 0 in 32 bits.
    struct Case {
        const char* what;
        uint32_t width, height;
        size_t pixelBytes;
        bool recordBehind;  // a whole record follows the bad one
    } cases[] = {
        {"more pixels than bytes", 4, 4, 15, false},
        {"product wraps 32 bits", 0x10000, 0x10000, 8, true},
        {"negative width", 0xffffffffu, 0xffffffffu, 8, true},
        {"negative height", 2, 0x80000000u, 8, true},
        {"height missing", 2, 0, 0, false},
        // A picture without pixels: its rows would only be walked through.
        {"no width", 0, 5, 0, true},
        {"no width and the most rows", 0, 0x7fffffff, 0, true},
        {"no rows", 5, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, GOOD from the previous case would satisfy the lookup below.
        ResetImages();
        cRecordWriter good("GOOD");
        good.PutU32(1);
        good.PutU32(1);
        good.PutBytes("\x09", 1);
        std::vector<uint8_t> bytes = good.Bytes();
        cRecordWriter bad("BAD");
        bad.PutU32(c.width);
        // This case is picked by its text, so the string here must match the table entry; its
        // record stops right after the width.
        if (std::string(c.what) != "height missing") bad.PutU32(c.height);
        const std::vector<uint8_t> pixels(c.pixelBytes, 1);
        if (!pixels.empty()) bad.PutBytes(pixels.data(), pixels.size());
        bytes.insert(bytes.end(), bad.Bytes().begin(), bad.Bytes().end());
        // Whatever follows a record that cannot be trusted is not read.
        if (c.recordBehind) bytes.insert(bytes.end(), good.Bytes().begin(), good.Bytes().end());
        LoadImageArchiveFromMemory(bytes.data(), bytes.size(), IdentityPixelTable(), 254);
        ASSERT_NE(LookupImage("GOOD"), nullptr);
        EXPECT_EQ(LookupImage("BAD"), nullptr);
        // Head and tail are the same node, so neither BAD nor a second GOOD joined the list.
        EXPECT_EQ(gImages.list->Tail(), gImages.list);  // one bitmap only
    }
}

class VideoCacheTest : public ImageArchiveTest {
protected:
    void SetUp() override {
        ImageArchiveTest::SetUp();
        // Each insertion goes to the front, so adding C, B, A gives the order A, B, C.
        for (const char* name : {"C", "B", "A"}) (new cBMP(name, 1, 1, 0))->InsertFirst(&gImages.list);
    }
    // Prints the list from its head as name and use count, such as "A0 B0 C0 " with the closing
    // space, so one comparison covers both order and counts.
    std::string Order() {
        std::string out;
        for (cBMP* b = First<cBMP>(gImages.list); b; b = NextOf(b)) out += b->name + std::to_string(b->useCount) + " ";
        return out;
    }
};

TEST_F(VideoCacheTest, IdleWithoutHardwareBlitting) {
    GetBlitSource(*LookupImage("A"), nullptr);
    UpdateVideoCache();
    EXPECT_EQ(Order(), "A0 B0 C0 ");
}

TEST_F(VideoCacheTest, UseCountsKeepTheListAscendingAndAFullCacheMarksTheCandidate) {
    gImages.hardwareBlit = 1;
    cBMP& a = *LookupImage("A");
    EXPECT_EQ(&GetBlitSource(a, nullptr), &a.surface);
    // A now has count 1 and moves behind the bitmaps still at 0.
    EXPECT_EQ(Order(), "B0 C0 A1 ");
    GetBlitSource(*LookupImage("B"), nullptr);
    EXPECT_EQ(Order(), "C0 B1 A1 ");  // never passes an equal count
    UpdateVideoCache();  // no video memory: the most used is given up
    // A stood last, as the most used; its count drops to -100, which carries it to the front of
    // the ascending list.
    EXPECT_EQ(Order(), "A-100 C0 B1 ");
    gImages.noBlitHardware = 1;
    UpdateVideoCache();
    EXPECT_EQ(Order(), "A-100 C0 B1 ");
    ResetVideoCache();
    // The reset zeroes the counts but leaves the bitmaps where they stand, so the first order does
    // not return.
    EXPECT_EQ(Order(), "A0 C0 B0 ");
}

}  // namespace
