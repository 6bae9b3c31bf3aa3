#pragma once
// The client role: it knocks at the server once a second until it is
// accepted, treats its first payload as the server's initial state (every
// object then hears, once, that its world is complete), and offers an
// emergency exit on Ctrl+Alt+X. It can record what it receives, so that
// the game can be played back.

#include "net/NetRole.h"

#include <memory>

class NetRecorder;

class Client : public NetRole {
public:
    // Knocks stop this far ahead once the server has accepted us.
    static constexpr double kNoMoreConnects = 999999.0;
    static constexpr double kConnectInterval = 1.0;

    Client(int32_t gameType, std::u16string gameId, double version, std::u16string playerName, double tickPeriod);
    ~Client() override;

    // Remembers where the server is and knocks; the connection must be set.
    // The next CONNECT is due a second after the first tick.
    void start(const NetAddress& address);
    // The role's tick, a CONNECT when one is due, and the emergency exit.
    // time is the network manager's clock, which paces the knocks.
    void tick(double time, double dt) override;
    void onConnect(Node& node) override;
    void onDisconnect(Node& node) override;
    void onFailure(std::u16string reason) override;
    // Records every payload that arrives, from the next one on.
    void processPayload(Packet& packet) override;

    // Records the game into the file from now on (a playback role records
    // nothing: it would replace the file it plays).
    void startRecording(const std::u16string& fileName);
    // Finishes the recording, which then replaces the file's old one.
    void stopRecording();

    double nextConnectTime = 0.0;
    // start() has knocked and the first tick has not yet timed the next knock.
    bool bKnockedAtStart = false;
    bool bAwaitingInitialState = true;
    std::unique_ptr<NetRecorder> netRecorder;
};
