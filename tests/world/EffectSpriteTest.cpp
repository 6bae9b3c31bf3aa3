/*
 * Tests sprite effects by building each one against a sheet of named test sprites, ticking it with
 * chosen steps, and reading back vertices, scale, skins, alpha and the dead flag. The fixture
 * fixes the random seed and fills the sheet with every sprite name the effects look up. Its
 * destructor clears any effect configuration a test set, so a low detail level cannot reach later
 * tests. Effects are built directly, and each tick's second argument is the step in seconds.
 */
#include "world/EggBreak.h"
#include "world/FallingClothing.h"
#include "world/Feather.h"
#include "world/LaserBeam.h"
#include "world/LightningBolt.h"
#include "world/PlasmaBolt.h"
#include "world/ShockRing.h"

#include "support/RenderableAlpha.h"
#include "support/SpriteSheet.h"
#include "app/GameConfiguration.h"
#include "core/GlobalRandom.h"
#include "media/StripQuad.h"
#include "world/EffectDetail.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class EffectSpriteTest : public testing::Test {
protected:
    // Effects look up these sprites by name and ask for single frames as "name:index".
    EffectSpriteTest()
    {
        randomSeed = 4242;
        sheet.add(u"ring2", 1, 32, 16);
        sheet.add(u"laserGreen", 1, 64, 8);
        sheet.add(u"laser", 1, 64, 8);
        sheet.add(u"flareSmall", 3, 16, 16);
        sheet.add(u"eggBreak", 5, 32, 32);
        sheet.add(u"feather", 4, 16, 16);
        sheet.add(u"lightning", 1, 64, 16);
        sheet.add(u"plasmaSmooth", 1, 32, 16);
        sheet.add(u"plasmaNoise", 1, 32, 16);
    }
    ~EffectSpriteTest() override { setEffectConfiguration(nullptr); }

    SpriteSheet sheet;
};

class ShockRingTest : public EffectSpriteTest {};
class LaserBeamTest : public EffectSpriteTest {};

// x of vertex i of the renderable's skin; the ring tests read vertex 0 as the outer edge and
// vertex 1 as the inner edge.
float vertexX(const Renderable& r, int i)
{
    return r.pSkin->vertexBuffer.vertices[i].x;
}

}  // namespace

// Outer edge at rate x t, inner edge lagging by innerLag of progress; the
// alpha falls with the square of the progress.
TEST_F(ShockRingTest, EdgesGrowByTheFormulaAndTheRingFades)
{
    // The cases fit outer = 100 t and inner = 100 (t − lag) / (1 − lag), clamped at 0, with alpha
    // = 255 (1 − t²) truncated. For lag 0.5 and t 0.75: outer 75, inner 100 × 0.25 / 0.5 = 50, and
    // alpha 255 × 0.4375 = 111.56, which truncates to 111.
    struct Case {
        double lag;
        double t;
        float outer;
        float inner;
        uint32_t alpha;
        bool bDead;
    };
    const Case cases[] = {
        {0.5, 0.5, 50.0f, 0.0f, 191, false},
        {0.5, 0.75, 75.0f, 50.0f, 111, false},
        {0.5, 1.0, 100.0f, 100.0f, 0, true},
        // No lag: the inner edge runs with the outer one.
        {0.0, 0.5, 50.0f, 50.0f, 191, false},
        // A lag of a whole progress or more: a filled disc.
        {1.0, 0.5, 50.0f, 0.0f, 191, false},
        {1.5, 0.9, 90.0f, 0.0f, 48, false},
    };
    for (const Case& c : cases) {
        // A fresh ring for each case, ticked once from zero by c.t.
        ShockRing ring({10, 20, 0}, 0xFF8080FF, c.lag, 1.0, 100.0f);
        ring.tick(0.0, c.t);
        EXPECT_NEAR(vertexX(ring, 0), c.outer, 1e-3f) << c.lag << " " << c.t;
        EXPECT_NEAR(vertexX(ring, 1), c.inner, 1e-3f) << c.lag << " " << c.t;
        EXPECT_EQ(alphaOf(ring), c.alpha) << c.lag << " " << c.t;
        EXPECT_EQ(ring.bDead, c.bDead) << c.lag << " " << c.t;
        // Only the alpha changes; the RGB part of the colour stays as given.
        EXPECT_EQ(ring.color & 0xFFFFFF, 0x8080FFu);
    }
}

TEST_F(ShockRingTest, LowDetailHalvesTheSegments)
{
    ShockRing fine({0, 0, 0}, 0xFFFFFFFF, 0.5, 1.0, 50.0f);
    // The vertex count is 2 × segments + 2, so 64 segments at the default detail give 130
    // vertices.
    EXPECT_EQ(fine.pSkin->vertexBuffer.vertexCount, 2 * 64 + 2);
    GameConfiguration configuration;
    configuration.detailLevel = 0;
    // The configuration must outlive the ring built next; the fixture's destructor clears the
    // pointer.
    setEffectConfiguration(&configuration);
    ShockRing coarse({0, 0, 0}, 0xFFFFFFFF, 0.5, 1.0, 50.0f);
    EXPECT_EQ(coarse.pSkin->vertexBuffer.vertexCount, 2 * 32 + 2);
}

TEST_F(LaserBeamTest, ScrollsItsTextureAndDiesWhenTheFlashIsOver)
{
    LaserBeam zap({0, 0, 0}, 200.0f, 0.0f);
    EXPECT_EQ(zap.strength, 0.5f);
    EXPECT_FLOAT_EQ(zap.pSkin->width, 200.0f);
    EXPECT_NEAR(zap.endFlare->position.x, 200.0f, 1e-4f);
    EXPECT_EQ(zap.originFlare->color, 0xFF00FF00u);
    const float u0 = zap.pSkin->vertexBuffer.vertices[0].u;
    zap.tick(0.0, 0.05);
    // The texture scrolls by -0.0125 in 0.05 s, which is 0.25 per second.
    EXPECT_NEAR(zap.pSkin->vertexBuffer.vertices[0].u, u0 - 0.0125f, 1e-6f);
    for (int i = 0; i < 3; ++i)
        zap.tick(0.0, 0.05);
    EXPECT_FALSE(zap.bDead);
    // The fourth tick starts at 0.15 s, three quarters of the 0.2 s flash, so alpha is 255 × (1 −
    // 0.5625), truncated to 111.
    EXPECT_EQ(alphaOf(zap), uint32_t(255.0f * (1.0f - 0.75f * 0.75f)));
    zap.tick(0.0, 0.05);  // starts at t = 0.2
    EXPECT_TRUE(zap.bDead);

    // The fourth argument 3 gives strength 2, a white end flare and frame 2 of flareSmall.
    LaserBeam players({0, 0, 0}, 100.0f, 1.0f, 3);
    EXPECT_EQ(players.strength, 2.0f);
    EXPECT_EQ(players.endFlare->color, 0xFFFFFFFFu);
    EXPECT_EQ(players.endFlare->pSkin, sheet.resources.find(true, u"flareSmall:2"));
    // The count is read once so that it starts from zero before this render.
    sheet.draws();
    players.render();
    EXPECT_EQ(sheet.draws(), 3) << "beam and two flares";
}

TEST_F(EffectSpriteTest, EggBreakPlaysItsFramesOnceAtItsPace)
{
    EggBreak egg({0, 0, 0});
    EXPECT_GE(egg.rate, 0.75f);
    EXPECT_LT(egg.rate, 1.5f);
    auto* frames = static_cast<Texture*>(sheet.resources.find(true, u"eggBreak"));
    // A step of 0.5 / rate lands on frame 2 of 5; the next step passes 1 / rate, reaching the last
    // frame and dying.
    egg.tick(0.0, 0.5 / double(egg.rate));
    EXPECT_EQ(egg.pSkin, frames->skins[2]);
    EXPECT_FALSE(egg.bDead);
    egg.tick(0.0, 0.5 / double(egg.rate) + 1e-6);
    EXPECT_EQ(egg.pSkin, frames->skins[4]);
    EXPECT_TRUE(egg.bDead);
}

TEST_F(EffectSpriteTest, FeatherLivesUpToThreeSecondsAndShrinksOnlyAtTheEnd)
{
    // Twenty feathers test many random lifetimes.
    for (int i = 0; i < 20; ++i) {
        Feather feather({0, 0, 0}, 0.5f, 100.0f);
        EXPECT_GE(feather.lifetime, 1.5);
        EXPECT_LT(feather.lifetime, 3.0);
        // Each life is split into 100 steps, so the feather should die on the 100th or 101st tick,
        // depending on rounding.
        const double step = feather.lifetime / 100.0;
        int ticks = 0;
        while (!feather.bDead && ticks < 1000) {
            feather.tick(0.0, step);
            ++ticks;
            // Until 85% of its life the scale stays at baseScale; the 1e-9 margin keeps the tick
            // that lands on 85% out of the check.
            if (feather.timeInState < 0.85 * feather.lifetime - 1e-9) {
                ASSERT_FLOAT_EQ(feather.scale.x, feather.baseScale) << feather.timeInState;
            }
        }
        EXPECT_GE(ticks, 100) << "gone in the first tick past its life";
        EXPECT_LE(ticks, 101);
        EXPECT_LT(feather.scale.x, 0.1f * feather.baseScale) << "shrunk almost to nothing";
    }
}

TEST_F(EffectSpriteTest, ClothingFallsUnderGravityAndGoesBelowTheScreen)
{
    auto* sprite = static_cast<Skin*>(sheet.resources.find(true, u"feather:0"));
    FallingClothing cloth(sprite, {0, 0, 0});
    // The cloth starts moving upward at 128 or more.
    const float vy = cloth.velocity.y;
    EXPECT_GE(vy, 128.0f);
    cloth.tick(0.0, 0.5);
    // Half a second costs 128 of velocity, a gravity of 256 per second squared. The new velocity
    // is then used for the move: (vy − 128) × 0.5.
    EXPECT_FLOAT_EQ(cloth.velocity.y, vy - 128.0f);
    EXPECT_FLOAT_EQ(cloth.position.y, (vy - 128.0f) * 0.5f);
    for (int i = 0; i < 20 && !cloth.bDead; ++i) {
        // Visibility stands for being on screen: below y -240 the cloth is hidden, and the next
        // tick kills it.
        cloth.bVisible = cloth.position.y > -240.0f;
        cloth.tick(0.0, 0.5);
    }
    EXPECT_TRUE(cloth.bDead);
}

TEST_F(EffectSpriteTest, LightningNodesCircleAboutABentLine)
{
    LightningBolt bolt;
    // 14 vertices are the 7 nodes with two vertices each.
    ASSERT_EQ(bolt.pSkin->vertexBuffer.vertexCount, 14);
    // Length 128 spreads the nodes from x 64 down to x -64.
    bolt.setLength(128.0f, 0.0f);
    EXPECT_FLOAT_EQ(bolt.widthFactor, 1.5f) << "twice the sprite: half as wide again";
    EXPECT_FLOAT_EQ(bolt.nodes[0].baseX, 64.0f);
    EXPECT_FLOAT_EQ(bolt.nodes[6].baseX, -64.0f);
    EXPECT_NEAR(bolt.nodes[0].amplitude, 0.0f, 1e-5f) << "the ends stay put";
    // The middle node swings between 0.25 and 0.5 of 128 / 7 × 0.5.
    EXPECT_GE(bolt.nodes[3].amplitude, 0.25f * 128.0f / 7.0f * 0.5f);
    EXPECT_LT(bolt.nodes[3].amplitude, 0.5f * 128.0f / 7.0f * 0.5f);
    const float amplitude = bolt.nodes[3].amplitude;
    bolt.setLength(128.0f, 0.0f);
    EXPECT_EQ(bolt.nodes[3].amplitude, amplitude) << "the same length without bend keeps the layout";
    bolt.setLength(128.0f, 1.0f);
    // A bend of 1 moves the middle node down by 128 / 8 = 16.
    EXPECT_FLOAT_EQ(bolt.nodes[3].baseY, -16.0f) << "bowed by an eighth of the length";

    bolt.tick(0.0, 0.02);
    const Vertex* v = bolt.pSkin->vertexBuffer.vertices;
    EXPECT_NEAR(v[0].x, 64.0f, 1e-4f);
    // The two vertices of node 0 are its edges, 2 × halfThickness apart; at the ends this is 4
    // each, for a 16-high sprite.
    EXPECT_NEAR(v[0].y - v[1].y, 2 * bolt.halfThickness(0), 1e-4f);
    EXPECT_NEAR(bolt.halfThickness(0), 4.0f, 1e-5f) << "a quarter of the sprite's height at the ends";
    // Vertex 6 belongs to node 3, so the u gap from vertex 0 equals the gap in baseU, which means
    // one offset was added to every node.
    EXPECT_NEAR(v[6].u - v[0].u, bolt.nodes[3].baseU - bolt.nodes[0].baseU, 1e-5f) << "one jump for all nodes";
    // A hidden bolt's tick leaves the vertices unchanged.
    bolt.bHidden = true;
    const float y = v[6].y;
    bolt.tick(0.0, 0.02);
    EXPECT_EQ(v[6].y, y);
}

TEST_F(EffectSpriteTest, PlasmaBobsInAWaveAndSwitchesToNoise)
{
    PlasmaBolt bolt;
    // 32 vertices are 16 nodes with two vertices each.
    ASSERT_EQ(bolt.pSkin->vertexBuffer.vertexCount, 32);
    bolt.setLength(160.0f, 5.0f, false);
    EXPECT_FLOAT_EQ(bolt.nodes[5].baseY, 0.0f) << "no bend for plasma";
    // For node 5: 160 × sin(π / 3) / 16 ≈ 8.66.
    EXPECT_NEAR(bolt.nodes[5].amplitude, 160.0f * std::sin(5.0f / 15.0f * 3.14159265f) / 16.0f, 1e-4f);
    EXPECT_NEAR(bolt.nodes[15].phase, 2 * 3.14159265f, 1e-5f);
    bolt.tick(0.75, 0.125);  // half a turn of every node's wave
    const Vertex* v = bolt.pSkin->vertexBuffer.vertices;
    EXPECT_NEAR(v[10].u, bolt.nodes[5].baseU + 0.5f, 1e-5f) << "the texture scrolls by 2 x time";
    // Vertices 10 and 11 are node 5's pair, and their mean y is its wave offset.
    EXPECT_NEAR((v[10].y + v[11].y) / 2, bolt.nodes[5].amplitude * std::sin(bolt.nodes[5].phase), 1e-4f);
    bolt.setLength(160.0f, 0.0f, true);
    // Passing true switches the skin to the noise sprite's texture.
    EXPECT_EQ(static_cast<Quad*>(bolt.pSkin)->pTexture, bolt.noiseSprite->pTexture);
}
