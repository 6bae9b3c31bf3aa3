#pragma once
// The design-screen window with the game's own sprites out of the packed
// archive, anchored as the loader anchors them, and a sheet of objects to
// draw with them: for the tests that draw enemies, weapons and effects,
// leave the picture in the build folder for a look by eye and count the lit
// pixels around design points.

#include "app/Loader.h"
#include "app/LoaderTables.h"
#include "core/DataFolder.h"
#include "core/FileManager.h"
#include "core/FormatString.h"
#include "core/GlobalRandom.h"
#include "core/KivBase.h"
#include "core/ResourceManager.h"
#include "core/Utf8.h"
#include "media/Camera.h"
#include "media/Skin.h"
#include "media/Sound.h"
#include "media/Texture.h"
#include "support/DesignScreenWindow.h"
#include "media/PngFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class SpritePictureWindowTest : public DesignScreenWindowTest {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 480;

    struct SpriteFile {
        const char16_t* name;
        const char16_t* path;
    };

    SpritePictureWindowTest() = default;
    // A fixture that loads these sprites as it sets up (see loadSprites).
    SpritePictureWindowTest(uint32_t seed, std::initializer_list<SpriteFile> sprites) : seed(seed), sprites(sprites) {}

    void SetUp() override
    {
        DesignScreenWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || sprites.empty())
            return;
        loadSprites(seed, sprites);
    }
    void TearDown() override
    {
        sheet.destroyChildren();
        textures.destroyChildren();
        DesignScreenWindowTest::TearDown();
    }

    // Seeds the game's random numbers, opens the packed archive and loads
    // the sprites at once, each under its name and its frames under
    // "name:index", as the game halves a picture too big for one texture.
    void loadSprites(uint32_t randomStart, const std::vector<SpriteFile>& files)
    {
        openArchive(randomStart);
        for (const SpriteFile& sprite : files)
            loadSprite(sprite.name, sprite.path);
    }
    // As loadSprites with every sprite of the loader's tables but the ship's
    // own (the pictures show what is around it) and every sound, which
    // nothing plays with no audio running.
    void loadGameSprites(uint32_t randomStart)
    {
        openArchive(randomStart);
        for (const LoaderTexture& sprite : LoaderTables::kTextures)
            if (std::u16string_view(sprite.name) != u"spaceship")
                loadSprite(sprite.name, sprite.path);
        for (const LoaderTexture& sprite : LoaderTables::kExtraTextures)
            loadSprite(sprite.name, sprite.path);
        for (const LoaderSound& sound : LoaderTables::kSounds) {
            auto* made = new Sound(0, sound.maxPlaybacks, sound.path);
            textures.addChild(made);
            resources.addResource(made, sound.name);
        }
    }
    Texture* loadSprite(const std::u16string& name, const std::u16string& path)
    {
        auto* texture = new Texture(Texture::HALVE_TO_FIT, path);
        textures.addChild(texture);
        resources.addResource(texture, name);
        for (size_t i = 0; i < texture->skins.size(); ++i)
            resources.addResource(texture->skins[i], formatString(u"%s:%d", name, int32_t(i)));
        anchor(texture, name, LoaderTables::kTextures);
        anchor(texture, name, LoaderTables::kExtraTextures);
        return texture;
    }

    // Draws the sheet under a fresh camera on black into the picture.
    std::vector<uint32_t> drawSheet(const std::string& picture)
    {
        return drawPicture(picture, [&] { sheet.render(); });
    }
    // Draws what render draws under a fresh camera on black, writes it to
    // the build folder as the picture and gives its pixels (a black screen
    // where the device gave none, the failure recorded).
    std::vector<uint32_t> drawPicture(const std::string& picture, const std::function<void()>& render)
    {
        graphics->clear();
        device->clear(0xFF000000);
        Camera camera;
        camera.render();
        render();
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(device->readBackBuffer(pixels, width, height));
        EXPECT_EQ(width, kWidth);
        EXPECT_EQ(height, kHeight);
        if (width != kWidth || height != kHeight || pixels.size() != size_t(kWidth) * kHeight)
            return std::vector<uint32_t>(size_t(kWidth) * kHeight, 0xFF000000);
        EXPECT_TRUE(writePng(wideToUtf8(getProgramFolder()) + "../" + picture, pixels, width, height));
        return pixels;
    }

    // Lit pixels in the window-pixel box between design edges.
    static int litIn(const std::vector<uint32_t>& pixels, float left, float bottom, float right, float top)
    {
        int lit = 0;
        for (int py = std::max(0, kHeight / 2 - int(top)); py < std::min(kHeight, kHeight / 2 - int(bottom)); ++py)
            for (int px = std::max(0, int(left) + kWidth / 2); px < std::min(kWidth, int(right) + kWidth / 2); ++px)
                lit += isLit(pixels[size_t(py) * kWidth + size_t(px)]);
        return lit;
    }

    // Lit pixels (any channel above 40) in a window-pixel box around a design point.
    static int litAround(const std::vector<uint32_t>& pixels, float x, float y, int half)
    {
        const int cx = int(x) + kWidth / 2;
        const int cy = kHeight / 2 - int(y);
        int lit = 0;
        for (int py = std::max(0, cy - half); py < std::min(kHeight, cy + half); ++py)
            for (int px = std::max(0, cx - half); px < std::min(kWidth, cx + half); ++px)
                lit += isLit(pixels[size_t(py) * kWidth + size_t(px)]);
        return lit;
    }

    // Lit pixels on the horizontal line through a design point.
    static int litAcross(const std::vector<uint32_t>& pixels, float x, float y, int half)
    {
        const int py = kHeight / 2 - int(y);
        if (py < 0 || py >= kHeight)
            return 0;
        int lit = 0;
        for (int px = std::max(0, int(x) + kWidth / 2 - half); px < std::min(kWidth, int(x) + kWidth / 2 + half); ++px)
            lit += isLit(pixels[size_t(py) * kWidth + size_t(px)]);
        return lit;
    }

    // The summed brightness of a window-pixel box around a design point.
    static uint64_t brightnessAround(const std::vector<uint32_t>& pixels, float x, float y, int half)
    {
        const int cx = int(x) + kWidth / 2;
        const int cy = kHeight / 2 - int(y);
        uint64_t sum = 0;
        for (int py = std::max(0, cy - half); py < std::min(kHeight, cy + half); ++py)
            for (int px = std::max(0, cx - half); px < std::min(kWidth, cx + half); ++px) {
                const uint32_t p = pixels[size_t(py) * kWidth + size_t(px)];
                sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
            }
        return sum;
    }

    // The pixel at a design point.
    static uint32_t pixelAt(const std::vector<uint32_t>& pixels, float x, float y)
    {
        return pixels[size_t(kHeight / 2 - int(y)) * kWidth + size_t(int(x) + kWidth / 2)];
    }

    FileManager files;
    ResourceManager resources;
    KivBase textures;
    KivBase sheet;

private:
    uint32_t seed = 0;
    std::vector<SpriteFile> sprites;

    void openArchive(uint32_t randomStart)
    {
        randomSeed = randomStart;
        engine.bDeferredLoading = false;
        files.useWad(getProgramFolder() + u"QZ7.dat");
    }
    // Any channel above 40.
    static bool isLit(uint32_t p) { return ((p >> 16) & 0xFF) > 40 || ((p >> 8) & 0xFF) > 40 || (p & 0xFF) > 40; }

    template <class Table>
    static void anchor(Texture* texture, const std::u16string& name, const Table& table)
    {
        for (const LoaderTexture& entry : table)
            if (name == entry.name)
                Loader::anchorFrames(texture, entry);
    }
};
