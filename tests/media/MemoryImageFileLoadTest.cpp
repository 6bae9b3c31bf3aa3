/*
 * Exercises how MemoryImageFile decodes TGA, BMP and JPEG bytes, and how it loads, purges, halves
 * and dithers images. The byte strings kTga and kBmp are known-good inputs. patched and substr
 * build damaged copies of them, and each decoder must refuse these with an exact fault text while
 * leaving pixels null. Decoded pixels come out top row first, and pixelsOf flattens them into
 * vectors so they can be compared. The file-backed tests read from a TemporaryFolder with a
 * FileManager whose bUseWad is cleared before any image is built, and they check the shared
 * residentImageBytes counter through load, purge and unpurge.
 */
#include "core/FileManager.h"
#include "media/MemoryImageFile.h"

#include "support/Bytes.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace {

// 2 x 2, 32 bits, descriptor 8; bottom row 0x99AABBCC 0xDDEEFF00, top row
// 0x11223344 0x55667788.
const std::string kTga(
    "\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x02\x00\x02\x00\x20\x08"
    "\xCC\xBB\xAA\x99\x00\xFF\xEE\xDD"
    "\x44\x33\x22\x11\x88\x77\x66\x55",
    18 + 16);

// 2 x 2, 24 bits, pixels at 54; rows bottom first, 2 bytes of padding each.
const std::string kBmp(
    "BM\x46\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00"
    "\x28\x00\x00\x00\x02\x00\x00\x00\x02\x00\x00\x00\x01\x00\x18\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\xCC\xBB\xAA\x00\xFF\xEE\x00\x00"
    "\x44\x33\x22\x88\x77\x66\x00\x00",
    54 + 16);

// Takes the bytes by value so each case edits its own copy. Because the replaced count equals
// with.size(), the length stays the same whenever offset plus with.size() fits inside the string.
std::string patched(std::string bytes, size_t offset, const std::string& with)
{
    bytes.replace(offset, with.size(), with);
    return bytes;
}

std::vector<UColor> pixelsOf(const MemoryImageFile::Decoded& decoded)
{
    // The width times height product is formed in size_t, not int, and it gives the number of
    // UColor values to copy from the decoded buffer.
    return std::vector<UColor>(decoded.pixels.get(), decoded.pixels.get() + size_t(decoded.width) * size_t(decoded.height));
}

std::vector<UColor> pixelsOf(const MemoryImageFile& image)
{
    return std::vector<UColor>(image.pImageData, image.pImageData + size_t(image.width) * size_t(image.height));
}

// Builds an 8 x 8 single-channel mid-grey JPEG with libjpeg directly, because the class's own
// encoder writes colour. It is used to reach decodeJPG's refusal of greyscale input.
Bytes greyJpeg()
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    // With output null, jpeg_mem_dest allocates the buffer itself, so it must be released with
    // std::free below once it has been copied into Bytes.
    jpeg_mem_dest(&info, &output, &outputSize);
    info.image_width = 8;
    info.image_height = 8;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    // jpeg_set_defaults reads in_color_space, so the size and colour space must be set before this
    // call.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> line(8, 0x80);
    // Writes the same row until libjpeg's scanline counter reaches the height of 8.
    while (info.next_scanline < 8) {
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes bytes(output, output + outputSize);
    std::free(output);
    return bytes;
}

Bytes colourJpeg()
{
    // Top eight rows are one colour and the bottom eight another, so a flipped or reordered decode
    // would put the wrong colour at the sampled pixels. The top colour's alpha is 0x80, which a
    // JPEG does not keep.
    MemoryImageFile image(16, 16);
    for (int y = 0; y < 16; ++y)
        std::fill_n(image.row(y), 16, y < 8 ? 0x80F08020u : 0xFF2040E0u);
    return image.encodeJPG(90);
}

void expectColorNear(UColor actual, UColor expected, int tolerance)
{
    // Compares alpha, red, green and blue one byte at a time, since lossy JPEG output only lands
    // near the input.
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(int(actual >> shift & 0xFF), int(expected >> shift & 0xFF), tolerance)
            << std::hex << actual << " vs " << expected;
}

}  // namespace

TEST(MemoryImageFileTest, TgaDecodesBottomUpWithAlpha)
{
    const Bytes file = bytesOf(kTga);
    // The file stores the bottom row first, yet the expected vector starts with the top row
    // 0x11223344, so the decoder flips rows while keeping the alpha byte.
    const MemoryImageFile::Decoded decoded = MemoryImageFile::decodeTGA(file.data(), file.size());
    ASSERT_EQ(decoded.fault, u"");
    EXPECT_EQ(decoded.width, 2);
    EXPECT_EQ(decoded.height, 2);
    EXPECT_TRUE(decoded.bAlpha);
    EXPECT_EQ(pixelsOf(decoded), (std::vector<UColor>{0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00}));
}

TEST(MemoryImageFileTest, BmpDecodesBottomUpOpaque)
{
    const Bytes file = bytesOf(kBmp);
    const MemoryImageFile::Decoded decoded = MemoryImageFile::decodeBMP(file.data(), file.size());
    ASSERT_EQ(decoded.fault, u"");
    EXPECT_FALSE(decoded.bAlpha);
    // A 24-bit BMP carries no alpha, so each decoded pixel gets 0xFF in its top byte while its
    // blue, green, red triple fills the low three bytes.
    EXPECT_EQ(pixelsOf(decoded), (std::vector<UColor>{0xFF223344, 0xFF667788, 0xFFAABBCC, 0xFFEEFF00}));
}

TEST(MemoryImageFileTest, WrittenFilesReadBackForEveryWidth)
{
    // These widths give every remainder of width * 3 modulo 4, so each BMP row padding length of 0
    // to 3 bytes is covered.
    for (int width : {1, 2, 3, 4, 5, 7}) {
        MemoryImageFile image(width, 3);
        for (int i = 0; i < width * 3; ++i)
            image.pImageData[i] = 0x01000000u * uint32_t(i + 1) + 0x00030507u * uint32_t(i);
        const Bytes tga = image.encodeTGA();
        const Bytes bmp = image.encodeBMP();
        const MemoryImageFile::Decoded fromTga = MemoryImageFile::decodeTGA(tga.data(), tga.size());
        const MemoryImageFile::Decoded fromBmp = MemoryImageFile::decodeBMP(bmp.data(), bmp.size());
        ASSERT_EQ(fromTga.fault, u"") << width;
        ASSERT_EQ(fromBmp.fault, u"") << width;
        EXPECT_EQ(pixelsOf(fromTga), pixelsOf(image)) << width;
        std::vector<UColor> opaque = pixelsOf(image);
        for (UColor& c : opaque)
            c |= 0xFF000000u;
        EXPECT_EQ(pixelsOf(fromBmp), opaque) << width;
        // The last row's padding is not needed.
        const MemoryImageFile::Decoded unpadded = MemoryImageFile::decodeBMP(bmp.data(), bmp.size() - (4 - width * 3 % 4) % 4);
        EXPECT_EQ(unpadded.fault, u"") << width;
    }
}

TEST(MemoryImageFileTest, DamagedTgaAndBmpAreRefusedAtTheFirstBadField)
{
    struct Case {
        const char* what;
        bool bTga;
        std::string bytes;
        std::u16string fault;
    };
    // Each case breaks one field of an otherwise valid file, and the exact fault text shows which
    // check refused it first. For example, a huge width and height must fail the size check rather
    // than read past the bytes.
    const Case cases[] = {
        {"run-length TGA", true, patched(kTga, 2, "\x0A"), u"TGA is compressed."},
        {"colour-mapped TGA", true, patched(kTga, 2, "\x01"), u"TGA is compressed."},
        {"24-bit TGA", true, patched(kTga, 16, "\x18"), u"TGA depth is not 32 bits"},
        {"top-down TGA", true, patched(kTga, 17, "\x28"), u"TGA is flipped vertically."},
        {"TGA header cut", true, kTga.substr(0, 17), u"TGA is cut short."},
        {"TGA pixels cut", true, kTga.substr(0, kTga.size() - 1), u"TGA is cut short."},
        {"TGA larger than its bytes", true, patched(kTga, 12, std::string("\xFF\x7F\xFF\x7F", 4)), u"TGA is cut short."},
        {"TGA negative width", true, patched(kTga, 12, std::string("\xFF\xFF", 2)), u"TGA has a negative size."},
        {"empty TGA", true, "", u"TGA is cut short."},
        {"16-bit BMP", false, patched(kBmp, 28, "\x10"), u"Only 24-bit BMPs are supported."},
        {"BMP header cut", false, kBmp.substr(0, 29), u"BMP is cut short."},
        {"top-down BMP", false, patched(kBmp, 22, "\xFE\xFF\xFF\xFF"), u"BMP has a negative size."},
        {"BMP negative width", false, patched(kBmp, 18, "\xFE\xFF\xFF\xFF"), u"BMP has a negative size."},
        {"BMP too wide", false, patched(kBmp, 18, std::string("\x00\x00\x01\x00", 4)), u"BMP is too large."},
        {"BMP too many pixels", false, patched(kBmp, 18, std::string("\x00\x40\x00\x00\x00\x40\x00\x00", 8)), u"BMP is too large."},
        {"BMP pixels cut", false, kBmp.substr(0, kBmp.size() - 3), u"BMP pixels lie outside the file."},
        {"BMP offset past the end", false, patched(kBmp, 10, "\x40"), u"BMP pixels lie outside the file."},
        {"BMP negative offset", false, patched(kBmp, 10, std::string("\x00\x00\x00\x80", 4)), u"BMP pixels lie outside the file."},
    };
    for (const Case& c : cases) {
        const Bytes file = bytesOf(c.bytes);
        const MemoryImageFile::Decoded decoded =
            c.bTga ? MemoryImageFile::decodeTGA(file.data(), file.size()) : MemoryImageFile::decodeBMP(file.data(), file.size());
        EXPECT_EQ(decoded.fault, c.fault) << c.what;
        // On every refusal the decoder must hand back no pixel buffer at all, not a partial one.
        EXPECT_EQ(decoded.pixels, nullptr) << c.what;
    }
}

TEST(MemoryImageFileTest, JpegDecodesThroughTheLibrary)
{
    const Bytes file = colourJpeg();
    const MemoryImageFile::Decoded decoded = MemoryImageFile::decodeJPG(file.data(), file.size());
    ASSERT_EQ(decoded.fault, u"");
    EXPECT_EQ(decoded.width, 16);
    EXPECT_EQ(decoded.height, 16);
    EXPECT_FALSE(decoded.bAlpha);
    // Index 2 * 16 + 5 is row 2, column 5, in the top half. The expected alpha is 0xFF although
    // the source had 0x80, because the decoded JPEG is opaque.
    expectColorNear(decoded.pixels[2 * 16 + 5], 0xFFF08020, 8);
    expectColorNear(decoded.pixels[13 * 16 + 11], 0xFF2040E0, 8);
}

TEST(MemoryImageFileTest, DamagedJpegsAreRefused)
{
    const Bytes whole = colourJpeg();
    Bytes wrongMarker = whole;
    wrongMarker[1] = 0x00;  // not a start of image
    struct Case {
        const char* what;
        Bytes bytes;
        std::u16string fault;
        std::u16string function;
    };
    // The fault and faultFunction come from the decoder's error reporting: truncated and empty
    // input both surface through kb_fill_input_buffer, a bad marker through my_error_exit, and
    // greyscale is refused with no function named.
    const Case cases[] = {
        {"cut short", Bytes(whole.begin(), whole.begin() + long(whole.size() / 2)), u"Should not ever be called.",
         u"kb_fill_input_buffer"},
        {"empty", Bytes(), u"Should not ever be called.", u"kb_fill_input_buffer"},
        {"no start of image", wrongMarker, u"Not a JPEG file: starts with 0xff 0x00", u"my_error_exit"},
        {"greyscale", greyJpeg(), u"Not implemented.", u""},
    };
    for (const Case& c : cases) {
        const MemoryImageFile::Decoded decoded = MemoryImageFile::decodeJPG(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(decoded.fault, c.fault) << c.what;
        EXPECT_EQ(decoded.faultFunction, c.function) << c.what;
        EXPECT_EQ(decoded.pixels, nullptr) << c.what;
    }
}

TEST(MemoryImageFileTest, AnImageFileLoadsPurgesAndUnpurges)
{
    TemporaryFolder folder;
    writeFileBytes(folder.file("a.tga"), kTga);
    writeFileBytes(folder.file("b.bmp"), kBmp);
    writeFileBytes(folder.file("c.tga.old"), kTga);  // ".tga" anywhere chooses TGA
    FileManager fileManager;
    fileManager.bUseWad = false;
    // residentImageBytes is shared by every image, so the checks below compare against this
    // starting value rather than zero. One 2 x 2 image adds 2 * 2 * 4 = 16 bytes.
    const int32_t before = MemoryImageFile::residentImageBytes;
    struct Case {
        const char* name;
        bool bAlpha;
        UColor topLeft;
    };
    const Case cases[] = {{"a.tga", true, 0x11223344}, {"b.bmp", false, 0xFF223344}, {"c.tga.old", true, 0x11223344}};
    for (const Case& c : cases) {
        // A flag of 0 makes the constructor read and decode the file at once, unlike the DEFERRED
        // flag used in the next test.
        MemoryImageFile image(0, folder.wideFile(c.name));
        ASSERT_TRUE(image.isResident()) << c.name;
        EXPECT_EQ(image.bAlpha, c.bAlpha) << c.name;
        EXPECT_EQ(image.pImageData[0], c.topLeft) << c.name;
        EXPECT_FALSE(image.isLoaded()) << "the raw bytes are dropped once decoded";
        EXPECT_EQ(MemoryImageFile::residentImageBytes, before + 16);
        // Purging releases the pixels and their 16 counted bytes, and unpurge must decode the same
        // image again.
        image.purge();
        EXPECT_FALSE(image.isResident());
        EXPECT_EQ(MemoryImageFile::residentImageBytes, before);
        image.unpurge();
        ASSERT_TRUE(image.isResident());
        EXPECT_EQ(image.pImageData[0], c.topLeft) << c.name;
        // After the mode change the image is made resident again, so the destructor at the end of
        // the iteration releases it and the final check sees the counter back at its start.
        image.onKIVmodeChange(2, 1);
        EXPECT_FALSE(image.isResident()) << "device loss drops the pixels";
        image.unpurge();
    }
    EXPECT_EQ(MemoryImageFile::residentImageBytes, before);
}

TEST(MemoryImageFileTest, ADeferredImageDecodesOnFirstUnpurge)
{
    TemporaryFolder folder;
    writeFileBytes(folder.file("a.tga"), kTga);
    FileManager fileManager;
    fileManager.bUseWad = false;
    // DEFERRED postpones decoding, so nothing is resident until the first unpurge.
    MemoryImageFile image(MemoryFile::DEFERRED, folder.wideFile("a.tga"));
    EXPECT_FALSE(image.isResident());
    image.unpurge();
    ASSERT_TRUE(image.isResident());
    // Index 3 is the right pixel of the bottom row, which the TGA file stored first.
    EXPECT_EQ(image.pImageData[3], 0xDDEEFF00u);
}

TEST(MemoryImageFileTest, ADamagedImageFileEndsTheGame)
{
    TemporaryFolder folder;
    writeFileBytes(folder.file("flipped.tga"), patched(kTga, 17, "\x28"));
    writeFileBytes(folder.file("grey.jpg"), std::string(reinterpret_cast<const char*>(greyJpeg().data()), greyJpeg().size()));
    writeFileBytes(folder.file("short.jpg"), "\xFF\xD8\xFF");
    // The bytes are a valid TGA, but the extension alone picks the decoder, so an unknown
    // extension ends the game with the path in the message.
    writeFileBytes(folder.file("picture.png"), kTga);
    FileManager fileManager;
    fileManager.bUseWad = false;
    struct Case {
        const char* name;
        std::string report;
    };
    const Case cases[] = {
        {"flipped.tga", "TGA is flipped vertically\\.\n Function: MemoryImageFile::loadTGA\\(\\)"},
        {"grey.jpg", "Not implemented\\.\n Function: MemoryImageFile::loadJPG\\(\\)"},
        {"short.jpg", "Should not ever be called\\.\n Function: kb_fill_input_buffer\\(\\)"},
        {"picture.png", "Unknown image format \\(.*picture\\.png\\)\\."},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(MemoryImageFile(0, folder.wideFile(c.name)), testing::ExitedWithCode(255), c.report) << c.name;
}

TEST(MemoryImageFileTest, HalvingAveragesBlocksAndDropsAnOddEdge)
{
    struct Case {
        int width;
        int height;
        std::vector<UColor> pixels;
        std::vector<UColor> halved;
    };
    const Case cases[] = {
        // 3 x 3: only the top-left block counts.
        {3, 3, {0x04080C10, 0x04080C10, 0xFFFFFFFF, 0x08040C10, 0x00000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
         {0x0405090C}},
        // Each byte of 3 truncates to 0 before the sum.
        {2, 2, {0x03030303, 0x03030303, 0x03030303, 0x03030303}, {0x00000000}},
        // 255 x 4 sums to 4 x 63.
        {2, 2, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, {0xFCFCFCFC}},
        {4, 2, {0x10, 0x10, 0x20, 0x20, 0x10, 0x10, 0x20, 0x20}, {0x10, 0x20}},
        {1, 5, {1, 2, 3, 4, 5}, {}},
    };
    // Each byte is divided by 4 before the block's four values are summed. In the 3 x 3 case the
    // top bytes 04, 04, 08, 00 give 1 + 1 + 2 + 0 = 4, and the lowest bytes 10, 10, 10, 00 give 4
    // + 4 + 4 + 0 = 12 = 0x0C.
    for (const Case& c : cases) {
        MemoryImageFile image(c.width, c.height);
        std::copy(c.pixels.begin(), c.pixels.end(), image.pImageData);
        const int32_t before = MemoryImageFile::residentImageBytes;
        image.halveSize();
        EXPECT_EQ(image.width, c.width / 2);
        EXPECT_EQ(image.height, c.height / 2);
        EXPECT_EQ(pixelsOf(image), c.halved) << c.width << "x" << c.height;
        // The counter drops by the pixels halving discards: for 3 x 3 that is (9 - 1) * 4 = 32
        // bytes. For 1 x 5 the result is 0 x 2, so all 5 * 4 bytes go.
        EXPECT_EQ(MemoryImageFile::residentImageBytes, before - (c.width * c.height - (c.width / 2) * (c.height / 2)) * 4);
    }
}

TEST(MemoryImageFileTest, DitheringCarriesTheErrorToTheNeighbours)
{
    struct Case {
        bool b15bpp;
        std::vector<UColor> row;  // one row
        std::vector<UColor> dithered;
    };
    const Case cases[] = {
        // 0x88 keeps 0x80 and passes 8 x 7 = 56 to the right: 0x88 + 3 = 0x8B -> 0x80.
        {false, {0x12888888, 0x34888888}, {0x12808080, 0x34808080}},
        // Right neighbour 0x8D + 56 / 16 = 0x90: the carried error tips it over.
        {false, {0x00888888, 0x008D8D8D}, {0x00808080, 0x00909090}},
        // 15 bpp keeps 5 bits: 0x8F -> 0x88, error 7, 49 / 16 = 3: 0x85 + 3 = 0x88.
        {true, {0xFF8F8F8F, 0xFF858585}, {0xFF888888, 0xFF888888}},
        // Bytes near 255 saturate instead of wrapping.
        {false, {0x00FFFFFF, 0x00FFFFFF}, {0x00F0F0F0, 0x00F0F0F0}},
    };
    for (const Case& c : cases) {
        MemoryImageFile image(int(c.row.size()), 1);
        std::copy(c.row.begin(), c.row.end(), image.pImageData);
        // The 12 bpp pass keeps the top 4 bits of each colour byte and the 15 bpp pass keeps 5.
        // The top byte passes through unchanged, as 0x12 and 0x34 show.
        if (c.b15bpp)
            image.ditherDiffusion15bpp();
        else
            image.ditherDiffusion12bpp();
        std::vector<UColor> got = pixelsOf(image);
        EXPECT_EQ(got, c.dithered) << std::hex << c.row[0] << " " << c.row[1];
    }
}

TEST(MemoryImageFileTest, DitheringPassesErrorsDownAndWrapsFromTheRowEnds)
{
    // Two columns, two rows of 0x88 blue. Row 0: pixel 0 passes 3e = 24 to
    // next-row cell 0, 5e = 40 to cell 1, e = 8 to cell 2; pixel 1 (0x8B ->
    // 0x80, e = 11) passes 33, 55, 11 and 77 beyond the end. Cell 1 of row 1
    // gains 77 + 24 + 40 + 33 = 174: 0x88 + 10 = 0x92 -> 0x90.
    MemoryImageFile image(2, 2);
    std::fill_n(image.pImageData, 4, 0x00000088u);
    image.ditherDiffusion12bpp();
    // Only the second row's left cell crosses the next 4-bit step, because it collects the error
    // carried past the first row's end as well as the errors from above.
    EXPECT_EQ(pixelsOf(image), (std::vector<UColor>{0x80, 0x80, 0x90, 0x80}));
}
