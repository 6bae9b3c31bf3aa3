// The plim boss drawn with the sprites the build packs, on the OpenGL device
// under a real window, as a client shows it at full, half and no hit points:
// left in the build folder as "plimBoss.png" for a look by eye.

#include "core/DataFolder.h"
#include "core/FileManager.h"
#include "core/FormatString.h"
#include "core/GlobalRandom.h"
#include "core/ResourceManager.h"
#include "core/Utf8.h"
#include "enemies/PlimBoss.h"
#include "media/Camera.h"
#include "media/Skin.h"
#include "media/Texture.h"
#include "net/Client.h"
#include "support/DesignScreenWindow.h"
#include "support/HostWorld.h"
#include "support/PngFile.h"
#include "support/RoleScope.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

class PlimBossWindowTest : public DesignScreenWindowTest {
protected:
    void SetUp() override
    {
        DesignScreenWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        randomSeed = 2029;
        engine.bDeferredLoading = false;
        files.useWad(getProgramFolder() + u"QZ7.dat");
        const std::pair<const char16_t*, const char16_t*> sprites[] = {
            {u"plimWhite", u"gfx/plimWhite.tga"},
            {u"plimPlim", u"gfx/plimPlim.tga"},
        };
        for (const auto& [name, path] : sprites) {
            auto* texture = new Texture(Texture::HALVE_TO_FIT, path);
            textures.addChild(texture);
            resources.addResource(texture, name);
            for (size_t i = 0; i < texture->skins.size(); ++i)
                resources.addResource(texture->skins[i], formatString(u"%s:%d", std::u16string(name), int32_t(i)));
        }
    }
    void TearDown() override
    {
        sheet.destroyChildren();
        textures.destroyChildren();
        DesignScreenWindowTest::TearDown();
    }

    // The pixel at a design point.
    static uint32_t pixelAt(const std::vector<uint32_t>& pixels, float x, float y)
    {
        return pixels[size_t(kHeight / 2 - int(y)) * kWidth + size_t(int(x) + kWidth / 2)];
    }

    // Lit pixels (any channel above 40) on a horizontal line through a design point.
    static int litAcross(const std::vector<uint32_t>& pixels, float x, float y, int half)
    {
        int lit = 0;
        for (int dx = -half; dx < half; ++dx) {
            const int px = int(x) + kWidth / 2 + dx;
            if (px < 0 || px >= kWidth)
                continue;
            const uint32_t p = pixels[size_t(kHeight / 2 - int(y)) * kWidth + size_t(px)];
            lit += ((p >> 16) & 0xFF) > 40 || ((p >> 8) & 0xFF) > 40 || (p & 0xFF) > 40;
        }
        return lit;
    }

    FileManager files;
    ResourceManager resources;
    KivBase textures;
    KivBase sheet;
    HostWorld host;
};

}  // namespace

// Left to right: full hit points (the white at twice its size, the core
// untinted), half (1.5, the core pinkish), none (normal size, magenta core).
TEST_F(PlimBossWindowTest, ShrinksAndTurnsMagentaAsItIsHurt)
{
    Client client(NetRole::GAME_LOCAL, u"QZ7 plim", 3.79, u"viewer", 0.05);
    RoleScope asClient(client);
    const struct {
        float x;
        int32_t hitPoints;
    } bosses[] = {{-250.0f, 200000}, {30.0f, 100000}, {260.0f, 0}};
    for (const auto& b : bosses) {
        auto* boss = new PlimBoss;
        boss->hitPoints = b.hitPoints;
        boss->placeAt(b.x, 0.0f);
        boss->tick(1.0, 0.01);
        sheet.addChild(boss);
    }

    graphics->clear();
    device->clear(0xFF000000);
    Camera camera;
    camera.render();
    sheet.render();
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(device->readBackBuffer(pixels, width, height));
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    EXPECT_TRUE(writePng(wideToUtf8(getProgramFolder()) + "../plimBoss.png", pixels, width, height));
    const int full = litAcross(pixels, -250.0f, 0.0f, 150);
    const int half = litAcross(pixels, 30.0f, 0.0f, 120);
    const int none = litAcross(pixels, 260.0f, 0.0f, 120);
    EXPECT_GT(full, half) << "the full-strength blob is the widest";
    EXPECT_GT(half, none);
    EXPECT_GT(none, 40) << "still drawn at no hit points";
    // The cores: the green channel falls from the untinted core to none.
    const uint32_t fullCore = pixelAt(pixels, -250.0f, 0.0f);
    const uint32_t deadCore = pixelAt(pixels, 260.0f, 0.0f);
    EXPECT_GT((fullCore >> 8) & 0xFF, (deadCore >> 8) & 0xFF) << std::hex << fullCore << " " << deadCore;
    EXPECT_LT(litAcross(pixels, 0.0f, -230.0f, 8), 2) << "the background stays black";
}
