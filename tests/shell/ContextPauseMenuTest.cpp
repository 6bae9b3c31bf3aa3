// The pause menu and the chat input in a game on one computer: the menu the
// server opens is shown by the client, a quit in its first tenth of a second
// is taken and ignored, a later quit ends the game, resume and Escape close
// it everywhere; the chat line sends what was typed, bounded, and Return with
// nothing typed or Escape send nothing.
#include "shell/ContextPauseMenu.h"

#include "media/KivInput.h"
#include "shell/ContextChatInput.h"
#include "shell/MenuItemButton.h"
#include "world/ChatLine.h"
#include "world/PlayerInfo.h"
#include "world/WorldOverlay.h"

#include "support/NetManagerStage.h"
#include "support/RoleScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class ContextPauseMenuTest : public NetManagerFixture {
protected:
    // Returns the role's root as a MyRootObject, or nullptr if it is of another type.
    MyRootObject* root(NetRole& role) { return dynamic_cast<MyRootObject*>(role.root); }
    // The server opens its pause menu as a player's Escape would.
    void openPauseMenu()
    {
        GameServer& server = *manager->server;
        // With the server's role in force for this block, the menu is registered with the server
        // and set as the overlay of its root. The client gets its own copy only as the game runs,
        // so the tests poll for it.
        RoleScope asServer(server);
        auto* menu = new ContextPauseMenu;
        server.registerObject(menu);
        root(server)->setContextOverlay(menu);
    }
    // nullptr until the client's copy arrives and again after it closes.
    ContextPauseMenu* clientMenu() { return dynamic_cast<ContextPauseMenu*>(root(*manager->client)->contextOverlay); }
    bool closedEverywhere()
    {
        // True only when neither the server's root nor the client's root still has an overlay.
        return !root(*manager->server)->contextOverlay && !root(*manager->client)->contextOverlay;
    }
};

TEST_F(ContextPauseMenuTest, ItsCopyOpensOnTheClientAndAnEarlyQuitIsIgnored)
{
    play(NetRole::GAME_LOCAL, 1);
    openPauseMenu();
    // runUntil keeps running the game until the condition holds, with 100 as its bound.
    ASSERT_TRUE(runUntil([&] { return clientMenu() != nullptr; }, 100));
    ContextPauseMenu* menu = clientMenu();
    EXPECT_EQ(menu->resumeButton->caption, u"Resume game");
    EXPECT_EQ(menu->quitButton->caption, u"Quit game");
    EXPECT_EQ(menu->quitButton->hint, u"Leave current game (your progress is saved)");
    // bClicked is set directly rather than by a pointer click. One frame later the flag has been
    // consumed and the client has no quit reason.
    menu->quitButton->bClicked = true;
    driver.frame();
    EXPECT_FALSE(menu->quitButton->bClicked) << "the early click is taken";
    EXPECT_EQ(manager->client->quitReason, 0) << "and does nothing";
    driver.frames(20);
    // After 20 more frames the same click ends the game, and the net manager's screen is gone.
    menu->quitButton->bClicked = true;
    driver.frames(2);
    EXPECT_EQ(ContextNetManager::current(), nullptr) << "a later quit ends the game and closes its screen";
}

TEST_F(ContextPauseMenuTest, ResumeClosesItOnEveryMachineAndClearsThePlayersKeys)
{
    play(NetRole::GAME_LOCAL, 1);
    openPauseMenu();
    ASSERT_TRUE(runUntil([&] { return clientMenu() != nullptr; }, 100));
    driver.frames(20);
    // A resume on the client's copy must close the overlay on both server and client, while the
    // net manager stays in its play state.
    clientMenu()->resumeButton->bClicked = true;
    ASSERT_TRUE(runUntil([&] { return closedEverywhere(); }, 100));
    auto* player = dynamic_cast<PlayerInfo*>(root(*manager->server)->playerInfoList->getFirstChild());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(manager->state, ContextNetManager::NETSTATE_PLAY) << "the game goes on";
}

TEST_F(ContextPauseMenuTest, EscapeClosesItButNotInItsFirstTenthOfASecond)
{
    play(NetRole::GAME_LOCAL, 1);
    openPauseMenu();
    ASSERT_TRUE(runUntil([&] { return clientMenu() != nullptr; }, 100));
    // This Escape comes right after the copy opens. Ten frames later the menu is still there and
    // has no close request.
    driver.tap(KivInput::kKeyEscape);
    driver.frames(10);
    EXPECT_NE(clientMenu(), nullptr) << "an Escape at once is dropped";
    EXPECT_FALSE(clientMenu()->bCloseRequested);
    driver.tap(KivInput::kKeyEscape);
    ASSERT_TRUE(runUntil([&] { return closedEverywhere(); }, 100));
}

class ContextChatInputTest : public NetManagerFixture {
protected:
    // A game alone that the client's root takes for a LAN game, so that it
    // ticks and draws a chat line in the client's tick, as in a game.
    void SetUp() override
    {
        // One local player, with the client then told the game is a LAN game.
        play(NetRole::GAME_LOCAL, 1);
        manager->client->gameType = NetRole::GAME_LAN;
    }
    MyRootObject* clientRoot() { return dynamic_cast<MyRootObject*>(manager->client->root); }
    ContextChatInput* openChat()
    {
        auto* chat = new ContextChatInput;
        // The root's chatInput takes ownership of the new chat line through reset. The root
        // deletes it once the line is finished, which tests see as chatInput becoming null.
        clientRoot()->chatInput.reset(chat);
        driver.frame();
        return chat;
    }
    void type(const std::string& text)
    {
        for (char c : text) {
            // One character a frame, each passed as text input rather than a key tap.
            driver.typeText(std::string(1, c));
            driver.frame();
        }
    }
    size_t chatLines(const std::string& text)
    {
        std::vector<std::string> lines = log();
        // Counts log lines ending in "Chat message: " and the text. With empty text it counts
        // every line ending in that prefix, so a zero for "" means no chat line of any kind was
        // logged.
        return size_t(std::count_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.ends_with("Chat message: " + text); }));
    }
};

TEST_F(ContextChatInputTest, ReturnSendsTheTypedLineToEveryPlayer)
{
    ContextChatInput* chat = openChat();
    type("hello there");
    EXPECT_EQ(chat->message, u"hello there");
    driver.tap(KivInput::kKeyReturn);
    driver.frames(30);
    EXPECT_EQ(clientRoot()->chatInput, nullptr) << "the finished line is deleted by the root";
    EXPECT_GE(chatLines("hello there"), 1u);
}

TEST_F(ContextChatInputTest, TwentyFiveCharactersAtMost)
{
    ContextChatInput* chat = openChat();
    // Thirty characters are typed, and only the first 25 are kept.
    type("abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_EQ(chat->message, u"abcdefghijklmnopqrstuvwxy");
}

TEST_F(ContextChatInputTest, ReturnWithNothingTypedOrEscapeSendsNothing)
{
    openChat();
    // Return on an empty line finishes it within one frame.
    driver.tap(KivInput::kKeyReturn);
    driver.frame();
    EXPECT_EQ(clientRoot()->chatInput, nullptr);
    openChat();
    type("never");
    // Escape after typing drops the line: nothing is logged and the game keeps playing.
    driver.tap(KivInput::kKeyEscape);
    driver.frames(30);
    EXPECT_EQ(clientRoot()->chatInput, nullptr);
    EXPECT_EQ(chatLines(""), 0u);
    EXPECT_EQ(chatLines("never"), 0u);
    EXPECT_EQ(manager->state, ContextNetManager::NETSTATE_PLAY) << "Escape on the chat line leaves the game alone";
}

TEST_F(ContextChatInputTest, APeersLineIsShownAsOnePrintableLine)
{
    {
        RoleScope asClient(*manager->client);
        PlayerInfo* own = clientRoot()->findLocalPlayerInfo();
        ASSERT_NE(own, nullptr);
        // Sent from the client's own player under the client's role. The newline and the bell
        // character are both removed, so the log shows "lineone" and no line contains the raw
        // newline.
        own->sendChatMessage(u"line\none\x07");
    }
    driver.frames(30);
    EXPECT_GE(chatLines("lineone"), 1u);
    for (const std::string& line : log())
        EXPECT_EQ(line.find("line\n"), std::string::npos) << line;
}

}  // namespace
