/*
 * Builds the server role and its root. The constructor sets the connection limit and draws the
 * host id. start() makes the root and registers it as UID 1 while this role is the active one. The
 * connect hook sends each new node the whole world before telling the root.
 */
#include "net/Server.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "net/KivNetwork.h"
#include "net/NetRoleState.h"

Server::Server(int32_t gameType, int32_t maxClients, std::u16string gameId, double version,
               std::u16string playerName, double tickPeriod)
    : NetRole(gameType, true, std::move(gameId), version, std::move(playerName), tickPeriod)
{
    maxConnections = maxClients;
    hostUID = drawHostId();
}

Server::~Server()
{
    KIV_LOG(u"SERVER stop");
}

void Server::start()
{
    KIV_ASSERT(connection!=NULL);
    // The root starts as this role's code: its registrations and remote calls
    // are the server's, whichever role ran last.
    KivNetwork& service = *KivNetwork::active();
    NetRole* previous = service.THEROLE;
    service.THEROLE = this;
    NetRoleState* newRoot = createRootObject();
    registerObject(newRoot, 1);
    newRoot->start();
    newRoot->netPostReplicate();
    // The previous role comes back, so a server started from another role's code leaves that role
    // active.
    service.THEROLE = previous;
}

NetRoleState* Server::getRoot() const
{
    return static_cast<NetRoleState*>(root);
}

void Server::onConnect(Node& node)
{
    Packet initialState;
    writeInitialState(&initialState);
    sendPacket(initialState, node);
    KIV_LOG(u"Sending initial client state: %d bytes", initialState.usedLength());
    if (NetRoleState* worldRoot = getRoot())
        worldRoot->server_playerConnected(node);
}

void Server::onDisconnect(Node& node)
{
    if (NetRoleState* worldRoot = getRoot())
        worldRoot->server_playerDisconnected(node);
}
