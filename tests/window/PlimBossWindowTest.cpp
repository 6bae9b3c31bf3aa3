// The plim boss drawn with the sprites the build packs, on the OpenGL device
// under a real window, as a client shows it at full, half and no hit points:
// left in the build folder as "plimBoss.png" for a look by eye.

#include "enemies/PlimBoss.h"
#include "net/Client.h"
#include "support/HostWorld.h"
#include "support/RoleScope.h"
#include "support/SpritePictureWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PlimBossWindowTest : public SpritePictureWindowTest {
protected:
    PlimBossWindowTest()
        : SpritePictureWindowTest(2029, {
              {u"plimWhite", u"gfx/plimWhite.tga"},
              {u"plimPlim", u"gfx/plimPlim.tga"},
          })
    {
    }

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

    const std::vector<uint32_t> pixels = drawSheet("plimBoss.png");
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
