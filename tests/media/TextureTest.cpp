#include "media/Texture.h"

#include "core/EngineMode.h"
#include "core/FileManager.h"
#include "core/KivCore.h"
#include "core/MemoryFile.h"
#include "media/MemoryImageFile.h"
#include "media/Quad.h"
#include "media/Renderable.h"
#include "media/TiledSkin.h"
#include "media/VertexBuffer.h"

#include "support/TestFiles.h"
#include "support/TestGraphics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Every pixel says where it is: x in the low 12 bits, y above them.
UColor pixelAt(int x, int y)
{
    return 0xFF000000u | uint32_t(y) << 12 | uint32_t(x);
}

void writeImage(const std::string& path, int width, int height)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    MemoryImageFile image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.row(y)[x] = pixelAt(x, y);
    ASSERT_TRUE(image.saveTGA(std::u16string(path.begin(), path.end())));
}

Texture::SpriteTable threeFrames()
{
    Texture::SpriteTable table;
    table.imageWidth = 64;
    table.imageHeight = 48;
    table.bAlpha = true;
    table.frames = {{0, 0, 16, 16, 0, 0}, {16, 0, 15, 16, 2, -3}, {0, 16, 64, 32, 0, 0}};
    return table;
}

class TextureTest : public testing::Test {
protected:
    TextureTest() : inside(folder.path())
    {
        kivCore = &engine;
        files.bUseWad = false;
    }
    ~TextureTest() override { kivCore = nullptr; }

    // The pixels the device holds for a texture, rows from the top.
    const RecordingGraphicsBackend::TextureImage& onDevice(const Texture& texture)
    {
        return test.device.textures.at(texture.dxTexture);
    }

    UColor devicePixel(const Texture& texture, int x, int y)
    {
        const auto& image = onDevice(texture);
        return image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
    }

    static Texture& tile(Texture& texture, int index)
    {
        KivBase* child = texture.tileHolder->getFirstChild();
        for (int i = 0; i < index; ++i)
            child = static_cast<KivBase*>(child->pNext);
        return *static_cast<Texture*>(child);
    }

    TemporaryFolder folder;
    CurrentFolder inside;
    TestGraphics<> test;
    KivCore engine;
    FileManager files;
};

}  // namespace

TEST_F(TextureTest, SpriteTableRecordHasItsFixedLayout)
{
    const std::vector<uint8_t> bytes = Texture::encodeSpriteTable(threeFrames());
    ASSERT_EQ(bytes.size(), 92u);
    const std::vector<uint8_t> header = {1, 0, 0, 0, 64, 0, 0, 0, 48, 0, 0, 0, 1};
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
    EXPECT_EQ(bytes[16], 3);
    // Frame 1 at 44: 16, 0, 15, 16, 2, -3.
    const std::vector<uint8_t> frame1 = {16, 0, 0, 0, 0, 0, 0, 0, 15, 0, 0, 0, 16, 0, 0, 0, 2, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(std::equal(frame1.begin(), frame1.end(), bytes.begin() + 44));

    const Texture::SpriteTable back = Texture::decodeSpriteTable(bytes.data(), bytes.size(), u"x");
    EXPECT_EQ(back.imageWidth, 64);
    EXPECT_EQ(back.imageHeight, 48);
    EXPECT_TRUE(back.bAlpha);
    ASSERT_EQ(back.frames.size(), 3u);
    EXPECT_EQ(back.frames[1].originAdjustY, -3);
    EXPECT_EQ(back.frames[2].height, 32);
}

// The record comes from the archives: a damaged one must end the game with a
// report, never read past its bytes or allocate what it claims.
TEST_F(TextureTest, DamagedSpriteTableRecordsEndTheGame)
{
    const std::vector<uint8_t> good = Texture::encodeSpriteTable(threeFrames());
    auto changed = [&](size_t offset, std::vector<uint8_t> with) {
        std::vector<uint8_t> bytes = good;
        std::copy(with.begin(), with.end(), bytes.begin() + long(offset));
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* report;
    };
    const Case cases[] = {
        {"short", std::vector<uint8_t>(good.begin(), good.begin() + 19), "too short"},
        {"a frame missing", std::vector<uint8_t>(good.begin(), good.end() - 1), "3 frames in 91 bytes"},
        {"a huge count", changed(16, {0xFF, 0xFF, 0xFF, 0x7F}), "2147483647 frames"},
        {"zero width", changed(4, {0, 0, 0, 0}), "an image of 0x48 pixels"},
        {"negative height", changed(8, {0xFF, 0xFF, 0xFF, 0xFF}), "an image of 64x-1 pixels"},
        {"too large", changed(4, {0, 0, 1, 0, 0, 0, 1, 0}), "an image of 65536x65536 pixels"},
        // Frame 1's left edge at 2^31 - 1 with a width: its right edge is no number.
        {"an edge past every number", changed(20 + 24, {0xFF, 0xFF, 0xFF, 0x7F}), "frame 1 reaches beyond any image"},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(Texture::decodeSpriteTable(c.bytes.data(), c.bytes.size(), u"a.tga.ini.preload"),
                    testing::ExitedWithCode(255), std::string("sprite table 'a.tga.ini.preload' is damaged: .*") + c.report)
            << c.what;
}

TEST_F(TextureTest, AnImageWithoutIniHasOneSkinOfItsSize)
{
    writeImage("gfx/box.tga", 10, 7);
    Texture texture(0, u"gfx/box.tga");
    ASSERT_EQ(texture.skins.size(), 1u);
    const Quad& quad = *static_cast<Quad*>(texture.skins[0]);
    EXPECT_EQ(quad.width, 10);
    EXPECT_EQ(quad.height, 7);
    EXPECT_EQ(quad.origin.x, 0);
    EXPECT_EQ(quad.origin.y, 0.5f) << "an odd height moves the origin half a pixel up";
    EXPECT_EQ(texture.realWidth, 256);
    EXPECT_EQ(texture.dxTexture, 0u) << "loading waits for the first use";
    EXPECT_TRUE(texture.bAlpha);
}

TEST_F(TextureTest, IniFramesBecomeQuadsWithTheirOriginAdjustments)
{
    writeImage("gfx/ship.tga", 64, 48);
    writeFileBytes("gfx/ship.tga.ini",
                   "[Skin 0]\nleft=0\ntop=0\nwidth=16\nheight=16\n"
                   "[Skin 1]\nleft=16\ntop=0\nwidth=15\nheight=16\norigin_adjust_x=2\norigin_adjust_y=-3\n");
    Texture texture(0, u"gfx/ship.tga");
    ASSERT_EQ(texture.skins.size(), 2u);
    const Quad& even = *static_cast<Quad*>(texture.skins[0]);
    const Quad& odd = *static_cast<Quad*>(texture.skins[1]);
    EXPECT_EQ(even.origin.x, 0);
    EXPECT_EQ(odd.origin.x, -0.5f - 2) << "odd width: half a pixel left, then the adjustment";
    EXPECT_EQ(odd.origin.y, -3);
    EXPECT_EQ(odd.width, 15);
    EXPECT_FLOAT_EQ(odd.uvRect.uLeft, 16 / 256.0f);
    EXPECT_EQ(odd.sourceRect.right, 31);
}

TEST_F(TextureTest, AMissingRequiredIniKeyEndsTheGame)
{
    writeImage("gfx/bad.tga", 8, 8);
    writeFileBytes("gfx/bad.tga.ini", "[Skin 0]\nleft=0\ntop=0\nwidth=8\n");
    EXPECT_EXIT(Texture(0, u"gfx/bad.tga"), testing::ExitedWithCode(255), "Key 'height' could not be found");
}

// 300 x 200 on a device of 256 x 256 textures: split with steps of 254 (one
// pixel of border each side) across and 256 down.
TEST_F(TextureTest, ALargeImageIsSplitIntoBorderedTiles)
{
    writeImage("gfx/big.tga", 300, 200);
    Texture texture(0, u"gfx/big.tga");
    ASSERT_EQ(texture.skins.size(), 1u);
    TiledSkin* tiled = dynamic_cast<TiledSkin*>(texture.skins[0]);
    ASSERT_NE(tiled, nullptr);
    EXPECT_EQ(tiled->columns, 2);
    EXPECT_EQ(tiled->rows, 1);
    EXPECT_EQ(tiled->width, 300);
    EXPECT_EQ(tiled->height, 200);
    Texture& left = tile(texture, 0);
    Texture& right = tile(texture, 1);
    EXPECT_EQ(left.name, u"gfx/big.tga@(0,0)");
    EXPECT_EQ(right.name, u"gfx/big.tga@(254,0)");
    EXPECT_EQ(tiled->cells[1]->sourceRect.left, 1);
    EXPECT_EQ(tiled->cells[1]->sourceRect.right, 47);

    right.bind();  // loads the whole image into both tiles
    ASSERT_NE(left.dxTexture, 0u);
    EXPECT_EQ(devicePixel(left, 0, 5), pixelAt(0, 5)) << "left border repeats the first column";
    EXPECT_EQ(devicePixel(left, 1, 5), pixelAt(0, 5));
    EXPECT_EQ(devicePixel(left, 255, 199), pixelAt(254, 199)) << "right border overlaps the next tile";
    EXPECT_EQ(devicePixel(right, 0, 0), pixelAt(253, 0));
    EXPECT_EQ(devicePixel(right, 46, 3), pixelAt(299, 3));
    EXPECT_EQ(devicePixel(right, 47, 3), pixelAt(299, 3)) << "the last column repeats past the image";
    EXPECT_EQ(texture.dxTexture, 0u) << "a split texture has no device texture of its own";
}

TEST_F(TextureTest, TheDeviceLimitDecidesBetweenHalvingAndSplitting)
{
    writeImage("gfx/big.tga", 300, 200);
    writeImage("gfx/wide.tga", 600, 100);
    {
        Texture halved(Texture::HALVE_TO_FIT, u"gfx/big.tga");
        EXPECT_EQ(halved.scaleFactor, 2);
        EXPECT_EQ(halved.width, 512) << "the mapping size keeps the skins at the image's size";
        EXPECT_EQ(halved.skins[0]->width, 300);
        EXPECT_EQ(halved.skins[0]->height, 200);
        halved.bind();
        EXPECT_EQ(onDevice(halved).width, 256);
        EXPECT_EQ(devicePixel(halved, 0, 0), 0xFC000800u) << "each byte: the sum of the quarters of four";
    }
    {
        Texture large(Texture::ALLOW_512, u"gfx/wide.tga");
        EXPECT_EQ(large.realWidth, 512);
        EXPECT_EQ(large.realHeight, 256);
        EXPECT_EQ(large.tileHolder->getFirstChild()->pNext->pNext, nullptr) << "two tiles across, none down";
        EXPECT_EQ(tile(large, 1).name, u"gfx/wide.tga@(510,0)");
    }
    test.graphics->bSimulate256x256TextureHW = false;
    Texture whole(0, u"gfx/wide.tga");
    EXPECT_EQ(whole.realWidth, 600);
    EXPECT_EQ(whole.tileHolder->getFirstChild(), nullptr);
}

TEST_F(TextureTest, BindingCountsATextureOncePerFrame)
{
    writeImage("gfx/box.tga", 4, 4);
    Texture texture(0, u"gfx/box.tga");
    engine.frameCounter = 5;
    texture.bind();
    texture.bind();
    EXPECT_EQ(engine.counters.texturesUsed, 1);
    EXPECT_EQ(engine.counters.texelsUsed, 256 * 256);
    EXPECT_EQ(test.device.currentTexture, texture.dxTexture);
    engine.frameCounter = 6;
    texture.bind();
    EXPECT_EQ(engine.counters.texturesUsed, 2);
}

// The frame's draws, and the binds among them that change the device's
// texture: a texture drawn again, or the white texel of untextured draws,
// is not bound again.
TEST_F(TextureTest, DrawsCountTheTextureChangesTheyMake)
{
    writeImage("gfx/a.tga", 4, 4);
    writeImage("gfx/b.tga", 4, 4);
    Texture a(0, u"gfx/a.tga");
    Texture b(0, u"gfx/b.tga");
    VertexBuffer buffer(4);
    buffer.upload();
    struct Case {
        const char* name;
        std::vector<Texture*> drawn;
        int32_t binds;
    };
    const Case cases[] = {
        {"one texture drawn three times", {&a, &a, &a}, 1},
        {"two textures in turn", {&a, &b, &a, &b}, 4},
        {"untextured draws in a run", {nullptr, nullptr, &a, nullptr}, 3},
        {"runs of each", {&a, &a, &b, &b, nullptr, nullptr}, 3},
    };
    for (const Case& c : cases) {
        engine.counters = {};
        for (Texture* texture : c.drawn)
            buffer.draw(texture, VertexBuffer::TRIANGLE_STRIP);
        EXPECT_EQ(engine.counters.drawCalls, int32_t(c.drawn.size())) << c.name;
        EXPECT_EQ(engine.counters.textureBinds, c.binds) << c.name;
    }
}

TEST_F(TextureTest, DeviceTexturesGoWithDeviceLossOrDisuseAndComeBackOnUse)
{
    writeImage("gfx/box.tga", 4, 4);
    const int32_t before = Texture::residentTextureBytes;
    Texture texture(0, u"gfx/box.tga");
    texture.bind();
    EXPECT_EQ(Texture::residentTextureBytes, before + 256 * 256 * 4);

    texture.onKIVmodeChange(MODE_PAUSED, MODE_FROZEN);
    EXPECT_EQ(texture.dxTexture, 0u);
    EXPECT_EQ(Texture::residentTextureBytes, before);
    texture.bind();
    EXPECT_EQ(devicePixel(texture, 3, 2), pixelAt(3, 2)) << "made again from the image";

    engine.frameCounter = texture.lastUsedFrame + 1;
    texture.purgeIfUnused();
    EXPECT_NE(texture.dxTexture, 0u) << "used in the previous frame";
    engine.frameCounter = texture.lastUsedFrame + 2;
    texture.purgeIfUnused();
    EXPECT_EQ(texture.dxTexture, 0u);
    EXPECT_EQ(Texture::residentTextureBytes, before);
}

TEST_F(TextureTest, AnEmptyTextureKeepsItsSavedSourceAndCopiesRectangles)
{
    Texture texture(20, 10, Texture::KEEP_SOURCE);
    ASSERT_EQ(texture.skins.size(), 1u);
    EXPECT_EQ(texture.skins[0]->width, 20);
    MemoryImageFile* saved = texture.getSavedSourceData();
    EXPECT_EQ(saved->width, 256);

    MemoryImageFile glyph(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            glyph.row(y)[x] = pixelAt(x, y);
    const IntRect part{1, 1, 3, 3};
    const IntPoint at{10, 5};
    texture.copyImageData(glyph, &part, &at);
    EXPECT_EQ(devicePixel(texture, 10, 5), pixelAt(1, 1));
    EXPECT_EQ(devicePixel(texture, 11, 6), pixelAt(2, 2));

    const IntRect outside{2, 0, 3, 5};
    EXPECT_DEATH(texture.copyImageData(glyph, &outside, &at), "source.right <= image.width");
}

// Archive builds read sizes and frames from the record written while the
// archives were made, without decoding the image.
TEST_F(TextureTest, WadCreationWritesTheRecordThatArchiveBuildsRead)
{
    writeImage("gfx/ship.tga", 64, 48);
    writeFileBytes("gfx/ship.tga.ini", "[Skin 0]\nleft=0\ntop=0\nwidth=16\nheight=16\n[Skin 1]\nleft=16\ntop=0\nwidth=48\nheight=48\n");
    {
        FileManager creator(FileManager::CREATE_WADS);
        creator.useWad(u"main.dat");
        Texture texture(0, u"gfx/ship.tga");
    }
    const std::string record = readFileBytes("gfx/ship.tga.ini.preload");
    EXPECT_EQ(record.size(), 20u + 2 * 24);

    std::filesystem::remove("gfx/ship.tga.ini");
    std::filesystem::remove("gfx/ship.tga.ini.preload");
    engine.bDeferredLoading = true;
    FileManager reader;
    reader.useWad(u"main.dat");
    Texture texture(0, u"gfx/ship.tga");
    ASSERT_EQ(texture.skins.size(), 2u);
    EXPECT_EQ(texture.skins[1]->width, 48);
}

// On a display of 16 bits or less each image is error-diffused to the
// configured depth before upload, unless its flags forbid it.
TEST_F(TextureTest, ImagesAreDitheredForSixteenBitDisplays)
{
    std::filesystem::create_directories("gfx");
    MemoryImageFile image(2, 1);
    image.row(0)[0] = 0xFF888888;
    image.row(0)[1] = 0xFF8D8D8D;
    ASSERT_TRUE(image.saveTGA(u"gfx/grey.tga"));
    struct Case {
        int32_t backBufferBits;
        int32_t ditherDepth;
        int flags;
        UColor left;
        UColor right;
    };
    const Case cases[] = {
        {32, 12, 0, 0xFF888888, 0xFF8D8D8D},
        // 0x88 keeps 0x80 and carries 8 x 7 / 16 = 3 right: 0x90 there.
        {16, 12, 0, 0xFF808080, 0xFF909090},
        // 0x88 keeps all 5 bits at 15 bpp; 0x8D keeps 0x88.
        {16, 15, 0, 0xFF888888, 0xFF888888},
        {16, 8, 0, 0xFF888888, 0xFF8D8D8D},
        {16, 12, Texture::NEVER_DITHER, 0xFF888888, 0xFF8D8D8D},
    };
    for (const Case& c : cases) {
        test.graphics->backBufferBits = c.backBufferBits;
        engine.ditherDepth = c.ditherDepth;
        Texture texture(c.flags, u"gfx/grey.tga");
        texture.bind();
        EXPECT_EQ(devicePixel(texture, 0, 0), c.left) << c.backBufferBits << " " << c.ditherDepth;
        EXPECT_EQ(devicePixel(texture, 1, 0), c.right) << c.backBufferBits << " " << c.ditherDepth;
    }
}

// 300 x 200 split in two tiles: the right one takes columns 253 to 299 (its
// border included). When all of those are fully transparent the tile shows
// nothing: it is never drawn and keeps no device texture; a single pixel
// with any alpha there keeps it.
TEST_F(TextureTest, ATileWithNothingToShowIsNotDrawn)
{
    const struct Case {
        const char* name;
        int visibleX;  // the one pixel of the right part with alpha; -1: none
        bool bRightDrawn;
    } cases[] = {
        {"right part fully transparent", -1, false},
        {"one faint pixel in it", 280, true},
        {"only its border column", 253, true},
    };
    Renderable owner;
    int made = 0;
    for (const Case& c : cases) {
        const std::u16string path = u"gfx/half" + std::u16string(1, char16_t(u'0' + made++)) + u".tga";
        std::filesystem::create_directories("gfx");
        MemoryImageFile image(300, 200);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                image.row(y)[x] = x < 253 ? pixelAt(x, y) : (pixelAt(x, y) & 0x00FFFFFFu);
        if (c.visibleX >= 0)
            image.row(150)[c.visibleX] |= 0x01000000u;
        ASSERT_TRUE(image.saveTGA(path));
        Texture texture(0, path);
        TiledSkin& tiled = *static_cast<TiledSkin*>(texture.skins[0]);
        test.device.calls.clear();
        tiled.draw(&owner);

        Texture& left = tile(texture, 0);
        Texture& right = tile(texture, 1);
        std::vector<std::string> drawn;
        for (const std::string& call : test.device.calls)
            if (call.starts_with("setTexture ") || call.starts_with("draw "))
                drawn.push_back(call);
        const std::string buffer = std::to_string(tiled.vertexBuffer.dxVBuffer);
        std::vector<std::string> expected = {"setTexture " + std::to_string(left.dxTexture),
                                             "draw " + buffer + " triangles 0 6"};
        if (c.bRightDrawn) {
            expected.push_back("setTexture " + std::to_string(right.dxTexture));
            expected.push_back("draw " + buffer + " triangles 6 6");
        }
        EXPECT_EQ(drawn, expected) << c.name;
        EXPECT_EQ(right.bBlank, !c.bRightDrawn) << c.name;
        EXPECT_EQ(right.dxTexture != 0, c.bRightDrawn) << c.name << ": a blank tile keeps no device texture";

        // Drawing again does not load the image again for the blank tile.
        test.device.calls.clear();
        tiled.draw(&owner);
        for (const std::string& call : test.device.calls)
            EXPECT_FALSE(call.starts_with("uploadTextureRect")) << c.name;
    }
}

// After a load, a texel of a tile may show when it or one of its eight
// neighbours holds some alpha, the neighbours wrapping across the tile's
// edges as the device's reads do; asked for a whole row or a stretch of one.
TEST_F(TextureTest, ATexelMayShowWhereItOrANeighbourHoldsAlphaAcrossTheTilesEdges)
{
    std::filesystem::create_directories("gfx");
    MemoryImageFile image(300, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            image.row(y)[x] = pixelAt(x, y) & 0x00FFFFFFu;
    // The image's top and bottom rows, its first and last columns, the first
    // column of the right tile and one pixel inside each tile.
    const int visible[][2] = {{100, 0}, {5, 199}, {0, 70}, {299, 120}, {253, 50}, {40, 40}, {280, 150}};
    for (const auto& [x, y] : visible)
        image.row(y)[x] |= 0x01000000u;
    ASSERT_TRUE(image.saveTGA(u"gfx/dots.tga"));
    Texture texture(0, u"gfx/dots.tga");
    texture.bind();
    for (int index = 0; index < 2; ++index) {
        const Texture& part = tile(texture, index);
        const int width = part.realWidth;
        const int height = part.realHeight;
        auto wrap = [](int texel, int side) { return (texel + side) % side; };
        auto mayShow = [&](int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (devicePixel(part, wrap(x + dx, width), wrap(y + dy, height)) >> 24)
                        return true;
            return false;
        };
        const int stretches[][2] = {{0, width}, {3, width - 2}};
        for (const auto& [left, right] : stretches) {
            std::vector<uint8_t> answers(size_t(right - left), 7);
            for (int y = 0; y < height; ++y) {
                part.mayShowAround(y, left, right, answers.data());
                for (int x = left; x < right; ++x)
                    ASSERT_EQ(answers[size_t(x - left)] != 0, mayShow(x, y))
                        << "tile " << index << " texel " << x << "," << y << " asked from " << left << " to " << right;
            }
        }
    }
}

// 300 x 300 split in four: where a repeated border column meets a repeated
// border row, the tile holds the image's corner pixel, not whatever the device
// had there (a filtered edge pixel reads it).
TEST_F(TextureTest, TheCornersOfASplitImageRepeatItsCornerPixels)
{
    writeImage("gfx/square.tga", 300, 300);
    Texture texture(0, u"gfx/square.tga");
    texture.bind();
    EXPECT_EQ(devicePixel(tile(texture, 0), 0, 0), pixelAt(0, 0));
    EXPECT_EQ(devicePixel(tile(texture, 1), 47, 0), pixelAt(299, 0));
    EXPECT_EQ(devicePixel(tile(texture, 2), 0, 47), pixelAt(0, 299));
    EXPECT_EQ(devicePixel(tile(texture, 3), 47, 47), pixelAt(299, 299));
}

// A split image is drawn only where it may show: what shows, with the one
// texel around it that filtering reads, cut into rectangles along the clear
// columns and rows between, and a rectangle across the tiles' seam cut there
// into two parts that share their corners.
TEST_F(TextureTest, ASplitImageIsDrawnOnlyWhereItMayShow)
{
    struct Blob {
        int left, top, right, bottom;
    };
    auto imageWith = [&](const std::u16string& path, const std::vector<Blob>& blobs) {
        std::filesystem::create_directories("gfx");
        MemoryImageFile image(300, 200);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                image.row(y)[x] = pixelAt(x, y) & 0x00FFFFFFu;
        for (const Blob& blob : blobs)
            for (int y = blob.top; y < blob.bottom; ++y)
                for (int x = blob.left; x < blob.right; ++x)
                    image.row(y)[x] |= 0x40000000u;
        ASSERT_TRUE(image.saveTGA(path));
    };
    // The parts a cell's draw covers, in image pixels, and their texture
    // coordinates in texels of the cell's tile.
    struct Part {
        float left, top, right, bottom;
        float uLeft, vTop, uRight, vBottom;
        bool operator==(const Part&) const = default;
    };
    auto partsOf = [](const TiledSkin& tiled, int first, int count) {
        std::vector<Part> parts;
        for (int k = first; k < first + count; k += 6) {
            const Vertex& topLeft = tiled.vertexBuffer.vertices[k];
            const Vertex& bottomRight = tiled.vertexBuffer.vertices[k + 4];
            parts.push_back({topLeft.x + 150, 100 - topLeft.y, bottomRight.x + 150, 100 - bottomRight.y,
                             topLeft.u * 256, topLeft.v * 256, bottomRight.u * 256, bottomRight.v * 256});
        }
        return parts;
    };
    Renderable owner;

    // One blob in the left tile; one across the seam at image column 254.
    imageWith(u"gfx/blobs.tga", {{10, 20, 20, 30}, {250, 100, 260, 110}});
    Texture blobs(0, u"gfx/blobs.tga");
    TiledSkin& tiled = *static_cast<TiledSkin*>(blobs.skins[0]);
    test.device.calls.clear();
    tiled.draw(&owner);  // loads the image, then lays the cells out anew
    const std::string buffer = std::to_string(tiled.vertexBuffer.dxVBuffer);
    EXPECT_EQ(test.callsStartingWith("draw "),
              (std::vector<std::string>{"draw " + buffer + " triangles 0 12", "draw " + buffer + " triangles 12 6"}));
    EXPECT_EQ(partsOf(tiled, 0, 12),
              (std::vector<Part>{{9, 19, 21, 31, 10, 19, 22, 31}, {249, 99, 254, 111, 250, 99, 255, 111}}));
    EXPECT_EQ(partsOf(tiled, 12, 6), (std::vector<Part>{{254, 99, 261, 111, 1, 99, 8, 111}}));
    test.device.calls.clear();
    tiled.draw(&owner);
    EXPECT_TRUE(test.callsStartingWith("uploadVertices").empty()) << "laid out once for each load";

    // Specks three columns apart along one row: each would be a rectangle,
    // but the skin stops cutting at sixteen.
    std::vector<Blob> specks;
    for (int x = 10; x < 290; x += 4)
        specks.push_back({x, 150, x + 1, 151});
    imageWith(u"gfx/specks.tga", specks);
    Texture speckled(0, u"gfx/specks.tga");
    TiledSkin& scattered = *static_cast<TiledSkin*>(speckled.skins[0]);
    scattered.draw(&owner);
    std::vector<Part> parts = partsOf(scattered, 0, scattered.vertexBuffer.vertexCount);
    EXPECT_LE(parts.size(), 17u) << "sixteen rectangles, one of them cut at the seam";
    auto covered = [&](int x, int y) {
        return std::any_of(parts.begin(), parts.end(), [&](const Part& part) {
            return part.left <= float(x) && float(x) < part.right && part.top <= float(y) && float(y) < part.bottom;
        });
    };
    for (const Blob& speck : specks)
        for (int x = speck.left - 1; x <= speck.left + 1; ++x)
            for (int y = speck.top - 1; y <= speck.top + 1; ++y)
                EXPECT_TRUE(covered(x, y)) << "around the speck at " << speck.left << ": " << x << "," << y;
}
