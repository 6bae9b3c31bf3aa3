#pragma once
// The server role: it owns the authoritative world. It makes the root object,
// registers it as UID 1 and starts it, and gives every client that connects
// the whole world as its first payload before the root hears of the newcomer.
// The game's server class supplies the root.

#include "net/NetRole.h"

class NetRoleState;

class Server : public NetRole {
public:
    Server(int32_t gameType, int32_t maxClients, std::u16string gameId, double version, std::u16string playerName,
           double tickPeriod);
    ~Server() override;

    // A new object of the game's root class, not yet registered.
    virtual NetRoleState* createRootObject() = 0;

    // Makes, registers and starts the root; the connection must be set.
    void start();
    // The initial state to this node only, then the root's welcome.
    void onConnect(Node& node) override;
    void onDisconnect(Node& node) override;

    NetRoleState* getRoot() const;
};
