/*
 * Checks ObjectLink, which points at a KivBase target and registers itself in the target's
 * referrers list. Deleting a target clears every link to it and sends each link's owner one
 * EVENT_LINKCLEARED PointerEvent naming the owner and the link; a link without an owner is cleared
 * silently. For an owner without a listener the event passes its parent in a preview step then a
 * bubble step. It carries the dispatcher returned by the finder set through
 * setPointerDispatcherFinder.
 */
#include "core/KivBase.h"
#include "core/ObjectLink.h"
#include "core/PointerEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps every event it is told about.
class Owner : public KivBase {
public:
    // Records a copy of each event so the test can inspect it after the target is gone.
    bool onEvent(PointerEvent* event) override
    {
        events.push_back(*event);
        return true;
    }
    std::vector<PointerEvent> events;
};

}  // namespace

TEST(ObjectLinkTest, DestroyedTargetClearsEveryLinkAndTellsEachOwnerOnce)
{
    Owner ownerA, ownerB;
    ObjectLink linkA(&ownerA), linkB(&ownerB), linkWithoutOwner;
    auto* target = new KivBase;
    linkA.setTarget(target);
    linkB.setTarget(target);
    linkWithoutOwner.setTarget(target);
    // Each link adds one referrer entry, whether or not it has an owner.
    EXPECT_EQ(target->referrers.countChildren(), 3);

    delete target;

    EXPECT_EQ(linkA.pTarget, nullptr);
    EXPECT_EQ(linkB.pTarget, nullptr);
    EXPECT_EQ(linkWithoutOwner.pTarget, nullptr);
    ASSERT_EQ(ownerA.events.size(), 1u);
    ASSERT_EQ(ownerB.events.size(), 1u);
    const PointerEvent& e = ownerA.events[0];
    EXPECT_EQ(e.kind, EVENT_LINKCLEARED);
    EXPECT_EQ(e.sender, nullptr);
    EXPECT_EQ(e.target, &ownerA);
    EXPECT_EQ(e.link, &linkA);
    EXPECT_EQ(e.related, nullptr);
    EXPECT_EQ(e.dispatcher, nullptr) << "no dispatcher is installed";
    EXPECT_EQ(ownerB.events[0].link, &linkB);
}

TEST(ObjectLinkTest, RetargetingOrClearingAnEmptyLinkSendsNothing)
{
    Owner owner;
    KivBase first, second;
    ObjectLink link(&owner);
    // Setting null on an empty link sends nothing; moving from first to second re-registers
    // without an event.
    link.setTarget(nullptr);
    link.setTarget(&first);
    link.setTarget(&second);
    EXPECT_TRUE(owner.events.empty());
    EXPECT_EQ(first.referrers.countChildren(), 0);
    EXPECT_EQ(second.referrers.countChildren(), 1);

    // Clearing a link that has a target sends its owner one event, just as a deleted target does.
    link.setTarget(nullptr);
    EXPECT_EQ(owner.events.size(), 1u);
    EXPECT_EQ(second.referrers.countChildren(), 0);
}

TEST(ObjectLinkTest, LinkThatDiesFirstLeavesTheTargetsReferrers)
{
    KivBase target;
    {
        ObjectLink link;
        link.setTarget(&target);
        EXPECT_EQ(target.referrers.countChildren(), 1);
    }
    // The link's destructor removed its entry, so the target keeps no referrer to a destroyed
    // link.
    EXPECT_EQ(target.referrers.countChildren(), 0);
}

namespace {

class RecordingParent : public KivBase {
public:
    bool onPreviewEvent(PointerEvent*) override { seen.push_back("preview"); return false; }
    bool onBubbleEvent(PointerEvent*) override { seen.push_back("bubble"); return false; }
    std::vector<std::string> seen;
};

}  // namespace

TEST(ObjectLinkTest, ClearedEventTravelsThroughTheOwnersParent)
{
    RecordingParent parent;
    auto* owner = new KivBase;  // no listener: the event goes on up
    parent.addChild(owner);
    ObjectLink link(owner);
    {
        KivBase target;
        link.setTarget(&target);
    }
    EXPECT_EQ(link.pTarget, nullptr);
    EXPECT_EQ(parent.seen, (std::vector<std::string>{"preview", "bubble"}));
}

TEST(ObjectLinkTest, ClearedEventNamesTheInstalledPointerDispatcher)
{
    // Core never looks inside the dispatcher: any address stands for one.
    static int standIn = 0;
    auto* dispatcher = reinterpret_cast<PointerDispatcher*>(&standIn);
    ObjectLink::setPointerDispatcherFinder([] { return reinterpret_cast<PointerDispatcher*>(&standIn); });
    Owner owner;
    ObjectLink link(&owner);
    link.setTarget(new KivBase);
    delete link.pTarget;
    // Reset so later tests find no dispatcher, as the first test expects.
    ObjectLink::setPointerDispatcherFinder(nullptr);
    ASSERT_EQ(owner.events.size(), 1u);
    EXPECT_EQ(owner.events[0].dispatcher, dispatcher);
}
