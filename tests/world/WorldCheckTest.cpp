#include "world/WorldCheck.h"

#include "support/LockstepWorld.h"
#include "support/ScopedEnvironment.h"
#include "support/WorldCheckLines.h"

#include "core/KivBase.h"
#include "core/Utf8.h"
#include "net/NetRandom.h"
#include "world/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace {

// A server role whose registered objects the test chooses for a while: the
// harness's own are put back before it ends.
class WorldCheckTest : public ::testing::Test {
protected:
    WorldCheckTest() { saved.swap(role().objectMap); }
    ~WorldCheckTest() override { saved.swap(role().objectMap); }

    NetRole& role() { return *world.server; }
    void place(const std::unordered_map<uint32_t, KivBase*>& objects) { role().objectMap = objects; }

    LockstepWorld world{1};
    std::unordered_map<uint32_t, KivBase*> saved;
    KivBase first;
    KivBase second;
    GameObject other;
};

}  // namespace

// The digests of known states, worked out apart from the game: MD5 of the
// generator's image of an unseeded generator (624 zero words, then 625), and
// of the records (3, KivBase) and (9, KivBase), KivBase's class id being
// 0x8aba9ee5; the first four bytes of each, little-endian.
TEST_F(WorldCheckTest, TheLineTellsTheWaveUidCounterAndDigestsOfKnownStates)
{
    place({{9, &second}, {3, &first}});
    role().nextObjectUID = 17;
    role().random = NetRandom{};
    EXPECT_EQ(WorldCheck::randomDigest(role().random), 0x71c554f6u);
    EXPECT_EQ(WorldCheck::objectDigest(role()), 0x68aa4380u);
    EXPECT_EQ(WorldCheck::line(role(), u"wave 4"),
              u"World check: wave 4, next UID 17, random 71c554f6, objects 2, digest 68aa4380");
    place({});
    EXPECT_EQ(WorldCheck::objectDigest(role()), 0xd98c1dd4u);
}

// Each part of a registered object counts: one more, another UID, another class.
TEST_F(WorldCheckTest, TheObjectDigestChangesWithEveryUidAndClass)
{
    const std::unordered_map<uint32_t, KivBase*> reference{{3, &first}, {9, &second}};
    place(reference);
    const uint32_t digest = WorldCheck::objectDigest(role());
    const struct {
        const char* name;
        std::unordered_map<uint32_t, KivBase*> objects;
    } cases[] = {
        {"one more object", {{3, &first}, {9, &second}, {10, &other}}},
        {"one object fewer", {{3, &first}}},
        {"another UID", {{3, &first}, {8, &second}}},
        {"another class", {{3, &first}, {9, &other}}},
    };
    for (const auto& c : cases) {
        place(c.objects);
        EXPECT_NE(WorldCheck::objectDigest(role()), digest) << c.name;
    }
    place(reference);
    EXPECT_EQ(WorldCheck::objectDigest(role()), digest);
}

// Two generators agree exactly when their images do: one draw tells them apart.
TEST_F(WorldCheckTest, TheRandomDigestFollowsTheGeneratorsState)
{
    NetRandom one;
    NetRandom two;
    one.seed(1234);
    two.seed(1234);
    EXPECT_EQ(WorldCheck::randomDigest(one), WorldCheck::randomDigest(two));
    two.drawRaw();
    EXPECT_NE(WorldCheck::randomDigest(one), WorldCheck::randomDigest(two));
    one.drawRaw();
    EXPECT_EQ(WorldCheck::randomDigest(one), WorldCheck::randomDigest(two));
}

// Only QZ7_WORLD_CHECK=1 writes the line; it names the running role's world.
TEST_F(WorldCheckTest, TheLineIsWrittenOnlyWhenTheEnvironmentAsks)
{
    const struct {
        const char* value;
        bool bWritten;
    } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"yes", false}, {"1", true}};
    for (const auto& c : cases) {
        ScopedEnvironmentVariable variable(WorldCheck::kEnvironmentVariable, c.value);
        WorldCheckLines lines;
        world.asServer([] { WorldCheck::writeAt(u"game over"); });
        const std::vector<std::u16string> expected{WorldCheck::line(role(), u"game over")};
        EXPECT_EQ(lines.byRole[&role()], c.bWritten ? expected : std::vector<std::u16string>{})
            << (c.value ? c.value : "unset");
        EXPECT_EQ(WorldCheck::isOn(), c.bWritten) << (c.value ? c.value : "unset");
    }
}
