/*
 * Checks MemoryImageFile's blank construction, its TGA, BMP and JPEG writers and savers, and its
 * rectangle clear and blit. twoByTwo supplies a fixed 2 x 2 image whose exact encodings are
 * spelled out byte by byte. decodeJpeg reads encoder output back through libjpeg so that colours
 * and orientation can be checked independently of the class's own decoder. The save tests rely on
 * TemporaryFolder to confirm that each file is replaced whole, that an unwritable path yields
 * false, and that nothing extra is left behind.
 */
#include "media/MemoryImageFile.h"

#include "support/Bytes.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <jpeglib.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Top row: 0x11223344, 0x55667788; bottom row: 0x99AABBCC, 0xDDEEFF00.
std::unique_ptr<MemoryImageFile> twoByTwo()
{
    // Returned through unique_ptr so each test gets a fresh image whose destructor releases its
    // counted pixel bytes.
    auto image = std::make_unique<MemoryImageFile>(2, 2);
    const UColor pixels[] = {0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00};
    std::copy(std::begin(pixels), std::end(pixels), image->pImageData);
    return image;
}

void fill(MemoryImageFile& image, UColor colour)
{
    // The pixel count is computed in size_t so the 65536 x 1 image below is filled without int
    // arithmetic.
    std::fill_n(image.pImageData, size_t(image.width) * size_t(image.height), colour);
}

struct DecodedJpeg {
    int width = 0;
    int height = 0;
    int components = 0;
    // Holds output_components bytes per pixel, row after row with no padding.
    std::vector<uint8_t> rgb;  // rows from the top

    // The offset is (y * width + x) * 3, so this helper assumes three components, which the tests
    // assert before calling it.
    const uint8_t* pixel(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};

DecodedJpeg decodeJpeg(const Bytes& file)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    // jpeg_mem_src reads straight from the Bytes buffer, which must outlive the decompression.
    jpeg_mem_src(&info, file.data(), (unsigned long)file.size());
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    DecodedJpeg decoded;
    decoded.width = int(info.output_width);
    decoded.height = int(info.output_height);
    decoded.components = info.output_components;
    decoded.rgb.resize(size_t(decoded.width) * size_t(decoded.height) * size_t(decoded.components));
    while (info.output_scanline < info.output_height) {
        // Points libjpeg at the next row's place in rgb, so rows land top first in the order they
        // are decoded.
        JSAMPROW row = &decoded.rgb[size_t(info.output_scanline) * size_t(decoded.width) * size_t(decoded.components)];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return decoded;
}

void expectColourNear(const uint8_t* rgb, int red, int green, int blue, int tolerance)
{
    EXPECT_NEAR(rgb[0], red, tolerance);
    EXPECT_NEAR(rgb[1], green, tolerance);
    EXPECT_NEAR(rgb[2], blue, tolerance);
}

}  // namespace

TEST(MemoryImageFileTest, BlankImageHasAlphaAndCountsItsPixels)
{
    const int32_t before = MemoryImageFile::residentImageBytes;
    {
        MemoryImageFile image(3, 5);
        EXPECT_TRUE(image.bAlpha);
        EXPECT_FALSE(image.bForeignData);
        EXPECT_TRUE(image.sourcePath.empty());
        EXPECT_EQ(image.width, 3);
        EXPECT_EQ(image.height, 5);
        ASSERT_NE(image.pImageData, nullptr);
        // With width 3, row 4 starts 4 * 3 = 12 pixels in, so rows are packed with no padding.
        EXPECT_EQ(image.row(4), image.pImageData + 12);
        // A blank 3 x 5 image counts 3 * 5 * 4 = 60 bytes, and the destructor at the closing brace
        // must give them back.
        EXPECT_EQ(MemoryImageFile::residentImageBytes, before + 3 * 5 * 4);
    }
    EXPECT_EQ(MemoryImageFile::residentImageBytes, before);
}

TEST(MemoryImageFileTest, ForeignPixelsAreNeverFreedHere)
{
    // The destructor asserts that the pixels are not foreign, so setting bForeignData on an image
    // that owns its pixels ends the process with code 255.
    EXPECT_EXIT(
        {
            MemoryImageFile image(1, 1);
            image.bForeignData = true;
        },
        testing::ExitedWithCode(255), "Assertion failed\\.[^\n]*\n.*!bForeignData");
}

TEST(MemoryImageFileTest, TgaIs32BitBottomUpWithAlpha)
{
    const Bytes expected = bytesOf(std::string(
        "\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00"  // no ID, no colour map, true colour, origin 0,0
        "\x02\x00\x02\x00\x20\x08"                          // 2 x 2, 32 bits, 8 alpha bits, bottom-left
        "\xCC\xBB\xAA\x99\x00\xFF\xEE\xDD"                  // bottom row first: blue, green, red, alpha
        "\x44\x33\x22\x11\x88\x77\x66\x55",
        18 + 16));
    EXPECT_EQ(twoByTwo()->encodeTGA(), expected);
}

TEST(MemoryImageFileTest, BmpIs24BitBottomUpWithPaddedRows)
{
    const Bytes expected = bytesOf(std::string(
        "BM\x46\x00\x00\x00"          // file size 70
        "\x00\x00\x00\x00"            // reserved
        "\x36\x00\x00\x00"            // pixels at 54
        "\x28\x00\x00\x00"            // info header of 40 bytes
        "\x02\x00\x00\x00\x02\x00\x00\x00"  // 2 x 2, rows bottom first
        "\x01\x00\x18\x00"            // one plane, 24 bits
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\xCC\xBB\xAA\x00\xFF\xEE\x00\x00"  // bottom row: blue, green, red; two bytes of padding
        "\x44\x33\x22\x88\x77\x66\x00\x00",
        54 + 16));
    EXPECT_EQ(twoByTwo()->encodeBMP(), expected);
}

TEST(MemoryImageFileTest, BmpRowsArePaddedToFourBytes)
{
    struct Case {
        int width;
        int height;
        size_t rowBytes;
    };
    // Row bytes are width * 3 rounded up to a multiple of 4: width 5 needs 15 and is padded to 16,
    // width 7 needs 21 and is padded to 24, and width 8's 24 needs none.
    const Case cases[] = {{1, 1, 4}, {4, 2, 12}, {5, 3, 16}, {6, 1, 20}, {7, 2, 24}, {8, 1, 24}};
    for (const Case& c : cases) {
        MemoryImageFile image(c.width, c.height);
        fill(image, 0xFF010203);
        const Bytes file = image.encodeBMP();
        const size_t size = 54 + c.rowBytes * size_t(c.height);
        ASSERT_EQ(file.size(), size) << c.width;
        // The low two bytes of the little-endian file size field at offset 2 must equal 54 +
        // rowBytes * height.
        EXPECT_EQ(file[2] | file[3] << 8, int(size)) << c.width;
        for (int y = 0; y < c.height; ++y) {
            const uint8_t* row = &file[54 + c.rowBytes * size_t(y)];
            // Bytes are written blue, green, red, so the last real byte of a row is red, 0x01 for
            // 0xFF010203. Everything after it is padding.
            EXPECT_EQ(row[3 * c.width - 1], 0x01) << c.width;
            for (size_t pad = size_t(3 * c.width); pad < c.rowBytes; ++pad)
                EXPECT_EQ(row[pad], 0) << c.width << " padding byte " << pad;
        }
    }
}

TEST(MemoryImageFileTest, SavesReplaceTheFileWhole)
{
    TemporaryFolder folder;
    const auto image = twoByTwo();
    // The stale three-byte file must be overwritten entirely by the TGA save, not partly.
    writeFileBytes(folder.file("shot.tga"), "old");
    ASSERT_TRUE(image->saveTGA(folder.wideFile("shot.tga")));
    ASSERT_TRUE(image->saveBMP(folder.wideFile("shot.bmp")));
    ASSERT_TRUE(image->saveJPG(60, folder.wideFile("shot.jpg")));
    EXPECT_EQ(bytesOf(readFileBytes(folder.file("shot.tga"))), image->encodeTGA());
    EXPECT_EQ(bytesOf(readFileBytes(folder.file("shot.bmp"))), image->encodeBMP());
    EXPECT_EQ(bytesOf(readFileBytes(folder.file("shot.jpg"))), image->encodeJPG(60));
    // Exactly the three saved names remain, so no extra file is left beside them.
    EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"shot.bmp", "shot.jpg", "shot.tga"}));
}

TEST(MemoryImageFileTest, AFileThatCannotBeWrittenIsSkipped)
{
    TemporaryFolder folder;
    const auto image = twoByTwo();
    // The folder "missing" does not exist, so each save must report false and create nothing.
    EXPECT_FALSE(image->saveTGA(folder.wideFile("missing/shot.tga")));
    EXPECT_FALSE(image->saveBMP(folder.wideFile("missing/shot.bmp")));
    EXPECT_FALSE(image->saveJPG(60, folder.wideFile("missing/shot.jpg")));
    EXPECT_TRUE(folder.fileNames().empty());
}

TEST(MemoryImageFileTest, JpegDecodesToTheImage)
{
    // Top half orange, bottom half blue: a flipped or mis-ordered writer shows.
    MemoryImageFile image(32, 16);
    for (int y = 0; y < 16; ++y)
        std::fill_n(image.row(y), 32, y < 8 ? 0x80F08020u : 0xFF2040E0u);
    const DecodedJpeg decoded = decodeJpeg(image.encodeJPG(90));
    ASSERT_EQ(decoded.width, 32);
    ASSERT_EQ(decoded.height, 16);
    ASSERT_EQ(decoded.components, 3);
    expectColourNear(decoded.pixel(5, 2), 0xF0, 0x80, 0x20, 8);
    expectColourNear(decoded.pixel(27, 13), 0x20, 0x40, 0xE0, 8);
}

TEST(MemoryImageFileTest, JpegQualityReachesTheEncoder)
{
    MemoryImageFile image(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.row(y)[x] = 0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 | uint32_t((x ^ y) * 16);
    const Bytes rough = image.encodeJPG(10);
    const Bytes fine = image.encodeJPG(95);
    EXPECT_NE(rough, fine);
    // A lower quality must change the bytes and make the file smaller on this varied gradient.
    EXPECT_LT(rough.size(), fine.size());
}

TEST(MemoryImageFileTest, ImagesAFormatCannotHoldAreNotWritten)
{
    TemporaryFolder folder;
    MemoryImageFile empty(0, 4);
    EXPECT_TRUE(empty.encodeJPG(60).empty());
    EXPECT_FALSE(empty.saveJPG(60, folder.wideFile("empty.jpg")));
    // 65536 does not fit the two-byte width fields of the TGA header, and the JPEG encoder also
    // refuses it, while the BMP header's four-byte width does not limit it.
    MemoryImageFile tooWide(65536, 1);
    fill(tooWide, 0);
    EXPECT_TRUE(tooWide.encodeTGA().empty());
    EXPECT_TRUE(tooWide.encodeJPG(60).empty());
    EXPECT_FALSE(tooWide.encodeBMP().empty()) << "a BMP holds any width";
    EXPECT_TRUE(folder.fileNames().empty());
}

TEST(MemoryImageFileTest, ClearAndBlitWorkOnRectanglesOnly)
{
    MemoryImageFile canvas(4, 3);
    canvas.clear();
    // Only x 1 to 2 and y 1 to 2 are cleared, as the asserts show, so the right and bottom bounds
    // are exclusive.
    const IntRect middle{1, 1, 3, 3};
    canvas.clear(&middle, true);
    EXPECT_EQ(canvas.row(0)[1], 0u);
    EXPECT_EQ(canvas.row(1)[1], 0x00FFFFFFu);
    EXPECT_EQ(canvas.row(2)[2], 0x00FFFFFFu);
    EXPECT_EQ(canvas.row(2)[3], 0u) << "the right and bottom edges are outside";

    MemoryImageFile glyph(3, 2);
    for (int i = 0; i < 6; ++i)
        glyph.pImageData[i] = 0x11000000u * uint32_t(i + 1);
    const IntRect part{1, 0, 2, 3};
    const IntPoint at{2, 1};
    // Glyph pixel (1, 0) lands at canvas (2, 1) and glyph (2, 1) at canvas (3, 2). Canvas (1, 1)
    // keeps its cleared value because source column 0 is not copied.
    canvas.blit(glyph, &part, &at);
    EXPECT_EQ(canvas.row(1)[2], glyph.row(0)[1]);
    EXPECT_EQ(canvas.row(2)[3], glyph.row(1)[2]);
    EXPECT_EQ(canvas.row(1)[1], 0x00FFFFFFu);

    const IntPoint tooFar{3, 1};
    // Placed at x 3, the two-pixel-wide source would pass the canvas's width of 4, so the blit's
    // bounds assertion ends the process.
    EXPECT_DEATH(canvas.blit(glyph, &part, &tooFar), "destPoint|to.x");
    const IntRect beyondSource{2, 0, 2, 4};
    const IntPoint origin{0, 0};
    EXPECT_DEATH(canvas.blit(glyph, &beyondSource, &origin), "from.right <= source.width");
}
