#include "flow/ContextHud.h"

#include "core/ResourceManager.h"
#include "media/FontQuad.h"
#include "media/LayoutDirection.h"
#include "text/Language.h"

#include "support/HeadlessEngine.h"
#include "support/HudStage.h"
#include "support/ShellResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ContextHudTest : public testing::Test {
protected:
    ContextHudTest()
    {
        engine.start();
        engine.engine->pLanguage->setCurrentLanguage(LANGUAGE_ENGLISH);
        shell.load(*engine.engine->pFileManager, resources());
    }
    ~ContextHudTest() override
    {
        writeLayoutDirection(false);
        shell.unload();
        engine.stop();
    }

    ResourceManager& resources() { return *engine.engine->pResourceManager; }
    FontQuad* font(const char16_t* name) { return static_cast<FontQuad*>(resources().find(true, name)); }

    HeadlessEngine engine;
    ShellResources shell;
};

void expectAt(const Vec3& actual, float x, float y, const std::string& what)
{
    EXPECT_FLOAT_EQ(actual.x, x) << what;
    EXPECT_FLOAT_EQ(actual.y, y) << what;
    EXPECT_FLOAT_EQ(actual.z, 0.0f) << what;
}

}  // namespace

TEST_F(ContextHudTest, IsARegisteredScreenThatPeersMayMake)
{
    EXPECT_EQ(ContextHud::classRecord.classID, 0xeabb5ce6u);
    EXPECT_EQ(ContextHud::classRecord.pBaseClass, &Context::classRecord);
    HudStage stage(1);
    stage.world.asRole(stage.client(0), [&] {
        std::unique_ptr<RuntimeObject> made(ContextHud::classRecord.createObject());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getRuntimeClass(), &ContextHud::classRecord);
    });
}

TEST_F(ContextHudTest, TheFiveMessengerLinesTakeTheirFontsAndPlaces)
{
    HudStage stage(1);
    ContextHud* hud = stage.build(0);
    struct Line {
        const char16_t* font;
        float y;
        bool bLetterByLetter;
    };
    const Line expected[5] = {{u"fontMedium", 105.0f, true},
                              {u"fontLarge", 50.0f, true},
                              {u"fontMedium", 10.0f, true},
                              {u"fontSmall", -210.0f, false},
                              {u"fontSmall", -230.0f, false}};
    for (int i = 0; i < 5; ++i) {
        const MessengerLine& line = hud->messengerLines[i];
        EXPECT_EQ(line.font, font(expected[i].font)) << "line " << i;
        expectAt(line.position, 0.0f, expected[i].y, "line " + std::to_string(i));
        EXPECT_EQ(line.bLetterByLetter, expected[i].bLetterByLetter) << "line " << i;
        EXPECT_FALSE(line.bRemoveWhenEmpty) << "line " << i;
    }
    EXPECT_EQ(hud->boardMode, 0);
    EXPECT_FLOAT_EQ(hud->noticeScroll, 0.0f);
    EXPECT_TRUE(hud->bOverheatBeepArmed);
    EXPECT_FLOAT_EQ(hud->scoreDisplay.rate, 1.25f);
    EXPECT_FLOAT_EQ(hud->scoreDisplay.value, 0.0f);
    expectAt(hud->progressBar.position, 0.0f, 225.0f, "wave progress bar");
    EXPECT_EQ(hud->crosshair.pSkin, resources().find(true, u"crosshair:0"));
}

// The panels' side follows the second local player, the reading direction
// and where the touch fire button goes; the touch buttons stand on the other
// side, lower in a two-player game.
TEST_F(ContextHudTest, TheSideTablePlacesPanelsHeatGaugeAndTouchButtons)
{
    HudStage stage(1);
    NetRole& role = stage.client(0);
    struct Case {
        const char* name;
        int32_t gameType;
        bool bSecondPlayer;
        bool bRightToLeft;
        int32_t firing;
        int32_t side;
    };
    const Case cases[] = {
        {"solo", NetRole::GAME_LOCAL, false, false, 0, -1},
        {"solo, fire button left", NetRole::GAME_LOCAL, false, false, 1, 1},
        {"solo, fire button right", NetRole::GAME_LOCAL, false, false, 2, -1},
        {"solo, second finger fires", NetRole::GAME_LOCAL, false, false, 3, -1},
        {"solo, right to left", NetRole::GAME_LOCAL, false, true, 0, 1},
        {"solo, right to left, fire button left", NetRole::GAME_LOCAL, false, true, 1, -1},
        {"network game, fire button left", NetRole::GAME_LAN, false, false, 1, 1},
        {"internet game", NetRole::GAME_INTERNET, false, false, 0, -1},
        {"two players, first", NetRole::GAME_HOSTED, false, false, 0, -1},
        {"two players, second", NetRole::GAME_HOSTED, true, false, 0, 1},
        {"two players, first, fire button left", NetRole::GAME_HOSTED, false, false, 1, -1},
        {"two players, first, fire button right", NetRole::GAME_HOSTED, false, false, 2, 1},
        {"two players, second, fire button right", NetRole::GAME_HOSTED, true, false, 2, -1},
        {"two players, second, right to left", NetRole::GAME_HOSTED, true, true, 0, -1},
    };
    const int32_t savedType = role.gameType;
    for (const Case& c : cases) {
        role.gameType = c.gameType;
        role.bHostedGame = c.bSecondPlayer;
        writeLayoutDirection(c.bRightToLeft);
        stage.world.controls(0).touchFire = c.firing;
        std::unique_ptr<ContextHud> hud(stage.build(0));
        role.gameType = savedType;
        role.bHostedGame = false;
        EXPECT_EQ(hud->side, c.side) << c.name;
        const auto s = float(c.side);
        expectAt(hud->heatBar.position, 228.0f * s, 226.0f, std::string(c.name) + ": heat gauge");
        EXPECT_FLOAT_EQ(hud->heatBar.scale.x, -s) << c.name;
        const float buttonsY = c.gameType == NetRole::GAME_HOSTED ? 180.0f : 210.0f;
        expectAt(ContextHud::touchButtonPositions[TouchButtons::PAUSE], 200.0f * -s, buttonsY,
                 std::string(c.name) + ": pause");
        expectAt(ContextHud::touchButtonPositions[TouchButtons::MISSILE], 370.0f * -s, buttonsY,
                 std::string(c.name) + ": missile");
        expectAt(ContextHud::touchButtonPositions[TouchButtons::FIRE], 370.0f * -s, -buttonsY,
                 std::string(c.name) + ": fire");
    }
}

// What the players' ticks hit-test is what the latest display placed.
TEST_F(ContextHudTest, ThePlayersTouchesFindTheButtonsTheDisplayPlaced)
{
    HudStage stage(1);
    stage.world.controls(0).touchFire = 1;
    std::unique_ptr<ContextHud> hud(stage.build(0));
    ASSERT_EQ(hud->side, 1);
    stage.world.asRole(stage.client(0), [&] {
        PlayerInfo player;
        PlayerControls controls;
        controls.inputMode = PlayerControls::MODE_TOUCH;
        controls.touchFire = 1;
        TouchPoint finger;
        finger.tag = 7;
        finger.x = -360.0f;
        finger.y = -200.0f;
        finger.bPressed = true;
        controls.touches = {finger};
        player.handleTouches(controls);
        EXPECT_EQ(player.touchRoles[7], PlayerInfo::TOUCH_FIRE);
    });
}
