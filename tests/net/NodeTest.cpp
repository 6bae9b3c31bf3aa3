#include "net/Node.h"

#include "HostWorld.h"
#include "ReplicationWorld.h"
#include "core/GlobalRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Arrival {
    int32_t sequence;
    bool bMore;
};

class NodeTest : public ::testing::Test {
protected:
    NodeTest() { host.open(); }

    // A payload as the host cuts it from a datagram: one byte, the sequence's low byte.
    std::unique_ptr<Packet> payload(int32_t sequence, bool bMore = false, size_t size = 1)
    {
        auto packet = packetOf(Bytes(size, uint8_t(sequence)));
        packet->sequence = sequence;
        packet->bMoreFragments = bMore;
        packet->senderHostUID = node.nodeUID;
        return packet;
    }

    // The bytes of every packet the node has handed on so far.
    std::vector<Bytes> released() const
    {
        std::vector<Bytes> packets;
        for (const std::unique_ptr<Packet>& packet : host.inQready)
            packets.push_back(usedBytes(*packet));
        return packets;
    }

    HostWorld world;
    RecordingHost host{true};
    Node node{host};
};

struct OrderCase {
    const char* name;
    std::vector<int32_t> arrivals;
    int32_t sequenceIn;
    int32_t outOfOrder;
    std::vector<Bytes> released;
};

}  // namespace

TEST_F(NodeTest, TakesPayloadsInSendingOrder)
{
    const OrderCase cases[] = {
        {"in order", {1, 2, 3}, 3, 0, {{1}, {2}, {3}}},
        {"one overtaken", {1, 3, 2}, 3, 1, {{1}, {2}, {3}}},
        {"duplicate while waiting", {1, 3, 3, 2}, 3, 1, {{1}, {2}, {3}}},
        {"first missing", {2, 3}, 0, 0, {}},
        {"reversed", {4, 3, 2, 1}, 4, 3, {{1}, {2}, {3}, {4}}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost caseHost{true};
        caseHost.open();
        Node caseNode{caseHost};
        for (int32_t sequence : c.arrivals)
            ASSERT_TRUE(caseNode.newIncoming(payload(sequence)));
        EXPECT_EQ(caseNode.sequenceIn, c.sequenceIn);
        EXPECT_EQ(caseHost.connection->getStats()->outOfOrder, c.outOfOrder);
        std::vector<Bytes> got;
        for (const std::unique_ptr<Packet>& packet : caseHost.inQready)
            got.push_back(usedBytes(*packet));
        EXPECT_EQ(got, c.released);
    }
}

TEST_F(NodeTest, JoinsFragmentsOnceTheLastHasArrived)
{
    node.sequenceIn = 3;
    ASSERT_TRUE(node.newIncoming(payload(6, false)));
    ASSERT_TRUE(node.newIncoming(payload(4, true)));
    ASSERT_TRUE(node.newIncoming(payload(7, false)));
    EXPECT_TRUE(released().empty());
    ASSERT_TRUE(node.newIncoming(payload(5, true)));
    EXPECT_EQ(released(), (std::vector<Bytes>{{4, 5, 6}, {7}}));
    EXPECT_EQ(host.inQready.front()->senderHostUID, node.nodeUID);
    EXPECT_TRUE(node.inQcontiguous.empty());
}

TEST_F(NodeTest, NamesTheGapsRoundAndRound)
{
    node.sequenceIn = 10;
    ASSERT_TRUE(node.newIncoming(payload(13)));
    ASSERT_TRUE(node.newIncoming(payload(16)));
    std::vector<int32_t> asked;
    for (int i = 0; i < 5; ++i)
        asked.push_back(node.getResendRequest());
    EXPECT_EQ(asked, (std::vector<int32_t>{11, 12, 14, 15, 11}));
}

TEST_F(NodeTest, AsksNothingWhenNothingWaits)
{
    EXPECT_EQ(node.getResendRequest(), 0);
    ASSERT_TRUE(node.newIncoming(payload(1)));
    EXPECT_EQ(node.getResendRequest(), 0);
}

TEST_F(NodeTest, WalksAWideGapWithoutCountingThroughIt)
{
    node.insertBySequence(node.inQarrived, payload(2000000000));
    node.lastResendRequest = 1999999998;
    EXPECT_EQ(node.getResendRequest(), 1999999999);
    EXPECT_EQ(node.getResendRequest(), 1);
}

TEST_F(NodeTest, AcknowledgementDropsWhatItCoversAndFeedsTheShortestRoundTrip)
{
    for (int32_t sequence = 5; sequence <= 8; ++sequence) {
        auto sent = payload(sequence);
        sent->time = world.timeKeeper.getTime();
        node.outQunacked.push_back(std::move(sent));
        world.clock.advance(0.1);
    }
    // Sent at 0, 0.1, 0.2 and 0.3; acknowledged at 0.4.
    node.sequenceAcked = 7;
    node.processAck();
    ASSERT_EQ(node.outQunacked.size(), 1u);
    EXPECT_EQ(node.outQunacked.front()->sequence, 8);
    EXPECT_NEAR(node.ping, 0.25 * 0.9 + 0.2 * 0.1, 1e-6);
    EXPECT_EQ(node.findUnacked(8), node.outQunacked.front().get());
    EXPECT_EQ(node.findUnacked(7), nullptr);
}

TEST_F(NodeTest, RefusesAPacketThatNeverEnds)
{
    bool bKept = true;
    int32_t sequence = 0;
    while (bKept && sequence < 2 * int32_t(Node::kMaxFragmentsPerPacket))
        bKept = node.newIncoming(payload(++sequence, true, 512));
    EXPECT_FALSE(bKept);
    EXPECT_GT(int64_t(sequence) * 512, Node::kMaxPacketBytes);
}

TEST_F(NodeTest, RefusesEndlessEmptyFragments)
{
    bool bKept = true;
    int32_t sequence = 0;
    while (bKept && sequence < 2 * int32_t(Node::kMaxFragmentsPerPacket))
        bKept = node.newIncoming(payload(++sequence, true, 0));
    EXPECT_FALSE(bKept);
}

TEST_F(NodeTest, ReceiveWindowStartsAfterWhatWasTaken)
{
    node.sequenceIn = 5;
    EXPECT_FALSE(node.isInReceiveWindow(5));
    EXPECT_TRUE(node.isInReceiveWindow(6));
    EXPECT_TRUE(node.isInReceiveWindow(5 + Node::kReceiveWindow));
    EXPECT_FALSE(node.isInReceiveWindow(6 + Node::kReceiveWindow));
    EXPECT_FALSE(node.isInReceiveWindow(0xFFFFFFFFu));
}

// The process-wide generator seeded with 0x546A8EB9 makes 0xFEFDFCFB of
// its next two steps (states 0xFCFBxxxx, then 0xFEFDxxxx), the magic word
// that starts connection-level datagrams; the id is drawn again and is the
// two steps after those, 0xEB1D99C9.
TEST_F(NodeTest, IdThatWouldBeTheConnectionMagicIsDrawnAgain)
{
    randomSeed = 0x546A8EB9u;
    Node redrawn(host);
    EXPECT_EQ(redrawn.nodeUID, 0xEB1D99C9u);
    // A server first takes one step for its next object UID (0x8A7EC2AE is
    // the state one step before 0x546A8EB9), then draws its id.
    randomSeed = 0x8A7EC2AEu;
    ReplicaServer server;
    EXPECT_EQ(server.hostUID, 0xEB1D99C9u);
}
