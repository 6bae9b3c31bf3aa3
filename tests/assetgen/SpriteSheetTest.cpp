/*
 * Tests SpriteSheet, a cairo drawing surface with a list of frames. Pixels are written straight
 * into cairo's premultiplied memory and read back through straightBgra. straightBgra must undo the
 * premultiplication and spread colour into transparent neighbours. The frame tests check where
 * addFrame and addFrameGrid place frames, which frames they refuse, and that beginFrame limits
 * drawing to its frame.
 */
#include "SpriteSheet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Writes cairo's own words (premultiplied 0xAARRGGBB) into row 0.
void setRow(SpriteSheet& sheet, const std::vector<uint32_t>& words)
{
    cairo_surface_t* surface = cairo_get_target(sheet.context());
    // Flush before writing and mark dirty afterwards, as cairo requires when memory is changed
    // outside its own calls.
    cairo_surface_flush(surface);
    // Copies from the start of the surface data, i.e. row 0, for as many pixels as words holds.
    std::memcpy(cairo_image_surface_get_data(surface), words.data(), words.size() * 4);
    cairo_surface_mark_dirty(surface);
}

std::vector<uint8_t> pixel(const std::vector<uint8_t>& bgra, int x)
{
    // Bytes 4x to 4x+3 of the result, pixel x of row 0 in B, G, R, A order.
    return {bgra.begin() + x * 4, bgra.begin() + x * 4 + 4};
}

}  // namespace

TEST(SpriteSheetTest, StraightBgraUndoesPremultipliedAlpha)
{
    SpriteSheet sheet(2, 1);
    // Half-transparent orange: red 255 and green 128 premultiplied by alpha 128.
    setRow(sheet, {0x80804000u, 0xFF102030u});
    const std::vector<uint8_t> bgra = sheet.straightBgra();
    // Red 0x80 at alpha 0x80 comes back as 0xFF, and green 0x40 as 0x40 * 255 / 128, about 0x80;
    // the opaque pixel keeps 0x10, 0x20, 0x30 unchanged.
    EXPECT_EQ(pixel(bgra, 0), (std::vector<uint8_t>{0x00, 0x80, 0xFF, 0x80}));
    EXPECT_EQ(pixel(bgra, 1), (std::vector<uint8_t>{0x30, 0x20, 0x10, 0xFF}));
}

TEST(SpriteSheetTest, ColourBleedsThreePixelsIntoTransparency)
{
    // Scaled sprites mix a pixel with its transparent neighbours: those must
    // carry the sprite's colour, not black, or the sprite gets a dark fringe.
    SpriteSheet sheet(6, 1);
    setRow(sheet, {0xFFFF0000u, 0, 0, 0, 0, 0});
    const std::vector<uint8_t> bgra = sheet.straightBgra();
    // Pixels 1 to 3 take the red but keep alpha 0, so they stay invisible; pixels 4 and 5, more
    // than three away, stay all zero.
    for (int x = 1; x <= 3; ++x)
        EXPECT_EQ(pixel(bgra, x), (std::vector<uint8_t>{0x00, 0x00, 0xFF, 0x00})) << "pixel " << x;
    for (int x = 4; x <= 5; ++x)
        EXPECT_EQ(pixel(bgra, x), (std::vector<uint8_t>{0, 0, 0, 0})) << "pixel " << x;
}

TEST(SpriteSheetTest, OpaqueSheetStartsBlack)
{
    // The true argument gives an opaque sheet; all 3 x 2 = 6 pixels read as black with full alpha.
    SpriteSheet sheet(3, 2, true);
    const std::vector<uint8_t> bgra = sheet.straightBgra();
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(pixel(bgra, x), (std::vector<uint8_t>{0, 0, 0, 0xFF}));
}

TEST(SpriteSheetTest, FrameGridFillsRowsLeftToRightAfterEarlierFrames)
{
    SpriteSheet sheet(100, 80);
    // Both calls return the index of the first frame they add, so the grid's frames start at 1,
    // after the single frame.
    EXPECT_EQ(sheet.addFrame(0, 64, 10, 16, 2, -3), 0);
    // Five 32 x 32 cells: three fit across 100 pixels (96), and the other two start a second row
    // at top 32; the y adjustment defaults to 0.
    EXPECT_EQ(sheet.addFrameGrid(32, 32, 5, -16), 1);
    const std::vector<SpriteSheet::Frame>& frames = sheet.frames();
    ASSERT_EQ(frames.size(), 6u);
    const int corners[5][2] = {{0, 0}, {32, 0}, {64, 0}, {0, 32}, {32, 32}};
    for (int k = 0; k < 5; ++k) {
        const SpriteSheet::Frame& frame = frames[size_t(k + 1)];
        EXPECT_EQ(frame.left, corners[k][0]) << "frame " << k + 1;
        EXPECT_EQ(frame.top, corners[k][1]) << "frame " << k + 1;
        EXPECT_EQ(frame.width, 32);
        EXPECT_EQ(frame.height, 32);
        EXPECT_EQ(frame.originAdjustX, -16);
        EXPECT_EQ(frame.originAdjustY, 0);
    }
    EXPECT_EQ(frames[0].originAdjustX, 2);
    EXPECT_EQ(frames[0].originAdjustY, -3);
}

TEST(SpriteSheetTest, RefusesFramesBeyondTheSheet)
{
    SpriteSheet sheet(64, 64);
    // Refused in turn: 60 + 8 passes the 64-pixel width; top is -1; width is zero; five 32-pixel
    // cells at two per row need three rows, 96 pixels, on a sheet 64 tall; a 65-pixel cell is
    // wider than the sheet.
    EXPECT_THROW(sheet.addFrame(60, 0, 8, 8), std::runtime_error);
    EXPECT_THROW(sheet.addFrame(0, -1, 8, 8), std::runtime_error);
    EXPECT_THROW(sheet.addFrame(0, 0, 0, 8), std::runtime_error);
    EXPECT_THROW(sheet.addFrameGrid(32, 32, 5), std::runtime_error);
    EXPECT_THROW(sheet.addFrameGrid(65, 8, 1), std::runtime_error);
}

TEST(SpriteSheetTest, BeginFrameDrawsInsideTheFrameOnly)
{
    SpriteSheet sheet(4, 1);
    sheet.addFrame(1, 0, 2, 1);
    // The test ends the frame with cairo_restore, pairing with the state beginFrame set up;
    // painting white in between reaches only pixels 1 and 2, as alpha bytes 7 and 11 show.
    sheet.beginFrame(0);
    cairo_set_source_rgb(sheet.context(), 1, 1, 1);
    cairo_paint(sheet.context());
    cairo_restore(sheet.context());
    const std::vector<uint8_t> bgra = sheet.straightBgra();
    EXPECT_EQ(bgra[3], 0);
    EXPECT_EQ(bgra[7], 0xFF);
    EXPECT_EQ(bgra[11], 0xFF);
    EXPECT_EQ(bgra[15], 0);
}
