#include "world/StarfieldLayer.h"

#include "app/GameConfiguration.h"
#include "media/Camera.h"
#include "media/Context.h"
#include "media/Skin.h"
#include "world/EffectDetail.h"

#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// A tile skin that notes where each tile is drawn instead of drawing it.
class TileRecorder : public Skin {
public:
    TileRecorder(float w, float h)
    {
        width = w;
        height = h;
        setAlignment(1);
    }
    void draw(Renderable* renderable) override { tiles.emplace_back(renderable->position.x, renderable->position.y); }

    std::vector<std::pair<float, float>> tiles;
};

// A skin over several textures, noting each pass it is asked to draw.
class PassRecorder : public TileRecorder {
public:
    using TileRecorder::TileRecorder;
    int32_t passCount() const override { return 3; }
    void drawPass(Renderable* renderable, int32_t pass) override
    {
        passes.push_back({pass, renderable->position.x, renderable->position.y});
    }

    struct Drawn {
        int32_t pass;
        float x, y;
        bool operator==(const Drawn&) const = default;
    };
    std::vector<Drawn> passes;
};

class StarfieldLayerTest : public ScreenFixture {
protected:
    StarfieldLayerTest()
    {
        // It looks through the screen's own camera: a second one put in its
        // place would leave the first alive to the end of the run.
        engine.pCurrentContext = &screen;
        layer.pSkin = &tiles;
    }
    ~StarfieldLayerTest() override
    {
        layer.pSkin = nullptr;
        engine.pCurrentContext = nullptr;
        setEffectConfiguration(nullptr);
    }

    // Looks at the plane from distance d with its centre at (x, y).
    void look(float x, float y, float d)
    {
        screen.pCamera->target = {x, y, 0.0f};
        screen.pCamera->position = {x, y, -d};
        screen.pCamera->aspect = 0.6f;
    }

    Context screen;
    TileRecorder tiles{256.0f, 381.0f};
    StarfieldLayer layer;
};

}  // namespace

TEST_F(StarfieldLayerTest, WholeTilesFromTheMultipleBelowTheViewsEdgeCoverTheView)
{
    struct Case {
        float x, y, d;
        std::vector<float> columns, rows;
    };
    const Case cases[] = {
        // The design screen: x -400..400, y -240..240.
        {0, 0, 400, {-512, -256, 0, 256}, {-381, 0}},
        // An edge at -1 starts at the next lower multiple.
        {399, 250, 400, {-256, 0, 256, 512, 768}, {0, 381}},
        // An edge exactly on a multiple starts there; the far edge on a
        // multiple takes no further tile.
        {512, 240, 256, {256, 512}, {0, 381}},
    };
    for (const Case& c : cases) {
        tiles.tiles.clear();
        look(c.x, c.y, c.d);
        layer.render();
        std::vector<std::pair<float, float>> expected;
        for (float y : c.rows)
            for (float x : c.columns)
                expected.emplace_back(x, y);
        EXPECT_EQ(tiles.tiles, expected) << "camera at " << c.x << ", " << c.y << " from " << c.d;
    }
}

TEST_F(StarfieldLayerTest, ATransparentLayerOrAHyperspaceLayerAtLowDetailDrawsNothing)
{
    look(0, 0, 400);
    layer.color = 0x00ffffff;
    layer.render();
    EXPECT_TRUE(tiles.tiles.empty());

    layer.color = 0x01ffffff;
    layer.bHyperspace = true;
    GameConfiguration configuration;
    configuration.detailLevel = 0;
    setEffectConfiguration(&configuration);
    layer.render();
    EXPECT_TRUE(tiles.tiles.empty());

    configuration.detailLevel = 1;
    layer.render();
    EXPECT_EQ(tiles.tiles.size(), 8u);
}

TEST_F(StarfieldLayerTest, TheCoveragePassOfATargaScreenshotLeavesTheStarsOut)
{
    look(0, 0, 400);
    test.graphics->bMaskMode = true;
    layer.render();
    test.graphics->bMaskMode = false;
    EXPECT_TRUE(tiles.tiles.empty());
}

// The device gets each of the skin's textures once a frame: every tile draws
// one pass before any tile draws the next. A tile is counted once however
// many passes it takes.
TEST_F(StarfieldLayerTest, ASkinOverSeveralTexturesDrawsOnePassAtEveryTileBeforeTheNext)
{
    PassRecorder passes{256.0f, 381.0f};
    layer.pSkin = &passes;
    look(512, 240, 256);
    engine.counters = {};
    layer.render();
    layer.pSkin = &tiles;

    std::vector<PassRecorder::Drawn> expected;
    for (int32_t pass = 0; pass < 3; ++pass)
        for (float y : {0.0f, 381.0f})
            for (float x : {256.0f, 512.0f})
                expected.push_back({pass, x, y});
    EXPECT_EQ(passes.passes, expected);
    EXPECT_TRUE(passes.tiles.empty());
    EXPECT_EQ(engine.counters.renderablesConsidered, 4);
    EXPECT_EQ(engine.counters.renderablesVisible, 4);
}
