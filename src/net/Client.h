#pragma once
// The client role: it knocks at the server once a second until it is
// accepted, treats its first payload as the server's initial state (every
// object then hears, once, that its world is complete), and offers an
// emergency exit on Ctrl+Alt+X.

#include "net/NetRole.h"

class Client : public NetRole {
public:
    // Knocks stop this far ahead once the server has accepted us.
    static constexpr double kNoMoreConnects = 999999.0;
    static constexpr double kConnectInterval = 1.0;

    Client(int32_t gameType, std::u16string gameId, double version, std::u16string playerName, double tickPeriod);
    ~Client() override;

    // Remembers where the server is; the connection must be set. The first
    // CONNECT leaves with the first tick.
    void start(const NetAddress& address);
    // The role's tick, a CONNECT when one is due, and the emergency exit.
    // time is the network manager's clock, which paces the knocks.
    void tick(double time, double dt) override;
    void onConnect(Node& node) override;
    void onDisconnect(Node& node) override;
    void onFailure(std::u16string reason) override;
    void processPayload(Packet& packet) override;

    double nextConnectTime = 0.0;
    bool bAwaitingInitialState = true;
};
