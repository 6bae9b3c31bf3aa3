#include "flow/ContextStarfield.h"

#include "app/GameConfiguration.h"
#include "core/ResourceManager.h"
#include "media/BlendCamera.h"
#include "media/Skin.h"
#include "world/EffectDetail.h"
#include "world/StarfieldLayer.h"

#include "support/LockstepWorld.h"
#include "support/TestGraphics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ContextStarfieldTest : public testing::Test {
protected:
    // Plain skins stand for the two tile sprites: the starfield needs only
    // their sizes.
    ContextStarfieldTest()
    {
        for (Skin* tile : {&starTile, &streakTile}) {
            tile->width = 256.0f;
            tile->height = 381.0f;
        }
        setEffectConfiguration(&configuration);
    }
    ~ContextStarfieldTest() override { setEffectConfiguration(nullptr); }

    // A starfield on every machine, registered in the same order everywhere,
    // as the controller's construct call makes it.
    // The sprites are registered only meanwhile: with none to find, the
    // ships show no looks.
    void makeStarfields(int32_t detail)
    {
        ResourceManager resources;
        resources.addResource(&starTile, u"starfield:0");
        resources.addResource(&streakTile, u"starfieldHyperspace:0");
        configuration.detailLevel = detail;
        for (NetRole* role : world.roles())
            world.asRole(*role, [&] {
                // As in a body that every machine runs: nothing is sent.
                const bool bSavedServer = role->bExecutesOnServer;
                const bool bSavedClient = role->bExecutesOnClient;
                role->bExecutesOnServer = role->bExecutesOnClient = true;
                auto* starfield = new ContextStarfield;
                role->registerObject(starfield, 0);
                world.controller(*role)->addChild(starfield);
                starfields.push_back(starfield);
                role->bExecutesOnServer = bSavedServer;
                role->bExecutesOnClient = bSavedClient;
            });
    }

    // The controller's body that runs on every machine, calling setSpeed.
    void setSpeedEverywhere(const Vec3& speed, bool hyperspace)
    {
        const std::vector<NetRole*> roles = world.roles();
        for (size_t i = 0; i < roles.size(); ++i)
            world.asRole(*roles[i], [&] { starfields[i]->local_setSpeed(speed, hyperspace); });
    }

    // Ticks every copy for the seconds, 10 ms a step.
    void tickAll(double seconds)
    {
        const std::vector<NetRole*> roles = world.roles();
        for (int step = 0; step < int(seconds * 100.0 + 0.5); ++step)
            for (size_t i = 0; i < roles.size(); ++i)
                world.asRole(*roles[i], [&] { starfields[i]->tickContents(step * 0.01, 0.01); });
    }

    static uint32_t alphaOf(const StarfieldLayer* layer) { return layer->color >> 24; }

    TestGraphics<> graphics;
    Skin starTile;
    Skin streakTile;
    GameConfiguration configuration;
    LockstepWorld world{2};
    std::vector<ContextStarfield*> starfields;  // server first
};

}  // namespace

TEST_F(ContextStarfieldTest, OnlyClientsAtHighDetailHaveTheHyperspaceLayer)
{
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 30.0));
    makeStarfields(1);
    makeStarfields(0);
    const struct {
        size_t index;
        bool hyperspace;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, false}, {5, false}};
    for (const auto& c : cases) {
        ContextStarfield* starfield = starfields[c.index];
        auto* stars = static_cast<StarfieldLayer*>(starfield->getFirstChild());
        ASSERT_NE(stars, nullptr);
        EXPECT_FALSE(stars->bHyperspace);
        EXPECT_EQ(stars->pSkin, &starTile);
        EXPECT_EQ(starfield->pHyperspaceLayer != nullptr, c.hyperspace) << "copy " << c.index;
        if (c.hyperspace) {
            EXPECT_EQ(starfield->countChildren(), 2);
            EXPECT_TRUE(starfield->pHyperspaceLayer->bHyperspace);
            EXPECT_EQ(alphaOf(starfield->pHyperspaceLayer), 0u);
            EXPECT_EQ(starfield->pHyperspaceLayer->pSkin, &streakTile);
        }
    }
    EXPECT_EQ(starfields[0]->objectUID, starfields[1]->objectUID);
    EXPECT_EQ(starfields[0]->objectUID, starfields[2]->objectUID);
}

TEST_F(ContextStarfieldTest, ClientsDriftAndFadeInOverFourSecondsWhileTheServerStandsStill)
{
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 30.0));
    makeStarfields(1);
    setSpeedEverywhere({0.0f, 3000.0f, 0.0f}, true);
    tickAll(2.0);
    ContextStarfield& client = *starfields[1];
    EXPECT_NEAR(client.velocity.value.y, 1500.0f, 1.0f);
    EXPECT_EQ(alphaOf(client.pHyperspaceLayer), 127u);  // 0.5 x 255, truncated
    // The camera moved by the integral of the ramp (3000 t / 4 over 2 s is
    // 1500 pixels), wrapped by 762 into (0, 762].
    const float y = client.blendCamera()->basePosition.y;
    EXPECT_GT(y, 0.0f);
    EXPECT_LE(y, ContextStarfield::kWrapHeight);
    EXPECT_NEAR(y, 1500.0f - 762.0f, 20.0f);

    // A change during a change starts from the speed reached.
    setSpeedEverywhere({0.0f, 0.0f, 0.0f}, false);
    EXPECT_NEAR(client.velocity.start.y, 1500.0f, 1.0f);
    tickAll(2.0);
    EXPECT_NEAR(client.velocity.value.y, 750.0f, 1.0f);
    // Steps of 10 ms add up to a hair under four seconds; the next step
    // clamps at the target.
    tickAll(2.01);
    EXPECT_EQ(client.velocity.value.y, 0.0f);
    EXPECT_EQ(alphaOf(client.pHyperspaceLayer), 0u);

    const ContextStarfield& server = *starfields[0];
    EXPECT_EQ(server.velocity.value.y, 0.0f);
    EXPECT_EQ(server.blendCamera()->basePosition.y, 0.0f);
}

TEST_F(ContextStarfieldTest, TheCameraWrapsOnlyAboveTheWrapHeight)
{
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 30.0));
    makeStarfields(0);
    ContextStarfield& client = *starfields[1];
    const struct {
        float before, speed, after;
    } cases[] = {{761.0f, 100.0f, 762.0f}, {761.5f, 100.0f, 0.5f}, {-5.0f, -100.0f, -6.0f}};
    for (const auto& c : cases) {
        client.velocity.start = client.velocity.target = {0.0f, c.speed, 0.0f};
        client.velocity.progress = 1.0f;
        client.blendCamera()->basePosition = {0.0f, c.before, -400.0f};
        world.asRole(*world.clients[0], [&] { client.tickContents(0.0, 0.01); });
        EXPECT_FLOAT_EQ(client.blendCamera()->basePosition.y, c.after) << "from " << c.before;
    }
}

TEST_F(ContextStarfieldTest, ARecordFromTheServerCarriesSixteenBitSpeedsAndNoDepth)
{
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 30.0));
    makeStarfields(1);
    world.asServer([&] { starfields[0]->setSpeed({0.3f, 350.1f, 7.0f}, true); });
    ContextStarfield& client = *starfields[2];
    ASSERT_TRUE(world.runUntil([&] { return client.velocity.target.y != 0.0f; }, 10.0));
    EXPECT_EQ(client.velocity.target.x, 0.2998046875f);
    EXPECT_EQ(client.velocity.target.y, 350.0f);
    EXPECT_EQ(client.velocity.target.z, 0.0f);
    EXPECT_EQ(client.hyperspaceFade.target, 1.0f);
    EXPECT_EQ(starfields[0]->velocity.target.y, 0.0f) << "the server never runs the body";
}
