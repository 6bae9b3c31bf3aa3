#pragma once
// What the host and node tests share: an engine clock the test moves, the
// network service on it, the English texts, and a host that records what its
// hooks are told.

#include "headless/LoopbackLine.h"
#include "net/KivNetwork.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"

#include "support/PacketBytes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

inline constexpr char16_t kTestGameId[] = u"QZ7 test";

class RecordingHost : public NetHost {
public:
    RecordingHost(bool bServer, std::u16string name = u"Bo", double ownVersion = 3.79)
        : NetHost(1, bServer, kTestGameId, ownVersion, std::move(name))
    {
        maxConnections = bServer ? 4 : 1;
    }

    void processPayload(Packet& packet) override { payloads.emplace_back(packet.senderHostUID, usedBytes(packet)); }
    void onConnect(Node& node) override { connected.push_back(node.nodeUID); }
    void onDisconnect(Node& node) override { disconnected.push_back(node.nodeUID); }
    void onFailure(std::u16string reason) override { failures.push_back(std::move(reason)); }

    // Opens its own connection on 127.0.0.1.
    void open()
    {
        connection = new NetConnection(NetAddress(NetAddress::kLocalhostIP, 0));
        bOwnsConnection = true;
    }
    NetAddress where() const { return connection->address; }

    std::vector<std::pair<uint32_t, Bytes>> payloads;
    std::vector<uint32_t> connected;
    std::vector<uint32_t> disconnected;
    std::vector<std::u16string> failures;
};

// The engine parts a host runs on, with time in the test's hands.
using HostWorld = LoopbackHost;
