// The OpenGL device under a real window: what the recording device stands in
// for in the other graphics tests is checked here against real pixels.

#include "core/FileManager.h"
#include "core/Logger.h"
#include "core/MemoryIniFile.h"
#include "engine/Kiv.h"
#include "media/Camera.h"
#include "media/KivGraphics.h"
#include "media/MemoryImageFile.h"
#include "media/Renderable.h"
#include "media/Texture.h"
#include "media/TiledSkin.h"
#include "platform/GlGraphicsBackend.h"
#include "platform/ManualClock.h"
#include "platform/SdlWindow.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Colour {
    int red, green, blue;
};

Colour colourOf(uint32_t bgra)
{
    return Colour{int((bgra >> 16) & 0xFF), int((bgra >> 8) & 0xFF), int(bgra & 0xFF)};
}

// Back-buffer pixels onto clip space, in the engine's row-vector layout.
void pixelProjection(float matrix[16], int width, int height)
{
    const float rows[16] = {
        2.0f / float(width), 0, 0, 0,  //
        0, -2.0f / float(height), 0, 0,  //
        0, 0, 1, 0,  //
        -1, 1, 0, 1,
    };
    std::copy(rows, rows + 16, matrix);
}

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display";
        std::string error;
        window = SdlWindow::create("graphics test", error);
        ASSERT_TRUE(window) << error;
        device = GlGraphicsBackend::create(window->handle(), error);
        ASSERT_TRUE(device) << error;
    }
    void TearDown() override
    {
        device.reset();
        window.reset();
    }

    // A window of the size with the whole back buffer as viewport and a
    // projection in pixels.
    void usePixels(int width, int height)
    {
        window->setWindowed(50, 50, width, height);
        window->pollEvents();
        device->resizeBackBuffer(width, height);
        device->setViewport(0, 0, width, height);
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        float projection[16];
        pixelProjection(projection, width, height);
        device->setTransforms(identity, identity, projection);
    }

    void drawQuad(float left, float top, float right, float bottom, uint32_t factor)
    {
        const RenderVertex strip[4] = {
            {left, top, 0, 0xFFFFFFFF, 0, 0},
            {right, top, 0, 0xFFFFFFFF, 1, 0},
            {left, bottom, 0, 0xFFFFFFFF, 0, 1},
            {right, bottom, 0, 0xFFFFFFFF, 1, 1},
        };
        GraphicsBackend::Handle buffer = device->createVertexBuffer(4);
        device->uploadVertices(buffer, strip, 4);
        device->setTexture(0);
        device->setTextureFactor(factor);
        device->draw(buffer, PrimitiveKind::TriangleStrip, 0, 4);
        device->releaseVertexBuffer(buffer);
    }

    // The bound texture across a picture one pixel high, width pixels wide
    // from left, through the buffer (of four vertices).
    void drawTextureAcross(GraphicsBackend::Handle buffer, float left, float width)
    {
        const RenderVertex strip[4] = {
            {left, 0, 0, 0xFFFFFFFF, 0, 0},
            {left + width, 0, 0, 0xFFFFFFFF, 1, 0},
            {left, 1, 0, 0xFFFFFFFF, 0, 1},
            {left + width, 1, 0, 0xFFFFFFFF, 1, 1},
        };
        device->uploadVertices(buffer, strip, 4);
        device->draw(buffer, PrimitiveKind::TriangleStrip, 0, 4);
    }

    std::vector<uint32_t> readPixels(int expectedWidth, int expectedHeight)
    {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(device->readBackBuffer(pixels, width, height));
        EXPECT_EQ(width, expectedWidth);
        EXPECT_EQ(height, expectedHeight);
        return pixels;
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlGraphicsBackend> device;
};

}  // namespace

class GlGraphicsBackendTest : public WindowFixture {};

TEST_F(GlGraphicsBackendTest, HalfTransparentRectangleBlendsOverBlack)
{
    usePixels(64, 48);
    device->setAlphaBlend(true);
    device->clear(0xFF000000);
    drawQuad(8, 8, 40, 32, 0x80FF0000);
    const std::vector<uint32_t> pixels = readPixels(64, 48);
    const Colour inside = colourOf(pixels[20 * 64 + 20]);
    EXPECT_NEAR(inside.red, 128, 1);
    EXPECT_EQ(inside.green, 0);
    EXPECT_EQ(inside.blue, 0);
    EXPECT_EQ(pixels[2 * 64 + 2], 0xFF000000u);    // outside stays black
    EXPECT_EQ(pixels[40 * 64 + 20], 0xFF000000u);  // below the rectangle, not above: rows run down
}

TEST_F(GlGraphicsBackendTest, PixelCentresLieOnWholeCoordinates)
{
    struct Case {
        float left, top;
    };
    // A quad one pixel wide from a whole coordinate covers the pixel at that
    // coordinate; one shifted a quarter pixel covers the same pixel without a tie.
    for (const Case& c : {Case{10.0f, 12.0f}, Case{9.75f, 11.75f}}) {
        usePixels(32, 32);
        device->setAlphaBlend(true);
        device->clear(0xFF000000);
        drawQuad(c.left, c.top, c.left + 1.0f, c.top + 1.0f, 0xFFFFFFFF);
        const std::vector<uint32_t> pixels = readPixels(32, 32);
        std::vector<int> lit;
        for (int i = 0; i < 32 * 32; ++i) {
            if (pixels[size_t(i)] != 0xFF000000u)
                lit.push_back(i);
        }
        EXPECT_EQ(lit, std::vector<int>{12 * 32 + 10}) << c.left << "," << c.top;
    }
}

// A texture filled in two uploads, the second a rectangle taken from the
// middle of a wider image, drawn 1:1 without filtering: every texel lands on
// its pixel, rows from the top, colours as stored.
TEST_F(GlGraphicsBackendTest, TextureRectanglesUploadFromAPitchedImage)
{
    usePixels(32, 32);
    device->setAlphaBlend(true);
    device->setBilinearFilter(false);
    device->clear(0xFF000000);
    const GraphicsBackend::Handle texture = device->createTexture(4, 4);
    const std::vector<uint32_t> blue(16, 0xFF0000FF);
    device->uploadTextureRect(texture, 0, 0, 4, 4, blue.data(), 4);
    // A 6-pixel-wide image; its 2 x 2 block at (3, 1) goes to (1, 2).
    std::vector<uint32_t> image(6 * 3, 0xFFFFFFFF);
    image[1 * 6 + 3] = 0xFFFF0000;
    image[1 * 6 + 4] = 0xFF00FF00;
    image[2 * 6 + 3] = 0xFF808080;
    image[2 * 6 + 4] = 0xFFFFFF00;
    device->uploadTextureRect(texture, 1, 2, 2, 2, image.data() + 1 * 6 + 3, 6);

    const RenderVertex strip[4] = {
        {10, 10, 0, 0xFFFFFFFF, 0, 0},
        {14, 10, 0, 0xFFFFFFFF, 1, 0},
        {10, 14, 0, 0xFFFFFFFF, 0, 1},
        {14, 14, 0, 0xFFFFFFFF, 1, 1},
    };
    const GraphicsBackend::Handle buffer = device->createVertexBuffer(4);
    device->uploadVertices(buffer, strip, 4);
    device->setTexture(texture);
    device->setTextureFactor(0xFFFFFFFF);
    device->draw(buffer, PrimitiveKind::TriangleStrip, 0, 4);
    device->releaseVertexBuffer(buffer);
    device->releaseTexture(texture);

    const std::vector<uint32_t> pixels = readPixels(32, 32);
    auto at = [&](int x, int y) { return pixels[size_t(y) * 32 + size_t(x)]; };
    EXPECT_EQ(at(10, 10), 0xFF0000FFu);
    EXPECT_EQ(at(11, 12), 0xFFFF0000u);
    EXPECT_EQ(at(12, 12), 0xFF00FF00u);
    EXPECT_EQ(at(11, 13), 0xFF808080u);
    EXPECT_EQ(at(12, 13), 0xFFFFFF00u);
    EXPECT_EQ(at(13, 13), 0xFF0000FFu);
}

// Draws of each kind one after the other in a frame, over blue, from a
// texture of an opaque green texel and a clear red one, each two pixels wide:
// blended or not, as a mask (the texture's alpha in the draw's colour) or not.
// A clear texel leaves the blue in every kind; a mask or an unblended draw
// before leaves the next draw as it should be.
TEST_F(GlGraphicsBackendTest, EachKindOfDrawInTurnKeepsItsOwnPixels)
{
    struct Case {
        bool bBlend, bMask;
        uint32_t factor;
        uint32_t expectedLeft;  // where the texture is opaque
    };
    const Case cases[] = {
        {true, true, 0xFFFF0000, 0xFFFF0000},   // a mask: the draw's red
        {true, false, 0x80FFFFFF, 0xFF00807F},  // half the green over the blue
        {false, false, 0xFFFFFFFF, 0xFF00FF00}, // unblended: the green
        {false, true, 0xFFFFFF00, 0xFFFFFF00},  // an unblended mask: the draw's yellow
        {false, false, 0xFFFFFFFF, 0xFF00FF00}, // and the green again
        {true, false, 0xFFFFFFFF, 0xFF00FF00},  // blended, opaque: the green
    };
    const int count = int(std::size(cases));
    usePixels(4 * count, 2);
    device->setBilinearFilter(false);
    device->setAlphaBlend(true);
    device->setMaskMode(false);
    device->clear(0xFF0000FF);
    const GraphicsBackend::Handle texture = device->createTexture(2, 1);
    const uint32_t texels[2] = {0xFF00FF00, 0x00FF0000};
    device->uploadTextureRect(texture, 0, 0, 2, 1, texels, 2);
    const GraphicsBackend::Handle buffer = device->createVertexBuffer(4);
    for (int i = 0; i < count; ++i) {
        const float left = float(4 * i), right = left + 4.0f;
        const RenderVertex strip[4] = {
            {left, 0, 0, 0xFFFFFFFF, 0, 0},
            {right, 0, 0, 0xFFFFFFFF, 1, 0},
            {left, 2, 0, 0xFFFFFFFF, 0, 1},
            {right, 2, 0, 0xFFFFFFFF, 1, 1},
        };
        device->uploadVertices(buffer, strip, 4);
        device->setTexture(texture);
        device->setAlphaBlend(cases[i].bBlend);
        device->setMaskMode(cases[i].bMask);
        device->setTextureFactor(cases[i].factor);
        device->draw(buffer, PrimitiveKind::TriangleStrip, 0, 4);
    }
    device->releaseVertexBuffer(buffer);
    device->releaseTexture(texture);

    const std::vector<uint32_t> pixels = readPixels(4 * count, 2);
    for (int i = 0; i < count; ++i) {
        for (int row = 0; row < 2; ++row) {
            const size_t at = size_t(row * 4 * count + 4 * i);
            const Colour left = colourOf(pixels[at + 1]), expected = colourOf(cases[i].expectedLeft);
            EXPECT_NEAR(left.red, expected.red, 1) << "draw " << i;
            EXPECT_NEAR(left.green, expected.green, 1) << "draw " << i;
            EXPECT_NEAR(left.blue, expected.blue, 1) << "draw " << i;
            EXPECT_EQ(pixels[at + 3] & 0xFFFFFFu, 0x0000FFu) << "draw " << i << ": the clear texel left the blue";
        }
    }
}

// The draws reach the driver through one vertex stream, written from its
// front in every frame and given a store twice as large when a frame needs
// more than it holds. A picture of 110 x 110 one-pixel quads is 72600
// vertices, more than the first store: the first picture's last hand-over
// outgrows it while its earlier draws are still being drawn; the pictures
// after write the larger store from its front again, in one hand-over or in
// several.
TEST_F(GlGraphicsBackendTest, EveryPictureShowsItsOwnDrawsWhileTheStreamGrowsAndStartsAgain)
{
    constexpr int kSide = 110;
    constexpr int kQuads = kSide * kSide;
    const int handOversOfEachPicture[] = {4, 1, 4, 4};
    usePixels(kSide, kSide);
    device->setAlphaBlend(false);
    device->setMaskMode(false);
    auto colourOf = [](int picture, int quad) {
        return 0xFF000000u | ((uint32_t(quad) * 2654435761u + uint32_t(picture) * 40503u) & 0xFFFFFFu);
    };
    int picture = 0;
    for (const int handOvers : handOversOfEachPicture) {
        device->clear(0xFF000000);
        for (int quad = 0; quad < kQuads; ++quad) {
            const float x = float(quad % kSide), y = float(quad / kSide);
            drawQuad(x, y, x + 1.0f, y + 1.0f, colourOf(picture, quad));
            if ((quad + 1) % (kQuads / handOvers) == 0)
                device->setViewport(0, 0, kSide, kSide);  // hands the draws over
        }
        const std::vector<uint32_t> pixels = readPixels(kSide, kSide);
        int wrong = 0;
        for (int quad = 0; quad < kQuads && size_t(quad) < pixels.size(); ++quad)
            wrong += pixels[size_t(quad)] != colourOf(picture, quad);
        EXPECT_EQ(wrong, 0) << "picture " << picture;
        device->present();
        ++picture;
    }
}

// Pixels replaced in a texture that draws of the frame already read reach
// the draws after, the texture bound before the upload included, and not
// those before; the texels not replaced stay. The next frame replaces more.
TEST_F(GlGraphicsBackendTest, PixelsReplacedWhileTheFrameReadsTheTextureShowInLaterDrawsOnly)
{
    usePixels(16, 1);
    device->setBilinearFilter(false);
    device->setAlphaBlend(false);
    device->setMaskMode(false);
    device->setTextureFactor(0xFFFFFFFF);
    const GraphicsBackend::Handle texture = device->createTexture(2, 1);
    const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;
    const uint32_t texels[2] = {red, green};
    device->uploadTextureRect(texture, 0, 0, 2, 1, texels, 2);
    const GraphicsBackend::Handle buffer = device->createVertexBuffer(4);
    // The texture four pixels wide from left: two pixels a texel.
    auto drawTexture = [&](float left) { drawTextureAcross(buffer, left, 4); };
    struct Frame {
        int texel;
        uint32_t replacement;
        std::vector<uint32_t> expected;  // every other pixel, from the left
    };
    const Frame frames[] = {
        {0, blue, {red, green, blue, green, blue, green, 0xFF000000, 0xFF000000}},
        {1, white, {blue, green, blue, white, blue, white, 0xFF000000, 0xFF000000}},
    };
    for (const Frame& frame : frames) {
        device->clear(0xFF000000);
        device->setTexture(texture);
        drawTexture(0);
        device->uploadTextureRect(texture, frame.texel, 0, 1, 1, &frame.replacement, 1);
        drawTexture(4);
        device->setTexture(texture);
        drawTexture(8);
        const std::vector<uint32_t> pixels = readPixels(16, 1);
        std::vector<uint32_t> everyOther;
        for (size_t x = 1; x < pixels.size(); x += 2)
            everyOther.push_back(pixels[x]);
        EXPECT_EQ(everyOther, frame.expected) << "replacing texel " << frame.texel;
        device->present();
    }
    device->releaseVertexBuffer(buffer);
    device->releaseTexture(texture);
}

// Textures of one size share the device's texture arrays, each draw reading
// its own texture's layer: draws of the textures in turn, one made while the
// frame's draws read the textures it would share with (it waits in one of
// its own until the present), and one made in the layer of a texture
// released in the frame. Every draw shows its texture's colour, in that
// frame and in the next.
TEST_F(GlGraphicsBackendTest, TexturesOfOneSizeEachShowTheirOwnPixels)
{
    usePixels(16, 1);
    device->setBilinearFilter(false);
    device->setAlphaBlend(false);
    device->setMaskMode(false);
    device->setTextureFactor(0xFFFFFFFF);
    const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF, black = 0xFF000000;
    auto makeTexture = [&](uint32_t colour) {
        const GraphicsBackend::Handle texture = device->createTexture(2, 1);
        const uint32_t texels[2] = {colour, colour};
        device->uploadTextureRect(texture, 0, 0, 2, 1, texels, 2);
        return texture;
    };
    const GraphicsBackend::Handle buffer = device->createVertexBuffer(4);
    // The texture two pixels wide from left.
    auto drawTexture = [&](GraphicsBackend::Handle texture, float left) {
        device->setTexture(texture);
        drawTextureAcross(buffer, left, 2);
    };
    auto everyOtherPixel = [&] {
        const std::vector<uint32_t> pixels = readPixels(16, 1);
        std::vector<uint32_t> colours;
        for (size_t x = 1; x < pixels.size(); x += 2)
            colours.push_back(pixels[x]);
        return colours;
    };

    const GraphicsBackend::Handle redTexture = makeTexture(red);
    const GraphicsBackend::Handle greenTexture = makeTexture(green);
    device->clear(black);
    drawTexture(redTexture, 0);
    drawTexture(greenTexture, 2);
    drawTexture(redTexture, 4);
    const GraphicsBackend::Handle blueTexture = makeTexture(blue);
    drawTexture(blueTexture, 6);
    device->releaseTexture(greenTexture);
    const GraphicsBackend::Handle whiteTexture = makeTexture(white);
    drawTexture(whiteTexture, 8);
    drawTexture(redTexture, 10);
    EXPECT_EQ(everyOtherPixel(), (std::vector<uint32_t>{red, green, red, blue, white, red, black, black}))
        << "the frame that made them";
    device->present();

    device->clear(black);
    drawTexture(blueTexture, 0);
    drawTexture(redTexture, 2);
    drawTexture(whiteTexture, 4);
    drawTexture(blueTexture, 6);
    EXPECT_EQ(everyOtherPixel(), (std::vector<uint32_t>{blue, red, white, blue, black, black, black, black}))
        << "the frame after";
    device->present();
    device->releaseVertexBuffer(buffer);
    for (GraphicsBackend::Handle texture : {redTexture, blueTexture, whiteTexture})
        device->releaseTexture(texture);
}

class KivGraphicsWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        kiv = &engine;
        kivCore = &engine;
        const std::u16string section(KivGraphics::kConfigSection);
        configuration.setBool(section, u"bFullScreen", false);
        configuration.setInt(section, u"videoModeWidth", windowWidth);
        graphics = std::make_unique<KivGraphics>(configuration, *window, *device);
        window->pollEvents();
    }
    void TearDown() override
    {
        graphics.reset();
        kiv = nullptr;
        WindowFixture::TearDown();
    }

    int windowWidth = 320;
    TemporaryDataHome dataHome;
    ManualClock clock;
    Logger logger{(dataHome.path() / "graphics.log").u16string(), clock};
    MemoryIniFile configuration{(dataHome.path() / "config.ini").u16string()};
    Kiv engine;
    std::unique_ptr<KivGraphics> graphics;
};

TEST_F(KivGraphicsWindowTest, ClearShowsRedBarsAroundThePicture)
{
    ASSERT_EQ(graphics->backBufferWidth, 320);
    ASSERT_EQ(graphics->backBufferHeight, 192);
    // A window of the design's shape has no bars; give it a letterbox.
    graphics->pictureRect = PictureRect{0, 16, 176, 320};
    engine.bDebugLocked = false;
    graphics->clear();
    device->clear(0xFF0000FF);  // the scene: blue over the picture only
    const std::vector<uint32_t> pixels = readPixels(320, 192);
    auto at = [&](int x, int y) { return pixels[size_t(y) * 320 + size_t(x)]; };
    EXPECT_EQ(at(160, 15), 0xFFFF0000u);
    EXPECT_EQ(at(160, 16), 0xFF0000FFu);
    EXPECT_EQ(at(160, 175), 0xFF0000FFu);
    EXPECT_EQ(at(160, 176), 0xFFFF0000u);
    EXPECT_EQ(at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(at(319, 191), 0xFFFF0000u);
}

// An 800 x 480 window and a folder of its own for image files, read as plain
// files and loaded as soon as asked for.
class ImageFilesWindowTest : public KivGraphicsWindowTest {
protected:
    void SetUp() override
    {
        windowWidth = 800;
        KivGraphicsWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        files.emplace();
        files->bUseWad = false;
        engine.bDeferredLoading = false;
    }
    void TearDown() override
    {
        files.reset();
        KivGraphicsWindowTest::TearDown();
    }

    TemporaryFolder folder;
    CurrentFolder inside{folder.path()};
    std::optional<FileManager> files;
};

// An image wider than the device's 256-pixel textures is split into tiles that
// share a border pixel; drawn through the default camera at whole design
// units, every image pixel lands on exactly one window pixel, seams included.
class TiledSkinWindowTest : public ImageFilesWindowTest {
protected:
    void SetUp() override
    {
        configuration.setBool(std::u16string(KivGraphics::kConfigSection), u"bBilinearFilter", false);
        ImageFilesWindowTest::SetUp();
    }
};

TEST_F(TiledSkinWindowTest, TilesMeetWithoutSeamsAtExactPixels)
{
    if (IsSkipped())
        return;
    ASSERT_EQ(graphics->backBufferWidth, 800);
    ASSERT_EQ(graphics->backBufferHeight, 480);

    constexpr int kWidth = 600;
    constexpr int kHeight = 40;
    // Every pixel says where it is: x in blue and green, y in red.
    auto pixelAt = [](int x, int y) { return 0xFF000000u | uint32_t(y) << 16 | uint32_t(x >> 8) << 8 | uint32_t(x & 0xFF); };
    MemoryImageFile image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.row(y)[x] = pixelAt(x, y);
    ASSERT_TRUE(image.saveTGA(u"wide.tga"));
    Texture texture(0, u"wide.tga");
    ASSERT_NE(dynamic_cast<TiledSkin*>(texture.skins[0]), nullptr) << "the image must be split";

    // The image's top-left pixel at window pixel (100, 200).
    Camera camera;
    Renderable sprite;
    sprite.setSkin(texture.skins[0]);
    sprite.setPosition({100 - 400 + kWidth / 2.0f, 240 - 200 - kHeight / 2.0f, 0});
    graphics->clear();
    device->clear(0xFF000000);
    camera.render();
    sprite.render();

    const std::vector<uint32_t> pixels = readPixels(800, 480);
    auto at = [&](int x, int y) { return pixels[size_t(y) * 800 + size_t(x)]; };
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            wrong += at(100 + x, 200 + y) != pixelAt(x, y);
    EXPECT_EQ(wrong, 0);
    for (int x : {0, 253, 254, 255, 256, 507, 508, 599})
        EXPECT_EQ(at(100 + x, 210), pixelAt(x, 10)) << "image column " << x;
    EXPECT_EQ(at(99, 210), 0xFF000000u);
    EXPECT_EQ(at(100 + kWidth, 210), 0xFF000000u);
    EXPECT_EQ(at(150, 199), 0xFF000000u);
    EXPECT_EQ(at(150, 200 + kHeight), 0xFF000000u);
}

// A split image is drawn only where it may show (the clear stretches between
// its shapes are left out). Turned, enlarged and filtered, it must still draw
// the pixels the same image draws from one texture, the soft edges its
// filtering reads included.
class FilteredTiledSkinWindowTest : public ImageFilesWindowTest {};

TEST_F(FilteredTiledSkinWindowTest, TurnedAndEnlargedItDrawsWhatOneTextureDraws)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(graphics->bBilinearFilter);

    // Clear but for a soft disc, a thin line, specks across both seams and a
    // faint square, all away from the image's own edges.
    constexpr int kWidth = 400;
    constexpr int kHeight = 300;
    MemoryImageFile image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float distance = std::hypot(float(x - 120), float(y - 90));
            int alpha = std::clamp(int((40.0f - distance) * 32.0f), 0, 255);
            if (y >= 200 && y < 202 && x >= 30 && x < 370)
                alpha = 255;
            if ((x == 253 || x == 254) && y % 37 == 5)
                alpha = 200;
            if ((y == 253 || y == 254) && x % 41 == 7)
                alpha = 160;
            if (x >= 300 && x < 330 && y >= 60 && y < 90)
                alpha = 3;
            image.row(y)[x] = uint32_t(alpha) << 24 | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | 0x80u;
        }
    }
    ASSERT_TRUE(image.saveTGA(u"shapes.tga"));
    Texture split(0, u"shapes.tga");
    Texture whole(Texture::ALLOW_512, u"shapes.tga");
    auto* tiled = dynamic_cast<TiledSkin*>(split.skins[0]);
    ASSERT_NE(tiled, nullptr) << "the image must be split";
    ASSERT_EQ(dynamic_cast<TiledSkin*>(whole.skins[0]), nullptr) << "the image must fit one texture";

    Camera camera;
    auto drawn = [&](Skin* skin) {
        Renderable sprite;
        sprite.setSkin(skin);
        sprite.setPosition({3.3f, -7.6f, 0});
        sprite.rotation = {0, 0, 0.43f};
        sprite.setScale({1.37f, 1.21f, 1.0f});
        graphics->clear();
        device->clear(0xFF203040);
        camera.render();
        sprite.render();
        return readPixels(800, 480);
    };
    const std::vector<uint32_t> fromTiles = drawn(tiled);
    const std::vector<uint32_t> fromOne = drawn(whole.skins[0]);
    ASSERT_GT(tiled->vertexBuffer.vertexCount, 4 * 6) << "the tiles were cut into their parts";

    int apart = 0, shown = 0;
    for (size_t i = 0; i < fromOne.size(); ++i) {
        const Colour a = colourOf(fromTiles[i]);
        const Colour b = colourOf(fromOne[i]);
        const int difference =
            std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
        apart += difference > 2;
        shown += fromOne[i] != 0xFF203040u;
    }
    EXPECT_GT(shown, 8000) << "the shapes are on the screen";
    EXPECT_EQ(apart, 0) << "pixels that differ by more than 2 in a channel";
}
