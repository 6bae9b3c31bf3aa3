// The program as main assembles it, played headless: the engine, the
// game-wide object, the loader over the built archives, the start-up screens,
// the main menu and a solo game through the network manager, on a manual
// clock, a recording graphics device and a pulled audio output. What a player
// meets is read where the player meets it: the mixer's voices and output, the
// screen wipe, the effect layers, the HUD's notice column and the client's
// message list.

#include "app/Global.h"
#include "app/ProfileData.h"
#include "app/ProfileManager.h"
#include "core/CheckedFile.h"
#include "core/ChildIterator.h"
#include "core/DataFolder.h"
#include "core/EngineMode.h"
#include "core/FormatString.h"
#include "core/GameIdentity.h"
#include "core/ResourceManager.h"
#include "core/RuntimeClass.h"
#include "core/TimeKeeper.h"
#include "core/Utf8.h"
#include "engine/ContextManager.h"
#include "engine/FadingOverlay.h"
#include "engine/Kiv.h"
#include "engine/WMhooks.h"
#include "enemies/Enemy.h"
#include "enemies/ZorbelBoss.h"
#include "flow/ContextHud.h"
#include "flow/GameController.h"
#include "media/AudioMixer.h"
#include "media/FloatingLabel.h"
#include "media/KivInput.h"
#include "media/KivAudio.h"
#include "media/KivGraphics.h"
#include "media/Renderable.h"
#include "media/Sound.h"
#include "media/TextParagraph.h"
#include "media/SoundStream.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "text/Language.h"
#include "shell/ClientPresentation.h"
#include "shell/ContextMainMenu.h"
#include "shell/ContextNetManager.h"
#include "shell/ContextPopup.h"
#include "shell/ContextDisplayOptions.h"
#include "shell/ContextHelp.h"
#include "shell/ContextLanguageSelect.h"
#include "shell/ContextOptions.h"
#include "shell/LanguageFlag.h"
#include "shell/ContextSoundOptions.h"
#include "shell/GameClient.h"
#include "shell/GameServer.h"
#include "headless/HeadlessGame.h"
#include "shell/MenuItemLink.h"
#include "shell/MessageViewer.h"
#include "shell/ShellServices.h"
#include "world/BonusNotice.h"
#include "world/Collectible.h"
#include "world/ComponentRef.h"
#include "world/HitCircle.h"
#include "world/MessengerLine.h"
#include "world/MyRootObject.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"
#include "world/ShipLooks.h"
#include "world/SpeechBubble.h"
#include "world/WorldController.h"
#include "world/WorldProfile.h"

#include "support/ChildProcess.h"
#include "support/ChildrenOfClass.h"
#include "support/PointerAtTheCorner.h"
#include "support/RoleScope.h"
#include "support/ScopedEnvironment.h"
#include "support/ShownTexts.h"
#include "support/StandInOpener.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// The game controller of a role's world; null before the world has one.
GameController* controllerOf(NetRole* role)
{
    auto* root = role ? dynamic_cast<MyRootObject*>(role->root) : nullptr;
    return root ? dynamic_cast<GameController*>(root->controller()) : nullptr;
}

class WholeProgramTest : public ::testing::Test {
protected:
    // One turn of the program's loop and its 10 ms of sound; the sounds
    // that started in it noted.
    bool frame()
    {
        if (!program.frame())
            return false;
        loudness.push_back(program.lastLoudness);
        noteSoundsStarted();
        return true;
    }
    bool runUntil(const std::function<bool()>& done, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            if (!frame())
                return false;
        }
        return done();
    }
    bool frames(int count)
    {
        for (int i = 0; i < count; ++i)
            if (!frame())
                return false;
        return true;
    }

    // The sounds the test listens for.
    static constexpr const char16_t* kWatchedSounds[] = {
        u"defaultWeaponSound", u"neutronWeaponSound", u"gatlingSound", u"laserWeaponSound", u"zorbDie1",
        u"zorbDie2", u"zorbDie3", u"zorbDie4", u"zorbDie5", u"zorbDie6", u"overheat", u"explosionPlayer",
        u"messageBeep", u"extraLife", u"bonusBeep", u"lightningMiss", u"lightningHit", u"zorbBossDie",
        u"explosionBoss", u"eat1", u"eat2", u"eat3", u"eat4", u"eat5", u"extraMissile", u"soundMinorWin",
        u"hyperspaceEngine", u"hyperspaceEngineStop", u"soundGameOver"};
    // Every watched sound that started in the frame and has a voice in the mixer.
    void noteSoundsStarted()
    {
        ResourceManager* resources = ResourceManager::active();
        AudioMixer* mixer = KivAudio::activeMixer();
        if (!resources || !mixer)
            return;
        for (const char16_t* name : kWatchedSounds) {
            auto* sound = dynamic_cast<Sound*>(resources->find(false, name));
            if (!sound || !sound->sample)
                continue;
            double& seen = lastStart[name];
            if (sound->lastPlayTime != seen && mixer->countSampleChannels(sound->sample) > 0)
                heard.insert(name);
            seen = sound->lastPlayTime;
        }
    }
    bool wasHeard(const std::u16string& name) const { return heard.count(name) > 0; }
    bool heardAnyOf(const std::vector<std::u16string>& names) const
    {
        for (const std::u16string& name : names)
            if (wasHeard(name))
                return true;
        return false;
    }

    ContextManager* stack() const { return Global::active() ? Global::active()->rootScreen() : nullptr; }
    bool mainMenuOnTop() const { return stack() && dynamic_cast<ContextMainMenu*>(stack()->topScreen()); }

    // Up to the main menu, each start-up screen let go as soon as it shows,
    // as a player who clicks through them; a returning player with a name.
    void startToMainMenu()
    {
        const std::string failure = program.startToMainMenu("Tester");
        ASSERT_EQ(failure, "");
    }

    GameClient* client() const
    {
        ContextNetManager* manager = ContextNetManager::current();
        return manager ? manager->client.get() : nullptr;
    }
    GameController* clientController() const { return controllerOf(client()); }
    bool storyShowing() const
    {
        GameClient* role = client();
        auto* root = role ? dynamic_cast<MyRootObject*>(role->root) : nullptr;
        return root && root->contextOverlay;
    }
    // A game as the solo page (or the two-player page) starts it; the
    // player's arrival told in the client's message list; then the opening
    // story plays to its end by itself, and the wipe opens on the game
    // behind it.
    void startGameAndWatchItsStory(int32_t gameType = NetRole::GAME_LOCAL)
    {
        shellServices().startGame(gameType, false, false);
        ASSERT_TRUE(runUntil([&] { return client() && client()->root && clientController(); }, 1000));
        EXPECT_NE(dynamic_cast<ClientPresentation*>(WorldPresentation::active()), nullptr)
            << "the game's worlds show and sound through the program's own presentation";
        MessageViewer* messages = client()->messageViewer;
        ASSERT_NE(messages, nullptr);
        EXPECT_TRUE(runUntil(
            [&] {
                return std::find(messages->lines.begin(), messages->lines.end(), u"Player 'Tester' joined.") !=
                       messages->lines.end();
            },
            500));
        ASSERT_TRUE(runUntil([&] { return storyShowing(); }, 3000)) << "a new game opens with its story";
        ASSERT_TRUE(runUntil([&] { return !storyShowing(); }, 60000)) << "the story ends by itself";
        ASSERT_TRUE(runUntil([&] { return stack()->pFadingOverlay->wipeLevel == 0.0f; }, 300))
            << "the screen stays covered after the story: wipe at " << stack()->pFadingOverlay->wipeLevel;
        EXPECT_EQ(stack()->pFadingOverlay->wipeTarget, 0.0f);
        ASSERT_NE(clientController(), nullptr) << "the game goes on behind the story";
    }

    // Two players at one computer, in a game past its story.
    void startTwoPlayersAtOneComputer()
    {
        startToMainMenu();
        startGameAndWatchItsStory(NetRole::GAME_HOSTED);
        if (HasFatalFailure())
            return;
        ASSERT_NE(ContextNetManager::current()->secondClient, nullptr) << "two players at one computer";
    }
    // A rule of the server's, run there on its controller and the player of
    // a machine.
    void onServer(uint32_t hostUID, const std::function<void(GameController&, PlayerInfo&)>& rule)
    {
        NetRole& server = *ContextNetManager::current()->server;
        RoleScope asServer(server);
        auto* root = static_cast<MyRootObject*>(server.root);
        PlayerInfo* player = root->findPlayerInfoByHostID(hostUID);
        ASSERT_NE(player, nullptr);
        rule(*controllerOf(&server), *player);
    }

    // This computer's player, in the running role's world.
    PlayerInfo* ownPlayer() const
    {
        auto* root = dynamic_cast<MyRootObject*>(client()->root);
        return root ? root->findPlayerInfoByHostID(client()->hostUID) : nullptr;
    }
    int32_t controllerState() const
    {
        GameController* controller = clientController();
        return controller ? controller->state : -1;
    }
    void holdKey(int scanCode, bool bHeld) { program.platform.headlessWindow.input.setKey(scanCode, bHeld); }

    // The texts the last frame drew in the game's small fonts; the drawing
    // device keeps its call lines for it from keepDrawCalls on.
    void keepDrawCalls() { program.platform.recordingDevice.bKeepCallLines = true; }
    std::vector<ShownText> textsDrawn() const
    {
        auto font = [](const char16_t* name) {
            return dynamic_cast<FontQuad*>(ResourceManager::active()->find(false, name));
        };
        return textsShown(program.platform.recordingDevice,
                          {font(u"fontTiny"), font(u"fontSmall"), font(u"fontSmallOutline")});
    }
    // Whether a box lies wholly on the design screen, which the game's view
    // shows centred on the origin.
    static bool whollyOnScreen(float minX, float minY, float maxX, float maxY)
    {
        const float right = float(KivGraphics::activeDesignWidth()) / 2.0f;
        const float top = float(KivGraphics::activeDesignHeight()) / 2.0f;
        return minX >= -right && maxX <= right && minY >= -top && maxY <= top;
    }
    // A solo game whose player rests his mouse pointer in the window's bottom
    // right corner, where the story's Next button is, past its story; the
    // drawing device keeps its call lines from then on.
    void startGameWithThePointerAtTheBottomRight()
    {
        startToMainMenu();
        if (HasFatalFailure())
            return;
        movePointerToTheBottomRight(program.platform.headlessWindow);
        startGameAndWatchItsStory();
        if (HasFatalFailure())
            return;
        keepDrawCalls();
    }

    // The first boss under a node, at any depth (a wave's releaser holds it).
    static ZorbelBoss* findBoss(KivBase* node)
    {
        for (ChildIterator walk(node); !walk.done(); walk.next()) {
            auto* child = static_cast<KivBase*>(walk.current());
            if (auto* boss = dynamic_cast<ZorbelBoss*>(child))
                return boss;
            if (ZorbelBoss* below = findBoss(child))
                return below;
        }
        return nullptr;
    }
    // Where a player would steer: under the nearest falling pick-up, else
    // under the boss, else stay.
    static float pilotTarget(GameController& controller, float shipX)
    {
        float target = shipX;
        float nearest = 1e9f;
        for (Collectible* pickup : childrenOfClass<Collectible>(controller.layer(WorldController::LAYER_PICKUP)))
            if (std::fabs(pickup->position.x - shipX) < nearest) {
                nearest = std::fabs(pickup->position.x - shipX);
                target = pickup->position.x;
            }
        if (nearest < 1e9f)
            return target;
        ZorbelBoss* boss = findBoss(controller.layer(WorldController::LAYER_ENEMY));
        return boss ? boss->position.x : shipX;
    }

    TemporaryDataHome dataHome;
    HeadlessProgram program;
    std::map<std::u16string, double> lastStart;
    std::set<std::u16string> heard;
    std::vector<double> loudness;
};

namespace {

// The pop-up on top of the screen stack, or null.
ContextPopup* popupOnTop()
{
    ContextManager* stack = Global::active() ? Global::active()->rootScreen() : nullptr;
    return stack ? dynamic_cast<ContextPopup*>(stack->topScreen()) : nullptr;
}

std::filesystem::path dataFolder()
{
    return std::filesystem::path(wideToUtf8(getUserDataFolder()));
}

// The names in the data folder that a save left behind unfinished.
std::vector<std::string> temporaryFilesInDataFolder()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

}  // namespace

TEST_F(WholeProgramTest, ASoloGameSoundsAndShowsWhatHappensAndTheStoryHandsBackAnUncoveredScreen)
{
    startToMainMenu();
    ASSERT_TRUE(shellServices().startGame) << "the main menu connects the game";
    startGameAndWatchItsStory();
    if (HasFatalFailure())
        return;

    // A bonus the server's rules give reaches this computer's HUD and is heard.
    GameController* controller = clientController();
    ASSERT_NE(controller->pHud, nullptr);
    const int noticesBefore = controller->pHud->noticeHolder.countChildren();
    {
        RoleScope asServer(*ContextNetManager::current()->server);
        auto* root = static_cast<MyRootObject*>(ContextNetManager::current()->server->root);
        PlayerInfo* player = root->findPlayerInfoByHostID(client()->hostUID);
        ASSERT_NE(player, nullptr);
        player->giveBonus(PlayerInfo::BONUS_EXTRA_LIFE, 0);
    }
    EXPECT_TRUE(runUntil([&] { return controller->pHud->noticeHolder.countChildren() == noticesBefore + 1; }, 100));
    EXPECT_TRUE(wasHeard(u"extraLife"));

    // The ship fights the prologue's boss as a player would, in new games as
    // long as it takes: under the boss with the fire key held (the heat's
    // warning comes when the key is held while the weapon is overheated), and
    // under the food it drops. Its beam is heard, the heat's
    // warning is shown and heard, the ship's end is shown and heard, the boss
    // dies with its cry and its burst, and the food is eaten with a bite.
    Global* global = Global::active();
    const int fireKey = global->configuration.keyBinding(0, 4);
    const int leftKey = global->configuration.keyBinding(0, 0);
    const int rightKey = global->configuration.keyBinding(0, 1);
    bool bOverheatShown = false;
    bool bExplosionShown = false;
    bool bLostALife = false;
    bool bAteFood = false;
    int32_t lives = -1;
    auto seenAll = [&] {
        return bLostALife && bExplosionShown && bOverheatShown && wasHeard(u"explosionPlayer") &&
               wasHeard(u"zorbBossDie") && bAteFood;
    };
    for (int game = 0; game < 4 && !seenAll(); ++game) {
        if (game > 0) {
            // A game the ship survived is left as a player quits it.
            if (client())
                client()->quitReason = NetRole::QUIT_USER;
            // The hall of fame that a lost game opens is closed as a player closes it.
            ASSERT_TRUE(runUntil(
                [&] {
                    Context* top = stack()->topScreen();
                    if (top && top != ContextNetManager::current() && !mainMenuOnTop())
                        top->bFinished = true;
                    return ContextNetManager::current() == nullptr;
                },
                6000));
            startGameAndWatchItsStory();
            if (HasFatalFailure())
                return;
        }
        for (int i = 0; i < 180 * 100 && !seenAll(); ++i) {
            ASSERT_TRUE(frame());
            controller = clientController();
            if (!controller)
                break;  // the game is over
            KivBase* topEffects = controller->layer(WorldController::LAYER_TOP_EFFECTS);
            for (KivBase* effect = topEffects->getFirstChild(); effect; effect = static_cast<KivBase*>(effect->pNext))
                if (auto* label = dynamic_cast<FloatingLabel*>(effect); label && label->text == u"OVERHEAT!")
                    bOverheatShown = true;
            RoleScope asClient(*client());
            PlayerInfo* player = ownPlayer();
            if (!player)
                continue;
            bLostALife = bLostALife || (lives >= 0 && player->lives < lives);
            lives = player->lives;
            bAteFood = bAteFood || (player->foodCount > 0 && heardAnyOf({u"eat1", u"eat2", u"eat3", u"eat4", u"eat5"}));
            PlayerObject* ship = player->getShip();
            if (!ship)
                continue;
            // The burst of a destroyed ship: its explosion in the top layer.
            if (ship->state == PlayerObject::STATE_DYING)
                bExplosionShown = bExplosionShown || topEffects->countChildren() > 0;
            const float target = pilotTarget(*controller, ship->position.x);
            holdKey(leftKey, ship->position.x > target + 8.0f);
            holdKey(rightKey, ship->position.x < target - 8.0f);
            holdKey(fireKey, true);
        }
        holdKey(fireKey, false);
        holdKey(leftKey, false);
        holdKey(rightKey, false);
        lives = -1;
    }
    EXPECT_TRUE(heardAnyOf({u"lightningMiss", u"lightningHit"})) << "the ship's beam is heard";
    EXPECT_TRUE(bOverheatShown) << "\"OVERHEAT!\" floats over a ship that fires without pause";
    EXPECT_TRUE(wasHeard(u"overheat"));
    EXPECT_TRUE(bLostALife);
    EXPECT_TRUE(bExplosionShown);
    EXPECT_TRUE(wasHeard(u"explosionPlayer")) << "the ship's explosion is heard";
    EXPECT_TRUE(wasHeard(u"zorbBossDie")) << "the boss's death cry is heard";
    EXPECT_TRUE(wasHeard(u"explosionBoss")) << "the boss's burst is heard";
    EXPECT_TRUE(bAteFood) << "the boss's food is taken, counted and heard";
    const double loudest = *std::max_element(loudness.begin(), loudness.end());
    EXPECT_GT(loudest, 0.01) << "the mixer's output is not silent";

    // A change of player forgets the row of the hall of fame the last game
    // filled: it was the previous player's.
    global->lastHighScoreRank = 3;
    global->profiles.onCurrentProfileChanged();
    EXPECT_EQ(global->lastHighScoreRank, -1);
}

// Music is heard once at this computer, from its own client only: the
// server and the second player's silent client keep the number without
// playing it, the option for music in the game stores the number only, the
// same music plays on where it is and "none" stops it at once.
// The replay of a recording that is not one: the replay stops, and over it
// the player is told in the pop-up that names the files kept aside.
TEST_F(WholeProgramTest, AReplayThatFindsItsRecordingDamagedTellsThePlayerItWasKeptAside)
{
    startToMainMenu();
    const std::filesystem::path recording(wideToUtf8(ContextNetManager::getPlaybackPath()));
    writeFileBytes(recording, std::string(3000, 'x'));
    shellServices().startGame(NetRole::GAME_PLAYBACK, false, false);
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<ContextPopup*>(stack()->topScreen()) != nullptr; }, 300))
        << "no pop-up over the replay";
    ASSERT_NE(ContextNetManager::current(), nullptr);
    EXPECT_EQ(ContextNetManager::current()->state, ContextNetManager::NETSTATE_STOP);
    auto* popup = dynamic_cast<ContextPopup*>(stack()->topScreen());
    const Language* language = Language::active();
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(popup->title, language->getText(STR_FILESKEPTASIDE_TITLE));
    const std::string body = wideToUtf8(popup->body);
    EXPECT_TRUE(body.starts_with(wideToUtf8(language->getText(STR_FILESKEPTASIDE_TEXT)))) << body;
    EXPECT_NE(body.find("crash.QZ7.net.damaged-"), std::string::npos) << body;
    EXPECT_NE(body.find(wideToUtf8(formatString(language->getText(STR_KEPTASIDE_RECORDING), u"crash.QZ7.net.damaged-"))),
              std::string::npos)
        << "the pop-up does not say the recording was not loaded: " << body;
    EXPECT_TRUE(body.ends_with(wideToUtf8(formatString(language->getText(STR_KEPTASIDE_FOLDER), getUserDataFolder()))))
        << "the pop-up does not say where the file is: " << body;
    EXPECT_FALSE(std::filesystem::exists(recording));
}

// A replay can be left before its end the way a game can: Escape asks, as
// the menus do, whether to leave; while it asks, the replay stands still;
// "No" lets it go on, "Yes" leaves it for the menu it was started from.
TEST_F(WholeProgramTest, AReplayIsLeftWithEscape)
{
    constexpr int kKeyEscape = 1, kKeyLeftCtrl = 29, kKeyLeftAlt = 56, kKeyX = 45;
    startToMainMenu();
    if (HasFatalFailure())
        return;
    // A game of some seconds to replay, left with the emergency exit.
    shellServices().startGame(NetRole::GAME_LOCAL, false, false);
    ASSERT_TRUE(runUntil([&] { return client() && client()->root && clientController(); }, 1000));
    ASSERT_TRUE(frames(1500));
    for (int key : {kKeyLeftCtrl, kKeyLeftAlt, kKeyX})
        holdKey(key, true);
    ASSERT_TRUE(runUntil([&] { return mainMenuOnTop(); }, 500)) << "the game ends";
    for (int key : {kKeyLeftCtrl, kKeyLeftAlt, kKeyX})
        holdKey(key, false);

    shellServices().startGame(NetRole::GAME_PLAYBACK, false, false);
    ContextNetManager* manager = nullptr;
    ASSERT_TRUE(runUntil([&] { return (manager = ContextNetManager::current()) != nullptr; }, 10));
    ASSERT_TRUE(runUntil([&] { return client() && client()->root && clientController(); }, 500)) << "it replays";
    ASSERT_TRUE(frames(100));
    ASSERT_EQ(manager->state, ContextNetManager::NETSTATE_PLAY) << "the replay runs";
    auto pressEscape = [&] {
        holdKey(kKeyEscape, true);
        EXPECT_TRUE(frame());
        holdKey(kKeyEscape, false);
        return runUntil([&] { return dynamic_cast<ContextPopup*>(stack()->topScreen()) != nullptr; }, 10);
    };
    ASSERT_TRUE(pressEscape()) << "Escape asks";
    auto* question = dynamic_cast<ContextPopup*>(stack()->topScreen());
    EXPECT_EQ(question->body, Language::active()->getText(STR_CONFIRM));
    const int32_t ticksAsked = client()->tickCount;
    ASSERT_TRUE(frames(50));
    EXPECT_EQ(client()->tickCount, ticksAsked) << "the replay stands still while it asks";

    question->pSecondButton->onClick();  // No
    ASSERT_TRUE(runUntil([&] { return stack()->topScreen() == manager; }, 10));
    ASSERT_TRUE(frames(50));
    EXPECT_GT(client()->tickCount, ticksAsked) << "the replay goes on";
    EXPECT_EQ(manager->state, ContextNetManager::NETSTATE_PLAY);

    ASSERT_TRUE(pressEscape()) << "Escape asks again";
    dynamic_cast<ContextPopup*>(stack()->topScreen())->pFirstButton->onClick();  // Yes
    ASSERT_TRUE(runUntil([&] { return ContextNetManager::current() == nullptr; }, 10)) << "the replay is left";
    EXPECT_TRUE(runUntil([&] { return mainMenuOnTop(); }, 10));
    EXPECT_TRUE(frames(50)) << "the program goes on";
}

// Damaged profiles and settings found at start: the pop-up says, in the
// player's language, what was not loaded, under which name each file was
// kept and in which folder.
TEST_F(WholeProgramTest, TheStartUpPopUpSaysWhatWasNotLoadedAndWhereTheFilesAreKept)
{
    std::filesystem::create_directories(dataFolder());
    writeFileBytes(dataFolder() / "QZ7.pro", std::string(4000, 'p'));
    writeFileBytes(dataFolder() / "QZ7.hst", std::string(3000, 'h'));
    std::u16string title;
    std::u16string body;
    ASSERT_EQ(program.startToMainMenu("Tester",
                                      [&] {
                                          if (ContextPopup* popup = popupOnTop(); popup && body.empty()) {
                                              title = popup->title;
                                              body = popup->body;
                                          }
                                      }),
              "");
    const Language* language = Language::active();
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(title, language->getText(STR_FILESKEPTASIDE_TITLE));
    std::vector<std::u16string> lines;
    for (size_t start = 0;;) {
        const size_t end = body.find(TextParagraph::kForcedBreak, start);
        lines.push_back(body.substr(start, end - start));
        if (end == std::u16string::npos)
            break;
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), 4u) << wideToUtf8(body);
    EXPECT_EQ(lines[0], language->getText(STR_FILESKEPTASIDE_TEXT));
    const std::u16string settingsKept = formatString(language->getText(STR_KEPTASIDE_SETTINGS), u"QZ7.hst.damaged-");
    const std::u16string profilesKept = formatString(language->getText(STR_KEPTASIDE_PROFILES), u"QZ7.pro.damaged-");
    EXPECT_TRUE(lines[1].starts_with(settingsKept)) << wideToUtf8(lines[1]);
    EXPECT_TRUE(lines[2].starts_with(profilesKept)) << wideToUtf8(lines[2]);
    EXPECT_EQ(lines[3], formatString(language->getText(STR_KEPTASIDE_FOLDER), getUserDataFolder()));
    for (int i : {1, 2}) {
        const std::u16string name = lines[size_t(i)].substr(lines[size_t(i)].rfind(u' ') + 1);
        EXPECT_TRUE(std::filesystem::is_regular_file(dataFolder() / wideToUtf8(name)))
            << "no file kept as " << wideToUtf8(name);
    }
}

TEST_F(WholeProgramTest, MusicPlaysOnceAtThisComputerAndOnlyWhereItShould)
{
    startTwoPlayersAtOneComputer();
    if (HasFatalFailure())
        return;
    ContextNetManager* manager = ContextNetManager::current();
    KivAudio* audio = KivAudio::active();
    AudioMixer* mixer = KivAudio::activeMixer();
    auto stream = [](const char16_t* name) {
        return dynamic_cast<SoundStream*>(ResourceManager::active()->find(true, name));
    };
    auto playing = [&](SoundStream* music) { return mixer->isActive(music->stream) == AudioMixer::ACTIVE_PLAYING; };
    SoundStream* bossFight = stream(u"musicBossFight");
    EXPECT_TRUE(runUntil([&] { return audio->pCurrentMusic == bossFight && playing(bossFight); }, 2000))
        << "the prologue's boss is fought to its music";

    // The server's choice reaches this computer's client, which plays it.
    {
        RoleScope asServer(*manager->server);
        controllerOf(manager->server.get())->setMusic(GameController::MUSIC_GAME2);
    }
    SoundStream* second = stream(u"musicGame2");
    ASSERT_TRUE(runUntil([&] { return audio->pCurrentMusic == second; }, 100));
    ASSERT_TRUE(runUntil([&] { return playing(second); }, 10));
    EXPECT_EQ(controllerOf(manager->secondClient.get())->music, GameController::MUSIC_GAME2);

    // Neither the server nor the silent client plays what it is told.
    const struct {
        NetRole* role;
        const char* who;
    } quiet[] = {{manager->server.get(), "the server"}, {manager->secondClient.get(), "the second player's client"}};
    for (const auto& q : quiet) {
        RoleScope as(*q.role);
        controllerOf(q.role)->local_setMusic(GameController::MUSIC_WIN);
        EXPECT_EQ(controllerOf(q.role)->music, GameController::MUSIC_WIN) << q.who;
        EXPECT_EQ(audio->pCurrentMusic, second) << q.who << " plays no music";
    }

    // The same music again plays on from where it is.
    ASSERT_TRUE(frames(50));
    const uint64_t before = mixer->getPosition(second->stream);
    {
        RoleScope asClient(*client());
        clientController()->local_setMusic(GameController::MUSIC_GAME2);
    }
    ASSERT_TRUE(frames(1));
    EXPECT_GE(mixer->getPosition(second->stream), before) << "not started again";

    // With the music in the game turned off, the number is kept and nothing changes.
    Global::active()->configuration.bInGameMusic = false;
    {
        RoleScope asClient(*client());
        clientController()->local_setMusic(GameController::MUSIC_GAME1);
    }
    EXPECT_EQ(clientController()->music, GameController::MUSIC_GAME1);
    EXPECT_EQ(audio->pCurrentMusic, second);
    Global::active()->configuration.bInGameMusic = true;

    // "None" stops the music at once.
    {
        RoleScope asClient(*client());
        clientController()->local_setMusic(GameController::MUSIC_NONE);
    }
    EXPECT_EQ(audio->pCurrentMusic, nullptr);
    ASSERT_TRUE(frames(1));
    EXPECT_FALSE(playing(second));
}

// The points a player scores float over his ship with the points indicator,
// and the damage indicator floats only the damage dealt over the enemies:
// each extra as the career's page switches it, in a solo game as the
// program runs it, its ship fighting the prologue's boss.
TEST_F(WholeProgramTest, ThePointsIndicatorFloatsThePointsAndTheDamageIndicatorTheDamage)
{
    startToMainMenu();
    startGameAndWatchItsStory();
    if (HasFatalFailure())
        return;
    ProfileData* profile = WorldProfile::current();
    ASSERT_NE(profile, nullptr);
    constexpr int kDamageIndicator = 1;
    constexpr int kPointsIndicator = 2;
    const int fireKey = Global::active()->configuration.keyBinding(0, 4);
    const int leftKey = Global::active()->configuration.keyBinding(0, 0);
    const int rightKey = Global::active()->configuration.keyBinding(0, 1);
    // The boss is in the sky.
    ASSERT_TRUE(runUntil([&] { return controllerState() == GameController::STATE_WAVE_RUNNING; }, 2000));
    const struct {
        bool bPoints, bDamage;
        int32_t points;
    } rows[] = {{true, false, 1001}, {false, true, 1002}, {true, true, 1003}, {false, false, 1004}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "points indicator " << row.bPoints << ", damage indicator " << row.bDamage);
        profile->unlockableSetting[kPointsIndicator] = row.bPoints ? 1 : 0;
        profile->unlockableSetting[kDamageIndicator] = row.bDamage ? 1 : 0;
        onServer(client()->hostUID, [&](GameController&, PlayerInfo& player) { player.addScore(row.points); });
        // Under the boss with the fire key held, until its damage floats
        // (at most 15 s), or for 3 s where it should not; what floats is noted.
        const std::u16string scored = formatString(u"+%d", row.points);
        bool bScoreFloated = false;
        bool bDamageFloated = false;
        for (int i = 0; i < (row.bDamage ? 1500 : 300) && !(row.bDamage && bDamageFloated && i > 100); ++i) {
            ASSERT_TRUE(frame());
            GameController* controller = clientController();
            ASSERT_NE(controller, nullptr) << "the game goes on";
            for (FloatingLabel* label :
                 childrenOfClass<FloatingLabel>(controller->layer(WorldController::LAYER_TOP_EFFECTS))) {
                bScoreFloated = bScoreFloated || label->text == scored;
                bDamageFloated = bDamageFloated || (!label->text.empty() && label->text[0] == u'-');
            }
            RoleScope asClient(*client());
            PlayerObject* ship = ownPlayer() ? ownPlayer()->getShip() : nullptr;
            if (!ship)
                continue;
            const float target = pilotTarget(*controller, ship->position.x);
            holdKey(leftKey, ship->position.x > target + 8.0f);
            holdKey(rightKey, ship->position.x < target - 8.0f);
            holdKey(fireKey, true);
        }
        EXPECT_EQ(bScoreFloated, row.bPoints) << "\"" << wideToUtf8(scored) << "\" over the ship";
        EXPECT_EQ(bDamageFloated, row.bDamage) << "damage numbers over the boss";
    }
    holdKey(fireKey, false);
    holdKey(leftKey, false);
    holdKey(rightKey, false);
}

// At one computer, the second player's bonuses are shown on his side of
// the screen and sounded once, by the first player's client (the second
// one keeps silent); and while the game is paused both players' panels
// stay on the screen.
TEST_F(WholeProgramTest, AtOneComputerTheSecondPlayersBonusesSoundOnceAndHisPanelsStayThroughAPause)
{
    startTwoPlayersAtOneComputer();
    if (HasFatalFailure())
        return;
    ContextNetManager* manager = ContextNetManager::current();
    AudioMixer* mixer = KivAudio::activeMixer();
    ContextHud* firstHud = clientController()->pHud;
    ContextHud* secondHud = controllerOf(manager->secondClient.get())->pHud;
    ASSERT_NE(firstHud, nullptr);
    ASSERT_NE(secondHud, nullptr);
    const struct {
        int32_t kind;
        const char16_t* sound;
        const char16_t* title;
    } bonuses[] = {{PlayerInfo::BONUS_EXTRA_LIFE, u"extraLife", u"Extra life!"},
                   {PlayerInfo::BONUS_EXTRA_MISSILE, u"extraMissile", u"Extra missile!"},
                   {PlayerInfo::BONUS_SUPER_SIZE, u"bonusBeep", u"Super size me!"}};
    for (const auto& bonus : bonuses) {
        SCOPED_TRACE(wideToUtf8(bonus.sound));
        auto* sound = dynamic_cast<Sound*>(ResourceManager::active()->find(false, bonus.sound));
        ASSERT_NE(sound, nullptr);
        auto voices = [&] { return sound->sample ? mixer->countSampleChannels(sound->sample) : 0; };
        ASSERT_TRUE(runUntil([&] { return voices() == 0; }, 500));
        onServer(manager->secondClient->hostUID,
                 [&](GameController&, PlayerInfo& player) { player.giveBonus(bonus.kind, 0); });
        auto noticed = [&](ContextHud* hud) {
            for (BonusNotice* notice : childrenOfClass<BonusNotice>(&hud->noticeHolder))
                if (notice->title == bonus.title)
                    return true;
            return false;
        };
        int starts = 0;
        int mostVoices = 0;
        bool bOnSecondSide = false;
        bool bOnFirstSide = false;
        double lastStart = sound->lastPlayTime;
        for (int i = 0; i < 100; ++i) {
            ASSERT_TRUE(frame());
            starts += sound->lastPlayTime != lastStart;
            lastStart = sound->lastPlayTime;
            mostVoices = std::max(mostVoices, voices());
            bOnSecondSide = bOnSecondSide || noticed(secondHud);
            bOnFirstSide = bOnFirstSide || noticed(firstHud);
        }
        EXPECT_EQ(starts, 1) << "the bonus is heard";
        EXPECT_EQ(mostVoices, 1) << "once";
        EXPECT_TRUE(bOnSecondSide) << "shown on the second player's side";
        EXPECT_FALSE(bOnFirstSide) << "not on the first player's side";
    }

    // Whether a player's top panel (score and heat, white, in the top
    // corner of his side) stands in the frame just drawn.
    auto panelDrawn = [&](float side) {
        return std::any_of(program.platform.recordingDevice.drawn.begin(), program.platform.recordingDevice.drawn.end(), [&](const auto& drawn) {
            return drawn.textureFactor == 0xFFFFFFFFu && drawn.y >= 200.0f && side * drawn.x >= 200.0f;
        });
    };
    ASSERT_TRUE(frame());
    EXPECT_TRUE(panelDrawn(-1.0f) && panelDrawn(1.0f)) << "both panels while the game runs";
    auto* root = static_cast<MyRootObject*>(client()->root);
    holdKey(KivInput::kKeyEscape, true);
    ASSERT_TRUE(runUntil([&] { return root->contextOverlay != nullptr; }, 100)) << "Escape pauses the game";
    holdKey(KivInput::kKeyEscape, false);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(frame());
        ASSERT_NE(root->contextOverlay, nullptr);
        EXPECT_TRUE(panelDrawn(-1.0f)) << "the first player's panel behind the pause menu, frame " << i;
        EXPECT_TRUE(panelDrawn(1.0f)) << "the second player's panel behind the pause menu, frame " << i;
    }
}

// At one computer the second player earns his bonuses by the game's own
// rules: four enemies his ship destroys at once (a multi-kill, which the
// server gives once a second has passed without a further kill) and his
// fiftieth food (an extra missile). Each is heard, a voice of its sound in
// the mixer as its notice comes, and its notice is drawn on his side of the
// screen, the right, and never on the first player's.
TEST_F(WholeProgramTest, AtOneComputerTheSecondPlayersEarnedBonusesAreHeardAndDrawnOnHisSide)
{
    startTwoPlayersAtOneComputer();
    if (HasFatalFailure())
        return;
    const uint32_t second = ContextNetManager::current()->secondClient->hostUID;
    keepDrawCalls();

    // The enemies that can be hit in the server's world.
    auto enemiesInPlay = [](GameController& controller) {
        std::vector<Enemy*> enemies;
        for (ChildIterator walk(&controller.targetList); !walk.done(); walk.next()) {
            HitCircle* circle = static_cast<ComponentRef*>(walk.current())->circle();
            auto* enemy = circle ? dynamic_cast<Enemy*>(circle->owner) : nullptr;
            if (enemy && !enemy->bUntouchable && !enemy->bDead && enemy->hitPoints > 0 &&
                std::find(enemies.begin(), enemies.end(), enemy) == enemies.end())
                enemies.push_back(enemy);
        }
        return enemies;
    };
    const struct {
        const char* name;
        std::function<bool(GameController&, PlayerInfo&)> earn;  // false: not yet
        const char16_t* sound;
        const char16_t* title;
    } bonuses[] = {
        {"a multi-kill",
         [&](GameController& controller, PlayerInfo& player) {
             // The opening's boss is shot down; the next wave's enemies
             // are waited for, before any missile was used in it.
             if (controller.state != GameController::STATE_WAVE_RUNNING)
                 return false;
             std::vector<Enemy*> enemies = enemiesInPlay(controller);
             if (ZorbelBoss* boss = findBoss(controller.layer(WorldController::LAYER_ENEMY))) {
                 boss->destroy();
                 return false;
             }
             if (enemies.size() < 4 || controller.statistics.missilesUsed > 0 || !player.getShip())
                 return false;
             enemies.resize(4);
             for (Enemy* enemy : enemies)
                 enemy->hit(player.getShip(), 1 << 24, 0, enemy->position.x, enemy->position.y, 0.0f, nullptr);
             return true;
         },
         u"bonusBeep", u"Multi-kill"},
        {"an extra missile",
         [](GameController&, PlayerInfo& player) {
             player.setFoodCount(PlayerInfo::kFoodPerMissile);
             return true;
         },
         u"extraMissile", u"Extra missile!"},
    };
    AudioMixer* mixer = KivAudio::activeMixer();
    for (const auto& bonus : bonuses) {
        SCOPED_TRACE(bonus.name);
        bool bEarned = false;
        ASSERT_TRUE(runUntil(
            [&] {
                onServer(second, [&](GameController& controller, PlayerInfo& player) {
                    bEarned = bonus.earn(controller, player);
                });
                return bEarned;
            },
            60000));
        auto* sound = dynamic_cast<Sound*>(ResourceManager::active()->find(false, bonus.sound));
        ASSERT_NE(sound, nullptr);
        double lastStart = sound->lastPlayTime;
        int lastHeardAt = -1000;
        int shownAt = -1;
        bool bOnFirstSide = false;
        for (int i = 0; i < 300 && shownAt < 0; ++i) {
            ASSERT_TRUE(frame());
            if (sound->lastPlayTime != lastStart && sound->sample && mixer->countSampleChannels(sound->sample) > 0)
                lastHeardAt = i;
            lastStart = sound->lastPlayTime;
            for (const ShownText& text : textsDrawn()) {
                if (text.text != bonus.title)
                    continue;
                if (text.minX > 0.0f)
                    shownAt = i;
                else
                    bOnFirstSide = true;
            }
        }
        EXPECT_GE(shownAt, 0) << "the notice is drawn on the second player's side";
        EXPECT_FALSE(bOnFirstSide) << "and not on the first player's";
        EXPECT_GE(lastHeardAt, shownAt - 5) << "its sound starts as the notice comes";
    }
}

// A mouse player's first hint: his pointer rests at the bottom right, where
// the story's Next button is, so his ship starts under it in that corner and
// says the hint in a bubble that grows to the right and up from beside the
// ship. The bubble, its frame and every line of its text, is drawn wholly on
// the screen for as long as it shows.
TEST_F(WholeProgramTest, TheFirstHintsBubbleIsDrawnWhollyOnScreenWithThePointerAtTheBottomRight)
{
    startGameWithThePointerAtTheBottomRight();
    if (HasFatalFailure())
        return;
    const float right = float(KivGraphics::activeDesignWidth()) / 2.0f;
    const float top = float(KivGraphics::activeDesignHeight()) / 2.0f;

    SpeechBubble* bubble = nullptr;
    PlayerObject* ship = nullptr;
    auto saying = [&] {
        RoleScope asClient(*client());
        PlayerInfo* player = ownPlayer();
        ship = player ? player->getShip() : nullptr;
        bubble = ship && ship->looks() ? &ship->looks()->speechBubble : nullptr;
        return bubble && bubble->timeLeft > 0.0;
    };
    ASSERT_TRUE(runUntil(saying, 1000)) << "the ship says the first hint";
    EXPECT_GT(ship->position.x, right - 100.0f) << "the ship starts under the pointer, at the right";
    EXPECT_LT(ship->position.y, 100.0f - top) << "and at the bottom";

    std::u16string read;
    int framesShown = 0;
    for (; saying(); ++framesShown) {
        ASSERT_TRUE(frame());
        const GraphicsBackend::Handle frameBuffer = bubble->pSkin->vertexBuffer.dxVBuffer;
        for (const DeviceDraw& draw : drawsOf(program.platform.recordingDevice)) {
            if (draw.buffer != frameBuffer || draw.colour != bubble->color)
                continue;
            for (const RenderVertex& corner : program.platform.recordingDevice.vertexBuffers.at(draw.buffer))
                ASSERT_TRUE(whollyOnScreen(draw.x + corner.x, draw.y + corner.y, draw.x + corner.x, draw.y + corner.y))
                    << "the bubble's frame reaches " << draw.x + corner.x << ", " << draw.y + corner.y;
        }
        std::u16string lines;
        for (const ShownText& text : textsDrawn()) {
            if (text.colour != bubble->textColor)
                continue;
            lines += text.text + u"|";
            ASSERT_TRUE(whollyOnScreen(text.minX, text.minY, text.maxX, text.maxY))
                << "\"" << wideToUtf8(text.text) << "\" is drawn from " << text.minX << ", " << text.minY << " to "
                << text.maxX << ", " << text.maxY;
        }
        if (read.empty())
            read = lines;
    }
    EXPECT_GT(framesShown, 300) << "the hint shows four seconds";
    EXPECT_NE(read.find(u"Use your mouse"), std::u16string::npos) << wideToUtf8(read);
    EXPECT_NE(read.find(u"to fly around!"), std::u16string::npos) << wideToUtf8(read);
}

// The same mouse player holds the fire key from the start: his ship, in the
// bottom right corner, overheats, and "OVERHEAT!", which rises from over the
// ship centred on it, is drawn wholly on the screen for as long as it shows.
TEST_F(WholeProgramTest, OverheatOverAShipInTheCornerIsDrawnWhollyOnScreen)
{
    startGameWithThePointerAtTheBottomRight();
    if (HasFatalFailure())
        return;
    const float right = float(KivGraphics::activeDesignWidth()) / 2.0f;
    holdKey(Global::active()->configuration.keyBinding(0, 4), true);
    int framesShown = 0;
    float shipX = 0.0f;
    for (int i = 0; i < 60 * 100; ++i) {
        ASSERT_TRUE(frame());
        bool bShown = false;
        for (const ShownText& text : textsDrawn()) {
            if (text.text != u"OVERHEAT!")
                continue;
            bShown = true;
            ASSERT_TRUE(whollyOnScreen(text.minX, text.minY, text.maxX, text.maxY))
                << "\"OVERHEAT!\" is drawn from " << text.minX << ", " << text.minY << " to " << text.maxX << ", "
                << text.maxY;
        }
        if (bShown && framesShown++ == 0) {
            RoleScope asClient(*client());
            PlayerObject* ship = ownPlayer() ? ownPlayer()->getShip() : nullptr;
            ASSERT_NE(ship, nullptr);
            shipX = ship->position.x;
        }
        if (framesShown > 0 && !bShown)
            break;
    }
    EXPECT_GT(framesShown, 100) << "\"OVERHEAT!\" shows a second and a half";
    EXPECT_GT(shipX, right - 100.0f) << "over a ship at the right";
}

// On a machine that hitches, a frame can last longer than the pause menu's
// first tenth of a second: the Escape that opens the menu must not also close
// it, with the world running on behind a menu that has gone. Each turn a
// tapped Escape opens it in frames of that length, and a second one closes it.
TEST_F(WholeProgramTest, AnEscapeTappedInLongFramesOpensThePauseMenuAndLeavesItOpen)
{
    startToMainMenu();
    if (HasFatalFailure())
        return;
    startGameAndWatchItsStory();
    if (HasFatalFailure())
        return;
    auto* root = static_cast<MyRootObject*>(client()->root);
    auto longFrame = [&](double seconds) {
        program.platform.clock.advance(seconds);
        return frame();
    };
    auto tapEscape = [&](double seconds) {
        holdKey(KivInput::kKeyEscape, true);
        bool bRan = longFrame(seconds);
        holdKey(KivInput::kKeyEscape, false);
        return bRan && longFrame(seconds);
    };
    for (double frameSeconds : {0.01, 0.15, 0.45}) {
        SCOPED_TRACE(frameSeconds);
        ASSERT_TRUE(tapEscape(frameSeconds));
        for (int i = 0; i < 30; ++i)
            ASSERT_TRUE(longFrame(frameSeconds));
        ASSERT_NE(root->contextOverlay, nullptr) << "the pause menu stays open";
        ASSERT_TRUE(tapEscape(frameSeconds));
        ASSERT_TRUE(runUntil([&] { return root->contextOverlay == nullptr; }, 100)) << "a second Escape closes it";
    }
}

// The game's flow as the program runs it, from the server's rules to what
// this computer's player sees and hears: the system cleared, a victory and
// the hyperspace heard going and stopping; a ship below the planet's power
// given its catch-up power-ups with the "Charity" notice; a wave that
// earned a medal counted in the profile and announced; and a game lost
// whose "Game Over" comes 3 s after the last life, lasts 10 s, and whose
// screen closes over 2 s before the game ends and its results show.
TEST_F(WholeProgramTest, TheGamesFlowIsHeardAndShownAndAGameOverKeepsItsTimes)
{
    startToMainMenu();
    startGameAndWatchItsStory();
    if (HasFatalFailure())
        return;
    NetRole* server = ContextNetManager::current()->server.get();
    const uint32_t host = client()->hostUID;
    ContextHud* hud = clientController()->pHud;
    ASSERT_NE(hud, nullptr);
    auto noticeShown = [&](const std::u16string& title, const std::u16string& points) {
        for (BonusNotice* notice : childrenOfClass<BonusNotice>(&hud->noticeHolder))
            if (notice->title == title && notice->pointsText == points)
                return true;
        return false;
    };

    // Planet 4's first wave: its system cleared, a victory, the warp out and
    // the arrival.
    onServer(host, [](GameController& controller, PlayerInfo&) { controller.setWave(31); });
    const struct {
        int32_t state;
        const char16_t* sound;
    } steps[] = {{GameController::STATE_SYSTEM_CLEAR, u"soundMinorWin"},
                 {GameController::STATE_VICTORY, u"soundMinorWin"},
                 {GameController::STATE_WARP_OUT, u"hyperspaceEngine"},
                 {GameController::STATE_ARRIVE, u"hyperspaceEngineStop"}};
    for (const auto& step : steps) {
        heard.clear();
        onServer(host, [&](GameController& controller, PlayerInfo&) { controller.rpcSetState(step.state, 0.0); });
        EXPECT_TRUE(runUntil([&] { return wasHeard(step.sound); }, 100)) << wideToUtf8(step.sound);
    }

    // The ship at the default weapon's lowest power on planet 4 (one level
    // below it) gets a power-up kept for it, with the notice and its beep.
    heard.clear();
    onServer(host, [](GameController& controller, PlayerInfo& player) {
        player.getShip()->setWeapon(0, 0);
        controller.rpcSetState(GameController::STATE_NEXT_WAVE, 0.0);
    });
    EXPECT_TRUE(runUntil([&] { return noticeShown(u"Charity", u""); }, 100)) << "the \"Charity\" notice";
    EXPECT_TRUE(wasHeard(u"bonusBeep"));
    std::vector<Collectible*> gifts;
    {
        RoleScope asServer(*server);
        gifts = childrenOfClass<Collectible>(controllerOf(server)->layer(WorldController::LAYER_PICKUP));
    }
    EXPECT_EQ(gifts.size(), 1u) << "one power-up to the planet's level";

    // A wave of 30 enemies destroyed at once: when it is saved, the medal is
    // counted in the profile and announced with the number of medals.
    ProfileData* profile = WorldProfile::current();
    ASSERT_NE(profile, nullptr);
    const int32_t medalsBefore = profile->medalCount[0];
    onServer(host, [](GameController& controller, PlayerInfo&) {
        controller.setWave(32);
        controller.waveStatistics.largestMultikill = 30;
        controller.rpcSetState(GameController::STATE_SAVE_PROGRESS, 0.0);
    });
    EXPECT_TRUE(runUntil([&] { return noticeShown(u"Career medals awarded", u"(\f1)"); }, 100))
        << "the medal notice";
    EXPECT_EQ(profile->medalCount[0], medalsBefore + 1);

    // The last life lost while the wave runs: the game is over.
    ASSERT_TRUE(runUntil([&] { return controllerState() == GameController::STATE_WAVE_RUNNING; }, 1000));
    heard.clear();
    onServer(host, [](GameController&, PlayerInfo& player) { player.setLives(0); });
    // Each state as this computer's client sees it, a network tick after
    // the server: the times between them within a tick.
    auto now = [] { return kiv->pTimeKeeper->getPhysicalTime(); };
    const std::u16string gameOver(Language::active()->getText(STR_GAMEOVER));
    std::map<int32_t, double> entered;
    bool bGameOverShown = false;
    float wipeAtTheEnd = 0.0f;
    ASSERT_TRUE(runUntil(
        [&] {
            const int32_t state = controllerState();
            if (state < 0) {
                entered.emplace(GameController::STATE_END, now());
                return true;
            }
            entered.emplace(state, now());
            for (const MessengerLine& line : hud->messengerLines)
                bGameOverShown = bGameOverShown || line.shownText == gameOver;
            wipeAtTheEnd = stack()->pFadingOverlay->wipeLevel;
            return false;
        },
        2000))
        << "the game ends";
    for (int32_t state : {GameController::STATE_GAME_OVER_DELAY, GameController::STATE_GAME_OVER,
                          GameController::STATE_GAME_OVER_END})
        ASSERT_TRUE(entered.count(state)) << "state " << state;
    const double tick = GameServer::kNetworkPeriod + 0.001;
    EXPECT_NEAR(entered[GameController::STATE_GAME_OVER] - entered[GameController::STATE_GAME_OVER_DELAY], 3.0, tick);
    EXPECT_NEAR(entered[GameController::STATE_GAME_OVER_END] - entered[GameController::STATE_GAME_OVER], 10.0, tick);
    EXPECT_NEAR(entered[GameController::STATE_END] - entered[GameController::STATE_GAME_OVER_END], 2.0, tick);
    EXPECT_TRUE(bGameOverShown) << wideToUtf8(gameOver);
    EXPECT_TRUE(wasHeard(u"soundGameOver"));
    EXPECT_EQ(wipeAtTheEnd, 1.0f) << "the screen closed before the game ended";
}

// A player who leaves the window for a while and comes back, then changes a
// sound setting: leaving the sound page applies the configuration, and the
// program goes on at once. No frame waits longer than a second, however long
// the game stood paused.
TEST_F(WholeProgramTest, ASettingChangedAfterTheWindowWasLeftForAWhileKeepsTheGameRunning)
{
    startToMainMenu();
    if (HasFatalFailure())
        return;
    auto focus = [&](bool bGained) {
        WindowEvent event;
        event.kind = bGained ? WindowEvent::FocusGained : WindowEvent::FocusLost;
        program.platform.headlessWindow.bFocused = bGained;
        program.platform.headlessWindow.queueEvent(event);
    };
    focus(false);
    ASSERT_TRUE(runUntil([&] { return kiv->kivMode == MODE_PAUSED; }, 10));
    program.platform.clock.advance(12.0);
    focus(true);
    ASSERT_TRUE(runUntil([&] { return kiv->kivMode == MODE_OK; }, 10));

    auto* page = new ContextSoundOptions;
    stack()->appendChild(page);
    ASSERT_TRUE(runUntil([&] { return stack()->topScreen() == page; }, 10));
    page->bFinished = true;
    double longestFrame = 0.0;
    double smallestStep = 1.0;
    for (int i = 0; i < 20; ++i) {
        const double before = kiv->pTimeKeeper->getPhysicalTime();
        ASSERT_TRUE(frame());
        longestFrame = std::max(longestFrame, kiv->pTimeKeeper->getPhysicalTime() - before);
        smallestStep = std::min(smallestStep, kiv->getFrameDelta());
    }
    EXPECT_TRUE(mainMenuOnTop());
    EXPECT_LE(longestFrame, 0.1) << "the program stood still after the page applied its settings";
    EXPECT_GT(smallestStep, 0.0) << "the screens' clocks ran back by the time the game stood paused";
}

// "Show FPS" on the display page: once the page is left, the frame rate
// stands in white in the top right corner over the menus, refreshed from the
// engine's rate, but not over a screen that hides it; turned off, the corner
// is empty again.
TEST_F(WholeProgramTest, ShowFpsPutsTheFrameRateInTheTopRightCorner)
{
    startToMainMenu();
    if (HasFatalFailure())
        return;
    Global* global = Global::active();
    // White draws of the frame just run whose origin lies in the corner.
    auto whiteInTheCorner = [&] {
        program.platform.recordingDevice.drawn.clear();
        EXPECT_TRUE(frame());
        return std::count_if(program.platform.recordingDevice.drawn.begin(), program.platform.recordingDevice.drawn.end(), [](const auto& drawn) {
            return drawn.textureFactor == 0xFFFFFFFFu && drawn.x > 330.0f && drawn.x <= 400.0f && drawn.y > 210.0f &&
                   drawn.y <= 240.0f;
        });
    };
    auto setOnTheDisplayPage = [&](bool bShow) {
        auto* page = new ContextDisplayOptions;
        page->bDeleteWhenClosed = true;
        stack()->appendChild(page);
        ASSERT_TRUE(runUntil([&] { return stack()->topScreen() == page; }, 10));
        global->configuration.bShowFps = bShow;
        page->bFinished = true;
        ASSERT_TRUE(runUntil([&] { return mainMenuOnTop(); }, 10));
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(frame());
    };
    const auto plain = whiteInTheCorner();
    setOnTheDisplayPage(true);
    if (HasFatalFailure())
        return;
    EXPECT_GT(whiteInTheCorner(), plain) << "the frame rate is drawn";
    EXPECT_GT(stack()->shownFrameRate, 0.0f) << "the engine's rate is shown";
    // A screen that hides the rate (as the flag screen does) has the corner to itself.
    auto* hiding = new Context;
    hiding->bHideFrameRate = true;
    hiding->bDeleteWhenClosed = true;
    stack()->appendChild(hiding);
    ASSERT_TRUE(runUntil([&] { return stack()->topScreen() == hiding; }, 10));
    EXPECT_EQ(whiteInTheCorner(), plain) << "not over a screen that hides it";
    hiding->bFinished = true;
    ASSERT_TRUE(runUntil([&] { return mainMenuOnTop(); }, 10));
    EXPECT_GT(whiteInTheCorner(), plain) << "back over the menu";
    setOnTheDisplayPage(false);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(whiteInTheCorner(), plain) << "nothing in the corner once it is turned off";
}

// The drawing device of a headless program holds the frame just run and
// nothing of the frames before, and formats no line per call, which nobody
// reads: a game played for hours would otherwise keep every draw it made.
TEST_F(WholeProgramTest, TheDrawingDeviceHoldsTheLastFrameOnly)
{
    startToMainMenu();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(frame());
    const size_t firstFrame = program.platform.recordingDevice.drawn.size();
    ASSERT_GT(firstFrame, 0u) << "the menu is drawn";
    for (int i = 1; i < 5; ++i) {
        ASSERT_TRUE(frame());
        // Kept frames would add up to i + 1 menus by now.
        EXPECT_LT(program.platform.recordingDevice.drawn.size(), 2 * firstFrame) << "after frame " << i;
        EXPECT_TRUE(program.platform.recordingDevice.calls.empty()) << "after frame " << i;
    }
}

// Help's documentation in the program as it is put together: the page is
// written into the data folder from the game's own settings and language,
// with the fire key and the mouse buttons the player bound, and it is what
// the program hands the desktop's opener once it has ended.
TEST_F(WholeProgramTest, TheDocumentationIsWrittenWithTheBoundKeysAndOpenedOnceTheProgramEnds)
{
    StandInOpener opener;
    startToMainMenu();
    if (HasFatalFailure())
        return;
    Global* global = Global::active();
    constexpr int32_t kKeyC = 46;  // bound to no control at first
    constexpr int32_t kMiddleButton = 2;
    global->configuration.keyBinding(0, 4) = kKeyC;
    global->configuration.missileMouseButton = kMiddleButton;
    auto* help = new ContextHelp;
    stack()->appendChild(help);
    ASSERT_TRUE(runUntil([&] { return stack()->topScreen() == help; }, 10));
    help->pDocumentationLink->onClick();
    EXPECT_FALSE(frames(10)) << "the program goes on";
    const Language& language = *Language::active();
    const std::u16string expected =
        getUserDataFolder() + u"readme-" + language.getText(STR_LANGUAGEISOCODE) + u".htm";
    EXPECT_EQ(global->exitPath(), expected);
    const std::string page = readFileBytes(wideToUtf8(expected));
    const std::string fireRow = "<tr><td>" + wideToUtf8(language.getText(STR_CONTROLSFIRE)) + "</td><td>" +
                                wideToUtf8(KivInput::active()->keyNames[kKeyC]) + "<br>";
    EXPECT_NE(page.find(fireRow), std::string::npos) << page;
    EXPECT_NE(page.find(wideToUtf8(language.getText(STR_DIK_MOUSEBUTTON2))), std::string::npos)
        << "the missile's middle button";
    WMhooks::onClose();  // the end of the program's loop, as in main
    EXPECT_EQ(opener.receivedArguments(), wideToUtf8(expected) + "\n");
}

// Without a program that opens pages (no xdg-open on the path), the link
// does not close the game for a page that would never show: the page is
// written all the same, and the player is told where it is, in the game.
TEST_F(WholeProgramTest, WithoutAnOpenerTheDocumentationLinkKeepsTheGameAndNamesThePage)
{
    TemporaryFolder noPrograms;
    ScopedEnvironmentVariable path("PATH", noPrograms.path().c_str());
    startToMainMenu();
    if (HasFatalFailure())
        return;
    auto* help = new ContextHelp;
    stack()->appendChild(help);
    ASSERT_TRUE(runUntil([&] { return stack()->topScreen() == help; }, 10));
    help->pDocumentationLink->onClick();
    ASSERT_TRUE(frames(10)) << "the program closed";
    EXPECT_TRUE(Global::active()->exitPath().empty());
    const std::u16string page =
        getUserDataFolder() + u"readme-" + Language::active()->getText(STR_LANGUAGEISOCODE) + u".htm";
    EXPECT_FALSE(readFileBytes(wideToUtf8(page)).empty()) << "the page is written";
    auto* told = dynamic_cast<ContextPopup*>(stack()->topScreen());
    ASSERT_NE(told, nullptr) << "the player is told";
    EXPECT_EQ(told->title, Language::active()->getText(STR_HELPNOOPENER_TITLE));
    EXPECT_NE(told->body.find(page), std::u16string::npos) << wideToUtf8(told->body);
    // The pop-up goes as any message does, and the help screen is there again.
    told->bFinished = true;
    ASSERT_TRUE(runUntil([&] { return stack()->topScreen() == help; }, 10));
}

// An internet game on a computer whose connection test never learned a
// master server: no registration is sent nowhere, and the status page says
// what is missing, not that three attempts went unanswered.
TEST_F(WholeProgramTest, AnInternetGameWithoutAKnownMasterServerSaysSo)
{
    startToMainMenu();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(Global::active()->configuration.masterServerAddress.getPort(), 0) << "as a new player's settings";
    shellServices().startGame(NetRole::GAME_INTERNET, false, false);
    ContextNetManager* manager = nullptr;
    ASSERT_TRUE(runUntil([&] { return (manager = ContextNetManager::current()) != nullptr; }, 10));
    ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_STOP; }, 100));
    ASSERT_TRUE(frames(100));
    const Language& language = *Language::active();
    // The page wraps a long line: its lines are read as one text.
    std::u16string shown;
    for (const std::u16string& line : manager->statusViewer->lines)
        shown += (shown.empty() ? u"" : u" ") + line;
    EXPECT_EQ(wideToUtf8(shown), wideToUtf8(std::u16string(language.getText(STR_NETMANAGERNOMASTERSERVER)) + u" " +
                                            language.getText(STR_STOP)));
    EXPECT_EQ(stack()->topScreen(), manager) << "the page stays for the player to read";
}

// A LAN game of two on the game's own roles: the first player sends chat
// lines faster than the server passes them on. The lines that go on reach
// both machines; of a run of lines dropped, the sender alone reads on his
// tip line that his line was not sent, and the next line after a pause
// goes on again.
TEST_F(WholeProgramTest, APlayerWhoseChatLineIsDroppedIsToldOnHisOwnScreenAlone)
{
    startToMainMenu();
    if (HasFatalFailure())
        return;
    HeadlessGameWorld world(2, NetRole::GAME_LAN, LineConditions{});
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 10.0));
    auto send = [&](std::initializer_list<const char16_t*> lines) {
        world.asRole(*world.clients[0], [&] {
            for (const char16_t* line : lines)
                world.player(0, world.clients[0].get())->sendChatMessage(line);
        });
    };
    auto shownChat = [&](int client, const std::u16string& line) {
        const auto& shown = static_cast<GameClient&>(*world.clients[size_t(client)]).messageViewer->lines;
        return std::count(shown.begin(), shown.end(), u"player1: " + line);
    };
    auto tipLine = [&](int client) {
        auto* controller = dynamic_cast<GameController*>(world.worldController(*world.clients[size_t(client)]));
        return controller && controller->pHud ? controller->pHud->messengerLines[4].shownText : u"";
    };
    const std::u16string notSent = Language::active()->getText(STR_CHATLINEDROPPED);
    ASSERT_NE(tipLine(0), notSent);

    send({u"one", u"two", u"three", u"four", u"five"});
    bool toldTheOther = false;
    ASSERT_TRUE(world.runUntil(
        [&] {
            toldTheOther = toldTheOther || tipLine(1) == notSent;
            return tipLine(0) == notSent;
        },
        5.0))
        << "the sender reads that his line was not sent";
    for (int frame = 0; frame < 200; ++frame) {
        world.frame();
        toldTheOther = toldTheOther || tipLine(1) == notSent;
    }
    EXPECT_FALSE(toldTheOther) << "the other player reads nothing of it";
    for (int client = 0; client < 2; ++client) {
        for (const char16_t* line : {u"one", u"two", u"three"})
            EXPECT_EQ(shownChat(client, line), 1) << client;
        for (const char16_t* line : {u"four", u"five"})
            EXPECT_EQ(shownChat(client, line), 0) << client;
    }
    send({u"six"});
    ASSERT_TRUE(world.runUntil([&] { return shownChat(1, u"six") == 1; }, 5.0)) << "a line after a pause goes on";
}

// The headless program's world follows its manual clock and nothing else:
// neither the process it runs in nor how long its frames take on the
// machine. Two runs, each in a process of its own, one of them held up on
// every frame as a loaded machine holds it up, start a solo game; both hold
// the same world frame after frame: the same network generator, the same
// objects in the same places.
class HeadlessProgramRun {
public:
    // Frames of the game traced after it started: the player joins, the
    // network generator is seeded and the world is built. (The prologue's
    // boss moves only after the opening story, some 17 000 frames on.)
    static constexpr int kTracedFrames = 300;

    // The trace of one run in a forked child, or why the run failed.
    static std::string traceInChild(std::chrono::microseconds delayPerFrame)
    {
        TemporaryDataHome home;
        const std::filesystem::path traceFile = home.path() / "trace";
        const int status = statusOfChild([&] { writeFileBytes(traceFile, trace(delayPerFrame)); });
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return "the run ended with status " + std::to_string(status);
        return readFileBytes(traceFile);
    }

private:
    static std::string trace(std::chrono::microseconds delayPerFrame)
    {
        HeadlessProgram program;
        if (std::string failure = program.startToMainMenu("Tester"); !failure.empty())
            return failure;
        shellServices().startGame(NetRole::GAME_LOCAL, false, false);
        std::string lines;
        for (int frame = 0; frame < kTracedFrames; ++frame) {
            std::this_thread::sleep_for(delayPerFrame);
            if (!program.frame())
                return lines + "the program closed";
            ContextNetManager* manager = ContextNetManager::current();
            if (manager && manager->server && manager->server->root)
                lines += describe(*manager->server);
        }
        return lines;
    }

    // The generator's image, then each object by its UID: its class and where it is.
    static std::string describe(NetRole& role)
    {
        std::array<uint8_t, NetRandom::kImageBytes> image{};
        role.random.writeImage(image);
        std::string line = "random " + std::to_string(std::hash<std::string_view>{}(
                                            std::string_view(reinterpret_cast<const char*>(image.data()), image.size())));
        std::map<uint32_t, KivBase*> byUid(role.objectMap.begin(), role.objectMap.end());
        for (const auto& [uid, object] : byUid) {
            line += " " + std::to_string(uid) + ":" + wideToUtf8(object->getRuntimeClass()->name);
            if (auto* shown = dynamic_cast<Renderable*>(object)) {
                char where[48];
                std::snprintf(where, sizeof where, "@%.3f,%.3f", double(shown->position.x), double(shown->position.y));
                line += where;
            }
            if (dynamic_cast<PlayerObject*>(object))
                line += "(ship)";
        }
        return line + "\n";
    }
};

TEST(HeadlessProgramTest, PlaysTheSameGameInAnyProcessHoweverSlowItsFrames)
{
    const std::string steady = HeadlessProgramRun::traceInChild(std::chrono::microseconds(0));
    const std::string heldUp = HeadlessProgramRun::traceInChild(std::chrono::microseconds(2000));
    ASSERT_NE(steady.find("(ship)"), std::string::npos) << "the player's ship reaches the server's world:\n"
                                                      << steady.substr(steady.size() - std::min<size_t>(steady.size(), 2000));
    // The first frame that differs, rather than two long traces.
    size_t lineStart = 0;
    while (lineStart < steady.size()) {
        const size_t lineEnd = steady.find('\n', lineStart);
        const std::string line = steady.substr(lineStart, lineEnd - lineStart + 1);
        ASSERT_EQ(heldUp.compare(lineStart, line.size(), line), 0)
            << "the runs part at byte " << lineStart << ":\n" << line << "against\n" << heldUp.substr(lineStart, line.size());
        lineStart = lineEnd + 1;
    }
    EXPECT_EQ(heldUp.size(), steady.size());
}

}  // namespace

namespace {

// A way the disk refuses the game's saves for a while, made on the real data
// folder and taken back.
struct SaveFailure {
    const char* what;
    // Makes the saves fail; false when this machine cannot (said why).
    std::function<bool(std::string& why)> begin;
    std::function<void()> end;
};

// A full disk: a file-size limit makes every write past its first bytes
// fail, whoever runs the test. The log, which is longer already, goes to
// standard error meanwhile.
SaveFailure fullDisk()
{
    auto saved = std::make_shared<rlimit>();
    return {"the disk is full",
            [saved](std::string&) {
                std::signal(SIGXFSZ, SIG_IGN);
                getrlimit(RLIMIT_FSIZE, saved.get());
                rlimit limit = *saved;
                limit.rlim_cur = 64;
                return setrlimit(RLIMIT_FSIZE, &limit) == 0;
            },
            [saved] { setrlimit(RLIMIT_FSIZE, saved.get()); }};
}

// The profiles file's name taken by a folder, which no save may replace.
SaveFailure profilesReplacedByAFolder()
{
    const std::filesystem::path profiles = dataFolder() / "QZ7.pro";
    const std::filesystem::path kept = dataFolder() / "kept.pro";
    return {"the profiles file is replaced by a folder",
            [=](std::string&) {
                std::filesystem::rename(profiles, kept);
                std::filesystem::create_directory(profiles);
                writeFileBytes(profiles / "inside", "the player's own");
                return true;
            },
            [=] {
                EXPECT_EQ(readFileBytes(profiles / "inside"), "the player's own") << "the folder was written into";
                std::filesystem::remove_all(profiles);
                std::filesystem::rename(kept, profiles);
            }};
}

// The data folder made read-only: by its permissions for a user, and for
// root, whom permissions do not stop, by a read-only mount of it seen by
// this thread alone.
SaveFailure readOnlyFolder()
{
    const std::string folder = dataFolder().string();
    return {"the data folder is made read-only",
            [=](std::string& why) {
                if (geteuid() != 0) {
                    std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                                 std::filesystem::perm_options::remove);
                    return true;
                }
                if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                    mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
                    why = "root without mount namespaces cannot make a folder read-only for itself";
                    return false;
                }
                return mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
            },
            [=] {
                if (geteuid() != 0)
                    std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                                 std::filesystem::perm_options::add);
                else
                    umount(folder.c_str());
            }};
}

}  // namespace

// The disk refuses the saves while a game is played: the game's own save
// between waves fails without a word in the game, and back at the main menu the
// player is told once, in the words of the start-up notice, that progress
// will not be saved; the files on disk stay as they were, and once the disk
// takes files again the next save writes them whole.
TEST_F(WholeProgramTest, SavesThatFailInAGameAreToldOnceAndTheNextSaveTriesAgain)
{
    startToMainMenu();
    const Language* language = Language::active();
    ASSERT_NE(language, nullptr);
    const std::u16string title = language->getText(STR_NOTHINGSAVED_TITLE);
    const std::u16string text = language->getText(STR_NOTHINGSAVED_TEXT);
    const std::filesystem::path profiles = dataFolder() / "QZ7.pro";
    const std::filesystem::path settings = dataFolder() / "QZ7.hst";
    // Every pop-up with the notice's words that came to the top, once each.
    std::set<ContextPopup*> notices;
    auto noteNotice = [&] {
        if (ContextPopup* popup = popupOnTop(); popup && popup->title == title && popup->body == text)
            notices.insert(popup);
    };
    auto runNoting = [&](const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            noteNotice();
            if (done())
                return true;
            if (!frame())
                return false;
        }
        noteNotice();
        return done();
    };

    for (const SaveFailure& failure : {fullDisk(), profilesReplacedByAFolder(), readOnlyFolder()}) {
        SCOPED_TRACE(failure.what);
        ASSERT_TRUE(mainMenuOnTop());
        notices.clear();
        shellServices().startGame(NetRole::GAME_LOCAL, false, false);
        ASSERT_TRUE(runNoting([&] { return client() && client()->root && clientController(); }, 1000));
        const std::string profilesBefore = readFileBytes(profiles);
        const std::string settingsBefore = readFileBytes(settings);
        ASSERT_FALSE(profilesBefore.empty());
        std::string why;
        if (!failure.begin(why)) {
            std::cout << "[ SKIPPED  ] " << failure.what << ": " << why << "\n";
            client()->quitReason = NetRole::QUIT_USER;
            ASSERT_TRUE(runUntil([&] { return mainMenuOnTop(); }, 6000));
            continue;
        }
        // The wave ends and the game saves its progress, which fails: not a
        // word while the game goes on.
        {
            RoleScope asServer(*ContextNetManager::current()->server);
            controllerOf(ContextNetManager::current()->server.get())
                ->rpcSetState(GameController::STATE_SAVE_PROGRESS, 0.0);
        }
        ASSERT_TRUE(runNoting([&] { return Global::active()->bSavesFailing; }, 300)) << "the game did not save";
        runNoting([] { return false; }, 100);
        EXPECT_TRUE(notices.empty()) << "the player was told in the middle of the game";
        EXPECT_EQ(stack()->topScreen(), ContextNetManager::current());

        // The game is left as a player quits it; the screens that follow are
        // closed as a player closes them, all but the notice, which comes
        // over the main menu as it saves.
        client()->quitReason = NetRole::QUIT_USER;
        ASSERT_TRUE(runNoting(
            [&] {
                noteNotice();
                Context* top = stack()->topScreen();
                if (top && top != ContextNetManager::current() && !mainMenuOnTop() && !notices.count(popupOnTop()))
                    top->bFinished = true;
                return !notices.empty();
            },
            6000))
            << "the player was not told";
        // The notice is closed as a player closes it; the main menu saves
        // again as it comes back, and fails again, without a second notice.
        popupOnTop()->bFinished = true;
        ASSERT_TRUE(runNoting([&] { return mainMenuOnTop(); }, 50));
        runNoting([] { return false; }, 20);
        EXPECT_EQ(notices.size(), 1u) << "the player was not told once";
        EXPECT_TRUE(mainMenuOnTop());
        if (failure.what != std::string("the profiles file is replaced by a folder")) {
            EXPECT_TRUE(readFileBytes(profiles) == profilesBefore) << "the profiles file changed";
            EXPECT_TRUE(readFileBytes(settings) == settingsBefore) << "the settings file changed";
        }
        failure.end();
        EXPECT_EQ(temporaryFilesInDataFolder(), std::vector<std::string>{}) << "a save left a file behind";

        // The disk takes files again: the next save, as the main menu comes
        // back over the hall of fame, writes them whole.
        dynamic_cast<ContextMainMenu*>(stack()->topScreen())->pHallOfFameButton->bClicked = true;
        ASSERT_TRUE(runNoting([&] { return !mainMenuOnTop(); }, 50));
        stack()->topScreen()->bFinished = true;
        ASSERT_TRUE(runNoting([&] { return mainMenuOnTop(); }, 50));
        EXPECT_TRUE(Global::active()->bDataFolderWritable);
        EXPECT_FALSE(Global::active()->bSavesFailing);
        std::vector<uint8_t> image(ProfileManager::kImageBytes);
        ASSERT_TRUE(loadCheckedFile(image.data(), ProfileManager::kImageBytes, getUserDataFolder(), u"QZ7.pro",
                                    GAME_VERSION))
            << "the profiles saved after do not load";
        EXPECT_STREQ(reinterpret_cast<const char*>(image.data() + 8), "Tester");
        EXPECT_EQ(notices.size(), 1u);
    }
}

namespace {

// The player, at the main menu, asks the options for a change of language
// and, once the new engine shows its flags, points at the flag of the
// language given and clicks it. Empty, or where it went wrong.
std::string chooseLanguageFromTheOptions(HeadlessProgram& program, int32_t languageIndex)
{
    auto top = [] {
        ContextManager* stack = Global::active() ? Global::active()->rootScreen() : nullptr;
        return stack ? stack->topScreen() : nullptr;
    };
    auto runUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i)
            if (!program.frame())
                return false;
        return done();
    };
    auto* menu = dynamic_cast<ContextMainMenu*>(top());
    if (!menu)
        return "the main menu is not on top";
    menu->pOptionsButton->bClicked = true;
    ContextOptions* options = nullptr;
    if (!runUntil([&] { return (options = dynamic_cast<ContextOptions*>(top())); }))
        return "the options did not open";
    if (!options->pLanguageButton)
        return "the options offer no change of language";
    options->pLanguageButton->bClicked = true;

    ContextLanguageSelect* select = nullptr;
    if (!runUntil([&] { return (select = dynamic_cast<ContextLanguageSelect*>(top())); }))
        return "the new engine does not ask for the language";
    LanguageFlag* chosen = nullptr;
    for (ChildIterator walk(select); !walk.done(); walk.next())
        if (auto* flag = dynamic_cast<LanguageFlag*>(static_cast<KivBase*>(walk.current()));
            flag && flag->languageIndex == languageIndex)
            chosen = flag;
    if (!chosen)
        return "no flag of language " + std::to_string(languageIndex);
    const Vec3 at = chosen->getNavigationPoint(0);
    WindowEvent event;
    event.x = at.x;
    event.y = float(program.platform.headlessWindow.desktop.height) - at.y;
    for (WindowEvent::Kind kind : {WindowEvent::MouseMove, WindowEvent::MouseDown, WindowEvent::MouseUp}) {
        event.kind = kind;
        WMhooks::handleEvent(event);
        for (int i = 0; i < 2; ++i)
            if (!program.frame())
                return "the program closed at the flags";
    }
    return "";
}

}  // namespace

// The player changes the language from the options: the engine is built
// anew, its loader asks for the language with its flags, and the program
// comes back to its main menu in the language chosen. The run keeps one log:
// everything it logged before the change is still there after it, followed
// by the old engine's shutdown and the new engine's start.
TEST_F(WholeProgramTest, AChangeOfLanguageKeepsTheRunsLog)
{
    startToMainMenu();
    const std::filesystem::path log = dataFolder() / "QZ7.log";
    const std::vector<std::string> before = logLines(log);
    ASSERT_FALSE(before.empty());

    ASSERT_EQ(chooseLanguageFromTheOptions(program, 1), "");
    ASSERT_EQ(program.startToMainMenu("Tester"), "");
    EXPECT_EQ(Language::active()->getCurrentLanguage(), 1);

    const std::vector<std::string> after = logLines(log);
    ASSERT_GT(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()))
        << "what the run logged before the change of language is gone: the log begins with " << after.front();
    const std::vector<std::string> texts = logTexts(log);
    const auto count = [&](const std::string& text) { return std::count(texts.begin(), texts.end(), text); };
    const auto shutDown = std::find(texts.begin(), texts.end(), "Kiv::~Kiv(): Done. Clean exit.");
    EXPECT_EQ(count("Kiv::~Kiv(): Done. Clean exit."), 1);
    EXPECT_EQ(count("Kiv::Kiv(): Started."), 2);
    EXPECT_NE(std::find(shutDown, texts.end(), "Kiv::Kiv(): Started."), texts.end())
        << "the new engine's start is not logged after the old one's shutdown";
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("Application: "); }),
              1)
        << "the log was begun again";
}

namespace {

// Whether every line of a log is one whole line as the game writes it: the
// first a tab and its text, each later one "+", the milliseconds and a tab.
bool everyLineWhole(const std::vector<std::string>& lines)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (i == 0 ? !line.starts_with("\t")
                   : line.size() < 3 || line[0] != '+' || line.find('\t') == std::string::npos ||
                         line.find_first_not_of("0123456789", 1) != line.find('\t'))
            return false;
    }
    return !lines.empty();
}

// The first of two programs on one data folder, in a forked child. It starts
// to its main menu, runs each of its steps when the test says so, and closes
// when the test lets it go. Its exit status is 0, or what failed: 1 the
// start, 2 the talk with the test, 3 and on the steps in their order.
class FirstProgramInChild {
public:
    using Step = std::function<bool(HeadlessProgram&)>;

    explicit FirstProgramInChild(std::vector<Step> steps)
    {
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            return;
        child = fork();
        if (child == 0)
            _exit(run(steps));
    }
    ~FirstProgramInChild()
    {
        finish();
        for (int end : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
            if (end >= 0)
                close(end);
    }

    // Waits for the child to reach its main menu; false when it did not.
    bool awaitMainMenu() { return hear(fromChild[0]) == kDone; }
    // The child's next step; false when it failed.
    bool runNextStep() { return say(toChild[1], kNext) && hear(fromChild[0]) == kDone; }
    // Lets the child close and waits for it to end; its wait status.
    int finish()
    {
        if (child > 0) {
            say(toChild[1], kClose);
            waitpid(child, &status, 0);
            child = -1;
        }
        return status;
    }

private:
    static constexpr char kNext = 'n';
    static constexpr char kClose = 'c';
    static constexpr char kDone = 'd';

    static bool say(int end, char word) { return write(end, &word, 1) == 1; }
    static char hear(int end)
    {
        char word = 0;
        return read(end, &word, 1) == 1 ? word : 0;
    }

    int run(const std::vector<Step>& steps)
    {
        HeadlessProgram program;
        if (!program.startToMainMenu("First").empty())
            return 1;
        if (!say(fromChild[1], kDone))
            return 2;
        for (size_t index = 0; index < steps.size(); ++index) {
            if (hear(toChild[0]) != kNext)
                return 2;
            if (!steps[index](program))
                return 3 + int(index);
            if (!say(fromChild[1], kDone))
                return 2;
        }
        return hear(toChild[0]) == kClose ? 0 : 2;
    }

    int toChild[2] = {-1, -1};
    int fromChild[2] = {-1, -1};
    pid_t child = -1;
    int status = -1;
};

// The second program logs to standard error: kept out of the test's output
// until it is taken.
class StandardErrorCapture {
public:
    StandardErrorCapture() { testing::internal::CaptureStderr(); }
    ~StandardErrorCapture() { take(); }
    std::string take()
    {
        if (!bCapturing)
            return "";
        bCapturing = false;
        return testing::internal::GetCapturedStderr();
    }

private:
    bool bCapturing = true;
};

// Whether the last frame drew the text in the menus' fonts, on one line or
// on lines broken at its spaces. A line drawn again over itself, as its
// shadow, counts once; an accent that the font sets over a letter of a line
// is drawn on its own, and is no text.
bool isDrawn(const HeadlessProgram& program, const std::u16string& text)
{
    std::vector<FontQuad*> fonts;
    for (const char16_t* name : {u"fontSmall", u"fontMedium"})
        fonts.push_back(dynamic_cast<FontQuad*>(ResourceManager::active()->find(false, name)));
    std::u16string lines;
    std::u16string lastLine;
    for (const ShownText& drawn : textsShown(program.platform.recordingDevice, fonts)) {
        if (drawn.text.size() == 1 && !std::iswalnum(drawn.text[0]))
            continue;
        if (drawn.text != lastLine)
            lines += u" " + drawn.text;
        lastLine = drawn.text;
    }
    return lines.find(text) != std::u16string::npos;
}

// A solo game started as the solo page starts it, played until its world
// has its controller and then for a second more; false when it never came
// that far.
bool playSoloGame(HeadlessProgram& program)
{
    auto inGame = [] {
        ContextNetManager* manager = ContextNetManager::current();
        return manager && controllerOf(manager->client.get());
    };
    shellServices().startGame(NetRole::GAME_LOCAL, false, false);
    for (int i = 0; i < 1000 && !inGame(); ++i)
        if (!program.frame())
            return false;
    for (int i = 0; i < 100; ++i)
        if (!program.frame())
            return false;
    return inGame();
}

}  // namespace

// Two programs of the game on one data folder. The one that started first
// keeps the folder: its log stays whole and its own, its saves stay as it
// wrote them. The second logs to standard error and says why, tells its
// player as it starts that this game's progress is not saved where another
// game is saving it, and saves nothing there.
TEST(TwoProgramsTest, TheSecondOnOneDataFolderLeavesTheFirstsLogAndSavesWhole)
{
    TemporaryDataHome home;
    // The first program waits at its main menu while the second runs, then
    // logs on for a while and closes.
    FirstProgramInChild first({[](HeadlessProgram& program) {
        for (int i = 0; i < 100; ++i)
            if (!program.frame())
                return false;
        return true;
    }});
    ASSERT_TRUE(first.awaitMainMenu()) << "the first program did not reach its main menu";
    const std::filesystem::path folder = dataFolder();
    const std::vector<std::string> firstsLines = logLines(folder / "QZ7.log");
    std::map<std::string, std::string> saved;
    for (const char* name : {"QZ7.pro", "QZ7.hst", "QZ7.cfg"}) {
        saved[name] = readFileBytes(folder / name);
        EXPECT_FALSE(saved[name].empty()) << "the first program did not save " << name;
    }

    std::u16string noticeTitle;
    std::u16string noticeText;
    std::set<ContextPopup*> notices;
    StandardErrorCapture secondsStandardError;
    {
        HeadlessProgram second;
        const std::string failure = second.startToMainMenu("Second", [&] {
            const Language* language = Language::active();
            if (!language)
                return;
            noticeTitle = language->getText(STR_NOTHINGSAVED_TITLE);
            noticeText = language->getText(STR_FOLDERINUSE_TEXT);
            if (ContextPopup* popup = popupOnTop(); popup && popup->title == noticeTitle && popup->body == noticeText)
                notices.insert(popup);
        });
        EXPECT_EQ(failure, "");
        for (int i = 0; i < 100; ++i)
            second.frame();
    }
    const std::string secondsLog = secondsStandardError.take();
    for (const auto& [name, bytes] : saved)
        EXPECT_TRUE(readFileBytes(folder / name) == bytes) << "the second program wrote over " << name;
    ASSERT_TRUE(first.runNextStep()) << "the first program did not go on after the second";
    const int status = first.finish();

    EXPECT_EQ(notices.size(), 1u) << "the second player was not told once that nothing is saved";
    EXPECT_NE(secondsLog.find("\tAnother game writes its log to this file in this data folder: this game's log goes to "
                              "standard error.\n"),
              std::string::npos)
        << secondsLog.substr(0, 2000);
    EXPECT_NE(secondsLog.find("\tKiv::~Kiv(): Done. Clean exit.\n"), std::string::npos)
        << "the second program's log is not whole on standard error";

    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first program ended with status " << status;
    const std::vector<std::string> lines = logLines(folder / "QZ7.log");
    ASSERT_GE(lines.size(), firstsLines.size());
    EXPECT_TRUE(std::equal(firstsLines.begin(), firstsLines.end(), lines.begin()))
        << "the first program's log lost what it held when the second started";
    EXPECT_TRUE(everyLineWhole(lines)) << "a line of the first program's log was torn";
    const std::vector<std::string> texts = logTexts(folder / "QZ7.log");
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("Application: "); }),
              1)
        << "the log holds the second program's lines";
    EXPECT_EQ(texts.back(), "Kiv::~Kiv(): Done. Clean exit.") << "the first program's log does not go on to its end";
}

// A second program on a data folder in use changes its language from the
// options. Its settings are not saved there, yet the new engine asks for the
// language, and the main menu comes back drawn in the language chosen; the
// player is told, in that language, that this game's settings are not kept.
TEST(TwoProgramsTest, TheSecondChangesItsLanguageForItsRunAndIsToldItIsNotKept)
{
    TemporaryDataHome home;
    FirstProgramInChild first({});
    ASSERT_TRUE(first.awaitMainMenu()) << "the first program did not reach its main menu";
    const std::filesystem::path settings = dataFolder() / "QZ7.cfg";
    const std::string firstsSettings = readFileBytes(settings);

    // The notices that this game's progress and settings are not saved that
    // came to the top, each with the language it spoke; the languages in
    // which its words were drawn.
    std::set<std::pair<int32_t, ContextPopup*>> notices;
    std::set<int32_t> drawnIn;
    StandardErrorCapture secondsStandardError;
    {
        HeadlessProgram second;
        second.platform.recordingDevice.bKeepCallLines = true;
        auto noteNotice = [&] {
            const Language* language = Language::active();
            ContextPopup* popup = popupOnTop();
            if (!language || !popup || popup->title != language->getText(STR_NOTHINGSAVED_TITLE) ||
                popup->body != language->getText(STR_FOLDERINUSE_TEXT))
                return;
            notices.insert({language->getCurrentLanguage(), popup});
            if (isDrawn(second, popup->body))
                drawnIn.insert(language->getCurrentLanguage());
        };
        // The start-up's frames until the notice in that language has been
        // drawn; then the start-up goes on to the main menu, every screen
        // let go as soon as it shows.
        auto startSeeingTheNotice = [&](int32_t language) {
            for (int i = 0; i < 3000 && !drawnIn.count(language) && second.frame(); ++i)
                noteNotice();
            return second.startToMainMenu("Second", noteNotice);
        };
        ASSERT_EQ(startSeeingTheNotice(0), "");
        ASSERT_EQ(Language::active()->getCurrentLanguage(), 0);
        const std::u16string englishCaption = Language::active()->getText(STR_STARTGAME);

        ASSERT_EQ(chooseLanguageFromTheOptions(second, 1), "");
        ASSERT_EQ(startSeeingTheNotice(1), "");
        ASSERT_TRUE(second.frame());
        EXPECT_EQ(Language::active()->getCurrentLanguage(), 1) << "the change of language did not hold";
        const std::u16string frenchCaption = Language::active()->getText(STR_STARTGAME);
        ASSERT_NE(frenchCaption, englishCaption);
        EXPECT_TRUE(isDrawn(second, frenchCaption)) << "the main menu is not drawn in French";
        EXPECT_FALSE(isDrawn(second, englishCaption)) << "the main menu is drawn in English";
    }
    const auto toldIn = [&](int32_t language) {
        return std::count_if(notices.begin(), notices.end(), [&](const auto& notice) { return notice.first == language; });
    };
    EXPECT_EQ(toldIn(0), 1) << "the player was not told once at start";
    EXPECT_EQ(toldIn(1), 1) << "the player was not told once, in the language chosen, that it is not kept";
    EXPECT_EQ(drawnIn, (std::set<int32_t>{0, 1})) << "a notice's words were not drawn";
    EXPECT_TRUE(readFileBytes(settings) == firstsSettings) << "the second program wrote over the settings";
    const int status = first.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first program ended with status " << status;
}

// Two programs on one data folder; the second starts its game first. It
// records nothing, as it saves nothing there, and the replay's one recording
// is left to the first program: its game, started while the second's goes
// on, is recorded.
TEST(TwoProgramsTest, TheFirstsGameIsRecordedThoughTheSecondStartedItsGameFirst)
{
    TemporaryDataHome home;
    FirstProgramInChild first({playSoloGame});
    ASSERT_TRUE(first.awaitMainMenu()) << "the first program did not reach its main menu";
    const std::filesystem::path recording = dataFolder() / wideToUtf8(ContextNetManager::getPlaybackFileName());

    std::string recorded;
    StandardErrorCapture secondsStandardError;
    {
        HeadlessProgram second;
        ASSERT_EQ(second.startToMainMenu("Second"), "");
        ASSERT_TRUE(playSoloGame(second)) << "the second program's game did not start";
        EXPECT_FALSE(std::filesystem::exists(recording)) << "the second program recorded its game";

        ASSERT_TRUE(first.runNextStep()) << "the first program's game did not start";
        recorded = readFileBytes(recording);
        EXPECT_FALSE(recorded.empty()) << "the first program's game was not recorded";
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(second.frame());
    }
    EXPECT_TRUE(readFileBytes(recording) == recorded) << "the second program wrote the recording";
    const int status = first.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first program ended with status " << status;
    EXPECT_TRUE(readFileBytes(recording).starts_with(recorded)) << "the first program's recording did not go on";
    const std::vector<std::string> texts = logTexts(dataFolder() / "QZ7.log");
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& text) { return text.find("not recorded") != std::string::npos; }),
              0)
        << "the first program's log says its game went unrecorded";
}
