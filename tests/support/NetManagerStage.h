#pragma once
// A game started through the network manager on the whole headless engine:
// the screen stack of the menu driver, the shell's services with one
// profile, and frames until something holds.

#include "core/Logger.h"
#include "core/Utf8.h"
#include "net/NetRole.h"
#include "shell/ContextNetManager.h"
#include "shell/GameClient.h"
#include "shell/GameServer.h"
#include "world/MyRootObject.h"

#include "support/MenuDriver.h"
#include "support/ShellServicesScope.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class NetManagerFixture : public testing::Test {
protected:
    NetManagerFixture() { services.profiles->addProfile(u"Ace"); }

    ContextNetManager* open(int32_t gameType)
    {
        manager = driver.open(new ContextNetManager(gameType, false, false));
        return manager;
    }
    // Frames until done() holds; false when it did not within the frames.
    bool runUntil(const std::function<bool()>& done, int frames = 1000)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            driver.frame();
        }
        return done();
    }
    // The manager of that game type, in play with every player in the world.
    void play(int32_t gameType, int32_t players)
    {
        open(gameType);
        ASSERT_TRUE(runUntil([&] {
            auto* root = manager->server ? dynamic_cast<MyRootObject*>(manager->server->root) : nullptr;
            return manager->state == ContextNetManager::NETSTATE_PLAY && root && root->countPlayers() == players &&
                   manager->client->getNumNodes() == 1 && !manager->client->bAwaitingInitialState;
        }));
    }
    // The log's texts so far.
    std::vector<std::string> log() { return logTexts(std::filesystem::path(wideToUtf8(Logger::getLogPath()))); }

    MenuDriver driver;
    ShellServicesScope services;
    ContextNetManager* manager = nullptr;
};
