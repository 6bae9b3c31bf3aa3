/*
 * Tests for KivBase, a tree node whose children form a doubly linked list reached through
 * pFirstChild, pLastChild, pNext, pPrev and pParent. The tests cover list edits, how tick and
 * render walks skip and delete dead children, destructor order, picking the object under the
 * pointer, event delivery through pEventListener, the global list of live objects, and describe().
 * JournaledObject records each tick, render and destruction in a shared vector, so a test can
 * compare the exact order of calls. Children are allocated with new and owned by the tree, which
 * deletes them.
 */
#include "core/ChildIterator.h"
#include "core/KivBase.h"
#include "core/PointerEvent.h"
#include "core/PropertyContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A tree object that writes what happens to it into a shared journal.
class JournaledObject : public KivBase {
public:
    JournaledObject(std::string name, std::vector<std::string>* journal) : name(std::move(name)), journal(journal) {}
    // The derived destructor body runs before KivBase's, so an object's "~" entry appears before
    // its children's.
    ~JournaledObject() override { note("~"); }

    // Marks itself dead before passing the tick to the base class, so the base walk sees the death
    // in the same tick.
    void tick(double time, double dt) override
    {
        note("tick ");
        if (dieInTick)
            bDead = true;
        KivBase::tick(time, dt);
    }
    void render() override
    {
        note("render ");
        KivBase::render();
    }
    // Replaces the real hit test with a flag the test sets directly.
    bool isPointerOver() override { return under; }

    void note(const std::string& what) { journal->push_back(what + name); }

    std::string name;
    std::vector<std::string>* journal;
    bool dieInTick = false;
    bool under = false;
};

// Follows pNext from the first child. The static_cast is valid only because every child in these
// trees is a JournaledObject.
std::vector<std::string> childNames(KivBase& list)
{
    std::vector<std::string> names;
    for (BasicLink* c = list.pFirstChild; c; c = c->pNext)
        names.push_back(static_cast<JournaledObject*>(c)->name);
    return names;
}

class KivBaseTest : public ::testing::Test {
protected:
    JournaledObject* make(KivBase& parent, const std::string& name)
    {
        // Once added, the child belongs to the parent's tree. The test deletes it itself only
        // after removeChild.
        auto* p = new JournaledObject(name, &journal);
        parent.addChild(p);
        return p;
    }

    std::vector<std::string> journal;
};

}  // namespace

TEST_F(KivBaseTest, ListOperationsKeepOrderAndEnds)
{
    KivBase root;
    JournaledObject* a = make(root, "a");
    JournaledObject* c = make(root, "c");
    auto* b = new JournaledObject("b", &journal);
    // Inserting after a with c following puts b between them.
    root.insertChildAfter(b, a);
    auto* d = new JournaledObject("d", &journal);
    // The existing comment's behaviour is checked by pLastChild becoming d below.
    root.insertChildAfter(d, c);  // after the last child appends
    auto* first = new JournaledObject("0", &journal);
    // The existing comment's behaviour is checked by pFirstChild becoming "0" below.
    root.insertChildBefore(first, a);  // before the first child becomes first
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"0", "a", "b", "c", "d"}));
    EXPECT_EQ(root.pFirstChild, first);
    EXPECT_EQ(root.pLastChild, d);
    EXPECT_EQ(d->pParent, &root);
    EXPECT_EQ(root.countChildren(), 5);

    // removeChild unlinks b and clears its parent but does not delete it, so the test deletes it.
    root.removeChild(b);
    EXPECT_EQ(b->pParent, nullptr);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"0", "a", "c", "d"}));
    delete b;

    KivBase single;
    JournaledObject* only = make(single, "only");
    // Removing the only child must clear both ends of the list, not just one.
    single.removeChild(only);
    EXPECT_EQ(single.pFirstChild, nullptr);
    EXPECT_EQ(single.pLastChild, nullptr);
    delete only;
}

TEST_F(KivBaseTest, DeadChildIsSkippedAndDeletedByTheNextTick)
{
    KivBase root;
    make(root, "a");
    JournaledObject* b = make(root, "b");
    make(root, "c");
    b->bDead = true;

    // A walk that does not delete passes over the dead child and keeps it.
    std::vector<std::string> visited;
    // ChildIterator passes over dead children without unlinking them, so countChildren still sees
    // all three.
    for (ChildIterator it(&root); !it.done(); it.next())
        visited.push_back(static_cast<JournaledObject*>(it.current())->name);
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(root.countChildren(), 3);

    root.tick(0, 0.1);
    // The dead b is deleted where the tick walk reaches it, between a and c, and its own tick is
    // never called.
    EXPECT_EQ(journal, (std::vector<std::string>{"tick a", "~b", "tick c"}));
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"a", "c"}));
}

TEST_F(KivBaseTest, ChildDyingInItsOwnTickIsDeletedBeforeTheNextSibling)
{
    KivBase root;
    // a dies inside its own tick and is destroyed before b is ticked.
    make(root, "a")->dieInTick = true;
    make(root, "b");
    root.tick(0, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick a", "~a", "tick b"}));

    journal.clear();
    make(root, "last")->dieInTick = true;
    root.render();  // render walks delete too
    root.tick(0, 0.1);
    // "last" is still alive when rendered. It dies during the later tick and is deleted right
    // after its tick entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"render b", "render last", "tick b", "tick last", "~last"}));
}

TEST_F(KivBaseTest, TickAdvancesStateBeforeChildrenAndPassesTimes)
{
    KivBase root;
    KivBase* child = new KivBase;
    root.addChild(child);
    // timeInState advances by dt (0.25), not by the absolute time (10.0), for the root and for its
    // child alike.
    root.tick(10.0, 0.25);
    EXPECT_DOUBLE_EQ(root.timeInState, 0.25);
    EXPECT_DOUBLE_EQ(child->timeInState, 0.25);
}

TEST_F(KivBaseTest, DestructorDestroysChildrenLastToFirst)
{
    {
        // A stack root: its destructor notes "~root", then KivBase deletes b before a, and a's
        // destructor deletes a1.
        JournaledObject root("root", &journal);
        JournaledObject* a = make(root, "a");
        make(*a, "a1");
        make(root, "b");
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"~root", "~b", "~a", "~a1"}));
}

TEST_F(KivBaseTest, PickObjectFindsTopmostDeepestFirst)
{
    JournaledObject root("root", &journal);
    JournaledObject* a = make(root, "a");
    JournaledObject* a1 = make(*a, "a1");
    JournaledObject* b = make(root, "b");
    a->under = a1->under = true;

    // pickObject takes skip by reference and may change it, so each call below sets it again.
    int skip = 0;
    // a and a1 are both under the pointer, and the deepest object wins, giving a1.
    EXPECT_EQ(root.pickObject(skip), a1);

    // A parent under the pointer with no child under it is returned itself.
    a1->under = false;
    skip = 0;
    EXPECT_EQ(root.pickObject(skip), a);

    // Later children are drawn on top and win.
    b->under = true;
    skip = 0;
    // b comes after a in the list, so it is topmost and is chosen before a's subtree is searched.
    EXPECT_EQ(root.pickObject(skip), b);

    // Skip 1 passes over the topmost hit.
    skip = 1;
    // With skip 1 the first hit, b, is passed over and the next hit, a, is returned.
    EXPECT_EQ(root.pickObject(skip), a);

    // Nothing under the pointer: null.
    a->under = b->under = false;
    skip = 0;
    EXPECT_EQ(root.pickObject(skip), nullptr);

    // Dead children are passed over.
    b->under = true;
    b->bDead = true;
    skip = 0;
    // b is dead and a is no longer under the pointer, so nothing is picked.
    EXPECT_EQ(root.pickObject(skip), nullptr);
}

TEST_F(KivBaseTest, DestroyWithoutRoleDeletesAtOnce)
{
    KivBase root;
    JournaledObject* p = make(root, "registered");
    p->objectUID = 5;
    // Although objectUID is set, destroy deletes the object at once and unlinks it from root.
    p->destroy();
    EXPECT_EQ(journal, (std::vector<std::string>{"~registered"}));
    EXPECT_EQ(root.pFirstChild, nullptr);
}

TEST_F(KivBaseTest, LiveObjectListHoldsEveryObjectInCreationOrder)
{
    // Every KivBase joins this shared list on construction. The count is taken first because
    // objects from elsewhere may already be on it.
    BasicLink& live = LiveObjectNode::liveObjects();
    int before = live.countChildren();
    auto* first = new KivBase;
    auto* second = new KivBase;
    EXPECT_EQ(live.countChildren(), before + 2);
    // New objects go to the end, so the last two nodes belong to second and, before it, first.
    EXPECT_EQ(static_cast<LiveObjectNode*>(live.pLastChild)->pOwner, second);
    EXPECT_EQ(static_cast<LiveObjectNode*>(live.pLastChild->pPrev)->pOwner, first);
    delete first;
    // Deleting first unlinks its node, and second stays last.
    EXPECT_EQ(live.countChildren(), before + 1);
    EXPECT_EQ(static_cast<LiveObjectNode*>(live.pLastChild)->pOwner, second);
    delete second;
    EXPECT_EQ(live.countChildren(), before);
}

namespace {

// Records every notification it receives and answers with a set result.
class Listener : public KivBase {
public:
    // Each handler returns its set flag. True means the listener takes the event and delivery
    // stops there.
    Listener(std::string name, std::vector<std::string>* journal) : name(std::move(name)), journal(journal) {}
    bool onPreviewEvent(PointerEvent*) override { return note("preview", takePreview); }
    bool onEvent(PointerEvent*) override { return note("event", takeEvent); }
    bool onBubbleEvent(PointerEvent*) override { return note("bubble", takeBubble); }

    bool note(const std::string& what, bool result)
    {
        journal->push_back(what + " " + name);
        return result;
    }

    std::string name;
    std::vector<std::string>* journal;
    bool takePreview = false, takeEvent = false, takeBubble = false;
};

}  // namespace

TEST_F(KivBaseTest, EventsPreviewRootFirstThenTargetThenBubbleNearestFirst)
{
    // The listeners are not in the tree. They are reached only through each node's pEventListener.
    Listener root("root", &journal), middle("middle", &journal), target("target", &journal);
    KivBase tree;
    KivBase* mid = new KivBase;
    KivBase* leaf = new KivBase;
    tree.addChild(mid);
    mid->addChild(leaf);
    tree.pEventListener = &root;
    mid->pEventListener = &middle;
    leaf->pEventListener = &target;

    PointerEvent event;
    // Preview runs from the root down to the target's parent, then the target gets the event, then
    // bubble runs back up from the parent to the root.
    KivBase::deliverEvent(leaf, &event);
    EXPECT_EQ(journal, (std::vector<std::string>{"preview root", "preview middle", "event target",
                                                 "bubble middle", "bubble root"}));

    journal.clear();
    middle.takePreview = true;
    // The middle listener takes the preview, so the target never gets the event and nothing
    // bubbles.
    KivBase::deliverEvent(leaf, &event);
    EXPECT_EQ(journal, (std::vector<std::string>{"preview root", "preview middle"}));

    journal.clear();
    middle.takePreview = false;
    middle.takeBubble = true;
    // Taking the bubble at the middle keeps it from reaching the root.
    KivBase::deliverEvent(leaf, &event);
    EXPECT_EQ(journal, (std::vector<std::string>{"preview root", "preview middle", "event target",
                                                 "bubble middle"}));

    // Without a listener nothing takes the event.
    KivBase lonely;
    EXPECT_FALSE(lonely.onEvent(&event));
    EXPECT_FALSE(lonely.bubbleEvent(&event));
    EXPECT_FALSE(lonely.previewEvent(&event));
}

namespace {
// A class that registers nothing of its own answers its ancestor's record.
class Unregistered : public KivBase {};
}  // namespace

TEST_F(KivBaseTest, DescribeNamesTheNearestRegisteredClassAndAddress)
{
    Unregistered object;
    object.objectUID = 7;
    object.state = 2;
    // describe() returns a new PropertyContainer that the caller must delete.
    PropertyContainer* d = object.describe();
    char address[32];
    // The expected name is the class name plus a space and the object's address in parentheses, as
    // at least eight lowercase hex digits. The text is ASCII, so each char widens to char16_t
    // unchanged.
    std::snprintf(address, sizeof address, " (%08lx)", reinterpret_cast<unsigned long>(&object));
    std::u16string expectedName = u"KivBase";
    for (const char* c = address; *c; ++c)
        expectedName += char16_t(*c);
    EXPECT_EQ(d->name, expectedName);
    // The text lists objectUID, then the StateBase fields nested in their own parentheses, with
    // doubles shown to one decimal place.
    EXPECT_EQ(d->toString(), expectedName + u"(objectUID:7,StateBase(state:2,timeInState:0.0,stateLeft:0.0,stateGoto:0))");
    delete d;
}
