/*
 * Checks how Node delivers, reassembles, re-requests and resends datagrams, driving it with
 * hand-built packets and a controllable clock. Payloads go in through newIncoming and come out in
 * sequence order on the host's inQready, with fragments joined into one packet. Gaps are named
 * through getResendRequest(s). Datagrams waiting in outQunacked are cleared by processAck, which
 * also updates ping and resendShare, and those two values set when resendFor and resendOnTimer let
 * a datagram go again.
 */
#include "net/Node.h"

#include "ReplicationWorld.h"
#include "core/GlobalRandom.h"
#include "support/HostWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Arrival {
    int32_t sequence;
    bool bMore;
};

// Members are built before the constructor body runs, so node is already attached to host when
// host.open() is called.
class NodeTest : public ::testing::Test {
protected:
    NodeTest() { host.open(); }

    // A payload as the host cuts it from a datagram: one byte, the sequence's low byte.
    std::unique_ptr<Packet> payload(int32_t sequence, bool bMore = false, size_t size = 1)
    {
        // Each of the size bytes holds the sequence's low byte, so a size of 0 gives an empty
        // fragment.
        auto packet = packetOf(Bytes(size, uint8_t(sequence)));
        packet->sequence = sequence;
        packet->bMoreFragments = bMore;
        // The sender id is set so the test of joined fragments can check that it survives joining.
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

// arrivals is the order in which payloads reach a fresh node. The other fields are the expected
// sequenceIn, the connection's out-of-order count and the bytes released.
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
    // Trace of "one overtaken": 1 is taken at once, 3 waits and is counted out of order, then 2
    // releases itself and 3. A second copy of 3 is neither counted again nor released twice. With
    // 1 missing, nothing leaves.
    const OrderCase cases[] = {
        {"in order", {1, 2, 3}, 3, 0, {{1}, {2}, {3}}},
        {"one overtaken", {1, 3, 2}, 3, 1, {{1}, {2}, {3}}},
        {"duplicate while waiting", {1, 3, 3, 2}, 3, 1, {{1}, {2}, {3}}},
        {"first missing", {2, 3}, 0, 0, {}},
        {"reversed", {4, 3, 2, 1}, 4, 3, {{1}, {2}, {3}, {4}}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own host and node so that queues and statistics do not carry over
        // between cases.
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
    // 4 is next due. 6 ends a packet whose head is 4, but 5 is missing, so neither that packet nor
    // the whole packet 7 behind it can leave until 5 arrives.
    node.sequenceIn = 3;
    ASSERT_TRUE(node.newIncoming(payload(6, false)));
    ASSERT_TRUE(node.newIncoming(payload(4, true)));
    ASSERT_TRUE(node.newIncoming(payload(7, false)));
    EXPECT_TRUE(released().empty());
    ASSERT_TRUE(node.newIncoming(payload(5, true)));
    EXPECT_EQ(released(), (std::vector<Bytes>{{4, 5, 6}, {7}}));
    EXPECT_EQ(host.inQready.front()->senderHostUID, node.nodeUID);
    // No fragment is left held once both packets have been released.
    EXPECT_TRUE(node.inQcontiguous.empty());
}

TEST_F(NodeTest, NamesTheGapsRoundAndRound)
{
    // With 11, 12, 14 and 15 missing, each call names the next gap after the last one asked for,
    // and wraps back to the first.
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
    // Payload 1 is taken at once, so nothing waits and there is still nothing to ask for.
    EXPECT_EQ(node.getResendRequest(), 0);
}

TEST_F(NodeTest, WalksAWideGapWithoutCountingThroughIt)
{
    // The payload is placed straight into the arrived queue, leaving a gap from 1 to 1999999999.
    // Once the gap's last member has been asked for, the next request returns to 1.
    node.insertBySequence(node.inQarrived, payload(2000000000));
    node.lastResendRequest = 1999999998;
    EXPECT_EQ(node.getResendRequest(), 1999999999);
    EXPECT_EQ(node.getResendRequest(), 1);
}

TEST_F(NodeTest, AcknowledgementDropsWhatItCoversAndFeedsTheShortestRoundTrip)
{
    // Each datagram is stamped with the clock before it advances, so the clock reads 0.4 when the
    // acknowledgement comes.
    for (int32_t sequence = 5; sequence <= 8; ++sequence) {
        auto sent = payload(sequence);
        sent->time = world.timeKeeper.getTime();
        node.outQunacked.push_back(std::move(sent));
        world.clock.advance(0.1);
    }
    // Sent at 0, 0.1, 0.2 and 0.3; acknowledged at 0.4.
    node.sequenceAcked = 7;
    // The acknowledgement covers 5 to 7, whose round trips are 0.4, 0.3 and 0.2. The shortest,
    // 0.2, is blended in at one tenth against nine tenths of the old 0.25.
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
    // The refusal comes only once the bytes offered exceed the packet limit.
    EXPECT_GT(int64_t(sequence) * 512, Node::kMaxPacketBytes);
}

TEST_F(NodeTest, RefusesEndlessEmptyFragments)
{
    bool bKept = true;
    int32_t sequence = 0;
    // Empty fragments add no bytes, so here the refusal must come from the fragment count.
    while (bKept && sequence < 2 * int32_t(Node::kMaxFragmentsPerPacket))
        bKept = node.newIncoming(payload(++sequence, true, 0));
    EXPECT_FALSE(bKept);
}

TEST_F(NodeTest, ReceiveWindowStartsAfterWhatWasTaken)
{
    node.sequenceIn = 5;
    // The window runs from just after sequenceIn up to sequenceIn plus kReceiveWindow, both ends
    // included.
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
    // Setting the process-wide generator's state makes the next id that is drawn predictable.
    randomSeed = 0x546A8EB9u;
    Node redrawn(host);
    EXPECT_EQ(redrawn.nodeUID, 0xEB1D99C9u);
    // A server first takes one step for its next object UID (0x8A7EC2AE is
    // the state one step before 0x546A8EB9), then draws its id.
    randomSeed = 0x8A7EC2AEu;
    ReplicaServer server;
    EXPECT_EQ(server.hostUID, 0xEB1D99C9u);
}

TEST_F(NodeTest, AsksForTheGapEverythingWaitsOnFirstThenTheOthersInTurn)
{
    struct Case {
        const char* name;
        int32_t sequenceIn;
        std::vector<int32_t> waiting;
        // Each inner list holds what one successive getResendRequests call should return.
        std::vector<std::vector<int32_t>> asked;  // one list per datagram
    };
    const Case cases[] = {
        {"nothing waits", 0, {}, {{}, {}}},
        {"one gap", 4, {6}, {{5}, {5}}},
        {"gaps fewer than a datagram carries", 10, {13, 16}, {{11, 12, 14, 15}, {11, 12, 14, 15}}},
        {"more gaps than a datagram carries", 0, {2, 4, 6, 8, 10, 12, 14, 16},
         {{1, 3, 5, 7, 9}, {1, 11, 13, 15, 3}, {1, 5, 7, 9, 11, 13}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node caseNode{host};
        caseNode.sequenceIn = c.sequenceIn;
        for (int32_t sequence : c.waiting)
            ASSERT_TRUE(caseNode.newIncoming(payload(sequence)));
        for (const std::vector<int32_t>& expected : c.asked)
            EXPECT_EQ(caseNode.getResendRequests(), expected);
    }
}

TEST_F(NodeTest, AcknowledgementOfAResentDatagramTimesNoRoundTrip)
{
    for (int32_t sequence = 1; sequence <= 3; ++sequence) {
        auto sent = payload(sequence);
        sent->time = world.timeKeeper.getTime();
        node.outQunacked.push_back(std::move(sent));
    }
    world.clock.advance(1.0);
    // Only datagram 1 is marked resent at 1.0. The second argument is false here, while the timer
    // test passes true.
    node.noteResent(*node.outQunacked.front(), false);
    world.clock.advance(0.1);
    // Datagram 1 went twice: whichever copy the acknowledgement answers, it
    // says nothing about the round trip, nor do 2 and 3, which waited for it.
    node.sequenceAcked = 2;
    node.processAck();
    EXPECT_DOUBLE_EQ(node.ping, Node::kInitialPing);
    // Each acknowledged datagram moves the resent share a fiftieth of the
    // way: 1 (resent) then 2 (not).
    EXPECT_NEAR(node.resendShare, 0.02 * 0.98, 1e-12);
    node.sequenceAcked = 3;
    node.processAck();
    // Datagram 3, acknowledged on its own after sending once, does give a 1.1 s round trip.
    EXPECT_NEAR(node.ping, 0.25 * 0.9 + 1.1 * 0.1, 1e-9);
}

TEST_F(NodeTest, ResendGateIsARoundTripExceptForTheDatagramThePeerWaitsOn)
{
    double sentAt = world.timeKeeper.getTime();
    for (int32_t sequence = 1; sequence <= 2; ++sequence) {
        auto sent = payload(sequence);
        sent->time = sentAt;
        node.outQunacked.push_back(std::move(sent));
    }
    node.ping = 1.0;
    struct Case {
        double resendShare;
        double age;
        bool bOldestGoes;
        bool bNextGoes;
    };
    // The gate is 1.1 round trips; for the oldest it shrinks by 2.5 times the
    // resent share, to a quarter at most.
    const Case cases[] = {
        {0.0, 1.09, false, false}, {0.0, 1.11, true, true},   {0.2, 0.54, false, false},
        {0.2, 0.56, true, false},  {0.3, 0.27, false, false}, {0.3, 0.28, true, false},
        {0.9, 0.27, false, false}, {0.9, 0.28, true, false},  {0.9, 1.11, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "share " << c.resendShare << " age " << c.age);
        node.resendShare = c.resendShare;
        double now = sentAt + c.age;
        EXPECT_EQ(node.resendFor(1, now) != nullptr, c.bOldestGoes);
        EXPECT_EQ(node.resendFor(2, now) != nullptr, c.bNextGoes);
    }
    // Datagram 3 was never sent, so nothing is returned for it.
    EXPECT_EQ(node.resendFor(3, sentAt + 10.0), nullptr);
}

TEST_F(NodeTest, TimerResendWaitBacksOffAndStartsAgainOnceAcknowledged)
{
    node.ping = 0.5;
    // 1.5 round trips and 0.1 s, doubling per timer resend up to 2 s.
    const double expected[] = {0.85, 1.7, 2.0, 2.0};
    auto sent = payload(1);
    sent->time = world.timeKeeper.getTime();
    node.outQunacked.push_back(std::move(sent));
    for (double wait : expected) {
        EXPECT_NEAR(node.timerResendInterval(), wait, 1e-12);
        Packet& oldest = *node.outQunacked.front();
        EXPECT_EQ(node.resendOnTimer(oldest.time + wait - 0.01), nullptr);
        EXPECT_EQ(node.resendOnTimer(oldest.time + wait + 0.01), &oldest);
        // The datagram is stamped as sent again at the moment of the resend before the resend is
        // noted, so the next wait is measured from there.
        oldest.time += wait + 0.01;
        node.noteResent(oldest, true);
    }
    node.sequenceAcked = 1;
    node.processAck();
    // Once datagram 1 is acknowledged the queue is empty, the back-off resets and the timer finds
    // nothing to resend.
    EXPECT_NEAR(node.timerResendInterval(), 0.85, 1e-12);
    EXPECT_EQ(node.resendOnTimer(world.timeKeeper.getTime() + 100.0), nullptr);
}
