// Waves as a client shows them, drawn with the sprites the build packs on
// the OpenGL device under a real window: each wave built by the game's
// controller on the lockstep harness and played for a few seconds, then the
// client's wave layer drawn and left in the build folder for a look by eye
// ("wave-classic-invasion.png", "wave-double.png", "wave-treble.png",
// "wave-carousel.png", "wave-harmonics.png", "wave-acrobatics.png",
// "wave-zorbel-wave.png", "wave-surrounded.png", "wave-reinforcements.png",
// "wave-terminators.png", "wave-geometry.png", "wave-square-dancing.png",
// "wave-huddle.png").

#include "app/LoaderTables.h"
#include "core/GlobalRandom.h"
#include "flow/GameController.h"
#include "text/Language.h"

#include "support/LockstepWorld.h"
#include "support/ShellResources.h"
#include "support/SpritePictureWindow.h"
#include "support/WaveBuildCall.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class WavesWindowTest : public SpritePictureWindowTest {
protected:
    void SetUp() override
    {
        SpritePictureWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        randomSeed = 4242;
        engine.bDeferredLoading = false;
        language.setCurrentLanguage(0);
        shell.load(files, resources);
        for (const LoaderTexture& sprite : LoaderTables::kTextures)
            if (!resources.find(false, sprite.name))
                loadSprite(sprite.name, sprite.path);
        for (const LoaderTexture& sprite : LoaderTables::kExtraTextures)
            if (!resources.find(false, sprite.name))
                loadSprite(sprite.name, sprite.path);
        for (const LoaderSound& sound : LoaderTables::kSounds)
            if (!resources.find(false, sound.name)) {
                auto* made = new Sound(0, sound.maxPlaybacks, sound.path);
                textures.addChild(made);
                resources.addResource(made, sound.name);
            }
    }
    void TearDown() override
    {
        world.reset();
        shell.unload();
        SpritePictureWindowTest::TearDown();
    }

    // The wave built on every machine and played for the seconds, the ship
    // waiting in the bottom left corner; then the client's wave layer drawn.
    std::vector<uint32_t> playAndDraw(int32_t wave, double seconds, const std::string& picture)
    {
        world = std::make_unique<LockstepWorld>(1, NetRole::GAME_LOCAL, LineConditions{}, GameController::make);
        EXPECT_TRUE(world->runUntil([&] { return world->allJoined(); }, 30.0));
        world->controls(0).pointerX = -370.0f;
        world->controls(0).pointerY = -165.0f;
        world->frames(100);
        world->asServer([&] {
            WaveTestBuildCall call;
            call.target = controller(*world->server);
            call.wave = wave;
            call.callRemote();
        });
        world->frames(int(seconds / LockstepWorld::kFrame));
        NetRole& client = *world->clients[0];
        std::vector<uint32_t> drawn;
        world->asRole(client, [&] {
            KivBase* layer = controller(client)->pWaveLayer;
            drawn = drawPicture(picture, [&] { layer->render(); });
        });
        return drawn;
    }

    GameController* controller(NetRole& role)
    {
        return dynamic_cast<GameController*>(world->worldController(role));
    }

    Language language;
    ShellResources shell;
    std::unique_ptr<LockstepWorld> world;
};

}  // namespace

// After 5 s the 24 birds of planet 1 sit in their grid of 8 by 3 at the top
// (rows at y 170, 95 and 20, columns from -250 to 250 around the sway).
TEST_F(WavesWindowTest, TheClassicInvasionSettlesInItsGrid)
{
    std::vector<uint32_t> pixels = playAndDraw(1, 5.0, "wave-classic-invasion.png");
    int rowsLit = 0;
    for (float y : {170.0f, 95.0f, 20.0f})
        rowsLit += litIn(pixels, -380.0f, y - 20.0f, 380.0f, y + 20.0f) > 200;
    EXPECT_EQ(rowsLit, 3);
    EXPECT_LT(litIn(pixels, -400.0f, -240.0f, 400.0f, -60.0f), 50) << "nobody left below";
}

// The double wave 4 s in: the three rows filling from their ends, even
// rows from the left, odd ones from the right.
TEST_F(WavesWindowTest, TheDoubleWaveFillsItsRows)
{
    std::vector<uint32_t> pixels = playAndDraw(4, 4.0, "wave-double.png");
    EXPECT_GT(litIn(pixels, -380.0f, 150.0f, 380.0f, 190.0f), 200);
}

// The treble wave 4 s in: the columns filled, the centre ones first.
TEST_F(WavesWindowTest, TheTrebleWaveFillsItsColumns)
{
    std::vector<uint32_t> pixels = playAndDraw(7, 4.0, "wave-treble.png");
    EXPECT_GT(litIn(pixels, -60.0f, 0.0f, 60.0f, 190.0f), 100);
}

// Wave 8 after 9 s: the inner ring of eight white birds around the hub 50
// pixels above the centre at radius 100, the outer ring of twelve yellow
// ones at radius 150, all arrived.
TEST_F(WavesWindowTest, TheCarouselTurnsItsRings)
{
    std::vector<uint32_t> pixels = playAndDraw(8, 9.0, "wave-carousel.png");
    EXPECT_GT(litIn(pixels, -130.0f, -80.0f, 130.0f, 180.0f), 400);
    EXPECT_LT(litAround(pixels, 0.0f, 50.0f, 20), 40) << "the hub itself is empty";
}

// Wave 12 after 4 s: the first stream snaking across, down on the left,
// up through the middle, down and up again on the right.
TEST_F(WavesWindowTest, TheHarmonicsStreamsCross)
{
    std::vector<uint32_t> pixels = playAndDraw(12, 4.0, "wave-harmonics.png");
    EXPECT_GT(litIn(pixels, -400.0f, -240.0f, 400.0f, 240.0f), 400);
}

// Wave 2 after 3 s: the first squadron looping in from the top right
// corner, its first two birds in their own colours.
TEST_F(WavesWindowTest, TheAcrobaticsSquadronLoops)
{
    std::vector<uint32_t> pixels = playAndDraw(2, 3.0, "wave-acrobatics.png");
    EXPECT_GT(litIn(pixels, -400.0f, -240.0f, 400.0f, 240.0f), 400);
}

// Wave 62 after 6 s: six rows sinking, the first near the bottom on the
// right, the rows swinging over to the left as they lengthen.
TEST_F(WavesWindowTest, TheZorbelWaveRowsSink)
{
    std::vector<uint32_t> pixels = playAndDraw(62, 6.0, "wave-zorbel-wave.png");
    EXPECT_GT(litIn(pixels, -400.0f, -240.0f, 400.0f, 0.0f), 50) << "rows below the middle";
    EXPECT_GT(litIn(pixels, -400.0f, 0.0f, 400.0f, 240.0f), 50) << "rows above the middle";
}

// Wave 18 after 3 s: the first stream looping through the middle of the
// screen from the left, round the safe zone's centre.
TEST_F(WavesWindowTest, TheSurroundedStreamLoopsThroughTheMiddle)
{
    std::vector<uint32_t> pixels = playAndDraw(18, 3.0, "wave-surrounded.png");
    EXPECT_GT(litIn(pixels, -300.0f, -240.0f, 300.0f, 240.0f), 400);
}

// Wave 33 after 6 s: the first group has fallen 300 pixels with its six
// birds in their V; the second is gathering its birds above it.
TEST_F(WavesWindowTest, TheReinforcementsFallInTheirV)
{
    std::vector<uint32_t> pixels = playAndDraw(33, 6.0, "wave-reinforcements.png");
    EXPECT_GT(litIn(pixels, -400.0f, -240.0f, 400.0f, 240.0f), 400);
}

// Wave 32 after 5 s: four terminators in play, come in from the edges and
// chasing the ship in the bottom left corner.
TEST_F(WavesWindowTest, TheTerminatorsChaseTheShip)
{
    std::vector<uint32_t> pixels = playAndDraw(32, 5.0, "wave-terminators.png");
    EXPECT_GT(litIn(pixels, -400.0f, -240.0f, 400.0f, 240.0f), 300);
}

// Wave 13 after 4 s: three triangles of six birds roaming the upper screen,
// each turned its own way; nobody near the bottom.
TEST_F(WavesWindowTest, TheGeometryTrianglesRoamTheUpperScreen)
{
    std::vector<uint32_t> pixels = playAndDraw(13, 4.0, "wave-geometry.png");
    EXPECT_GT(litIn(pixels, -400.0f, -150.0f, 400.0f, 240.0f), 1000);
    EXPECT_LT(litIn(pixels, -400.0f, -240.0f, 400.0f, -190.0f), 50);
}

// Wave 118 after 5 s: three blocks of 4 x 5 birds roaming, turned.
TEST_F(WavesWindowTest, TheSquareDancersRoamInBlocks)
{
    std::vector<uint32_t> pixels = playAndDraw(118, 5.0, "wave-square-dancing.png");
    EXPECT_GT(litIn(pixels, -400.0f, -200.0f, 400.0f, 240.0f), 3000);
}

// Wave 22 after 4 s: three rings of five birds turning on the spot in the
// middle of the screen.
TEST_F(WavesWindowTest, TheHuddlesTurnOnTheSpot)
{
    std::vector<uint32_t> pixels = playAndDraw(22, 4.0, "wave-huddle.png");
    EXPECT_GT(litIn(pixels, -400.0f, -140.0f, 400.0f, 240.0f), 800);
    EXPECT_LT(litIn(pixels, -400.0f, -240.0f, 400.0f, -180.0f), 50);
}
