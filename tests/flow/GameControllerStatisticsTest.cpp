// The controller's picture with the developer displays: the collision
// circles on every copy, the wave, planet and game counters on the server's
// copy only, nothing of either without the debug bit.

#include "GameFlowWorld.h"

#include "core/Utf8.h"
#include "support/FontDrawnText.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int32_t kDeveloperDisplays = 0x100;
// No glyph of the small fonts is wider: a further glyph beyond it starts
// another text.
constexpr float kGlyphWidest = 20.0f;

// A text drawn, and where the world transform put it.
struct ShownText {
    std::u16string text;
    float x, y;
};

}  // namespace

class GameControllerStatisticsTest : public GameFlowWorld {
protected:
    // Draws the role's controller; the texts it drew in the order drawn, each
    // where the first of its quads stands. A draw names the vertex buffer it
    // drew: a glyph, or a glyph cache line with its whole text. The glyphs of
    // one short text follow one another rightwards along one line.
    std::vector<ShownText> textsDrawn(NetRole& role)
    {
        engine.device.drawn.clear();
        engine.device.calls.clear();
        world->asRole(role, [&] { controller(role)->render(); });
        ResourceManager& resources = *engine.engine->pResourceManager;
        std::vector<ShownText> shown;
        bool bInWord = false;
        float lastX = 0.0f;
        size_t draw = 0;
        for (const std::string& call : engine.device.calls) {
            if (!call.starts_with("draw "))
                continue;
            const auto buffer = GraphicsBackend::Handle(std::stoull(call.substr(5)));
            const RecordingGraphicsBackend::Drawn& at = engine.device.drawn.at(draw++);
            FontDraw glyphOrLine;
            for (const char16_t* name : {u"fontTiny", u"fontSmall"})
                if (auto* font = dynamic_cast<FontQuad*>(resources.find(false, name)); font && glyphOrLine.text.empty())
                    glyphOrLine = fontDrawOfBuffer(*font, buffer);
            if (glyphOrLine.text.empty()) {
                bInWord = false;
                continue;
            }
            if (glyphOrLine.bGlyph && bInWord && std::fabs(at.y - shown.back().y) < 0.5f && at.x > lastX &&
                at.x - lastX < kGlyphWidest)
                shown.back().text += glyphOrLine.text;
            else
                shown.push_back({glyphOrLine.text, at.x, at.y});
            bInWord = glyphOrLine.bGlyph;
            lastX = at.x;
        }
        return shown;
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
    // A row a counter, 10 apart down from -100; in each the wave's column on
    // the right, the planet's left of it and the game's furthest left.
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t row = 0; row < std::size(rows); ++row) {
        const ShownText& wave = drawn[3 + 3 * row];
        const ShownText& planet = drawn[4 + 3 * row];
        const ShownText& game = drawn[5 + 3 * row];
        for (const ShownText* text : {&wave, &planet, &game})
            EXPECT_NEAR(text->y, -100.0f - 10.0f * float(row), 6.0f) << wideToUtf8(text->text);
        EXPECT_GT(wave.x, planet.x) << row;
        EXPECT_GT(planet.x, game.x) << row;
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
