#include "flow/ContextHud.h"

#include "core/FileManager.h"
#include "core/ResourceManager.h"
#include "core/Utf8.h"
#include "engine/Kiv.h"
#include "media/FontQuad.h"
#include "media/KivInput.h"
#include "media/LayoutDirection.h"
#include "media/Quad.h"
#include "media/VideoMode.h"
#include "media/Texture.h"
#include "text/Language.h"
#include "world/BonusNotice.h"

#include "support/FontDrawnText.h"
#include "support/FontFixture.h"
#include "support/HudStage.h"
#include "support/ShellResources.h"
#include "support/TestGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The display's real fonts and sprites from the archives, on a device that
// notes where each quad lands.
class ContextHudTest : public testing::Test {
protected:
    ContextHudTest()
    {
        kiv = &engine;
        kivCore = &engine;
        language.setCurrentLanguage(LANGUAGE_ENGLISH);
        shell.load(files, resources);
        input.setInputMode(KivInput::INPUT_MOUSE);
    }
    ~ContextHudTest() override
    {
        writeLayoutDirection(false);
        shell.unload();
        kiv = nullptr;
    }

    FontQuad* font(const char16_t* name) { return static_cast<FontQuad*>(resources.find(true, name)); }
    std::vector<DrawnQuad>& quads() { return graphics.device.quads; }
    GraphicsBackend::Handle textureOf(const char16_t* name)
    {
        return static_cast<Texture*>(resources.find(true, name))->dxTexture;
    }
    // The quads of the sprite's texture drawn with their origin at (x, y).
    size_t spritesAt(const char16_t* texture, float x, float y)
    {
        const GraphicsBackend::Handle handle = textureOf(texture);
        return size_t(std::count_if(quads().begin(), quads().end(), [&](const DrawnQuad& quad) {
            return handle != 0 && quad.texture == handle && std::fabs(quad.originX - x) < 0.5f &&
                   std::fabs(quad.originY - y) < 0.5f;
        }));
    }
    // The quads of the sprite's texture with a corner at (x, y): where the
    // panels and the board, anchored at a corner, stand.
    size_t cornersAt(const char16_t* texture, float x, float y)
    {
        const GraphicsBackend::Handle handle = textureOf(texture);
        return size_t(std::count_if(quads().begin(), quads().end(), [&](const DrawnQuad& quad) {
            auto near = [](float a, float b) { return std::fabs(a - b) < 0.5f; };
            return handle != 0 && quad.texture == handle &&
                   (near(quad.left, x) || near(quad.left + quad.width, x)) &&
                   (near(quad.top, y) || near(quad.top - quad.height, y));
        }));
    }
    size_t spritesOf(const char16_t* texture)
    {
        const GraphicsBackend::Handle handle = textureOf(texture);
        return size_t(std::count_if(quads().begin(), quads().end(),
                                    [&](const DrawnQuad& quad) { return handle != 0 && quad.texture == handle; }));
    }
    // The quads of text (drawn with any texture but the display's sprites)
    // whose centre lies within the tolerance of the height y and between x0
    // and x1.
    size_t textNear(float y, float x0 = -400.0f, float x1 = 400.0f, float tolerance = 10.0f)
    {
        std::vector<GraphicsBackend::Handle> sprites;
        for (const char16_t* name : {u"hud", u"progressBoss", u"gui-game-scoreboard", u"hud-touchscreen", u"crosshair"})
            sprites.push_back(textureOf(name));
        return size_t(std::count_if(quads().begin(), quads().end(), [&](const DrawnQuad& quad) {
            const float centreX = quad.left + quad.width / 2.0f;
            const float centreY = quad.top - quad.height / 2.0f;
            return std::find(sprites.begin(), sprites.end(), quad.texture) == sprites.end() &&
                   std::fabs(centreY - y) <= tolerance && centreX >= x0 && centreX <= x1;
        }));
    }
    // What the text quads whose centre lies within the tolerance of the
    // height y and between x0 and x1 read, in the order drawn: the glyphs of
    // a short text one by one, a longer text once from its cache lines.
    std::u16string textsNear(float y, float x0, float x1, float tolerance = 10.0f)
    {
        std::u16string read;
        std::u16string lastLine;
        for (const DrawnQuad& quad : quads()) {
            const float centreX = quad.left + quad.width / 2.0f;
            const float centreY = quad.top - quad.height / 2.0f;
            if (std::fabs(centreY - y) > tolerance || centreX < x0 || centreX > x1)
                continue;
            for (const char16_t* name : {u"fontTiny", u"fontSmall", u"fontMedium", u"fontLarge"}) {
                const FontDraw glyphOrLine = fontDrawAt(*font(name), quad.texture, quad.u, quad.v);
                if (glyphOrLine.text.empty())
                    continue;
                if (glyphOrLine.bGlyph || glyphOrLine.text != lastLine)
                    read += glyphOrLine.text;
                lastLine = glyphOrLine.bGlyph ? u"" : glyphOrLine.text;
                break;
            }
        }
        return read;
    }
    // The display's draw on the role, with the quads it drew.
    void drawOnce(HudStage& stage, NetRole& role, ContextHud* hud)
    {
        quads().clear();
        stage.render(role, hud);
    }

    Kiv engine;
    TestGraphics<QuadSpyBackend> graphics;
    FileManager files;
    ResourceManager resources;
    Language language;
    KivInput input{graphics.configuration, graphics.window};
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
    EXPECT_FALSE(hud->bOverheatBeepArmed);
    EXPECT_FLOAT_EQ(hud->scoreDisplay.rate, 1.25f);
    EXPECT_FLOAT_EQ(hud->scoreDisplay.value, 0.0f);
    expectAt(hud->progressBar.position, 0.0f, 225.0f, "wave progress bar");
    EXPECT_EQ(hud->crosshair.pSkin, resources.find(true, u"crosshair:0"));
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

// A score that jumps rolls up over 0.8 s towards three more than the score
// and never shows more than the score itself, grouped by thousands.
TEST_F(ContextHudTest, TheScoreRollsUpWithoutPassingTheRealScore)
{
    HudStage stage(1);
    NetRole& role = stage.client(0);
    const std::unique_ptr<ContextHud> hud = stage.detach(role, stage.build(0));
    auto frame = [&] {
        stage.world.frame();
        stage.tick(role, hud.get());
    };
    for (int i = 0; i < 10; ++i)
        frame();
    stage.world.asServer([&] { stage.world.player(0)->setScore(12345); });
    ASSERT_TRUE(stage.world.runUntil([&] { return stage.player(0)->score == 12345; }, 2.0));
    auto shown = [&] {
        std::u16string digits;
        for (char16_t unit : hud->scoreText(*stage.player(0)))
            if (unit != u',')
                digits.push_back(unit);
        return std::stoi(std::string(digits.begin(), digits.end()));
    };
    int previous = 0;
    int framesToFull = -1;
    for (int step = 1; step <= 100; ++step) {
        frame();
        const int value = shown();
        EXPECT_LE(value, 12345) << "frame " << step;
        EXPECT_GE(value, previous) << "frame " << step;
        if (step == 40) {
            EXPECT_NEAR(value, 12348 / 2, 300) << "half way after 0.4 s";
        }
        if (value == 12345 && framesToFull < 0)
            framesToFull = step;
        previous = value;
    }
    EXPECT_GE(framesToFull, 78);
    EXPECT_LE(framesToFull, 82);
    EXPECT_EQ(hud->scoreText(*stage.player(0)), u"12,345");
}

// Five notices stand in a column; a sixth waits unticked and undrawn. The
// column stands still for the top notice's first second, then rises 30
// pixels a second and loses its top notice at every 30 pixels.
TEST_F(ContextHudTest, NoticesScrollUpFiveAtATime)
{
    HudStage stage(1);
    NetRole& role = stage.client(0);
    ContextHud* hud = stage.build(0);
    stage.world.asRole(role, [&] {
        for (char16_t i = 0; i < 6; ++i)
            hud->addNotice(0xFFFFC000, u"Bonus " + std::u16string(1, char16_t(u'1' + i)), u"1,000");
    });
    auto notices = [&] {
        std::vector<BonusNotice*> found;
        for (KivBase* child = hud->noticeHolder.getFirstChild(); child;
             child = static_cast<KivBase*>(child->pNext))
            found.push_back(static_cast<BonusNotice*>(child));
        return found;
    };
    const std::vector<BonusNotice*> column = notices();
    ASSERT_EQ(column.size(), 6u);
    for (BonusNotice* notice : column)
        EXPECT_EQ(notice->side, -1) << "slides in from the panels' side";

    stage.world.frame();
    for (int i = 0; i < 5; ++i)
        expectAt(column[size_t(i)]->homePosition, -400.0f, 190.0f - 30.0f * float(i), "notice " + std::to_string(i));
    EXPECT_EQ(column[5]->timeInState, 0.0) << "the sixth is not ticked";
    expectAt(column[5]->homePosition, 0.0f, 0.0f, "the sixth is not placed");
    // Drawn once they have slid in.
    stage.world.frames(59);
    drawOnce(stage, role, hud);
    const GraphicsBackend::Handle hudTexture = textureOf(u"hud");
    auto platesAt = [&](float y) {
        return std::count_if(quads().begin(), quads().end(), [&](const DrawnQuad& quad) {
            return quad.texture == hudTexture && std::fabs(quad.originY - y) < 0.5f;
        });
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(platesAt(190.0f - 30.0f * float(i)), 1) << "notice " << i;
    EXPECT_EQ(platesAt(40.0f), 0) << "the sixth is not drawn";

    stage.world.frames(35);
    EXPECT_FLOAT_EQ(hud->noticeScroll, 0.0f) << "still for the first second";
    stage.world.frames(55);
    EXPECT_NEAR(hud->noticeScroll, 15.0f, 0.7f) << "half a row half a second later";
    const float risen = column[0]->homePosition.y;
    EXPECT_EQ(risen, std::trunc(risen)) << "the column rises by whole pixels";
    EXPECT_GE(risen, 190.0f + 14.0f);
    EXPECT_LE(risen, 190.0f + 15.0f);

    int framesToDrop = 0;
    while (notices().size() == 6 && framesToDrop < 100) {
        stage.world.frame();
        ++framesToDrop;
    }
    EXPECT_NEAR(framesToDrop, 50, 2) << "a row a second";
    EXPECT_EQ(notices(), std::vector<BonusNotice*>(column.begin() + 1, column.end()));
    EXPECT_FLOAT_EQ(hud->noticeScroll, 0.0f);
    stage.world.frame();
    EXPECT_GT(column[5]->timeInState, 0.0) << "the sixth moves up into the column";
    expectAt(column[5]->homePosition, -400.0f, 70.0f, "the sixth in the fifth place");
}

// The beep sounds once each time the weapon cools below 0.15 after it ran
// above 0.3; a weapon that never ran that hot never beeps.
TEST_F(ContextHudTest, TheCoolDownBeepHasHysteresis)
{
    HudStage stage(1);
    NetRole& role = stage.client(0);
    const std::unique_ptr<ContextHud> hud = stage.detach(role, stage.build(0));
    PlayerObject* ship = stage.ship(0);
    ASSERT_NE(ship, nullptr);
    const uint32_t host = stage.world.hostOf(0);
    auto beeps = [&] {
        const std::vector<std::u16string> sounds = stage.world.presentation.of(host, u"sound");
        return std::count(sounds.begin(), sounds.end(), u"overheatBeep");
    };
    // The ship's own cooling runs in the world's frame; the heat is set after it.
    auto heatFrame = [&](float heat, bool bOverheated = false) {
        stage.world.frame();
        ship->heatReserve = 1.0f - heat;
        ship->bOverheated = bOverheated;
        stage.tick(role, hud.get());
    };
    const std::vector<float> warm = {0.0f, 0.08f, 0.16f, 0.24f, 0.28f, 0.24f, 0.16f, 0.08f, 0.0f};
    for (float heat : warm)
        heatFrame(heat);
    EXPECT_EQ(beeps(), 0) << "never above 0.3";

    const std::vector<float> rise = {0.04f, 0.2f, 0.32f, 0.6f, 1.0f};
    for (float heat : rise)
        heatFrame(heat);
    const std::vector<float> fall = {0.8f, 0.4f, 0.28f, 0.16f};
    for (float heat : fall)
        heatFrame(heat);
    EXPECT_EQ(beeps(), 0) << "not yet below 0.15";
    heatFrame(0.12f);
    EXPECT_EQ(beeps(), 1) << "below 0.15";
    for (float heat : {0.08f, 0.0f, 0.2f, 0.1f, 0.0f})
        heatFrame(heat);
    EXPECT_EQ(beeps(), 1) << "once until it runs hot again";

    // The gauge shows what is left of the reserve, dimmed while overheated.
    heatFrame(0.75f, true);
    EXPECT_FLOAT_EQ(hud->heatBar.fraction, 0.25f);
    EXPECT_EQ(hud->heatBar.color, 0xFF808080u);
    heatFrame(0.75f);
    EXPECT_EQ(hud->heatBar.color, 0xFFFFFFFFu);
}

// Between lives (or for a player without a ship) the heat gauge and the
// weapon level are left out; the rest of the display stands.
TEST_F(ContextHudTest, WithoutAShipTheShipsGaugesAreLeftOut)
{
    HudStage stage(1);
    NetRole& role = stage.client(0);
    ContextHud* hud = stage.build(0);
    PlayerInfo* player = stage.player(0);
    stage.world.frames(5);
    player->missiles = 5;
    const float numbersY = -226.0f;
    const float levelX = -371.0f + 80.0f;
    drawOnce(stage, role, hud);
    const size_t hudQuadsWithShip = spritesOf(u"hud");
    ASSERT_NE(stage.ship(0), nullptr);
    const std::u16string level = utf8ToWide(std::to_string(stage.ship(0)->weaponLevel()));
    EXPECT_EQ(textsNear(numbersY, levelX - 2.0f, levelX + 20.0f), level) << "the ship's weapon level";
    EXPECT_EQ(textsNear(numbersY, levelX - 42.0f, levelX - 20.0f), u"5") << "the missiles";

    player->ship.setTarget(nullptr);
    hud->heatBar.setFraction(0.5f);
    stage.world.asRole(role, [&] { hud->tick(0.0, 0.0); });
    EXPECT_FLOAT_EQ(hud->heatBar.fraction, 0.5f) << "no heat read";
    drawOnce(stage, role, hud);
    EXPECT_EQ(spritesOf(u"hud"), hudQuadsWithShip - 1) << "the panels without the gauge's fill";
    EXPECT_EQ(textsNear(numbersY, levelX - 2.0f, levelX + 20.0f), u"") << "no weapon level";
    EXPECT_EQ(textsNear(numbersY, levelX - 42.0f, levelX - 20.0f), u"5") << "the missiles stay";
    EXPECT_EQ(textsNear(224.0f, -400.0f, -308.0f), u"0") << "the score stays";
}

// The wave's bar takes the damage ratio while the wave has hit points; the
// percentage shows only above 0, and only where the controller shows the
// bar and the role is not the second player's.
TEST_F(ContextHudTest, TheWaveProgressBarShowsTheDamageDone)
{
    HudStage stage(1);
    NetRole& role = stage.client(0);
    ContextHud* hud = stage.build(0);
    StandInController* controller = stage.world.controller(role);
    GameStatistics& wave = controller->statistics;
    controller->bShowsWaveProgress = true;
    hud->progressBar.setFraction(0.4f);
    wave.hitPointsSpawned = 0;
    stage.world.frame();
    EXPECT_FLOAT_EQ(hud->progressBar.fraction, 0.4f) << "left as it was without hit points";

    wave.hitPointsSpawned = 200;
    wave.damageDealt = 0;
    stage.world.frame();
    EXPECT_FLOAT_EQ(hud->progressBar.fraction, 0.0f);
    drawOnce(stage, role, hud);
    EXPECT_EQ(spritesAt(u"progressBoss", 0.0f, 225.0f), 1u) << "the empty bar";
    EXPECT_EQ(textsNear(225.0f, -60.0f, 60.0f), u"") << "no percentage at 0";

    wave.damageDealt = 50;
    stage.world.frame();
    EXPECT_FLOAT_EQ(hud->progressBar.fraction, 0.25f);
    drawOnce(stage, role, hud);
    EXPECT_EQ(textsNear(225.0f, -60.0f, 60.0f), u"25.00%") << "the percentage on the bar";

    controller->bShowsWaveProgress = false;
    drawOnce(stage, role, hud);
    EXPECT_EQ(spritesOf(u"progressBoss"), 0u);
    controller->bShowsWaveProgress = true;
    role.bHostedGame = true;
    drawOnce(stage, role, hud);
    role.bHostedGame = false;
    EXPECT_EQ(spritesOf(u"progressBoss"), 0u) << "the second player's display has no wave bar";
}

// The panels sit on the left, or mirrored on the right; the score ends at
// the panel's inner mark on the left and starts there on the right.
TEST_F(ContextHudTest, ThePanelsStandOnTheirSide)
{
    for (bool bRightToLeft : {false, true}) {
        writeLayoutDirection(bRightToLeft);
        HudStage stage(1);
        NetRole& role = stage.client(0);
        ContextHud* hud = stage.build(0);
        const float s = float(hud->side);
        EXPECT_EQ(hud->side, bRightToLeft ? 1 : -1);
        stage.world.frames(5);
        PlayerInfo* own = stage.player(0);
        own->lives = 4;
        own->missiles = 5;
        own->foodCount = 17;
        drawOnce(stage, role, hud);
        EXPECT_EQ(cornersAt(u"hud", 400.0f * s, 240.0f), 1u) << "top panel";
        EXPECT_EQ(cornersAt(u"hud", 466.0f * s, -240.0f), 1u) << "bottom panel";
        if (bRightToLeft)
            EXPECT_EQ(textsNear(224.0f, 308.0f, 400.0f), u"0") << "score from the mark rightwards";
        else
            EXPECT_EQ(textsNear(224.0f, -400.0f, -308.0f), u"0") << "score up to the mark";
        // Lives, missiles, the ship's weapon level and food, left to right.
        ASSERT_NE(stage.ship(0), nullptr);
        const std::u16string numbers[4] = {u"4", u"5", utf8ToWide(std::to_string(stage.ship(0)->weaponLevel())), u"17"};
        const float numbersX = bRightToLeft ? 259.0f : -371.0f;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(textsNear(-226.0f, numbersX + 40.0f * float(i) - 2.0f, numbersX + 40.0f * float(i) + 20.0f),
                      numbers[i])
                << "number " << i;
    }
}

// The score board of a network game: a backdrop as tall as the players,
// a title, one row per player, and what it shows changes every 3 seconds.
TEST_F(ContextHudTest, TheScoreBoardListsOneToFourPlayers)
{
    const float halfLine = float(font(u"fontSmall")->fontHeight) / 2.0f;
    const char16_t* const names[4] = {u"Ace", u"Blue", u"Cat", u"Dee"};
    const int32_t scores[4] = {12345, 980, 45600, 7};
    const char16_t* const shown[4] = {u"12,345", u"980", u"45,600", u"7"};
    for (int players = 1; players <= 4; ++players) {
        HudStage stage(players, NetRole::GAME_LAN);
        NetRole& role = stage.client(0);
        ContextHud* hud = stage.build(0);
        stage.world.frame();
        for (int i = 0; i < players; ++i) {
            PlayerInfo* player = stage.world.player(i, &role);
            player->name = names[i];
            player->score = scores[i];
        }
        drawOnce(stage, role, hud);
        EXPECT_EQ(cornersAt(u"gui-game-scoreboard", 190.0f, 240.0f - 20.0f * float(players + 1)), 1u)
            << players << " players";
        EXPECT_EQ(textsNear(238.0f - halfLine, 190.0f, 400.0f), Language::active()->getText(STR_SCORE)) << "title";
        for (int row = 0; row < players; ++row) {
            const float y = 218.0f - 20.0f * float(row) - halfLine;
            EXPECT_EQ(textsNear(y, 195.0f, 330.0f), names[row]) << players << " players, name " << row;
            EXPECT_EQ(textsNear(y, 340.0f, 400.0f), shown[row]) << players << " players, value " << row;
        }
        EXPECT_EQ(textsNear(218.0f - 20.0f * float(players) - halfLine, 190.0f, 400.0f), u"") << players << " players";
    }

    HudStage stage(2, NetRole::GAME_LAN);
    ContextHud* hud = stage.build(0);
    struct Moment {
        int frames;
        int32_t mode;
    };
    int done = 0;
    for (const Moment& moment : {Moment{295, 0}, Moment{305, 1}, Moment{605, 2}, Moment{905, 0}}) {
        stage.world.frames(moment.frames - done);
        done = moment.frames;
        EXPECT_EQ(hud->boardMode, moment.mode) << "after " << moment.frames << " frames";
    }
}

TEST_F(ContextHudTest, GamesAtOneComputerHaveNoScoreBoard)
{
    for (int32_t gameType : {NetRole::GAME_LOCAL, NetRole::GAME_HOSTED}) {
        HudStage stage(1, gameType);
        NetRole& role = stage.client(0);
        ContextHud* hud = stage.build(0);
        stage.world.frame();
        drawOnce(stage, role, hud);
        EXPECT_EQ(spritesOf(u"gui-game-scoreboard"), 0u) << "game type " << gameType;
        EXPECT_EQ(textNear(230.0f, 190.0f, 400.0f), 0u) << "game type " << gameType;
    }
}

// In a language read right to left the board moves to the left.
TEST_F(ContextHudTest, TheScoreBoardMirrorsForRightToLeft)
{
    writeLayoutDirection(true);
    HudStage stage(2, NetRole::GAME_INTERNET);
    NetRole& role = stage.client(0);
    ContextHud* hud = stage.build(0);
    stage.world.frame();
    stage.world.player(0, &role)->name = u"Ace";
    drawOnce(stage, role, hud);
    EXPECT_EQ(cornersAt(u"gui-game-scoreboard", -190.0f, 180.0f), 1u);
    const float halfLine = float(font(u"fontSmall")->fontHeight) / 2.0f;
    EXPECT_EQ(textsNear(218.0f - halfLine, -330.0f, -195.0f), u"Ace") << "first name";
    EXPECT_EQ(textNear(218.0f - halfLine, 195.0f, 400.0f), 0u) << "nothing on the right";
}

// A name too wide for the board's name column is cut at whole characters
// with "..." to fit; the stored name stays as it was.
TEST_F(ContextHudTest, LongNamesAreCutAtWholeCharactersToFit)
{
    FontQuad& small = *font(u"fontSmall");
    auto width = [&](const std::u16string& text) { return small.measureText(text, false).x; };
    EXPECT_EQ(ContextHud::boardName(u"Ace"), u"Ace");
    const std::u16string wide(40, u'W');
    const std::u16string cut = ContextHud::boardName(wide);
    ASSERT_GT(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), u"...");
    EXPECT_EQ(cut.substr(0, cut.size() - 3), std::u16string(cut.size() - 3, u'W'));
    EXPECT_LE(width(cut), 128.0f);
    EXPECT_GT(width(std::u16string(cut.size() - 2, u'W') + u"..."), 128.0f) << "as long as fits";

    // A character outside the basic plane is two code units: never split.
    for (size_t before = 0; before < 24; ++before) {
        const std::u16string name = std::u16string(before, u'W') + u"\xD83D\xDE00" + std::u16string(30, u'W');
        const std::u16string shown = ContextHud::boardName(name);
        ASSERT_GE(shown.size(), 3u);
        const std::u16string kept = shown.substr(0, shown.size() - 3);
        EXPECT_EQ(name.compare(0, kept.size(), kept), 0) << before;
        if (!kept.empty()) {
            const char16_t last = kept.back();
            EXPECT_FALSE(last >= 0xD800 && last <= 0xDBFF) << "a pair split after " << before << " letters";
        }
    }

    HudStage stage(2, NetRole::GAME_LAN);
    NetRole& role = stage.client(0);
    ContextHud* hud = stage.build(0);
    stage.player(0)->name = wide;
    stage.world.frame();
    drawOnce(stage, role, hud);
    EXPECT_EQ(stage.player(0)->name, wide);
    for (const DrawnQuad& quad : quads()) {
        if (quad.top < 225.0f && quad.top > 190.0f && quad.left > 190.0f) {
            EXPECT_LE(quad.left + quad.width, 400.0f) << "nothing runs off the board";
        }
    }
}

// The developer's counters appear with bit 0x100 of the debug level: the
// draw list is the same with three lines of text added at the top centre.
TEST_F(ContextHudTest, TheDebugBitAddsThePlanetAndWaveLines)
{
    HudStage stage(1);
    NetRole& role = stage.client(0);
    ContextHud* hud = stage.build(0);
    StandInController* controller = stage.world.controller(role);
    controller->planet = 3;
    controller->wave = 25;
    controller->waveInPlanet = 4;
    controller->gameProgress = 25.0f / 120.0f;
    controller->planetProgress = 2.0f / 11.0f;
    stage.world.frames(3);
    drawOnce(stage, role, hud);
    const std::vector<DrawnQuad> plain = quads();
    stage.world.core.debugLevel = 0x100;
    drawOnce(stage, role, hud);
    stage.world.core.debugLevel = 0;
    const std::vector<DrawnQuad> debug = quads();
    ASSERT_GT(debug.size(), plain.size());

    const float halfLine = float(font(u"fontSmall")->fontHeight) / 2.0f;
    // Planet 3 is 2/11 done, wave 25 of the game 25/120, the fourth of its planet.
    const struct {
        float y;
        const char16_t* text;
    } lines[] = {{230.0f, u"planet 3 (18.18%)"}, {210.0f, u"wave 25 (20.83%)"}, {190.0f, u"waveInPlanet 3-4"}};
    for (const auto& line : lines)
        EXPECT_EQ(textsNear(line.y - halfLine, -150.0f, 150.0f, 9.0f), line.text) << "line at " << line.y;
    // Every quad of the plain list, in order, and nothing else but the lines.
    size_t next = 0;
    for (const DrawnQuad& quad : debug) {
        const bool bSame = next < plain.size() && quad.texture == plain[next].texture &&
                           quad.left == plain[next].left && quad.top == plain[next].top;
        if (bSame) {
            ++next;
            continue;
        }
        const float centreY = quad.top - quad.height / 2.0f;
        EXPECT_TRUE(std::fabs(centreY - (210.0f - halfLine)) <= 32.0f && std::fabs(quad.left) < 160.0f)
            << "an extra quad at " << quad.left << ", " << quad.top;
    }
    EXPECT_EQ(next, plain.size());
}

// The messenger lines are drawn on the first player's display, never on
// the second player's at the same computer.
TEST_F(ContextHudTest, MessengerLinesShowUnlessSecondPlayer)
{
    HudStage stage(1);
    NetRole& role = stage.client(0);
    ContextHud* hud = stage.build(0);
    hud->messengerLines[1].showText(u"WAVE 1", 5.0);
    stage.world.frames(150);
    drawOnce(stage, role, hud);
    EXPECT_GE(textNear(60.0f, -150.0f, 150.0f, 25.0f), 5u) << "the large line's letters";
    role.bHostedGame = true;
    drawOnce(stage, role, hud);
    role.bHostedGame = false;
    EXPECT_EQ(textNear(60.0f, -150.0f, 150.0f, 25.0f), 0u);
}

// With no local player yet the display draws only its own children.
TEST_F(ContextHudTest, WithoutALocalPlayerOnlyItsChildrenAreDrawn)
{
    HudStage stage(1);
    NetRole& role = stage.client(0);
    const std::unique_ptr<ContextHud> hud = stage.detach(role, stage.build(0));
    hud->messengerLines[1].showText(u"WAVE 1", 5.0);
    hud->addNotice(0xFFFFC000, u"Bonus", u"1,000");
    // Another host's view of the same world: no player of its own there.
    const uint32_t host = role.hostUID;
    for (int frame = 0; frame < 150; ++frame) {
        stage.world.frame();
        role.hostUID = host + 1000;
        stage.tick(role, hud.get());
        role.hostUID = host;
    }
    role.hostUID = host + 1000;
    drawOnce(stage, role, hud.get());
    role.hostUID = host;
    EXPECT_TRUE(quads().empty());
    EXPECT_EQ(hud->noticeHolder.getFirstChild()->timeInState, 0.0) << "nothing ticked past the check";
}

// The touch buttons show in touch input only: pause always, the missile
// while there are missiles, fire with a fire button; the crosshair when the
// ship follows the finger.
TEST_F(ContextHudTest, TouchControlsShowInTouchInput)
{
    HudStage stage(1);
    NetRole& role = stage.client(0);
    stage.world.controls(0).touchFire = 2;
    ContextHud* hud = stage.build(0);
    ASSERT_EQ(hud->side, -1);
    PlayerInfo* player = stage.player(0);
    stage.world.frame();
    drawOnce(stage, role, hud);
    EXPECT_EQ(spritesOf(u"hud-touchscreen"), 0u) << "mouse input";
    EXPECT_EQ(spritesOf(u"crosshair"), 0u) << "mouse input";

    input.setInputMode(KivInput::INPUT_TOUCH);
    struct Case {
        const char* name;
        int32_t missiles;
        int32_t firing;
        int32_t control;
        bool bMissile, bFire, bCrosshair;
    };
    const Case cases[] = {
        {"everything", 2, 2, 0, true, true, true},
        {"no missiles", 0, 2, 0, false, true, true},
        {"second finger fires", 2, 3, 0, true, false, true},
        {"relative control", 2, 1, 1, true, true, false},
    };
    for (const Case& c : cases) {
        stage.world.controls(0).touchFire = c.firing;
        stage.world.controls(0).touchControl = c.control;
        player->missiles = c.missiles;
        player->pointerTarget = {30.0f, -40.0f, 0.0f};
        stage.world.asRole(role, [&] { hud->tick(0.0, 0.0); });
        drawOnce(stage, role, hud);
        EXPECT_EQ(spritesAt(u"hud-touchscreen", 200.0f, 210.0f), 1u) << c.name << ": pause";
        EXPECT_EQ(spritesAt(u"hud-touchscreen", 370.0f, 210.0f), c.bMissile ? 1u : 0u) << c.name << ": missile";
        EXPECT_EQ(spritesAt(u"hud-touchscreen", 370.0f, -210.0f), c.bFire ? 1u : 0u) << c.name << ": fire";
        EXPECT_EQ(spritesAt(u"crosshair", 30.0f, -40.0f), c.bCrosshair ? 1u : 0u) << c.name << ": crosshair";
    }
    role.bHostedGame = true;
    stage.world.controls(0).touchControl = 0;
    drawOnce(stage, role, hud);
    role.bHostedGame = false;
    EXPECT_EQ(spritesOf(u"crosshair"), 0u) << "the second player at the computer steers by keys";
}

// The server's copy of the display neither ticks nor draws.
TEST_F(ContextHudTest, TheServersCopyDoesNothing)
{
    HudStage stage(1);
    NetRole& server = *stage.world.server;
    ContextHud* hud = stage.build(server);
    hud->addNotice(0xFFFFC000, u"Bonus", u"1,000");
    hud->messengerLines[1].showText(u"WAVE 1", 5.0);
    stage.world.frames(150);
    drawOnce(stage, server, hud);
    EXPECT_TRUE(quads().empty());
    EXPECT_EQ(hud->noticeHolder.getFirstChild()->timeInState, 0.0);
}

// A number too wide for its place is cut at whole characters too: the
// panel's counters keep to their 40-pixel slots, the board's values to the
// room right of the names.
TEST_F(ContextHudTest, NumbersTooWideForTheirPlaceAreCut)
{
    HudStage stage(2, NetRole::GAME_LAN);
    NetRole& role = stage.client(0);
    ContextHud* hud = stage.build(0);
    stage.world.frames(5);
    PlayerInfo* own = stage.player(0);
    own->lives = 3;
    own->missiles = 1234567;
    stage.world.player(1, &role)->score = 2000000000;
    drawOnce(stage, role, hud);
    const float missilesX = -371.0f + 40.0f;
    for (const DrawnQuad& quad : quads()) {
        const float centreY = quad.top - quad.height / 2.0f;
        if (std::fabs(centreY + 226.0f) < 10.0f && quad.left >= missilesX - 1.0f && quad.left < missilesX + 39.0f) {
            EXPECT_LE(quad.left + quad.width, missilesX + 40.0f) << "into the next counter's slot";
        }
        if (quad.top < 205.0f && quad.top > 185.0f && quad.left > 190.0f) {
            EXPECT_TRUE(quad.left + quad.width <= 199.0f + 128.0f + 1.0f || quad.left >= 199.0f + 128.0f)
                << "a value over the names";
        }
    }
    // Cut at whole digits, "..." after the count's first ones.
    const std::u16string cut = textsNear(-226.0f, missilesX - 2.0f, missilesX + 38.0f);
    ASSERT_TRUE(cut.ends_with(u"...")) << wideToUtf8(cut);
    const std::u16string digits = cut.substr(0, cut.size() - 3);
    EXPECT_FALSE(digits.empty());
    EXPECT_TRUE(std::u16string(u"1234567").starts_with(digits)) << wideToUtf8(cut);
    EXPECT_EQ(own->missiles, 1234567);
}

// The score board of a network game, with its title, names and values,
// stands inside the screen at every display size the options offer, with
// and without letterboxing, whatever it shows.
TEST_F(ContextHudTest, TheScoreBoardStandsInsideTheScreenAtEveryDisplaySize)
{
    graphics.window.modes.clear();
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{
             {640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 800}, {1366, 768}, {1920, 1080}, {2560, 1600}})
        graphics.window.modes.push_back(DisplayMode{width, height, PixelLayout::X8R8G8B8, 60});
    graphics.graphics.reset();
    graphics.graphics = std::make_unique<KivGraphics>(graphics.configuration, graphics.window, graphics.device);
    KivGraphics& device = *graphics.graphics;
    std::vector<std::pair<int32_t, int32_t>> sizes;
    for (KivBase* node = device.videoModes.getFirstChild(); node; node = static_cast<KivBase*>(node->pNext))
        sizes.emplace_back(static_cast<VideoMode*>(node)->width, static_cast<VideoMode*>(node)->height);
    ASSERT_FALSE(sizes.empty());

    HudStage stage(4, NetRole::GAME_LAN);
    NetRole& role = stage.client(0);
    ContextHud* hud = stage.build(0);
    stage.world.frame();
    for (const auto& [width, height] : sizes) {
        for (bool bLetterbox : {false, true}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + (bLetterbox ? " letterboxed" : ""));
            device.changePresentationParameters(width, height, true, bLetterbox, true, false);
            device.restorePresentation(true);
            for (int32_t mode = 0; mode < 3; ++mode) {
                hud->boardMode = mode;
                drawOnce(stage, role, hud);
                // A new presentation gives the textures new handles as they are drawn.
                const GraphicsBackend::Handle board = textureOf(u"gui-game-scoreboard");
                const GraphicsBackend::Handle panels = textureOf(u"hud");
                for (const DrawnQuad& quad : quads()) {
                    if (quad.texture == panels)
                        continue;  // the ship's panels reach past the edges by design
                    const bool bBoard = quad.texture == board;
                    EXPECT_GE(quad.left, -400.0f) << "mode " << mode << (bBoard ? " backdrop" : " text");
                    EXPECT_LE(quad.left + quad.width, 400.0f) << "mode " << mode << (bBoard ? " backdrop" : " text");
                    EXPECT_LE(quad.top, 240.0f) << "mode " << mode << (bBoard ? " backdrop" : " text");
                    EXPECT_GE(quad.top - quad.height, -240.0f) << "mode " << mode << (bBoard ? " backdrop" : " text");
                }
            }
        }
    }
}

// What a player of a network game sees of the display stands inside the
// picture, in window pixels, at every display size the options offer: full
// screen with and without the bars that keep the design's shape, and in a
// window. Only the two ship panels' sprites reach past the picture's edges,
// by design; their numbers, the score board, its titles, names and values do
// not, whatever the board shows.
TEST_F(ContextHudTest, EveryTextAndTheBoardStandInsideThePictureAtEveryDisplaySize)
{
    graphics.window.modes.clear();
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{
             {640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 800}, {1366, 768}, {1920, 1080}, {2560, 1600}})
        graphics.window.modes.push_back(DisplayMode{width, height, PixelLayout::X8R8G8B8, 60});
    graphics.window.desktop = graphics.window.modes.back();
    graphics.window.area = WorkArea{0, 0, 2560, 1600};
    graphics.graphics.reset();
    graphics.graphics = std::make_unique<KivGraphics>(graphics.configuration, graphics.window, graphics.device);
    KivGraphics& device = *graphics.graphics;

    HudStage stage(4, NetRole::GAME_LAN);
    NetRole& role = stage.client(0);
    ContextHud* hud = stage.build(0);
    stage.world.frame();
    struct Presentation {
        const char* name;
        bool bFullScreen, bLetterbox;
    };
    for (KivBase* node = device.videoModes.getFirstChild(); node; node = static_cast<KivBase*>(node->pNext)) {
        const auto* mode = static_cast<VideoMode*>(node);
        for (const Presentation& presentation : {Presentation{"full screen", true, false},
                                                 Presentation{"full screen with bars", true, true},
                                                 Presentation{"window", false, true}}) {
            SCOPED_TRACE(std::to_string(mode->width) + "x" + std::to_string(mode->height) + " " + presentation.name);
            device.changePresentationParameters(mode->width, mode->height, presentation.bFullScreen,
                                                presentation.bLetterbox, true, false);
            device.restorePresentation(true);
            stage.world.frame();
            // Each frame starts by clearing the back buffer, which leaves the
            // picture's viewport set.
            device.clear();
            const PictureRect picture = device.pictureRect;
            for (int32_t boardMode = 0; boardMode < 3; ++boardMode) {
                hud->boardMode = boardMode;
                drawOnce(stage, role, hud);
                const GraphicsBackend::Handle panels = textureOf(u"hud");
                const GraphicsBackend::Handle board = textureOf(u"gui-game-scoreboard");
                for (const DrawnQuad& quad : quads()) {
                    if (quad.texture == panels)
                        continue;
                    const std::string what =
                        (quad.texture == board ? "board" : "text") + std::string(" of board mode ") +
                        std::to_string(boardMode) + " drawn at (" + std::to_string(quad.originX) + ", " +
                        std::to_string(quad.originY) + ")";
                    EXPECT_GE(quad.pixelLeft, float(picture.left) - 0.01f) << what;
                    EXPECT_LE(quad.pixelRight, float(picture.right) + 0.01f) << what;
                    EXPECT_GE(quad.pixelTop, float(picture.top) - 0.01f) << what;
                    EXPECT_LE(quad.pixelBottom, float(picture.bottom) + 0.01f) << what;
                }
            }
        }
    }
}
