// The controller's picture with the developer displays: the collision
// circles on every copy, the wave, planet and game counters on the server's
// copy only, nothing of either without the debug bit.

#include "GameFlowWorld.h"

#include "core/Utf8.h"
#include "support/ShownTexts.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int32_t kDeveloperDisplays = 0x100;
// A text's first quad has its top-left corner at the text's point, but for
// the half unit by which a sprite of odd size is moved.
constexpr float kCornerSlack = 1.0f;

}  // namespace

class GameControllerStatisticsTest : public GameFlowWorld {
protected:
    // Draws the role's controller; the texts it drew in the order drawn.
    std::vector<ShownText> textsDrawn(NetRole& role)
    {
        engine.device.drawn.clear();
        engine.device.calls.clear();
        world->asRole(role, [&] { controller(role)->render(); });
        ResourceManager& resources = *engine.engine->pResourceManager;
        return textsShown(engine.device, {dynamic_cast<FontQuad*>(resources.find(false, u"fontTiny")),
                                          dynamic_cast<FontQuad*>(resources.find(false, u"fontSmall"))});
    }
    int32_t drawnTotal(NetRole& role)
    {
        engine.device.drawn.clear();
        world->asRole(role, [&] { controller(role)->render(); });
        return int32_t(engine.device.drawn.size());
    }
};

TEST_F(GameControllerStatisticsTest, TheCountersShowOnTheServersCopyWithTheDebugBitOnly)
{
    start();
    bAutokill = false;
    ASSERT_TRUE(playToState(GameController::STATE_WAVE_RUNNING));
    NetRole& onServer = *world->server;
    NetRole& onClient = *world->clients[0];
    world->core.debugLevel = 0;
    EXPECT_TRUE(textsDrawn(onServer).empty());
    const int32_t plainClient = drawnTotal(onClient);
    world->core.debugLevel = kDeveloperDisplays;

    // Every counter of the three records its own value: the wave's 1xx, the
    // planet's 2xx, the game's 3xx.
    GameController& shown = *controller(onServer);
    const struct {
        int32_t GameStatistics::*counter;
        const char16_t* label;
    } rows[] = {
        {&GameStatistics::score, u"score"},
        {&GameStatistics::shotsFired, u"shotsFired"},
        {&GameStatistics::shotsImpacted, u"shotsImpacted"},
        {&GameStatistics::missilesUsed, u"missilesUsed"},
        {&GameStatistics::livesLost, u"livesLost"},
        {&GameStatistics::powerupsSpawned, u"powerupsSpawned"},
        {&GameStatistics::powerupsCollected, u"powerupsCollected"},
        {&GameStatistics::foodSpawned, u"foodSpawned"},
        {&GameStatistics::foodCollected, u"foodCollected"},
        {&GameStatistics::coinsSpawned, u"coinsSpawned"},
        {&GameStatistics::coinsCollected, u"coinsCollected"},
        {&GameStatistics::enemiesSpawned, u"enemiesSpawned"},
        {&GameStatistics::enemiesKilled, u"enemiesKilled"},
        {&GameStatistics::largestMultikill, u"largestMultikill"},
        {&GameStatistics::wavesFlown, u"wavesFlown"},
    };
    std::vector<std::u16string> expected = {u"wave time: 1.500", u"planet time: 2.250", u"game time: 3.125"};
    shown.waveStatistics.playTime = 1.5;
    shown.planetStatistics.playTime = 2.25;
    shown.gameStatistics.playTime = 3.125;
    for (int32_t row = 0; row < int32_t(std::size(rows)); ++row) {
        shown.waveStatistics.*rows[row].counter = 100 + row;
        shown.planetStatistics.*rows[row].counter = 200 + row;
        shown.gameStatistics.*rows[row].counter = 300 + row;
        const std::u16string number = utf8ToWide(std::to_string(row));
        const std::u16string tail = row < 10 ? u"0" + number : number;
        expected.push_back(std::u16string(rows[row].label) + u": 1" + tail);
        expected.push_back(u"2" + tail);
        expected.push_back(u"3" + tail);
    }

    const std::vector<ShownText> drawn = textsDrawn(onServer);
    std::vector<std::u16string> read;
    for (const ShownText& text : drawn)
        read.push_back(text.text);
    EXPECT_EQ(read, expected);
    // The three times start at the centre, 20 apart downwards; then a row a
    // counter, 10 apart down from -100, each with the wave's value labelled
    // at the centre, the planet's 100 to the left and the game's 150.
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t line = 0; line < 3; ++line) {
        EXPECT_NEAR(drawn[line].left, 0.0f, kCornerSlack) << wideToUtf8(drawn[line].text);
        EXPECT_NEAR(drawn[line].top, -20.0f * float(line), kCornerSlack) << wideToUtf8(drawn[line].text);
    }
    for (size_t row = 0; row < std::size(rows); ++row) {
        const struct {
            const ShownText& text;
            float x;
        } columns[] = {{drawn[3 + 3 * row], 0.0f}, {drawn[4 + 3 * row], -100.0f}, {drawn[5 + 3 * row], -150.0f}};
        for (const auto& column : columns) {
            EXPECT_NEAR(column.text.left, column.x, kCornerSlack) << wideToUtf8(column.text.text);
            EXPECT_NEAR(column.text.top, -100.0f - 10.0f * float(row), kCornerSlack) << wideToUtf8(column.text.text);
        }
    }
    // The client's copy draws its display (with its own developer lines) but
    // none of the counters.
    for (const ShownText& text : textsDrawn(onClient))
        EXPECT_EQ(std::find(expected.begin(), expected.end(), text.text), expected.end()) << wideToUtf8(text.text);
    // The client draws the wave's three circles over its picture (and its
    // display adds its own developer lines).
    EXPECT_EQ(client()->targetList.countChildren(), 3);
    EXPECT_GE(drawnTotal(onClient), plainClient + 3);
}

// The second player at a shared computer sees the first one's picture; its
// own controller adds nothing to it but its display, even with the debug
// bit: no scene, no circles, no counters.
TEST_F(GameControllerStatisticsTest, TheSecondPlayerAtOneComputerDrawsOnlyItsDisplay)
{
    start(1, NetRole::GAME_HOSTED);
    bAutokill = false;
    ASSERT_TRUE(playToState(GameController::STATE_WAVE_RUNNING));
    NetRole& second = *world->clients[0];
    GameController& shown = *controller(second);
    ASSERT_NE(shown.pHud, nullptr);
    world->core.debugLevel = kDeveloperDisplays;
    const int32_t wholePicture = drawnTotal(second);

    second.bHostedGame = true;
    // What is drawn, with which texture and colour; the controller's own
    // camera is set before its display's, and moves nothing drawn.
    auto callsOf = [&](const std::function<void()>& draw) {
        engine.device.calls.clear();
        world->asRole(second, draw);
        std::vector<std::string> drawing;
        for (const std::string& call : engine.device.calls)
            if (call != "setTransforms")
                drawing.push_back(call);
        return drawing;
    };
    const std::vector<std::string> byController = callsOf([&] { shown.render(); });
    const std::vector<std::string> displayAlone = callsOf([&] { shown.pHud->renderFrame(); });
    second.bHostedGame = false;

    EXPECT_EQ(byController, displayAlone);
    const auto draws = [](const std::vector<std::string>& calls) {
        return std::count_if(calls.begin(), calls.end(), [](const std::string& call) { return call.starts_with("draw "); });
    };
    EXPECT_GT(draws(displayAlone), 0) << "the display's panels";
    EXPECT_LT(draws(byController), wholePicture) << "the scene and the circles are left out";
}
