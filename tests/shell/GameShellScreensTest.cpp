// The end titles the shell makes for the finale: its title logo, and the
// credits crawl ending, after seven empty rows, on the line the scene gives.
// A game the menus start finds the player's saved games.

#include "shell/GameShellScreens.h"

#include "app/MyGlobal.h"
#include "core/Packet.h"
#include "core/Utf8.h"
#include "engine/ContextManager.h"
#include "flow/GameFlowServices.h"
#include "shell/ContextNetManager.h"
#include "shell/GameServer.h"
#include "shell/ShellServices.h"
#include "world/ChatLine.h"
#include "world/ControlSource.h"
#include "world/MyRootObject.h"
#include "world/ShipEquipment.h"
#include "world/WorldOverlay.h"
#include "world/WorldController.h"
#include "world/WorldProfile.h"
#include "media/FontQuad.h"
#include "media/TextLabel.h"
#include "shell/ContextCredits.h"
#include "shell/ContextMainMenu.h"
#include "shell/TitleLogo.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class GameShellScreensTest : public testing::Test {
protected:
    static std::vector<TextLabel*> labels(ContextCredits& credits)
    {
        std::vector<TextLabel*> all;
        for (KivBase* c = credits.pLines->getFirstChild(); c; c = static_cast<KivBase*>(c->pNext))
            all.push_back(static_cast<TextLabel*>(c));
        return all;
    }

    MenuDriver driver;
    MyGlobal global;
};

TEST_F(GameShellScreensTest, TheShellIsInstalledAndMakesTheTitleLogo)
{
    ASSERT_NE(dynamic_cast<GameShellScreens*>(ShellScreens::installed()), nullptr);
    std::unique_ptr<FadingRenderable> logo(ShellScreens::installed()->makeTitleLogo());
    EXPECT_NE(dynamic_cast<TitleLogo*>(logo.get()), nullptr);
}

TEST_F(GameShellScreensTest, EndCreditsRunThroughEveryCreditThenSevenEmptyRowsAndTheLastLine)
{
    global.configuration.detailLevel = 0;
    ContextCredits all;
    all.addAllCredits();
    const size_t creditLabels = labels(all).size();

    std::unique_ptr<Context> made(ShellScreens::installed()->makeEndCredits(u"The End"));
    auto* credits = dynamic_cast<ContextCredits*>(made.get());
    ASSERT_NE(credits, nullptr);
    const std::vector<TextLabel*> lines = labels(*credits);
    // At low detail one label an empty row, and the headline's three layers.
    ASSERT_EQ(lines.size(), creditLabels + 7 + 3);
    for (size_t row = 0; row < 7; ++row)
        EXPECT_TRUE(lines[creditLabels + row]->text.empty()) << row;
    const auto* medium = static_cast<FontQuad*>(driver.resources().find(true, u"fontMedium"));
    const float rowHeight = 1.15f * float(medium->fontHeight);
    for (size_t layer = 0; layer < 3; ++layer) {
        const TextLabel& last = *lines[creditLabels + 7 + layer];
        EXPECT_EQ(last.text, u"The End");
        // Seven medium rows below where the credits left off.
        EXPECT_NEAR(last.position.y, all.nextLineY - 7.0f * rowHeight, 1e-3f);
    }
    // The top layer is white; the grey copies lie behind it.
    EXPECT_EQ(lines.back()->color, 0xFFFFFFFFu);
}

// The first game of the program's run too: the local server reads the
// saves while the network manager is being made.
TEST_F(GameShellScreensTest, AGameStartedFromTheMenusFindsTheProfilesSaves)
{
    WorldProfile::setCurrent(nullptr);
    global.pContextManager = std::make_unique<ContextManager>();
    global.profiles.addProfile(u"Ace");
    Packet saved;
    int32_t wave = 118;
    saved.doInt(wave);
    global.profiles.currentProfile().saveSavegamePacket(ProfileData::SAVEGAME_WAVE, saved);
    std::unique_ptr<Context> menu(ShellScreens::installed()->makeMainMenu());
    // No game controller: the saves are read before the world has one.
    const WorldController::Maker gameMaker = WorldController::maker();
    WorldController::setMaker(nullptr);

    shellServices().startGame(NetRole::GAME_LOCAL, false, false);
    ContextNetManager* manager = ContextNetManager::current();
    ASSERT_NE(manager, nullptr);
    auto* root = manager->server ? dynamic_cast<MyRootObject*>(manager->server->root) : nullptr;
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->savegame[ProfileData::SAVEGAME_WAVE], nullptr) << "the wave save was not found";
    EXPECT_EQ(root->savegame[ProfileData::SAVEGAME_WAVE]->usedLength(), saved.usedLength());
    EXPECT_EQ(WorldProfile::current(), &global.profiles.currentProfile());
    WorldProfile::setCurrent(nullptr);
    WorldController::setMaker(gameMaker);
}

}  // namespace

// Making the menu connects the screens and the game's flow to the game-wide
// object; once it is gone nothing reaches into it (a later menu would stand
// on its deleted backdrop, a later game save through its deleted profiles).
TEST(GameShellScreensLifetimeTest, TheScreensLetGoOfTheGameWideObjectWhenItGoes)
{
    MenuDriver driver;
    {
        MyGlobal global;
        std::unique_ptr<Context> menu(ShellScreens::installed()->makeMainMenu());
        ASSERT_EQ(shellServices().pConfiguration, &global.configuration);
        ASSERT_TRUE(shellServices().applyConfiguration);
        ASSERT_EQ(gameFlowServices().pProfiles, &global.profiles);
        ASSERT_TRUE(gameFlowServices().saveUserData);
        ASSERT_NE(WorldController::maker(), nullptr);
        ASSERT_NE(ControlSource::active(), nullptr);
        ASSERT_NE(ShipEquipment::active(), nullptr);
        ASSERT_TRUE(gameFlowServices().makeStoryOverlay);
        ASSERT_NE(WorldOverlay::pauseMenuMaker(), nullptr);
        ASSERT_NE(ChatLine::maker(), nullptr);
        // A game started from the menus reads the player's profile.
        global.pContextManager = std::make_unique<ContextManager>();
        global.profiles.addProfile(u"Ace");
        const WorldController::Maker gameMaker = WorldController::maker();
        WorldController::setMaker(nullptr);
        shellServices().startGame(NetRole::GAME_LOCAL, false, false);
        WorldController::setMaker(gameMaker);
        ASSERT_EQ(WorldProfile::current(), &global.profiles.currentProfile());
    }
    const ShellServices& shell = shellServices();
    EXPECT_EQ(shell.pConfiguration, nullptr);
    EXPECT_EQ(shell.pProfiles, nullptr);
    EXPECT_EQ(shell.pTitleBackdrop, nullptr);
    EXPECT_EQ(shell.pNewHighScoreIndex, nullptr);
    EXPECT_EQ(shell.pExitLink, nullptr);
    EXPECT_FALSE(shell.applyConfiguration);
    EXPECT_FALSE(shell.startGame);
    const GameFlowServices& flow = gameFlowServices();
    EXPECT_EQ(flow.pConfiguration, nullptr);
    EXPECT_EQ(flow.pProfiles, nullptr);
    EXPECT_EQ(flow.pLastHighScoreRank, nullptr);
    EXPECT_FALSE(flow.saveUserData);
    EXPECT_FALSE(flow.closeScreenWipe);
    // Nor does a world made later find the game's controller, controls,
    // weapons, stories, pause menu, chat line or player's profile.
    EXPECT_EQ(WorldController::maker(), nullptr);
    EXPECT_EQ(ControlSource::active(), nullptr);
    EXPECT_EQ(ShipEquipment::active(), nullptr);
    EXPECT_FALSE(flow.makeStoryOverlay);
    EXPECT_FALSE(flow.selectStory);
    EXPECT_EQ(WorldOverlay::pauseMenuMaker(), nullptr);
    EXPECT_EQ(ChatLine::maker(), nullptr);
    EXPECT_EQ(WorldProfile::current(), nullptr) << "a later world would read the deleted profile's saves";
    // The main menu's pages stand on the game-wide settings: a menu opened
    // later, before a game-wide object connects the screens anew, opens none.
    MyGlobal later;
    later.profiles.addProfile(u"Ann");
    driver.open(new ContextMainMenu);
    driver.frames(2);
    for (StringId caption : {STR_STARTGAME, STR_OPTIONSDOTS, STR_HIGHSCORES}) {
        driver.click(driver.pointOf(driver.findItem(caption)));
        EXPECT_NE(dynamic_cast<ContextMainMenu*>(driver.top()), nullptr) << wideToUtf8(driver.findItem(caption)->caption);
    }
}
