// The overlay stack: the scenes of each stack, and how a client plays them:
// one scene at a time, a click or the local player's fire key skipping the
// one on screen (a held key or pointer only once), the second player of a shared
// computer skipping with the second key set, nothing skipped while the chat
// line is open, the stack finished after its last scene, and the scenes'
// closing wipe on the game's screen.
#include "shell/OverlayStack.h"
#include "media/KivInput.h"
#include "shell/OverlayStackSelectCall.h"
#include "core/Packet.h"

#include "core/Utf8.h"
#include "cutscenes/CutsceneCatalog.h"
#include "cutscenes/CutsceneEvents.h"
#include "engine/ContextManager.h"
#include "engine/FadingOverlay.h"
#include "flow/GameFlowServices.h"
#include "net/NetRole.h"
#include "world/ChatLine.h"

#include "support/NetManagerStage.h"
#include "support/RoleScope.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

TEST(OverlayStackTest, EveryStackPlaysItsScenesInOrder)
{
    using Entry = OverlayStack::SceneEntry;
    const std::vector<std::vector<Entry>> expected = {
        {{u"ContextCutsceneIntro1", 0, u""}, {u"ContextCutsceneIntro2", 0, u""}, {u"ContextCutsceneIntro3", 0, u""}},
        {{u"ContextCutsceneIntro4", 0, u""}, {u"ContextCutsceneIntro5", 0, u""}, {u"ContextCutsceneIntro6", 0, u""}},
        {{u"ContextCutsceneMapMarker", 1, u"musicTheme"}, {u"ContextCutsceneFoodDetour", 0, u""}},
        {{u"ContextCutsceneMapMarker", 2, u"musicPlim"}, {u"ContextCutsceneMeanwhile1", 0, u""}},
        {{u"ContextCutsceneMapMarker", 3, u"musicTheme"}, {u"ContextCutsceneLost", 0, u""}},
        {{u"ContextCutsceneMapMarker", 4, u"musicTheme"}, {u"ContextCutsceneComets", 0, u""}},
        {{u"ContextCutsceneMapMarker", 5, u"musicPlim"}, {u"ContextCutsceneMeanwhile2", 0, u""}},
        {{u"ContextCutsceneMapMarker", 6, u"musicTheme"}, {u"ContextCutsceneBillboard", 0, u""}},
        {{u"ContextCutsceneMapMarker", 7, u"musicTheme"}, {u"ContextCutsceneEnterprise", 0, u""}},
        {{u"ContextCutsceneMapMarker", 8, u"musicPlim"}, {u"ContextCutsceneMeanwhile3", 0, u""}},
        {{u"ContextCutsceneMapMarker", 9, u"musicTheme"}, {u"ContextCutsceneMeteors", 0, u""}},
        {{u"ContextCutsceneMapMarker", 10, u"musicTheme"}, {u"ContextCutsceneNap", 0, u""}},
        {{u"ContextCutsceneArrivingAtSol", 0, u""}, {u"ContextCutsceneMeanwhile4", 0, u""}},
        {{u"ContextCutsceneWin", 0, u""}, {u"ContextCutsceneTheEnd", 0, u""}},
    };
    for (int32_t stack = 1; stack <= 14; ++stack) {
        const std::vector<Entry> got = OverlayStack::scenesOf(stack);
        const std::vector<Entry>& want = expected[size_t(stack - 1)];
        ASSERT_EQ(got.size(), want.size()) << "stack " << stack;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].className, want[i].className) << "stack " << stack << " scene " << i;
            EXPECT_EQ(got[i].chapter, want[i].chapter) << "stack " << stack << " scene " << i;
            EXPECT_EQ(got[i].music, want[i].music) << "stack " << stack << " scene " << i;
        }
    }
    EXPECT_TRUE(OverlayStack::scenesOf(0).empty());
    EXPECT_TRUE(OverlayStack::scenesOf(15).empty());
}

TEST(OverlayStackTest, EveryStorySceneOfTheStacksCanBeMade)
{
    const std::vector<std::u16string>& known = CutsceneCatalog::classNames();
    for (int32_t stack = 1; stack <= 14; ++stack) {
        for (const OverlayStack::SceneEntry& entry : OverlayStack::scenesOf(stack)) {
            if (entry.className != u"ContextCutsceneMapMarker") {
                EXPECT_NE(std::find(known.begin(), known.end(), entry.className), known.end())
                    << "stack " << stack << ": " << wideToUtf8(entry.className);
            }
        }
    }
    EXPECT_EQ(CutsceneCatalog::make(u"ContextCutsceneNone"), nullptr);
}

// A scene that counts what the stack tells it.
class CountingScene : public Context {
public:
    void onActivate(bool first) override { activations += first ? 1 : 0; }
    void onClose(bool closed) override { closes += closed ? 1 : 0; }
    void tickContents(double, double) override { ticks++; }
    int activations = 0;
    int closes = 0;
    int ticks = 0;
};

class StillChatLine : public ChatLine {
public:
    bool isFinished() const override { return false; }
    void tickFrame(double, double) override {}
    void renderFrame() override {}
};

class OverlayStackPlayTest : public NetManagerFixture {
protected:
    // A stack of three scenes, played by the client of a game alone.
    void SetUp() override
    {
        play(NetRole::GAME_LOCAL, 1);
        for (auto*& scene : scene)
            stack.addScene(scene = new CountingScene);
    }
    // One frame of the engine, then one of the stack as the client's root ticks it.
    void frame(NetRole* role = nullptr)
    {
        driver.frame();
        RoleScope asClient(role ? *role : *manager->client);
        stack.tickFrame(0.0, 0.01);
    }
    int scenesLeft() const { return stack.scenes.countChildren(); }

    OverlayStack stack;
    CountingScene* scene[3] = {};
};

TEST_F(OverlayStackPlayTest, ThePressOfTheFireKeySkipsExactlyOneScene)
{
    frame();
    EXPECT_EQ(scene[0]->activations, 1);
    EXPECT_EQ(scene[0]->ticks, 1);
    EXPECT_EQ(scene[1]->ticks, 0) << "only the first scene plays";
    driver.keyDown(57);  // Space, player 1's fire key
    frame();
    EXPECT_EQ(scenesLeft(), 2);
    EXPECT_EQ(scene[1]->activations, 1);
    frame();
    frame();
    EXPECT_EQ(scenesLeft(), 2) << "holding the key skips no further";
    driver.keyUp(57);
    frame();
    driver.keyDown(42);  // Left Shift is the second player's
    frame();
    EXPECT_EQ(scenesLeft(), 2);
    driver.keyUp(42);
    driver.keyDown(57);
    frame();
    EXPECT_EQ(scenesLeft(), 1);
    driver.keyUp(57);
    frame();
    EXPECT_FALSE(stack.bFinished);
    scene[2]->bFinished = true;
    frame();
    EXPECT_EQ(scenesLeft(), 0);
    EXPECT_TRUE(stack.bFinished) << "after its last scene the stack asks to close";
}

TEST_F(OverlayStackPlayTest, APointerPressSkipsOneScene)
{
    frame();
    driver.pointerPress({400.0f, 240.0f, 0.0f});
    frame();
    EXPECT_EQ(scenesLeft(), 2);
    frame();
    frame();
    EXPECT_EQ(scenesLeft(), 2) << "a pointer counts in the frame it goes down";
    driver.pointerRelease({400.0f, 240.0f, 0.0f});
    frame();
    driver.pointerPress({400.0f, 240.0f, 0.0f});
    frame();
    EXPECT_EQ(scenesLeft(), 1);
    driver.pointerRelease({400.0f, 240.0f, 0.0f});
}

TEST_F(OverlayStackPlayTest, NothingIsSkippedWhileTheChatLineIsOpen)
{
    frame();
    auto* root = dynamic_cast<MyRootObject*>(manager->client->root);
    root->chatInput = std::make_unique<StillChatLine>();
    driver.keyDown(57);
    frame();
    driver.keyUp(57);
    driver.tap(KivInput::kKeyEscape);
    frame();
    EXPECT_EQ(scenesLeft(), 3);
    EXPECT_FALSE(stack.bCloseRequested);
    root->chatInput.reset();
}

TEST_F(OverlayStackPlayTest, TheSecondPlayerAtOneComputerSkipsWithTheSecondKeys)
{
    frame();
    manager->client->bHostedGame = true;
    driver.keyDown(57);
    frame();
    driver.keyUp(57);
    EXPECT_EQ(scenesLeft(), 3);
    driver.keyDown(42);
    frame();
    driver.keyUp(42);
    EXPECT_EQ(scenesLeft(), 2);
    manager->client->bHostedGame = false;
}

// Installed as the game's story overlay, a scene's closing wipe covers the
// screen of the game, and the next scene's start opens it again.
TEST_F(OverlayStackPlayTest, AScenesClosingWipeCoversTheGamesScreen)
{
    const GameFlowServices savedFlow = gameFlowServices();
    OverlayStack::installAsTheStoryOverlay();
    FadingOverlay& wipe = *driver.stack->pFadingOverlay;
    frame();
    EXPECT_EQ(wipe.wipeTarget, 0.0f);
    {
        RoleScope asClient(*manager->client);
        CutsceneEvents::wipe(12.0, 1.0f);
    }
    EXPECT_EQ(wipe.wipeTarget, 1.0f);
    scene[0]->bFinished = true;
    frame();
    EXPECT_EQ(wipe.wipeTarget, 0.0f);
    CutsceneEvents::setWipe(nullptr);
    gameFlowServices() = savedFlow;
}

class OverlayStackReplicationTest : public NetManagerFixture {};

TEST_F(OverlayStackReplicationTest, TheStackNumberReachesEveryMachine)
{
    play(NetRole::GAME_LOCAL, 1);
    GameServer& server = *manager->server;
    int32_t uid = 0;
    {
        RoleScope asServer(server);
        auto* stack = new OverlayStack;
        server.registerObject(stack);
        stack->selectStack(7);
        uid = stack->objectUID;
        EXPECT_EQ(stack->stackNumber, 7);
        EXPECT_EQ(stack->firstScene(), nullptr) << "the server's copy has no scenes";
    }
    ASSERT_TRUE(runUntil([&] { return manager->client->findObject(uint32_t(uid)) != nullptr; }, 100));
    driver.frames(10);
    auto* copy = dynamic_cast<OverlayStack*>(manager->client->findObject(uint32_t(uid)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->stackNumber, 7);
}

TEST_F(OverlayStackReplicationTest, AnUnknownStackIsAFaultOfTheGame)
{
    play(NetRole::GAME_LOCAL, 1);
    OverlayStack stack;
    stack.stackNumber = 15;
    RoleScope asClient(*manager->client);
    EXPECT_EXIT(stack.netPostReplicate(), testing::ExitedWithCode(255), "Unknown overlay stack");
}

}  // namespace

// A stack number a peer sends outside the table is a damaged record that the
// role refuses, not a fault that ends the game.
TEST(OverlayStackSelectCallTest, AStackNumberOutsideTheTableIsARefusedRecord)
{
    for (const int32_t number : {0, 1, 14, 15, -1}) {
        OverlayStackSelectCall sent;
        sent.stackNumber = number;
        Packet packet;
        sent.serializeArgs(packet);
        packet.rewindToRead();
        OverlayStackSelectCall received;
        received.serializeArgs(packet);
        EXPECT_EQ(packet.hasError(), !OverlayStack::isKnownStack(number)) << number;
    }
}
