/*
 * Puts roles onto loopback connections with simulated conditions. Each connection is opened on
 * localhost and given the loss, latency and jitter, and the server is started first so its bound
 * port is known before any client starts toward it.
 */
#include "headless/LoopbackLine.h"

#include "net/Client.h"
#include "core/NetAddress.h"
#include "net/NetConnection.h"
#include "net/Server.h"

void putOnLine(NetConnection& connection, const LineConditions& conditions)
{
    connection.simulatedLossRate = conditions.loss;
    connection.simulatedLatency = conditions.latency;
    connection.simulatedJitter = conditions.jitter;
}

NetConnection* openLoopbackConnection(uint16_t port, const LineConditions& conditions)
{
    auto* connection = new NetConnection(NetAddress(NetAddress::kLocalhostIP, port));
    putOnLine(*connection, conditions);
    return connection;
}

void startOverLoopback(Server& server, const std::vector<Client*>& clients, const LineConditions& conditions)
{
    // Port 0, so the port the server actually holds is read back from its connection once it has
    // started.
    server.connection = openLoopbackConnection(0, conditions);
    server.bOwnsConnection = true;
    server.start();
    // Clients aim at that port, which is why the server must start before this line.
    NetAddress serverAddress(NetAddress::kLocalhostIP, server.connection->address.getPort());
    for (Client* client : clients) {
        client->connection = openLoopbackConnection(0, conditions);
        // Each role is marked as owning the connection made for it.
        client->bOwnsConnection = true;
        client->start(serverAddress);
    }
}
