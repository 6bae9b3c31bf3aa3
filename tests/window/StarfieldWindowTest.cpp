// The game's stars on the OpenGL device under a real window. The picture is
// too large for one texture, so its skin is split over several; the layer
// draws one of them at every tile before the next. This proves that order
// leaves the picture as drawing each tile whole in turn would, pixel for
// pixel, with the filtering the game uses.

#include "media/Context.h"
#include "support/SpritePictureWindow.h"
#include "world/StarfieldLayer.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The same skin drawn whole, in a single pass: a layer with it draws tile
// after tile.
class WholeTileSkin : public Skin {
public:
    explicit WholeTileSkin(Skin& whole) : whole(whole)
    {
        width = whole.width;
        height = whole.height;
        origin = whole.origin;
    }
    void draw(Renderable* renderable) override { whole.draw(renderable); }

private:
    Skin& whole;
};

class StarfieldWindowTest : public SpritePictureWindowTest {
protected:
    void TearDown() override
    {
        engine.pCurrentContext = nullptr;
        screen.reset();
        SpritePictureWindowTest::TearDown();
    }

    // The stars as the game loads them, split rather than halved.
    Skin* loadStars()
    {
        loadSprites(2026, {});
        for (const LoaderTexture& entry : LoaderTables::kTextures) {
            if (std::u16string_view(entry.name) != u"starfield")
                continue;
            auto* texture = new Texture(entry.flags, entry.path);
            textures.addChild(texture);
            Loader::anchorFrames(texture, entry);
            return texture->skins.empty() ? nullptr : texture->skins[0];
        }
        return nullptr;
    }

    std::vector<uint32_t> drawLayer(const std::string& picture, StarfieldLayer& layer)
    {
        return drawPicture(picture, [&] {
            device->setBilinearFilter(true);
            screen->pCamera->render();
            layer.render();
        });
    }

    // Made once the window's graphics stand: its camera needs them.
    std::unique_ptr<Context> screen;
};

}  // namespace

TEST_F(StarfieldWindowTest, OneTextureAtEveryTileDrawsThePictureOfTileAfterTile)
{
    Skin* stars = loadStars();
    ASSERT_NE(stars, nullptr);
    ASSERT_GT(stars->passCount(), 1) << "the stars fit one texture: this test shows nothing";
    WholeTileSkin wholeTiles(*stars);
    StarfieldLayer byPass;
    byPass.setSkin(stars);
    StarfieldLayer byTile;
    byTile.setSkin(&wholeTiles);
    screen = std::make_unique<Context>();
    ASSERT_NE(screen->pCamera, nullptr);
    Camera& view = *screen->pCamera;
    engine.pCurrentContext = screen.get();

    struct Case {
        float x, y, roll;
    };
    // At rest, moved, far off and shaken.
    const Case cases[] = {{0, 0, 0}, {137.37f, -58.81f, 0}, {-1024.5f, 771.25f, 0}, {311.13f, 97.6f, 0.07f}};
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        view.position = {c.x, c.y, view.position.z - view.target.z};
        view.target = {c.x, c.y, 0.0f};
        view.roll = c.roll;
        view.tick(0.0, 0.0);
        const std::string picture = "starfield-" + std::to_string(k);
        const std::vector<uint32_t> passes = drawLayer(picture + "-by-pass.png", byPass);
        const std::vector<uint32_t> tiles = drawLayer(picture + "-by-tile.png", byTile);
        int lit = 0;
        int differing = 0;
        for (size_t i = 0; i < passes.size(); ++i) {
            lit += (passes[i] & 0x00ffffff) != 0;
            differing += passes[i] != tiles[i];
        }
        EXPECT_GT(lit, int(passes.size()) / 2) << "no stars at " << c.x << ", " << c.y;
        EXPECT_EQ(differing, 0) << "camera at " << c.x << ", " << c.y << " rolled " << c.roll;
    }
}
