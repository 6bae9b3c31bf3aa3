// The enemies drawn with the sprites the build packs, on the OpenGL device
// under a real window, as a client shows them: a sheet left in the build
// folder as "enemies.png" for a look by eye.

#include "core/DataFolder.h"
#include "core/FileManager.h"
#include "core/FormatString.h"
#include "core/GlobalRandom.h"
#include "core/ResourceManager.h"
#include "core/Utf8.h"
#include "enemies/Egg.h"
#include "enemies/EggShip.h"
#include "enemies/Zorbel.h"
#include "enemies/ZorbelBalloon.h"
#include "media/Camera.h"
#include "media/Skin.h"
#include "media/Texture.h"
#include "net/Client.h"
#include "support/DesignScreenWindow.h"
#include "support/HostWorld.h"
#include "support/PngFile.h"
#include "support/RoleScope.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr float kPi = std::numbers::pi_v<float>;

class EnemiesWindowTest : public DesignScreenWindowTest {
protected:
    void SetUp() override
    {
        DesignScreenWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        randomSeed = 2028;
        engine.bDeferredLoading = false;
        files.useWad(getProgramFolder() + u"QZ7.dat");
        const std::pair<const char16_t*, const char16_t*> sprites[] = {
            {u"zorbelBody", u"gfx/zorbelBody.tga"},       {u"zorbelWings", u"gfx/zorbelWings.tga"},
            {u"zorbelBlink", u"gfx/zorbelBlink.tga"},     {u"zorbelBalloon", u"gfx/zorbelBalloon.tga"},
            {u"egg", u"gfx/egg.tga"},                     {u"eggShip", u"gfx/eggship.tga"},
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

    // Lit pixels (any channel above 40) in a window-pixel box around a design point.
    static int litAround(const std::vector<uint32_t>& pixels, float x, float y, int half)
    {
        const int cx = int(x) + kWidth / 2;
        const int cy = kHeight / 2 - int(y);
        int lit = 0;
        for (int py = std::max(0, cy - half); py < std::min(kHeight, cy + half); ++py)
            for (int px = std::max(0, cx - half); px < std::min(kWidth, cx + half); ++px) {
                const uint32_t p = pixels[size_t(py) * kWidth + size_t(px)];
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

TEST_F(EnemiesWindowTest, SheetOfBirdsBalloonsEggsAndTheEggShip)
{
    Client client(NetRole::GAME_LOCAL, u"QZ7 sheet", 3.79, u"viewer", 0.05);
    RoleScope asClient(client);
    std::vector<Vec3> spots;
    // Top row: the birds of the skins the planets pick, and the golden bird,
    // flying up; the third one blinks.
    const int32_t skins[] = {0, 3, 6, 9, 12, 15, 18, 21, 24};
    float x = -360.0f;
    for (int32_t skin : skins) {
        auto* bird = new Zorbel;
        bird->skinEnum = skin;
        bird->updateSkinEnum();
        bird->heading = kPi / 2;
        bird->placeAt(x, 170.0f);
        bird->flapPhase = 0.25f;
        bird->tick(1.0, 0.0);
        if (skin == 6)
            bird->blinkTimer = 0.0, bird->blinkDuration = 1.0f;
        sheet.addChild(bird);
        spots.push_back(bird->position);
        x += 90.0f;
    }
    // Second row: a bird flying right, one upright, and the six balloon stages.
    auto* right = new Zorbel;
    right->updateSkinEnum();
    right->placeAt(-340.0f, 40.0f);
    right->tick(1.0, 0.0);
    sheet.addChild(right);
    auto* upright = new Zorbel;
    upright->updateSkinEnum();
    upright->bUpright = true;
    upright->heading = kPi;
    upright->placeAt(-250.0f, 40.0f);
    upright->tick(1.0, 0.0);
    sheet.addChild(upright);
    spots.push_back(right->position);
    spots.push_back(upright->position);
    x = -150.0f;
    for (int32_t stage = 0; stage <= ZorbelBalloon::MAXSTAGE; ++stage) {
        auto* balloon = new ZorbelBalloon;
        balloon->stage = stage;
        balloon->netPostReplicate();  // the stage's picture
        balloon->placeAt(x, 60.0f);
        sheet.addChild(balloon);
        spots.push_back({x, 30.0f, 0.0f});
        x += 90.0f;
    }
    // Bottom row: the egg ship flying left and the eggs of both kinds.
    auto* ship = new EggShip;
    ship->placeAt(-250.0f, -130.0f);
    ship->rotation.z = kPi;
    ship->updateXform();
    sheet.addChild(ship);
    spots.push_back(ship->position);
    const struct {
        float x;
        bool bFirst;
        bool bSecond;
        float angle;
    } eggs[] = {{-50.0f, true, false, -kPi / 2}, {30.0f, true, false, 0.0f}, {110.0f, false, true, 0.0f},
                {190.0f, false, true, -kPi / 2}};
    for (const auto& e : eggs) {
        auto* egg = new Egg;
        egg->local_launch(e.x, -130.0f, e.angle, 0.0f, e.bFirst, e.bSecond);
        sheet.addChild(egg);
        spots.push_back(egg->position);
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
    EXPECT_TRUE(writePng(wideToUtf8(getProgramFolder()) + "../enemies.png", pixels, width, height));
    for (const Vec3& spot : spots)
        EXPECT_GT(litAround(pixels, spot.x, spot.y, 8), 20) << "something drawn at " << spot.x << ", " << spot.y;
    EXPECT_LT(litAround(pixels, 0.0f, -220.0f, 8), 5) << "the background stays black";
}
