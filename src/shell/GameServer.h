#pragma once
// The game's server role: its world's root is the game's root object. It
// hands datagrams from the master server to the network manager, reminds the
// manager to tell the master server about a changed player count, and shows
// its failures among the manager's status lines. Its world is drawn only at
// the unlocked debug level.

#include "net/RefusalLimits.h"
#include "net/Server.h"

class GameServer : public Server {
public:
    // The role's network tick, in seconds.
    static constexpr double kNetworkPeriod = 0.05;
    // The key that hides the server's world at the debug level (F3).
    static constexpr int kKeyHideWorld = 61;

    GameServer(int32_t gameType, int32_t maxPlayers, std::u16string gameName, double version,
               std::u16string playerName);

    void render() override;
    void onConnect(Node& node) override;
    void onDisconnect(Node& node) override;
    void onFailure(std::u16string reason) override;
    void serviceInPacket(Packet& datagram) override;
    NetRoleState* createRootObject() override;

private:
    // Players who leave again and again would show the invitation on every
    // machine each time: it shows at most once a second, and says nothing
    // new when it shows again (the root's leave lines count the leaves).
    LogLineLimiter invitationsShown;
};
