/*
 * Makes the game's root object the world's root. Its world and statistics are drawn only at the
 * unlocked debug level. A player joining, or leaving an internet game, brings the network
 * manager's next heartbeat to within a second. In an internet game, a leave may also post an
 * invitation line through the limiter. Failures and master server datagrams go to the network
 * manager.
 */
#include "shell/GameServer.h"

#include "core/KivCore.h"
#include "core/ResourceManager.h"
#include "engine/FontStatsLabel.h"
#include "media/FontQuad.h"
#include "net/RoleKeyboard.h"
#include "shell/ContextNetManager.h"
#include "text/Language.h"
#include "world/MyRootObject.h"

namespace {

// Seconds from a change in players to the next heartbeat.
constexpr double kHeartbeatAfterPlayerChange = 1.0;

}  // namespace

GameServer::GameServer(int32_t gameType, int32_t maxPlayers, std::u16string gameName, double version,
                       std::u16string playerName)
    : Server(gameType, maxPlayers, std::move(gameName), version, std::move(playerName), kNetworkPeriod)
{
}

NetRoleState* GameServer::createRootObject()
{
    return new MyRootObject;
}

void GameServer::render()
{
    bool bDebugUnlocked = kivCore && !kivCore->bDebugLocked;
    // Nothing is drawn at a locked debug level. Once unlocked, holding F3 hides everything,
    // statistics included.
    if (!bDebugUnlocked || (pKeyboard && pKeyboard->isKeyDown(kKeyHideWorld)))
        return;
    Server::render();
    ResourceManager* resources = ResourceManager::active();
    auto* font = resources ? dynamic_cast<FontQuad*>(resources->find(false, u"fontTiny")) : nullptr;
    if (root && font) {
        FontStatsLabel label(*font);
        // Fixed spot for the statistics: 390 left of the centre, and 280 up.
        printStats(-390.0f, 280.0f, 0.0f, label);
    }
}

void GameServer::onConnect(Node& node)
{
    Server::onConnect(node);
    // Unlike a leave, a join brings the heartbeat forward in every game type.
    if (ContextNetManager* manager = ContextNetManager::current())
        manager->nextHeartbeatTime = manager->runningTime() + kHeartbeatAfterPlayerChange;
}

void GameServer::onDisconnect(Node& node)
{
    Server::onDisconnect(node);
    ContextNetManager* manager = ContextNetManager::current();
    if (gameType != GAME_INTERNET || !manager)
        return;
    manager->nextHeartbeatTime = manager->runningTime() + kHeartbeatAfterPlayerChange;
    // Inside the limiter's window the leave posts no line, though the heartbeat has already been
    // brought forward.
    if (!invitationsShown.admit(now()))
        return;
    invitationsShown.takeHeldBack();
    if (auto* worldRoot = dynamic_cast<MyRootObject*>(root)) {
        const Language* language = Language::active();
        worldRoot->addSystemMessage(language ? std::u16string(language->getText(STR_INVITINGPLAYERS))
                                             : std::u16string(u"Inviting more players..."),
                                    false);
    }
}

void GameServer::onFailure(std::u16string reason)
{
    ContextNetManager::reportRoleFailure(*this, reason);
}

void GameServer::serviceInPacket(Packet& datagram)
{
    if (!ContextNetManager::takeMasterServerDatagram(datagram))
        Server::serviceInPacket(datagram);
}
