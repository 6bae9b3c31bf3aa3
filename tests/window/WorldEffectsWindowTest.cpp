// The world's effects drawn with the sprites the build packs, on the OpenGL
// device under a real window: a sheet of them, left in the build folder as
// "world-sheet.png" for a look by eye.

#include "media/Quad.h"
#include "support/FontFixture.h"
#include "support/GameFonts.h"
#include "support/SpritePictureWindow.h"
#include "world/CurvedStrip.h"
#include "world/EffectSpawners.h"
#include "world/EggBreak.h"
#include "world/ExhaustSpaceship.h"
#include "world/Feather.h"
#include "world/FlareSparks.h"
#include "world/HitCircle.h"
#include "world/LaserBeam.h"
#include "world/LightningBolt.h"
#include "world/MessengerLine.h"
#include "world/PlasmaBolt.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"
#include "world/ShipLooks.h"
#include "world/ShockRing.h"
#include "world/SpeechBubble.h"
#include "world/WarningStrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class WorldEffectsWindowTest : public SpritePictureWindowTest {
protected:
    WorldEffectsWindowTest()
        : SpritePictureWindowTest(2026, {
              {u"ring2", u"gfx/ring2.tga"},
              {u"laserGreen", u"gfx/laserGreen.tga"},
              {u"flareSmall", u"gfx/flareSmall.tga"},
              {u"flareBig", u"gfx/flarebig.tga"},
              {u"eggBreak", u"gfx/eggbreak.tga"},
              {u"feather", u"gfx/feather_anim.tga"},
              {u"spark", u"gfx/spark.tga"},
              {u"particle1", u"gfx/particle-1.tga"},
              {u"smoke", u"gfx/smoke.tga"},
              {u"explosion", u"gfx/explosion.tga"},
              {u"circleBlur", u"gfx/circleblur.tga"},
              {u"exhaustSpaceship", u"gfx/exhaust2.tga"},
              {u"gui-game-speechBubble", u"gfx/gui/game/speechbubble.tga"},
              {u"warningStrip", u"gfx/warningstrip.tga"},
              {u"lightning", u"gfx/lightning-redone.tga"},
              {u"plasmaSmooth", u"gfx/plasmaSmooth.tga"},
              {u"plasmaNoise", u"gfx/plasmaNoise.tga"},
              {u"spaceship", u"gfx/spaceship.tga"},
              {u"networkPredictor", u"gfx/system/networkPredictor.tga"},
              {u"debugCircle", u"gfx/system/debugcircle.tga"},
              {u"laser", u"gfx/laser.tga"},
          })
    {
    }

    // The tiny and small faces of the Western code page, as the game names them.
    void loadFonts()
    {
        files.useWad(getProgramFolder() + u"QZ7.dat.1252");
        std::vector<Texture*> pages;
        tiny = loadGameFont(kGameFaces[0], u"1252", textures, pages);
        small = loadGameFont(kGameFaces[1], u"1252", textures, pages);
        resources.addResource(tiny.get(), u"fontTiny");
        resources.addResource(small.get(), u"fontSmall");
    }

    void TearDown() override
    {
        sheet.destroyChildren();
        tiny.reset();
        small.reset();
        SpritePictureWindowTest::TearDown();
    }

    FixtureLanguage language{u"1252"};
    std::unique_ptr<FontQuad> tiny;
    std::unique_ptr<FontQuad> small;
};

}  // namespace

TEST_F(WorldEffectsWindowTest, SheetOfEffects)
{
    // Top row: a shock ring, a laser flash, flash sparks, a bent strip.
    auto* ring = new ShockRing({-300, 120, 0}, 0xFF80C0FF, 0.5, 1.0, 90.0f);
    sheet.addChild(ring);
    sheet.addChild(new FlareSparks(24, {90, 120, 0}, 40.0f, 90.0f, 0.0f, 6.3f, 0, 1.5f, 2.0));
    auto* arm = new Renderable;
    auto* strip = new CurvedStrip;
    strip->pTexture = static_cast<Quad*>(resources.find(true, u"laserGreen:0"))->pTexture;
    strip->uvRect = static_cast<Quad*>(resources.find(true, u"laserGreen:0"))->uvRect;
    strip->segments = 16;
    strip->resizeVertices();
    strip->setBend(2.0f);
    arm->bOwnsSkin = true;
    const Vec3 armPlace{260, 80, 0};
    arm->setPlacement(strip, &armPlace, nullptr, nullptr, nullptr);
    sheet.addChild(arm);
    // Bottom row: an egg breaking, a feather, a particle burst, smoke, an exhaust.
    sheet.addChild(new EggBreak({-300, -120, 0}));
    sheet.addChild(new Feather({-170, -100, 0}, 0.0f, 0.0f));
    sheet.addChild(spawnParticleBurst(40, {-30, -120, 0}, 20.0f, 70.0f, 1.57f, 3.0f, 0xFFFFD040, 1.0));
    sheet.addChild(makeSmokeBurst(20, {110, -120, 0}, 20.0f, 60.0f, 1.57f, 6.3f, 0.5f, 1.0f, 0xFFC0C0C0, 1.0, 2.0));
    auto* exhaust = new ExhaustSpaceship;
    exhaust->setPosition({290, -120, 0});
    exhaust->rotation.z = 3.14159f;
    sheet.addChild(exhaust);
    for (int i = 0; i < 60; ++i)
        sheet.tick(0.7 + 0.01 * i, 0.01);  // the ring past half grown, the sparks flying
    // The laser flash lasts a fifth of a second: caught at its start.
    auto* laser = new LaserBeam({-180, 120, 0}, 160.0f, 0.3f);
    laser->tick(1.3, 0.02);
    sheet.addChild(laser);

    const std::vector<uint32_t> pixels = drawSheet("world-sheet.png");

    EXPECT_GT(litAround(pixels, -300 + 40, 120, 8), 20) << "the ring's band";
    EXPECT_GT(litAround(pixels, -180, 120, 6), 10) << "the laser's origin flare";
    EXPECT_GT(litAround(pixels, -180 + 160 * 0.955f, 120 + 160 * 0.296f, 6), 10) << "the laser's end flare";
    EXPECT_LT(litAround(pixels, -300, 120, 10), 20) << "the ring is hollow behind its lagging edge";
    EXPECT_GT(litAround(pixels, 90, 120, 40), 50) << "sparks";
    EXPECT_GT(litAround(pixels, -300, -120, 30), 50) << "the egg";
    EXPECT_GT(litAround(pixels, 110, -120, 60), 50) << "smoke";
}

TEST_F(WorldEffectsWindowTest, SheetOfTextsAndBolts)
{
    loadFonts();
    auto* line = new MessengerLine;
    line->font = small.get();
    line->position = {0, 180, 0};
    line->bLetterByLetter = true;
    line->showText(u"WAVE 12: GET READY!", 3.0);
    sheet.addChild(line);
    auto* bubble = new SpeechBubble(0);
    bubble->setPosition({-360, 20, 0});
    bubble->show(u"Watch out, the big bird is \u001E{ff4040}angry\u001E{000001} today!", 0.0f, 0.0);
    sheet.addChild(bubble);
    sheet.addChild(spawnWarningStripA({200, 40, 0}, 90.0f));
    auto* lightning = new LightningBolt;
    lightning->setPosition({-300, -150, 0});
    lightning->setLength(250.0f, 0.5f);
    sheet.addChild(lightning);
    auto* plasma = new PlasmaBolt;
    plasma->setPosition({50, -150, 0});
    plasma->setLength(250.0f, 0.0f, false);
    sheet.addChild(plasma);
    for (int i = 0; i < 80; ++i)
        sheet.tick(0.01 * i, 0.01);  // the line unfolded, the strip faded in

    const std::vector<uint32_t> pixels = drawSheet("world-texts.png");
    EXPECT_GT(litAround(pixels, 0, 190, 60), 50) << "the messenger line";
    EXPECT_GT(litAround(pixels, 200 + 90, 40, 8), 20) << "the warning band";
    EXPECT_GT(litAround(pixels, 200, 40, 30), 20) << "its text";
    EXPECT_GT(litAround(pixels, -175, -150, 20), 50) << "lightning";
    int red = 0;  // the coloured word of the bubble
    for (uint32_t p : pixels)
        red += ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 110 && (p & 0xFF) < 110;
    EXPECT_GT(red, 10) << "the bubble's coloured run";
    EXPECT_GT(litAround(pixels, 175, -150, 20), 50) << "plasma";
}

// The player's ship flying up and banking right: its flame and puffs below
// it, the wing-tip streaks, the marker where its player steers, a speech
// bubble, and its circle as the statistics overlay draws it; above, the
// player's laser across the screen, its picture repeating without gaps.
TEST_F(WorldEffectsWindowTest, SheetOfAShipFlying)
{
    loadFonts();
    PlayerInfo player;
    player.playerID = 1;
    PlayerObject ship;
    ship.owner2.setTarget(&player);
    ship.state = PlayerObject::STATE_PLAYING;
    ship.setPosition({-120, -80, 0});
    ShipLooks* looks = ship.looks();
    ASSERT_NE(looks, nullptr);
    looks->bShowPredictor = true;
    looks->placePredictor({-60, 10, 0});
    looks->say(u"Follow me, the nest is this way!", 0.0);
    ShipLooks::Flight flight;
    flight.at = ship.position;
    flight.tilt = 0.7f;
    flight.thrust = 2.0f;
    for (int i = 0; i < 100; ++i)  // every puff on its way
        looks->fly(flight, 0.01 * i, 0.01);
    looks->follow(ship.xform);
    sheet.addChild(new LaserBeam({-390, 170, 0}, 780.0f, 0.0f, 2));

    const std::vector<uint32_t> pixels = drawPicture("world-ship.png", [&] {
        sheet.render();
        ship.render();
        HitCircle circle;
        circle.centre = ship.position;
        circle.radius = PlayerObject::kCircleRadius;
        circle.bPrimary = true;
        circle.debugDraw();
    });

    EXPECT_GT(litAround(pixels, -120, -80, 20), 100) << "the ship";
    EXPECT_GT(litAround(pixels, -120, -110, 12), 20) << "its flame below it";
    EXPECT_GT(litAround(pixels, -60, 10, 16), 10) << "the steering marker";
    EXPECT_GT(litAround(pixels, -120 + 10 + 60, -80 + 10 + 15, 20), 100) << "the bubble";
    // The laser's band is lit all along: no empty stretch in any repeat.
    for (int x = -380; x < 380; x += 8)
        EXPECT_GT(litAround(pixels, float(x), 170, 3), 5) << "the laser at x " << x;
}
