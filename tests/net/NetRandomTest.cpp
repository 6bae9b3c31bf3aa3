/*
 * Checks NetRandom against std::mt19937, its range draws getI and getF, its byte image, the guard
 * that stops draws outside lockstep, and the seed call. Range draws run inside inLockstep, because
 * a draw made anywhere else ends the process. generatorDrawingNext plants a chosen output as the
 * next raw draw, so the edge values of getF can be hit exactly.
 */
#include "net/NetRandom.h"

#include "ReplicationWorld.h"
#include "core/ExecutesOnClientScope.h"
#include "net/NetRandomSeedCall.h"
#include "support/HostWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

// Runs body as a lockstep record would: both execution flags set.
template <class Body>
void inLockstep(NetRole& role, Body body)
{
    // Saves the current role so it can be put back after body. Both flags are then cleared, not
    // restored to what they were.
    NetRole* previous = NetRole::current();
    KivNetwork::active()->THEROLE = &role;
    role.bExecutesOnServer = role.bExecutesOnClient = true;
    body();
    role.bExecutesOnServer = role.bExecutesOnClient = false;
    KivNetwork::active()->THEROLE = previous;
}

// The state word that tempers into the given output.
uint32_t untemper(uint32_t y)
{
    // Undoes the tempering steps in reverse order. A right shift by 18 or a masked left shift by
    // 15 is undone by a single xor, because the shift is at least half the word.
    y ^= y >> 18;
    y ^= (y << 15) & 0xEFC60000u;
    uint32_t x = y;
    // Each pass fixes seven more low bits, so five passes cover all 32.
    for (int i = 0; i < 5; ++i)
        x = y ^ ((x << 7) & 0x9D2C5680u);
    y = x;
    x = y;
    // Each pass fixes eleven more high bits, so three passes cover all 32.
    for (int i = 0; i < 3; ++i)
        x = y ^ (x >> 11);
    return x;
}

// A generator whose next raw draw is the given word.
NetRandom generatorDrawingNext(uint32_t output)
{
    // The image holds the state words little-endian, with the index in its last four bytes. With
    // index 0 the next draw tempers state[0], so the other zero words play no part.
    std::array<uint8_t, NetRandom::kImageBytes> image{};
    uint32_t word = untemper(output);
    for (int i = 0; i < 4; ++i)
        image[i] = uint8_t(word >> (8 * i));  // state[0]; index 0 follows at the end
    NetRandom generator;
    EXPECT_TRUE(generator.readImage(image));
    return generator;
}

class NetRandomTest : public testing::Test {
protected:
    HostWorld world;
    ReplicaClient role;
};

}  // namespace

TEST_F(NetRandomTest, RawDrawsFollowTheReferenceTwister)
{
    NetRandom unseeded;
    std::mt19937 reference;  // seed 5489
    // The reference is moved past this first output, so the loop compares matching draws.
    EXPECT_EQ(unseeded.drawRaw(), 3499211612u);
    reference();
    for (int i = 1; i < 9999; ++i)
        ASSERT_EQ(unseeded.drawRaw(), reference()) << "draw " << i;
    // The published check value of the reference twister: its 10000th output.
    EXPECT_EQ(unseeded.drawRaw(), 4123659995u);

    for (uint32_t seed : {0u, 1u, 19650218u, 0xFFFFFFFFu}) {
        NetRandom seeded;
        seeded.seed(seed);
        std::mt19937 expected(seed);
        for (int i = 0; i < 1300; ++i)  // past two regenerations
            ASSERT_EQ(seeded.drawRaw(), expected()) << "seed " << seed << " draw " << i;
    }
}

TEST_F(NetRandomTest, RangeDrawsAndWhenTheyAdvance)
{
    inLockstep(role, [&] {
        NetRandom a, b;
        NetRandom reference;
        // A range of 0 returns 0 without drawing, as the equality with a fresh generator shows. A
        // range of 1 also returns 0, but it uses up one draw.
        EXPECT_EQ(a.getI(0), 0u);
        EXPECT_EQ(a.getF(0.0f), 0.0f);
        EXPECT_EQ(a, NetRandom());  // neither drew
        EXPECT_EQ(a.getI(1), 0u);
        reference.drawRaw();
        EXPECT_EQ(a, reference);  // getI(1) drew once

        // The default-seeded twister's second and third outputs are 581869302
        // and 3890346734: 302 of 1000, and 3890346734 / (2^32 - 1) * 2.5 =
        // 2.26447983... of 2.5.
        EXPECT_EQ(a.getI(1000), 302u);
        EXPECT_FLOAT_EQ(a.getF(2.5f), 2.2644798f);

        // Two generators with the same seed must agree through any sequence of ranges, negative
        // float ranges included.
        b.seed(77);
        NetRandom c;
        c.seed(77);
        for (int i = 0; i < 200; ++i) {
            ASSERT_EQ(b.getI(uint32_t(i + 1)), c.getI(uint32_t(i + 1)));
            ASSERT_EQ(b.getF(-3.0f), c.getF(-3.0f));
        }
    });
}

TEST_F(NetRandomTest, FloatDrawNeverReachesItsBound)
{
    inLockstep(role, [&] {
        struct Case {
            uint32_t raw;
            float r;
            float expected;
        };
        // Each raw value is planted as the next draw. Values whose scaled result would round to r
        // are pulled back to the nearest float short of r.
        const Case cases[] = {
            {0xFFFFFFFFu, 1.0f, 0.0f},                          // exactly r: the remainder wraps to 0
            {0xFFFFFFFEu, 1.0f, std::nextafter(1.0f, 0.0f)},    // rounds to r as a float
            {0xFFFFFF80u, 1.0f, std::nextafter(1.0f, 0.0f)},
            {0xFFFFFFFEu, -2.0f, std::nextafter(-2.0f, 0.0f)},  // negative ranges stay in (r, 0]
            {0u, 1.0f, 0.0f},
            {0x80000000u, 1.0f, 0.5f},
        };
        for (const Case& c : cases) {
            NetRandom generator = generatorDrawingNext(c.raw);
            EXPECT_EQ(generator.getF(c.r), c.expected) << std::hex << c.raw;
        }
    });
}

TEST_F(NetRandomTest, ImageRoundTripsAndRefusesImpossibleIndices)
{
    NetRandom generator;
    generator.seed(1234);
    for (int i = 0; i < 700; ++i)
        generator.drawRaw();
    std::array<uint8_t, NetRandom::kImageBytes> image{};
    // After 700 draws the generator is past its first regeneration, so the image carries index 76
    // rather than a fresh 624.
    generator.writeImage(image);
    NetRandom copy;
    ASSERT_TRUE(copy.readImage(image));
    EXPECT_EQ(copy, generator);
    EXPECT_EQ(copy.drawRaw(), generator.drawRaw());

    // Each of these indices lies past the table, so readImage refuses it. A refused read leaves
    // the generator equal to a default one.
    for (uint32_t index : {0xFFFFFFFFu, 0x80000000u, 626u}) {
        for (int i = 0; i < 4; ++i)
            image[NetRandom::kImageBytes - 4 + i] = uint8_t(index >> (8 * i));
        NetRandom untouched;
        EXPECT_FALSE(untouched.readImage(image)) << index;
        EXPECT_EQ(untouched, NetRandom());
    }
}

TEST_F(NetRandomTest, DrawingOutsideALockstepRecordEndsTheGame)
{
    const char* statement = "THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient";
    EXPECT_EXIT(NetRandom().getI(5), testing::ExitedWithCode(255), statement);
    role.bExecutesOnServer = true;  // a client-only block inside a record
    EXPECT_EXIT(NetRandom().getF(1.0f), testing::ExitedWithCode(255), statement);
    role.bExecutesOnServer = false;

    ReplicaServer server;
    EXPECT_EXIT(server.random.getI(5), testing::ExitedWithCode(255), statement);
    // Even inside a lockstep record, a draw made within ExecutesOnClientScope ends the game. Both
    // flags must hold at the moment of the draw.
    inLockstep(server, [&] {
        ExecutesOnClientScope serverOnly;  // server-only work draws nothing
        EXPECT_EXIT(server.random.getF(2.0f), testing::ExitedWithCode(255), statement);
    });
}

TEST_F(NetRandomTest, SeedCallTravelsAsFourRawBytesAndReseedsTheRunningRole)
{
    // Making the role current lets executeLocally reseed this role's generator.
    KivNetwork::active()->THEROLE = &role;
    role.registerObject(new ReplicaRoot, 1);
    NetRandomSeedCall sent;
    sent.target = role.root;
    sent.seed = 0x0A0B0C0Du;
    Packet packet;
    sent.serializeArgs(packet);
    // The target's UID, then the seed little-endian.
    EXPECT_EQ(usedBytes(packet), (Bytes{0x01, 0x0D, 0x0C, 0x0B, 0x0A}));

    auto reading = Packet::fromBytes(packet.data(), packet.usedLength());
    reading->setObjectResolver(&role);
    NetRandomSeedCall received;
    received.serializeArgs(*reading);
    EXPECT_EQ(received.target, role.root);
    EXPECT_EQ(received.seed, 0x0A0B0C0Du);
    received.executeLocally();
    NetRandom expected;
    expected.seed(0x0A0B0C0Du);
    EXPECT_EQ(role.random, expected);
}
