#pragma once
// The game's client role: this computer's copy of the world, drawn every
// frame. Its messages (connected, disconnected, failures, the game's system
// messages) go to a hidden message list that only the log reads. Losing the
// server ends the game (quit reason 2). Like the server, it hands datagrams
// from the master server to the network manager.

#include "net/Client.h"

#include <memory>

class Context;
class MessageViewer;

class GameClient : public Client {
public:
    // The key that hides the client's world at the debug level (F2).
    static constexpr int kKeyHideWorld = 0x3C;

    GameClient(int32_t gameType, std::u16string gameName, double version, std::u16string playerName);
    ~GameClient() override;

    void tick(double time, double dt) override;
    void render() override;
    void onConnect(Node& node) override;
    void onDisconnect(Node& node) override;
    void onFailure(std::u16string reason) override;
    void serviceInPacket(Packet& datagram) override;

    MessageViewer* messageViewer = nullptr;
    // Where the role's network statistics are printed.
    float statsPosition[3] = {0.0f, 280.0f, 0.0f};
    // Owns messageViewer; ticked and drawn by the client.
    std::unique_ptr<Context> ownContext;
};
