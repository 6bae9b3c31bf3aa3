// The in-game display drawn with the sprites and fonts the build packs, on
// the OpenGL device under a real window, left in the build folder: a
// four-player network game as "hud.png" (the panels on the left with a
// rolled-up score, a warm heat gauge and the four counters, the wave bar at
// 37.5 %, three bonus notices, the score board with one name cut to fit, and
// two messenger lines), and a solo game on a touch screen with the fire
// button on the left as "hud-touch.png" (the panels on the right, the touch
// buttons and the crosshair).

#include "core/DataFolder.h"
#include "core/FileManager.h"
#include "core/ResourceManager.h"
#include "core/Utf8.h"
#include "media/KivInput.h"
#include "text/Language.h"

#include "support/DesignScreenWindow.h"
#include "support/HudStage.h"
#include "media/PngFile.h"
#include "support/ShellResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kHudBackground = 0xFF081020;

class ContextHudWindowTest : public DesignScreenWindowTest {
protected:
    void SetUp() override
    {
        DesignScreenWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        language.setCurrentLanguage(0);
        shell.load(files, resources);
    }
    void TearDown() override
    {
        stage.reset();
        shell.unload();
        DesignScreenWindowTest::TearDown();
    }

    // Whether any pixel of the box (window pixels, rows from the top) shows
    // something other than the background.
    bool anyDrawn(int x0, int y0, int x1, int y1) const
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if ((pixels[size_t(y) * 800 + size_t(x)] | 0xFF000000u) != kHudBackground)
                    return true;
        return false;
    }

    FileManager files;
    ResourceManager resources;
    Language language;
    ShellResources shell;
    std::unique_ptr<HudStage> stage;
    std::vector<uint32_t> pixels;
};

}  // namespace

TEST_F(ContextHudWindowTest, AFourPlayerNetworkGame)
{
    stage = std::make_unique<HudStage>(4, NetRole::GAME_LAN);
    ASSERT_TRUE(stage->joined);
    NetRole& role = stage->client(0);
    ContextHud* hud = stage->build(0);
    StandInController* controller = stage->world.controller(role);
    controller->bShowsWaveProgress = true;
    controller->statistics.hitPointsSpawned = 400;
    controller->statistics.damageDealt = 150;

    const char16_t* const names[4] = {u"Ace", u"Blue Baron", u"Commander Extraordinarily Long", u"Dee"};
    const int32_t scores[4] = {12345, 980, 45600, 7};
    for (int i = 0; i < 4; ++i) {
        PlayerInfo* player = stage->world.player(i, &role);
        player->name = names[i];
        player->score = scores[i];
    }
    PlayerInfo* own = stage->player(0);
    own->missiles = 3;
    own->foodCount = 17;
    stage->world.asRole(role, [&] {
        hud->addNotice(0xFFFFC000, u"Sharpshooter", u"5,000");
        hud->addNotice(0xFF40FF40, u"Extra missile", u"");
        hud->addNotice(0xFF40C0FF, u"Multi-kill x4", u"2,000");
        hud->messengerLines[1].showText(u"WAVE 12", 10.0);
        hud->messengerLines[3].showText(u"The egg-ships are coming", 10.0);
    });
    // The ship's own cooling runs in each frame: its heat is set before the last.
    stage->world.frames(119);
    stage->ship(0)->heatReserve = 0.6f;
    stage->world.frame();
    EXPECT_EQ(hud->scoreText(*own), u"12,345");

    graphics->clear();
    device->clear(kHudBackground);
    stage->world.asRole(role, [&] { hud->renderFrame(); });
    int width = 0, height = 0;
    ASSERT_TRUE(device->readBackBuffer(pixels, width, height));
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 480);
    EXPECT_TRUE(writePng(wideToUtf8(getProgramFolder()) + "../hud.png", pixels, width, height));

    // Design (x, y) is window pixel (400 + x, 240 - y).
    EXPECT_TRUE(anyDrawn(40, 8, 92, 24)) << "the score, right-aligned 92 in from the left edge";
    EXPECT_TRUE(anyDrawn(115, 10, 180, 18)) << "the heat gauge's fill, from its left end";
    EXPECT_TRUE(anyDrawn(29, 458, 160, 474)) << "the four counters of the bottom panel";
    EXPECT_TRUE(anyDrawn(300, 8, 500, 22)) << "the wave bar at the top centre";
    EXPECT_TRUE(anyDrawn(600, 15, 790, 95)) << "the score board at the top right";
    EXPECT_TRUE(anyDrawn(0, 40, 150, 110)) << "the notices down the left edge";
    EXPECT_TRUE(anyDrawn(330, 165, 470, 200)) << "the large messenger line";
    EXPECT_TRUE(anyDrawn(300, 440, 500, 458)) << "the small messenger line above the bottom edge";
    EXPECT_FALSE(anyDrawn(560, 200, 790, 420)) << "the right side below the board stays clear";
    EXPECT_FALSE(anyDrawn(200, 240, 300, 400)) << "the middle of the play field stays clear";
}

TEST_F(ContextHudWindowTest, ASoloGameOnATouchScreen)
{
    KivInput input{configuration, *window};
    input.setInputMode(KivInput::INPUT_TOUCH);
    stage = std::make_unique<HudStage>(1);
    ASSERT_TRUE(stage->joined);
    NetRole& role = stage->client(0);
    stage->world.controls(0).touchFire = 1;
    stage->world.controls(0).touchControl = 0;
    ContextHud* hud = stage->build(0);
    ASSERT_EQ(hud->side, 1);
    PlayerInfo* own = stage->player(0);
    own->score = 250;
    own->missiles = 2;
    stage->world.frames(100);
    // Where the world's frame left the steering target, the display's next
    // tick puts the crosshair.
    own->pointerTarget = {100.0f, -50.0f, 0.0f};
    stage->tick(role, hud);

    graphics->clear();
    device->clear(kHudBackground);
    stage->world.asRole(role, [&] { hud->renderFrame(); });
    int width = 0, height = 0;
    ASSERT_TRUE(device->readBackBuffer(pixels, width, height));
    EXPECT_TRUE(writePng(wideToUtf8(getProgramFolder()) + "../hud-touch.png", pixels, width, height));

    EXPECT_TRUE(anyDrawn(708, 8, 760, 24)) << "the score, from 92 in from the right edge";
    EXPECT_TRUE(anyDrawn(659, 458, 790, 474)) << "the counters of the bottom-right panel";
    EXPECT_FALSE(anyDrawn(0, 150, 150, 330)) << "the left edge's middle stays clear";
    EXPECT_TRUE(anyDrawn(190, 20, 210, 40)) << "the pause button";
    EXPECT_TRUE(anyDrawn(20, 20, 40, 40)) << "the missile button";
    EXPECT_TRUE(anyDrawn(20, 440, 40, 460)) << "the fire button at the bottom left";
    EXPECT_TRUE(anyDrawn(495, 285, 505, 295)) << "the crosshair where the finger steers";
    EXPECT_FALSE(anyDrawn(300, 8, 500, 22)) << "no wave bar outside a boss wave";
}
