// The controller's messenger lines, tips, speech bubbles and zone markers:
// what the clients show, and that the server shows nothing.

#include "GameFlowWorld.h"

#include "core/ChildIterator.h"
#include "flow/ContextHud.h"
#include "media/TextLabel.h"
#include "text/Language.h"
#include "world/MessengerLetter.h"
#include "world/WarningStrip.h"
#include "app/ProfileData.h"
#include "core/Packet.h"

namespace {

std::u16string labelText(GameController& controller, int32_t messenger)
{
    auto* label = dynamic_cast<TextLabel*>(lineOf(controller, messenger).getFirstChild());
    return label ? label->text : u"";
}

}  // namespace

class GameControllerMessengerTest : public GameFlowWorld {
protected:
    // The controller stands at the opening: no line of its own is shown.
    void startQuiet(int clients = 1, int32_t gameType = NetRole::GAME_LOCAL)
    {
        gameFlowServices().makeStoryOverlay = [] { return static_cast<KivBase*>(new StandInPauseMenu); };
        gameFlowServices().selectStory = [](KivBase*, int32_t) {};
        start(clients, gameType);
    }
    void send(const std::function<void(GameController&)>& call)
    {
        world->asServer([&] { call(*server()); });
        world->frames(20);
    }
};

// A text index shows the language's text; index 0 shows the string; an
// empty string clears the line. The server's own display stays empty.
TEST_F(GameControllerMessengerTest, LinesShowTextsByIndexOrAsTheyAreOnClientsOnly)
{
    startQuiet();
    send([](GameController& c) {
        c.setMessage(9, STR_TIPNEWUNLOCKABLES, 5.0f, u"ignored");
        c.setMessage(8, 0, 5.0f, u"Hello there");
        c.setMessage(2, 0, 3.0f, u"Wave 7");
    });
    EXPECT_EQ(labelText(*client(), 9), english(STR_TIPNEWUNLOCKABLES));
    EXPECT_EQ(labelText(*client(), 8), u"Hello there");
    EXPECT_EQ(shownLetters(*client(), 2), u"Wave 7");
    for (int32_t messenger : {1, 2, 3, 8, 9})
        EXPECT_EQ(lineOf(*server(), messenger).getFirstChild(), nullptr) << messenger;
    send([](GameController& c) { c.setMessage(8, 0, 5.0f, u""); });
    EXPECT_EQ(lineOf(*client(), 8).getFirstChild(), nullptr);
    EXPECT_EQ(labelText(*client(), 9), english(STR_TIPNEWUNLOCKABLES));
}

// A player message reaches only the machine of its host.
TEST_F(GameControllerMessengerTest, APlayerMessageReachesOnlyItsHost)
{
    startQuiet(2, NetRole::GAME_LAN);
    const uint32_t second = world->hostOf(1);
    send([&](GameController& c) { c.setPlayerMessage(second, 8, STR_TIPZOMBIE1, 10.0); });
    EXPECT_EQ(labelText(*client(1), 8), english(STR_TIPZOMBIE1));
    EXPECT_EQ(lineOf(*client(0), 8).getFirstChild(), nullptr);
}

// Tips take the bottom lines in a game on one computer with in-game help:
// a second index 0 with an empty text leaves line 9 alone, with a text it
// shows the text. Without help, or in a network game, nothing shows.
TEST_F(GameControllerMessengerTest, TipsOnlyInALocalGameWithHelp)
{
    startQuiet();
    send([](GameController& c) {
        c.setMessage(9, 0, 5.0f, u"before");
        c.showTip(STR_TIPOVERHEAT1, 0, u"", u"", 5.0);
    });
    EXPECT_EQ(labelText(*client(), 8), english(STR_TIPOVERHEAT1));
    EXPECT_EQ(labelText(*client(), 9), u"before");
    send([](GameController& c) { c.showTip(STR_TIPOVERHEAT1, 0, u"", u"Press M", 5.0); });
    EXPECT_EQ(labelText(*client(), 9), u"Press M");
    configuration.bInGameHelp = false;
    send([](GameController& c) { c.showTip(STR_TIPWEAKNESS1, STR_TIPWEAKNESS2, u"", u"", 5.0); });
    EXPECT_EQ(labelText(*client(), 8), english(STR_TIPOVERHEAT1));
}

TEST_F(GameControllerMessengerTest, NoTipsInANetworkGame)
{
    startQuiet(1, NetRole::GAME_LAN);
    send([](GameController& c) { c.showTip(STR_TIPWEAKNESS1, STR_TIPWEAKNESS2, u"", u"", 5.0); });
    EXPECT_EQ(lineOf(*client(), 8).getFirstChild(), nullptr);
    EXPECT_EQ(lineOf(*client(), 9).getFirstChild(), nullptr);
}

// A zone marker is a plain object of each client's hazard layer at whole
// pixels: never registered, never on the server.
TEST_F(GameControllerMessengerTest, ZoneMarkersAppearOnClientsOnly)
{
    startQuiet();
    send([](GameController& c) { c.showZoneStrip({10.7f, -216.4f, 0.0f}, 320.0f, false); });
    auto* strip = dynamic_cast<WarningStrip*>(client()->pHazardLayer->getFirstChild());
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->isValidUID());
    EXPECT_EQ(strip->position.x, 10.0f);
    EXPECT_EQ(strip->position.y, -216.0f);
    EXPECT_EQ(server()->pHazardLayer->getFirstChild(), nullptr);
    EXPECT_EQ(world->settle(), "");
}

// The flow's own lines: planet 0's name as the game arrives, then
// "Wave 0" as the prologue's wave is built.
TEST_F(GameControllerMessengerTest, TheFlowNamesThePlanetAndTheWave)
{
    start();
    ASSERT_TRUE(play([&] { return client()->state == GameController::STATE_EN_ROUTE; }, 30.0));
    world->frames(5);
    EXPECT_EQ(shownLetters(*client(), 2), english(STR_PLANETNAME0));
    ASSERT_TRUE(play([&] { return client()->state == GameController::STATE_NEXT_WAVE; }, 30.0));
    world->frames(5);
    EXPECT_EQ(shownLetters(*client(), 2), u"Wave 0");
}

// A game lost at planet 5's boss always shows the mystery ship's tip.
TEST_F(GameControllerMessengerTest, AGameLostAtTheMysteryShipShowsItsTip)
{
    GameController saver;
    saver.local_setWave(50);
    Packet saved;
    saver.serializeProgress(false, saved);
    for (int32_t value : {0, 3, 0, 2, 1000000, 1000000, 0, 0})
        saved.doInt(value);
    profiles.currentProfile().saveSavegamePacket(ProfileData::SAVEGAME_WAVE, saved);
    start();
    bAutokill = false;
    ASSERT_TRUE(playToState(GameController::STATE_WAVE_RUNNING));
    world->asServer([&] { world->player(0)->setLives(0); });
    ASSERT_TRUE(playToState(GameController::STATE_GAME_OVER));
    world->frames(20);
    EXPECT_EQ(labelText(*client(), 8), english(STR_TIPMYSTERY1));
    EXPECT_EQ(labelText(*client(), 9), english(STR_TIPMYSTERY2));
    EXPECT_EQ(shownLetters(*client(), 2), english(STR_GAMEOVER));
}
