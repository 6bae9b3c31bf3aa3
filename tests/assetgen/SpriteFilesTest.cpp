/*
 * Tests SpriteFiles, which turns a drawn picture into the files the game reads: the image as TGA
 * or JPEG, an .ini of its frames, and a binary .preload record. Each output is read back through
 * the game's own readers, Texture and MemoryImageFile, and compared with the drawing. The writer
 * and those readers must therefore agree on layout and byte order. Further tests check that a
 * picture with no frames gets one frame covering all of it, and that the JPEG choice follows the
 * game's path rule.
 */
#include "SpriteFiles.h"

#include "core/MemoryIniFile.h"
#include "media/MemoryImageFile.h"
#include "media/Texture.h"
#include "support/IniBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A 3 x 2 picture whose every byte differs, with two frames, one of them
// with its origin moved.
SpriteFiles::Drawn twoFrames(const std::string& path)
{
    SpriteFiles::Drawn drawn;
    drawn.path = path;
    drawn.width = 3;
    drawn.height = 2;
    // Bytes 5, 15, 25 and so on step by 10 across all 24 bytes, up to 235, so any swapped channel,
    // pixel or row shows as a mismatch.
    for (int k = 0; k < 3 * 2 * 4; ++k)
        drawn.bgra.push_back(uint8_t(10 * k + 5));
    drawn.frames = {{0, 0, 2, 2, 0, 0}, {2, 0, 1, 2, -7, 3}};
    return drawn;
}

const SpriteFiles::File& fileNamed(const std::vector<SpriteFiles::File>& files, const std::string& path)
{
    for (const SpriteFiles::File& file : files)
        if (file.path == path)
            return file;
    // Throws rather than returning a reference to nothing, so a missing output ends the test with
    // its path named.
    throw std::runtime_error("no file " + path);
}

void expectFrames(const Texture::SpriteTable& table, const SpriteFiles::Drawn& drawn)
{
    // ASSERT stops the check on a count mismatch, so the loop never indexes past either list.
    ASSERT_EQ(table.frames.size(), drawn.frames.size());
    for (size_t k = 0; k < drawn.frames.size(); ++k) {
        const Texture::Frame& read = table.frames[k];
        const SpriteSheet::Frame& made = drawn.frames[k];
        EXPECT_EQ(read.left, made.left) << "frame " << k;
        EXPECT_EQ(read.top, made.top) << "frame " << k;
        EXPECT_EQ(read.width, made.width) << "frame " << k;
        EXPECT_EQ(read.height, made.height) << "frame " << k;
        EXPECT_EQ(read.originAdjustX, made.originAdjustX) << "frame " << k;
        EXPECT_EQ(read.originAdjustY, made.originAdjustY) << "frame " << k;
    }
}

void paintRed(SpriteSheet& sheet)
{
    cairo_set_source_rgb(sheet.context(), 1, 0, 0);
    cairo_paint(sheet.context());
}

}  // namespace

TEST(SpriteFilesTest, WritesThePictureItsIniAndItsPreloadRecord)
{
    const std::vector<SpriteFiles::File> files = SpriteFiles::encode(twoFrames("gfx/two.tga"));
    // Three files in a fixed order: the picture, its .ini, then the .ini.preload; the later tests
    // look them up by name.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].path, "gfx/two.tga");
    EXPECT_EQ(files[1].path, "gfx/two.tga.ini");
    EXPECT_EQ(files[2].path, "gfx/two.tga.ini.preload");
}

TEST(SpriteFilesTest, PreloadRecordHasTheGamesLayout)
{
    const std::vector<SpriteFiles::File> files = SpriteFiles::encode(twoFrames("gfx/two.tga"));
    const std::vector<uint8_t>& record = fileNamed(files, "gfx/two.tga.ini.preload").bytes;
    // Little-endian: 1, width, height, the alpha flag and three bytes, the
    // frame count, then six numbers a frame.
    const std::vector<uint8_t> expected = {
        1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0,                                  // header
        0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                      // frame 0
        2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0xF9, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0,          // frame 1
    };
    EXPECT_EQ(record, expected);

    std::u16string fault;
    // The game's binary reader must accept the record with an empty fault text and give back the
    // same size, alpha flag and frames as the drawing.
    const Texture::SpriteTable table = Texture::readSpriteTable(record.data(), record.size(), fault);
    EXPECT_TRUE(fault.empty());
    EXPECT_EQ(table.imageWidth, 3);
    EXPECT_EQ(table.imageHeight, 2);
    EXPECT_TRUE(table.bAlpha);
    expectFrames(table, twoFrames("gfx/two.tga"));
}

TEST(SpriteFilesTest, IniReadsBackThroughTheGamesReader)
{
    const SpriteFiles::Drawn drawn = twoFrames("gfx/two.tga");
    const std::vector<uint8_t> ini = fileNamed(SpriteFiles::encode(drawn), "gfx/two.tga.ini").bytes;
    MemoryIniFile file = iniOf(std::string(ini.begin(), ini.end()));
    Texture::SpriteTable table;
    Texture::readFramesFromIni(file, table);
    expectFrames(table, drawn);
}

TEST(SpriteFilesTest, TgaDecodesToTheDrawnBytes)
{
    const SpriteFiles::Drawn drawn = twoFrames("gfx/two.tga");
    const std::vector<uint8_t> tga = fileNamed(SpriteFiles::encode(drawn), "gfx/two.tga").bytes;
    // The TGA keeps its alpha, and its pixel bytes must match the drawn BGRA bytes exactly, in the
    // same order.
    const MemoryImageFile::Decoded decoded = MemoryImageFile::decodeTGA(tga.data(), tga.size());
    ASSERT_TRUE(decoded.fault.empty());
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.height, 2);
    EXPECT_TRUE(decoded.bAlpha);
    const uint8_t* pixels = reinterpret_cast<const uint8_t*>(decoded.pixels.get());
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + drawn.bgra.size()), drawn.bgra);
}

TEST(SpriteFilesTest, JpegIsOpaqueAndShowsTheDrawing)
{
    // The .jpg in the path makes encode write JPEG; the red square is drawn at 16 x 16.
    const SpriteFiles::Drawn drawn = SpriteFiles::draw({"gfx/red.jpg", "a red square", paintRed, 16, 16});
    const std::vector<SpriteFiles::File> files = SpriteFiles::encode(drawn);
    const std::vector<uint8_t>& jpeg = fileNamed(files, "gfx/red.jpg").bytes;
    const MemoryImageFile::Decoded decoded = MemoryImageFile::decodeJPG(jpeg.data(), jpeg.size());
    ASSERT_TRUE(decoded.fault.empty());
    EXPECT_EQ(decoded.width, 16);
    EXPECT_EQ(decoded.height, 16);
    EXPECT_FALSE(decoded.bAlpha);
    // JPEG is lossy, so each pixel is checked with margins: alpha must be full, red above 0xF0,
    // and green and blue, read together as one 16-bit value, below 0x1010, which keeps green at
    // 0x10 or less.
    for (int k = 0; k < 16 * 16; ++k) {
        const UColor c = decoded.pixels[size_t(k)];
        ASSERT_EQ(c >> 24, 0xFFu);
        ASSERT_GT((c >> 16) & 0xFF, 0xF0u) << "pixel " << k;
        ASSERT_LT(c & 0xFFFF, 0x1010u) << "pixel " << k;
    }
    const std::vector<uint8_t>& record = fileNamed(files, "gfx/red.jpg.ini.preload").bytes;
    std::u16string fault;
    // The preload record of a JPEG also says there is no alpha.
    EXPECT_FALSE(Texture::readSpriteTable(record.data(), record.size(), fault).bAlpha);
}

TEST(SpriteFilesTest, PictureWithoutFramesHasOneOverItsWhole)
{
    const SpriteFiles::Drawn drawn = SpriteFiles::draw({"gfx/red.tga", "a red square", paintRed, 12, 7});
    ASSERT_EQ(drawn.frames.size(), 1u);
    const SpriteSheet::Frame& frame = drawn.frames[0];
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.width, 12);
    EXPECT_EQ(frame.height, 7);
}

TEST(SpriteFilesTest, PicksJpegWhereTheGameDecodesJpeg)
{
    // The game's reader looks for ".tga", then ".bmp", then ".jpg" anywhere in the path.
    const struct {
        const char* path;
        bool bJpeg;
    } cases[] = {
        {"gfx/starfield.jpg", true},      {"gfx/system/worldmap_QZ7.jpg", true}, {"gfx/coin.tga", false},
        {"gfx/odd.jpg.tga", false},       {"gfx/odd.tga.jpg", false},            {"gfx/picture.bmp.jpg", false},
        {"gfx/jpg/picture.tga", false},
    };
    // Following that order, any '.tga' or '.bmp' wins over '.jpg', so 'odd.tga.jpg' and
    // 'picture.bmp.jpg' are not JPEG even though they end in .jpg, while 'jpg/picture.tga' has no
    // '.jpg' at all.
    for (const auto& c : cases)
        EXPECT_EQ(SpriteFiles::isJpeg(c.path), c.bJpeg) << c.path;
}
