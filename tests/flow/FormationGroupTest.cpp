// The formation group: members held back, untouchable and still, and at
// most maxActive of them in play, handed on in the order they were held,
// the next only once one in play is gone. Its calls' bytes, and the calls a
// peer may not make.

#include "WaveWorld.h"

#include "support/PacketBytes.h"

#include "core/ChildIterator.h"
#include "enemies/Zorbel.h"
#include "media/ContextBlender.h"
#include "flow/FormationGroup.h"
#include "flow/FormationGroupConstructCall.h"
#include "flow/FormationGroupHoldMemberCall.h"
#include "world/AttachNode.h"
#include "world/BezierMotion.h"
#include "world/PlayerObject.h"

#include <gtest/gtest.h>

namespace {

bool same(const Vec3& a, const Vec3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

class FormationGroupTest : public WaveWorld {
protected:
    // A bird that sits still high up on the right, out of the ships' way.
    static Zorbel* perched(WaveBuilder& builder, int i)
    {
        Zorbel* bird = builder.build<Zorbel>();
        bird->attachNode()->setPlacement({150.0f + 40.0f * float(i), 150.0f, 0.0f}, 0.0f, 0.0f);
        return bird;
    }

    // A formation group of maxActive holding count birds, built on every
    // machine as a wave's content; the server's group.
    FormationGroup* holdBirds(int32_t maxActive, int count)
    {
        build(1, [=](WaveBuilder& builder) -> Enemy* {
            FormationGroup* group = builder.formationGroup(maxActive);
            for (int i = 0; i < count; ++i)
                group->holdMember(perched(builder, i));
            return group;
        });
        return built<FormationGroup>().at(0);
    }

    // The birds of the last build, in the order they were held.
    std::vector<Zorbel*> birds() { return built<Zorbel>(); }

    std::vector<KivBase*> members(KivBase* group)
    {
        std::vector<KivBase*> found;
        for (ChildIterator walk(group); !walk.done(); walk.next())
            found.push_back(static_cast<KivBase*>(walk.current()));
        return found;
    }

    void killOnServer(Enemy* enemy)
    {
        world->asServer([&] { enemy->destroy(); });
    }

    // The game's blast over every target, as a super missile makes it.
    void blastEverything()
    {
        world->asServer([&] { server()->hitAllTargets(world->ship(0), 1000000, 0, {0.0f, 0.0f, 0.0f}); });
    }
};

}  // namespace

// maxActive 2 of five: the first two in play, and each one gone brings the
// next held one, in the order of holding; every machine agrees.
TEST_F(FormationGroupTest, KeepsMaxActiveInPlayHandedOnInHoldingOrder)
{
    startWaiting();
    FormationGroup* group = holdBirds(2, 5);
    std::vector<Zorbel*> bird = birds();
    ASSERT_EQ(bird.size(), 5u);
    EXPECT_EQ(group->heldMembers()->countChildren(), 5) << "all held until the wave lets the group go";
    ASSERT_TRUE(world->runUntil([&] { return group->countChildren() == 2; }, 1.0));
    EXPECT_EQ(members(group), (std::vector<KivBase*>{bird[0], bird[1]}));
    EXPECT_EQ(group->heldMembers()->countChildren(), 3);
    killOnServer(bird[1]);
    world->frame();
    EXPECT_EQ(members(group), (std::vector<KivBase*>{bird[0], bird[2]}));
    killOnServer(bird[0]);
    world->frame();
    EXPECT_EQ(members(group), (std::vector<KivBase*>{bird[2], bird[3]}));
    EXPECT_EQ(world->settle(), "");
    for (NetRole* role : world->roles()) {
        auto* copy = on<FormationGroup>(*role, group);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->countChildren(), 2);
        for (int i : {2, 3, 4}) {
            auto* birdCopy = on<Zorbel>(*role, bird[size_t(i)]);
            EXPECT_EQ(birdCopy->bUntouchable, i == 4) << i;
            EXPECT_EQ(birdCopy->getParent(), i == 4 ? copy->heldMembers() : copy) << i;
        }
    }
}

// maxActive 1 holding two releasers: the second stays held while the first
// has members in play, even once the first holds nothing more; it comes
// only when the first is gone, and its own countdown starts then.
TEST_F(FormationGroupTest, AHeldReleaserComesOnlyOnceThePreviousIsGone)
{
    startWaiting();
    build(1, [](WaveBuilder& builder) -> Enemy* {
        FormationGroup* group = builder.formationGroup(1);
        for (double countdown : {0.0, 0.5}) {
            GroupReleaser* releaser = builder.releaser(countdown, 0.1, 0.1);
            group->holdMember(releaser);
            for (int i = 0; i < 3; ++i)
                releaser->holdMember(perched(builder, i));
        }
        return group;
    });
    FormationGroup* group = built<FormationGroup>().at(0);
    std::vector<GroupReleaser*> releasers = built<GroupReleaser>();
    ASSERT_EQ(releasers.size(), 3u) << "the wave's, then the group's two";
    GroupReleaser* first = releasers[1];
    GroupReleaser* second = releasers[2];
    std::vector<Zorbel*> bird = birds();
    ASSERT_TRUE(world->runUntil([&] { return first->heldMembers()->countChildren() == 0; }, 2.0));
    world->frames(200);
    EXPECT_EQ(second->getParent(), group->heldMembers()) << "the first still has birds in play";
    EXPECT_EQ(second->heldMembers()->countChildren(), 3);
    const int32_t firstUID = first->objectUID;
    for (int i = 0; i < 3; ++i)
        killOnServer(bird[size_t(i)]);
    ASSERT_TRUE(world->runUntil([&] { return second->getParent() == group; }, 1.0));
    EXPECT_EQ(world->server->findObject(uint32_t(firstUID)), nullptr);
    // Its countdown of 0.5 s counts from now.
    double waited = 0.0;
    while (second->heldMembers()->countChildren() == 3 && waited < 2.0) {
        world->frame();
        waited += LockstepWorld::kFrame;
    }
    EXPECT_GE(waited, 0.5 - 2 * LockstepWorld::kFrame);
    EXPECT_LE(waited, 0.5 + 2 * LockstepWorld::kFrame);
    EXPECT_EQ(world->settle(), "");
}

// A held bird with its way in queued stays where it is, takes no part in a
// blast and hangs outside the play layer (so it is not drawn), on every
// machine; handed on, it flies its path and can be shot.
TEST_F(FormationGroupTest, AHeldMemberIsUntouchableStillAndOutOfPlay)
{
    startWaiting();
    build(1, [](WaveBuilder& builder) -> Enemy* {
        FormationGroup* group = builder.formationGroup(1);
        for (int i = 0; i < 2; ++i) {
            Zorbel* bird = builder.build<Zorbel>();
            group->holdMember(bird);
            builder.entryPath(*bird, 200.0f, false, {{{-300.0f, 150.0f, 0.0f}, {100.0f, 0.0f, 0.0f}},
                                                     {{300.0f, 200.0f, 0.0f}, {100.0f, 0.0f, 0.0f}}});
        }
        return group;
    });
    std::vector<Zorbel*> bird = birds();
    ASSERT_TRUE(world->runUntil([&] { return !bird[0]->bUntouchable; }, 1.0));
    world->frames(50);
    EXPECT_EQ(world->settle(), "");
    struct Seen {
        Vec3 position;
        Vec3 node;
    };
    std::vector<Seen> before;
    for (NetRole* role : world->roles()) {
        Zorbel* held = on<Zorbel>(*role, bird[1]);
        before.push_back({held->position, held->attachNode()->position});
    }
    world->frames(200);
    const int32_t hitPoints = bird[1]->hitPoints;
    size_t machine = 0;
    for (NetRole* role : world->roles()) {
        Zorbel* held = on<Zorbel>(*role, bird[1]);
        EXPECT_TRUE(held->bUntouchable);
        EXPECT_TRUE(same(held->position, before[machine].position));
        EXPECT_TRUE(same(held->attachNode()->position, before[machine].node));
        auto* path = static_cast<MotionController*>(held->attachNode()->getFirstChild());
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->progress, 0.0f);
        for (const BasicLink* above = held; above; above = above->pParent)
            EXPECT_NE(above, static_cast<const BasicLink*>(controller(*role)->pPlayLayer));
        ++machine;
    }
    // The blast reaches every machine before the next bird is handed on.
    const int32_t shotUID = bird[0]->objectUID;
    blastEverything();
    EXPECT_TRUE(goneEverywhere(shotUID, 5.0)) << "the one in play was shot";
    for (NetRole* role : world->roles())
        EXPECT_EQ(on<Zorbel>(*role, bird[1])->hitPoints, hitPoints) << "the held one was not";
    ASSERT_TRUE(world->runUntil([&] { return !bird[1]->bUntouchable; }, 1.0));
    world->frames(100);
    EXPECT_GT(static_cast<MotionController*>(bird[1]->attachNode()->getFirstChild())->progress, 0.0f);
    EXPECT_EQ(world->settle(), "");
}

// With nothing held, the group ends in the very frame its last member goes.
TEST_F(FormationGroupTest, EndsInTheFrameItsLastMemberGoes)
{
    startWaiting();
    FormationGroup* group = holdBirds(1, 1);
    Zorbel* bird = birds().at(0);
    ASSERT_TRUE(world->runUntil([&] { return bird->getParent() == group; }, 1.0));
    const int32_t uid = group->objectUID;
    killOnServer(bird);
    world->frame();
    KivBase* left = world->server->findObject(uint32_t(uid));
    EXPECT_TRUE(left == nullptr || left->bDead);
    EXPECT_TRUE(goneEverywhere(uid, 5.0));
    EXPECT_EQ(world->settle(), "");
}

// The same over a bad line, with a machine that joins while birds are
// held: it sees the same members in play and held; once the group has been
// shot down every machine holds the same world.
TEST_F(FormationGroupTest, ALossyLineAndALateJoinerSeeTheSameGroup)
{
    startWaiting(1, kLossyLine);
    world->extraClientDraws = 3;
    FormationGroup* group = holdBirds(2, 6);
    std::vector<Zorbel*> bird = birds();
    ASSERT_TRUE(world->runUntil([&] { return group->countChildren() == 2; }, 2.0));
    world->addClient();
    ASSERT_TRUE(world->runUntil([&] { return world->allJoined(); }, 60.0));
    killOnServer(bird[0]);
    NetRole& late = *world->clients.back();
    EXPECT_TRUE(world->runUntil([&] {
        auto* copy = on<FormationGroup>(late, group);
        auto* last = on<Zorbel>(late, bird[5]);
        return copy && last && copy->countChildren() == 2 && copy->heldMembers() &&
               copy->heldMembers()->countChildren() == 3 && last->bUntouchable &&
               last->getParent() == copy->heldMembers() && !on<Zorbel>(late, bird[1])->bUntouchable;
    }, 30.0));
    const int32_t uid = group->objectUID;
    EXPECT_TRUE(world->runUntil([&] {
        world->killReleasedEnemies();
        return world->server->findObject(uint32_t(uid)) == nullptr;
    }, 10.0));
    EXPECT_EQ(world->settle(60.0), "");
    EXPECT_TRUE(goneEverywhere(uid, 10.0));
}

// The construct call is the target's UID, then maxActive as a signed
// varint; the hold call the target's UID, then the member's.
TEST_F(FormationGroupTest, CallsTravelAsTheseBytes)
{
    FormationGroup group;
    group.objectUID = 300;
    EnemyGroup member;
    member.objectUID = 5;
    struct Case {
        int32_t maxActive;
        Bytes bytes;
    };
    for (const Case& c : {Case{2, {0xAC, 0x02, 0x02}}, Case{100, {0xAC, 0x02, 0xA4, 0x01}},
                          Case{-1, {0xAC, 0x02, 0x41}}}) {
        FormationGroupConstructCall call;
        call.target = &group;
        call.maxActive = c.maxActive;
        Packet sent;
        call.serializeArgs(sent);
        EXPECT_EQ(usedBytes(sent), c.bytes) << c.maxActive;
    }
    FormationGroupHoldMemberCall hold;
    hold.target = &group;
    hold.member = &member;
    Packet sent;
    hold.serializeArgs(sent);
    EXPECT_EQ(usedBytes(sent), (Bytes{0xAC, 0x02, 0x05}));

    MapResolver resolver;
    resolver.objects = {{300, &group}, {5, &member}};
    std::unique_ptr<Packet> reading = packetOf({0xAC, 0x02, 0x05});
    reading->setObjectResolver(&resolver);
    FormationGroupHoldMemberCall received;
    received.serializeArgs(*reading);
    EXPECT_FALSE(reading->hasError());
    EXPECT_EQ(received.target, &group);
    EXPECT_EQ(received.member, &member);
    // A target of another class is refused as it is read.
    std::unique_ptr<Packet> wrong = packetOf({0x05, 0x02});
    wrong->setObjectResolver(&resolver);
    FormationGroupConstructCall misdirected;
    misdirected.serializeArgs(*wrong);
    EXPECT_TRUE(wrong->hasError());
}

// What a peer's calls may not do: build a group twice, hold nothing, a
// member in play or held already, the group itself, or a group that holds
// this group (either would own itself), or hold before the group is built.
TEST_F(FormationGroupTest, RefusesPeersCallsThatWouldBreakTheWorld)
{
    auto accepts = [](FormationGroup* target, Enemy* member) {
        FormationGroupHoldMemberCall call;
        call.target = target;
        call.member = member;
        return call.acceptsReceived(*NetRole::current());
    };
    startWaiting();
    int machines = 0;
    build(1, [&](WaveBuilder& builder) -> Enemy* {
        FormationGroup* outer = builder.formationGroup(1);
        FormationGroup* inner = builder.formationGroup(1);
        Zorbel* bird = perched(builder, 0);
        EXPECT_TRUE(accepts(outer, inner));
        EXPECT_FALSE(accepts(outer, outer));
        EXPECT_FALSE(accepts(outer, nullptr));
        outer->holdMember(inner);
        EXPECT_FALSE(accepts(inner, outer)) << "outer owns inner's holder";
        EXPECT_FALSE(accepts(outer, inner)) << "held already";
        inner->holdMember(bird);
        EXPECT_FALSE(accepts(inner, outer));
        FormationGroup unbuilt;
        EXPECT_FALSE(accepts(&unbuilt, outer)) << "no holder yet";
        ++machines;
        return outer;
    });
    ASSERT_TRUE(world->runUntil([&] { return machines == 2; }, 5.0));
    FormationGroup* outer = built<FormationGroup>().at(0);
    ASSERT_TRUE(world->runUntil([&] { return outer->countChildren() == 1; }, 1.0));
    world->asServer([&] {
        FormationGroupConstructCall again;
        again.target = outer;
        again.maxActive = 3;
        EXPECT_FALSE(again.acceptsReceived(*world->server));
        EXPECT_FALSE(accepts(outer, built<Zorbel>().at(0))) << "in play below the inner group";
    });
}
