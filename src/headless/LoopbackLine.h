#pragma once
// Roles in one process: each on a connection of its own at 127.0.0.1 over
// the network service's emulated line, with a loss, latency and jitter the
// caller chooses, on an engine clock the caller moves. The game simulator,
// the network simulator and the tests set up every session of roles this
// one way.

#include "headless/LoopbackNetwork.h"
#include "text/Language.h"

#include <cstdint>
#include <vector>

class Client;
class NetConnection;
class Server;

// Simulated line conditions every connection of a session shares.
struct LineConditions {
    double loss = 0.0;
    double latency = 0.0;
    double jitter = 0.0;
};

// The bad line the game is proven on: three datagrams in ten lost, the others
// arriving 200 +- 100 ms late.
inline constexpr LineConditions kLossyLine{0.3, 0.1, 0.2};

// The engine parts roles run on when nothing else runs them: the network
// service on the caller's clock, and the English texts.
struct LoopbackHost : LoopbackNetwork {
    LoopbackHost() { language.setCurrentLanguage(LANGUAGE_ENGLISH); }

    Language language;
};

// The connection drops and delays what it receives as the conditions say.
void putOnLine(NetConnection& connection, const LineConditions& conditions);
// The connection a role opens on 127.0.0.1 with the simulated conditions.
NetConnection* openLoopbackConnection(uint16_t port, const LineConditions& conditions);
// Gives the server and each client a connection of their own on 127.0.0.1
// with the conditions, starts the server, then every client toward it.
void startOverLoopback(Server& server, const std::vector<Client*>& clients, const LineConditions& conditions);
