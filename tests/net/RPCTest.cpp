/*
 * Checks, for each kind of remote call, whether it is written to the role's outgoing packet and
 * whether it runs locally. The answer depends on server or client, on the execution flags in
 * force, and on any scope guard that narrows them. makeRole builds a fresh role holding a root
 * (UID 1) and one object (UID 2), with an empty outgoing packet. callFrom sets the flags, opens
 * the chosen guard, makes the call and reads the result from the packet length and the object's
 * state. Other cases decode a sent call field by field, check that a client starting a both-sides
 * call exits, and check that executeLocally and the guards put the role's flags back.
 */
#include "net/RPC.h"

#include "RoleWorld.h"
#include "core/ExecutesOnClientScope.h"
#include "core/ExecutesOnServerScope.h"
#include "core/Utf8.h"
#include "net/NetDeleteCall.h"
#include "net/SetStateCall.h"
#include "net/SetStateNumberCall.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Notes the running role's flags while it executes.
class FlagProbe : public RPC {
public:
    // executeLocally decides from these two side flags whether this role runs the probe at all.
    FlagProbe(bool bOnServer, bool bOnClient) : RPC(bOnServer, bOnClient, false) {}
    void execute() override
    {
        NetRole* role = NetRole::current();
        // seen stays empty unless execute ran, so its presence alone tells whether the record ran.
        seen = {role->bExecutesOnServer, role->bExecutesOnClient};
    }
    std::optional<std::pair<bool, bool>> seen;
};

enum class CallKind { BothSides, ClientsOnly, Request };
// Outside clears both flags; InRecord sets both, as while a record executes; the two block
// variants also open one scope guard.
enum class Where { Outside, InRecord, InRecordServerOnlyBlock, InRecordClientOnlyBlock };

// The remote-call tests run their calls on a small world: a root and one object.
class RpcTest : public testing::Test {
protected:
    HostWorld world;

    template <class Role>
    std::unique_ptr<Role> makeRole()
    {
        auto role = std::make_unique<Role>();
        // The role must be current while objects are registered and linked, since these calls act
        // on the current role.
        RoleScope running(*role);
        role->registerObject(new ReplicaRoot, 1);
        role->registerObject(new ReplicaObject, 2);
        role->root->addChild(role->findObject(2));
        // Setup may write to the packet; emptying it here lets callFrom take any used bytes as the
        // call under test.
        role->outgoing->resetForWriting();
        return role;
    }

    // Makes one call of the kind on the role, from the given place; answers
    // whether it was sent, and whether it ran here.
    std::pair<bool, bool> callFrom(NetRole& role, CallKind kind, Where where)
    {
        RoleScope running(role);
        auto* object = static_cast<ReplicaObject*>(role.findObject(2));
        auto* worldRoot = static_cast<ReplicaRoot*>(role.root);
        role.bExecutesOnServer = role.bExecutesOnClient = where != Where::Outside;
        // Only the guard picked below is constructed. On a server ExecutesOnClientScope clears the
        // client flag, and on a client ExecutesOnServerScope clears the server flag, as the
        // scope-guard test checks.
        std::optional<ExecutesOnClientScope> serverOnly;
        std::optional<ExecutesOnServerScope> clientOnly;
        if (where == Where::InRecordServerOnlyBlock)
            serverOnly.emplace();
        if (where == Where::InRecordClientOnlyBlock)
            clientOnly.emplace();
        switch (kind) {
        case CallKind::BothSides: object->rpcSetState(5, 0.0); break;
        case CallKind::ClientsOnly: object->moveTo(7.0, 8.0); break;
        case CallKind::Request: worldRoot->request(3); break;
        }
        // The guards must end before the flags are cleared below; a guard ending later would set
        // its flag back and break the caller's check that both flags are clear.
        serverOnly.reset();
        clientOnly.reset();
        bool bRan = false;
        switch (kind) {
        // A zero delay sets the state at once, so state 5 means the call ran here.
        case CallKind::BothSides: bRan = object->state == 5; break;
        // The server keeps its own copy itself: only a client's run shows.
        case CallKind::ClientsOnly: bRan = object->x == 7.0f && !role.bIsServer; break;
        case CallKind::Request: bRan = worldRoot->state == 3; break;
        }
        role.bExecutesOnServer = role.bExecutesOnClient = false;
        // The packet was empty before the call, so any used length means the call was sent.
        return {role.outgoing->usedLength() > 0, bRan};
    }
};

TEST_F(RpcTest, WhereACallTravelsAndWhereItRuns)
{
    struct Case {
        bool bServer;
        CallKind kind;
        Where where;
        bool bSent;
        bool bRuns;
    };
    // For example, a server's both-sides call is sent and run from outside a record, only run
    // inside one, and sent again inside a server-only block. A client's request is sent but never
    // run here, and inside a plain record it is not even sent.
    const Case cases[] = {
        {true, CallKind::BothSides, Where::Outside, true, true},
        {true, CallKind::BothSides, Where::InRecord, false, true},
        {true, CallKind::BothSides, Where::InRecordServerOnlyBlock, true, true},
        {true, CallKind::ClientsOnly, Where::Outside, true, false},
        {true, CallKind::ClientsOnly, Where::InRecord, false, false},
        {true, CallKind::ClientsOnly, Where::InRecordServerOnlyBlock, true, false},
        {false, CallKind::BothSides, Where::InRecord, false, true},
        {false, CallKind::ClientsOnly, Where::Outside, false, true},
        {false, CallKind::ClientsOnly, Where::InRecordClientOnlyBlock, false, true},
        {false, CallKind::Request, Where::Outside, true, false},
        {false, CallKind::Request, Where::InRecordClientOnlyBlock, true, false},
        {false, CallKind::Request, Where::InRecord, false, false},
    };
    for (const Case& c : cases) {
        // A fresh role for each row keeps one row's packet bytes and object state out of the next.
        std::unique_ptr<NetRole> role;
        if (c.bServer)
            role = makeRole<ReplicaServer>();
        else
            role = makeRole<ReplicaClient>();
        auto [bSent, bRan] = callFrom(*role, c.kind, c.where);
        EXPECT_EQ(bSent, c.bSent) << c.bServer << " kind " << int(c.kind) << " where " << int(c.where);
        EXPECT_EQ(bRan, c.bRuns) << c.bServer << " kind " << int(c.kind) << " where " << int(c.where);
        // Whatever the row, callFrom must leave both flags clear.
        EXPECT_FALSE(role->bExecutesOnServer || role->bExecutesOnClient);
    }
}

TEST_F(RpcTest, SentCallCarriesItsClassTargetAndArguments)
{
    std::unique_ptr<ReplicaServer> server = makeRole<ReplicaServer>();
    {
        RoleScope running(*server);
        server->findObject(2)->rpcSetState(4, 0.1);
    }
    // The fields are read back in the order they were written: a 2-bit command code, the class,
    // the target UID, then the arguments.
    auto reading = Packet::fromBytes(server->outgoing->data(), server->outgoing->usedLength());
    uint8_t code = 0;
    const RuntimeClass* record = nullptr;
    uint32_t target = 0;
    int32_t state = 0;
    float delay = 0.0f;
    reading->doBits(code, 2);
    reading->doClassID(record);
    reading->doUInt(target);
    reading->doInt(state);
    // The delay travels as a 16-bit float, so 0.1 comes back only to within 0.001.
    reading->doFloat16(delay);
    EXPECT_EQ(code, NetRole::RPCCALL);
    EXPECT_EQ(record, &SetStateCall::classRecord);
    EXPECT_EQ(target, 2u);
    EXPECT_EQ(state, 4);
    EXPECT_NEAR(delay, 0.1f, 0.001f);
    // Reaching the end proves nothing follows the two arguments.
    EXPECT_TRUE(reading->atEnd());
    // The counter for this call's class records the one call sent.
    EXPECT_EQ(server->rpcCounts[size_t(SetStateCall::classRecord.index)], 1);

    // The writer's record keeps the single-precision delay it wrote.
    SetStateCall call;
    call.delay = 0.1;
    Packet packet;
    // Writing the arguments into a fresh packet narrows the record's own delay: 0.1 becomes
    // double(0.1f).
    call.serializeArgs(packet);
    EXPECT_EQ(call.delay, double(0.1f));
}

TEST_F(RpcTest, ClientStartingABothSidesCallOnItsOwnEndsTheGame)
{
    std::unique_ptr<ReplicaClient> client = makeRole<ReplicaClient>();
    RoleScope running(*client);
    std::string expected = "Can't call '" + wideToUtf8(ReplicaObject::classRecord.name) + "::" +
                           wideToUtf8(SetStateCall::classRecord.name) + "' client-side.";
    // The client must end with exit code 255, and its error output must match the message built
    // from the two class names.
    EXPECT_EXIT(client->findObject(2)->rpcSetState(1, 0.0), testing::ExitedWithCode(255), expected);
}

TEST_F(RpcTest, RecordRunsUnderItsOwnFlagsAndRestoresTheRole)
{
    struct Case {
        bool bServer;
        bool bOnServer, bOnClient;
        bool bRuns;
    };
    // A server runs the record only when its server flag is set, and a client only when its client
    // flag is set.
    const Case cases[] = {
        {true, true, true, true},   {true, false, true, false}, {true, true, false, true},
        {false, true, true, true},  {false, false, true, true}, {false, true, false, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<NetRole> role;
        if (c.bServer)
            role = makeRole<ReplicaServer>();
        else
            role = makeRole<ReplicaClient>();
        RoleScope running(*role);
        FlagProbe probe(c.bOnServer, c.bOnClient);
        probe.executeLocally();
        ASSERT_EQ(probe.seen.has_value(), c.bRuns) << c.bServer << c.bOnServer << c.bOnClient;
        if (c.bRuns) {
            // While the record runs, the role carries the record's own flags.
            EXPECT_EQ(*probe.seen, std::make_pair(c.bOnServer, c.bOnClient));
        }
        // After executeLocally the role's flags are clear again, as they were before it.
        EXPECT_FALSE(role->bExecutesOnServer || role->bExecutesOnClient);
    }
}

TEST_F(RpcTest, ScopeGuardsClearOnlyTheirOwnFlagOnTheirSide)
{
    for (bool bServer : {true, false}) {
        std::unique_ptr<NetRole> role;
        if (bServer)
            role = makeRole<ReplicaServer>();
        else
            role = makeRole<ReplicaClient>();
        RoleScope running(*role);
        // Both flags start set, as inside a record, so the flag each guard clears can be seen.
        role->bExecutesOnServer = role->bExecutesOnClient = true;
        {
            ExecutesOnClientScope serverOnly;
            EXPECT_EQ(serverOnly.bClient, !bServer);
            EXPECT_TRUE(role->bExecutesOnServer);
            EXPECT_EQ(role->bExecutesOnClient, !bServer);
        }
        // Leaving the block sets the cleared flag back.
        EXPECT_TRUE(role->bExecutesOnServer && role->bExecutesOnClient);
        {
            ExecutesOnServerScope clientOnly;
            EXPECT_EQ(clientOnly.bServer, bServer);
            EXPECT_EQ(role->bExecutesOnServer, bServer);
            EXPECT_TRUE(role->bExecutesOnClient);
        }
        EXPECT_TRUE(role->bExecutesOnServer && role->bExecutesOnClient);
    }
}

TEST_F(RpcTest, DelayedStateCountsDownOnTheServerAndWaitsOnClients)
{
    std::unique_ptr<ReplicaServer> server = makeRole<ReplicaServer>();
    std::unique_ptr<ReplicaClient> client = makeRole<ReplicaClient>();
    for (NetRole* role : {static_cast<NetRole*>(server.get()), static_cast<NetRole*>(client.get())}) {
        RoleScope running(*role);
        role->bExecutesOnServer = role->bExecutesOnClient = true;
        KivBase* object = role->findObject(2);
        object->local_setState(3, 2.0);
        EXPECT_EQ(object->state, 0);
        EXPECT_EQ(object->stateGoto, 3);
        // The server counts the delay down from 2.0; a client holds the value 999999.0 instead of
        // counting.
        EXPECT_EQ(object->stateLeft, role->bIsServer ? 2.0 : 999999.0);
        object->local_setState(3, 0.0);  // already the target: nothing happens
        EXPECT_EQ(object->state, 0);
        role->bExecutesOnServer = role->bExecutesOnClient = false;
    }
}

TEST_F(RpcTest, NetworkDeleteLeavesTheMapBeforeTheObjectDies)
{
    std::unique_ptr<ReplicaClient> client = makeRole<ReplicaClient>();
    RoleScope running(*client);
    client->bExecutesOnServer = client->bExecutesOnClient = true;
    // The delete runs with both flags set, as when it comes inside a record.
    static_cast<NetRoleState*>(client->root)->netDelete(client->findObject(2));
    client->bExecutesOnServer = client->bExecutesOnClient = false;
    EXPECT_EQ(client->findObject(2), nullptr);
    EXPECT_EQ(client->root->getFirstChild(), nullptr);
    // Deleting on the client this way writes nothing to send.
    EXPECT_EQ(client->outgoing->usedLength(), 0);
}

}  // namespace
