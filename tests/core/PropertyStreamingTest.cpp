// Streaming object state through packets: each property kind's value, the
// container's order and skipping, and an object's replicated children.
#include "core/AddProperty.h"
#include "core/KivBasePointer.h"
#include "core/ObjectResolver.h"
#include "core/Packet.h"
#include "core/PropertyBool.h"
#include "core/PropertyDWORD.h"
#include "core/PropertyDouble.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "core/PropertyUColor.h"
#include "core/PropertyUString.h"
#include "core/ResourceManager.h"

#include "support/PacketBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// Writes one property's member, checks the bytes, then reads them into a
// fresh member through a second property of the same kind.
template <class Kind, class Value>
void expectStreams(int32_t flags, Value written, const Bytes& bytes, Value readBack)
{
    // The writer gets its own member holding the value. The reader fills a zero-initialised
    // target, so the value it checks can only have come from the packet.
    Value member = written;
    Kind writer(u"p", flags, &member);
    Packet packet;
    writer.serializeValue(packet);
    EXPECT_EQ(usedBytes(packet), bytes);
    // The same packet is read back from its start. serializeValue is called the same way for
    // writing and reading, and the packet's state picks the direction.
    packet.rewindToRead();
    Value target{};
    Kind reader(u"p", flags, &target);
    reader.serializeValue(packet);
    EXPECT_FALSE(packet.hasError());
    EXPECT_EQ(target, readBack);
}

}  // namespace

TEST(PropertyStreamingTest, EveryKindWritesItsEncodingAndReadsItBack)
{
    // DWORD and UColor both travel as four little-endian bytes, with no compaction.
    expectStreams<PropertyDWORD, uint32_t>(0, 0xDEADBEEF, {0xEF, 0xBE, 0xAD, 0xDE}, 0xDEADBEEF);
    expectStreams<PropertyUColor, uint32_t>(0, 0xFF102030, {0x30, 0x20, 0x10, 0xFF}, 0xFF102030);
    // Signed form: the first byte holds a continuation bit 0x80, a sign bit 0x40 and six value
    // bits. For 300 = 0x12C this gives 0x2C|0x80 = 0xAC, and the remaining 300>>6 = 4 goes in the
    // next byte.
    expectStreams<PropertyInt, int32_t>(0, 300, {0xAC, 0x04}, 300);
    // Unsigned form uses seven value bits per byte: 0x2C|0x80 = 0xAC, then 300>>7 = 2.
    expectStreams<PropertyInt, int32_t>(Property::UNSIGNED_INT, 300, {0xAC, 0x02}, 300);
    // A negative number still survives the unsigned form, in five bytes.
    expectStreams<PropertyInt, int32_t>(Property::UNSIGNED_INT, -1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, -1);
    // In the signed form -1 is the sign bit 0x40 plus magnitude 1, giving the single byte 0x41.
    expectStreams<PropertyInt, int32_t>(0, -1, {0x41}, -1);
    // COMPACT_FLOAT writes a little-endian IEEE half. 0.1 rounds to 0x2E66, which reads back as
    // 0.0999755859375, so the expected value differs from the written one.
    expectStreams<PropertyFloat, float>(Property::COMPACT_FLOAT, 0.1f, {0x66, 0x2E}, 0.0999755859375f);
    expectStreams<PropertyFloat, float>(0, 0.1f, {0xCD, 0xCC, 0xCC, 0x3D}, 0.1f);
    // 1.5 is exact in half precision (0x3E00), so it comes back unchanged.
    expectStreams<PropertyDouble, double>(Property::COMPACT_FLOAT, 1.5, {0x00, 0x3E}, 1.5);
    // Without COMPACT_FLOAT a double still travels as a four-byte float, so 0.1 returns as
    // double(0.1f).
    expectStreams<PropertyDouble, double>(0, 0.1, {0xCD, 0xCC, 0xCC, 0x3D}, double(0.1f));
    expectStreams<PropertyBool, bool>(0, true, {0x01}, true);
    expectStreams<PropertyBool, bool>(0, false, {0x00}, false);
    // The first byte is the length 3, followed by one byte per character. Only the exact bytes are
    // checked here.
    expectStreams<PropertyUString, std::u16string>(0, u"abc", {0x03, 0x5C, 0x5F, 0x5E}, u"abc");
}

TEST(PropertyStreamingTest, DoubleKeepsTheSingleCopyOnTheWritingSideToo)
{
    for (int32_t flags : {0, int32_t(Property::COMPACT_FLOAT)}) {
        double member = 0.1;
        PropertyDouble property(u"d", flags, &member);
        Packet packet;
        property.serializeValue(packet);
        // Writing alone already rounds the member to float precision, so the writing side ends up
        // with the same value a reader would get.
        EXPECT_EQ(member, double(0.1f)) << flags;
    }
}

TEST(PropertyStreamingTest, ContainerStreamsChildrenInOrderAndNeverTheFlaggedOnes)
{
    int32_t first = 1, skippedOne = 2, skippedTwo = 3, nested = 4, last = 5;
    // The same builder makes the write tree and the read tree bound to different members, so both
    // walk their children in the same order.
    auto build = [&](int32_t& a, int32_t& b, int32_t& c, int32_t& d, int32_t& e) {
        auto root = std::make_unique<PropertyContainer>(u"root", 0);
        root->addChild(new PropertyInt(u"first", 0, &a));
        root->addChild(new PropertyInt(u"skippedOne", Property::NOT_STREAMED_1, &b));
        root->addChild(new PropertyInt(u"skippedTwo", Property::NOT_STREAMED_2, &c));
        auto* group = new PropertyContainer(u"group", 0);
        group->addChild(new PropertyInt(u"nested", 0, &d));
        root->addChild(group);
        root->addChild(new PropertyInt(u"last", 0, &e));
        return root;
    };
    // Whatever the packet's own flags, the flagged children stay out.
    for (int32_t packetFlags : {0, 1, 2}) {
        Packet packet(packetFlags);
        build(first, skippedOne, skippedTwo, nested, last)->serializeValue(packet);
        // Only first, nested and last are written, one byte each. The nested group adds no framing
        // bytes of its own.
        EXPECT_EQ(usedBytes(packet), (Bytes{0x01, 0x04, 0x05})) << packetFlags;

        packet.rewindToRead();
        int32_t a = 0, b = 0, c = 0, d = 0, e = 0;
        build(a, b, c, d, e)->serializeValue(packet);
        EXPECT_EQ(a, 1);
        // Skipped children are not read either, so b and c keep their zero.
        EXPECT_EQ(b, 0);
        EXPECT_EQ(c, 0);
        EXPECT_EQ(d, 4);
        EXPECT_EQ(e, 5);
    }
}

TEST(PropertyStreamingTest, PointerTravelsByUidAndRefusesAnObjectOfAnotherClass)
{
    KivBasePointer holder;
    holder.objectUID = 3;
    KivBase plain;
    plain.objectUID = 4;
    MapResolver resolver;
    resolver.objects = {{3, &holder}, {4, &plain}};

    KivBasePointer* member = &holder;
    PropertyPointer writer(u"p", 0, &member);
    Packet packet;
    writer.serializeValue(packet);
    // The pointer is written as the target's objectUID, here 3 as one byte.
    EXPECT_EQ(usedBytes(packet), (Bytes{0x03}));

    packet.rewindToRead();
    // Reading needs a resolver to turn the UID back into an object.
    packet.setObjectResolver(&resolver);
    KivBasePointer* target = nullptr;
    PropertyPointer reader(u"p", 0, &target);
    reader.serializeValue(packet);
    EXPECT_EQ(target, &holder);
    EXPECT_FALSE(packet.hasError());

    // UID 4 resolves to a plain KivBase rather than a KivBasePointer, so this read must fail.
    auto wrongKind = Packet::fromBytes(Bytes{0x04}.data(), 1);
    wrongKind->setObjectResolver(&resolver);
    reader.serializeValue(*wrongKind);
    EXPECT_TRUE(wrongKind->hasError());
    EXPECT_EQ(target, &holder) << "the member keeps what it had";
}

TEST(PropertyStreamingTest, ResourcePointerTravelsByName)
{
    ResourceManager resources;
    KivBase sprite;
    resources.addResource(&sprite, u"abc");
    KivBase* member = &sprite;
    // RESOURCE_POINTER writes the resource's registered name instead of a UID. The bytes equal the
    // string encoding of "abc" from the first test.
    PropertyPointer writer(u"p", Property::RESOURCE_POINTER, &member);
    Packet packet;
    writer.serializeValue(packet);
    EXPECT_EQ(usedBytes(packet), (Bytes{0x03, 0x5C, 0x5F, 0x5E}));
    packet.rewindToRead();
    KivBase* target = nullptr;
    PropertyPointer reader(u"p", Property::RESOURCE_POINTER, &target);
    reader.serializeValue(packet);
    // The name resolves back to the very object registered under it.
    EXPECT_EQ(target, &sprite);
    EXPECT_FALSE(packet.hasError());
}

TEST(PropertyStreamingTest, PropertyNetSerializeSkipsWhenFlagsShareABitWithThePacket)
{
    struct Case {
        int32_t propertyFlags;
        int32_t packetFlags;
        // Whether the parent's netSerialize is expected to reach its child.
        bool bVisitsChildren;
    } cases[] = {
        {Property::NOT_STREAMED_1, 1, false},
        {Property::NOT_STREAMED_2, 2, false},
        {Property::NOT_STREAMED_1, 2, true},
        {0, 1, true},
    };
    // A property whose child is a property that counts its visits.
    struct Counting : Property {
        Counting() : Property(u"counting", 0) {}
        // Counts visits and writes nothing, so the packet length shows only what the parent itself
        // wrote.
        void netSerialize(Packet&) override { ++visits; }
        int visits = 0;
    };
    for (const Case& c : cases) {
        // Per these cases NOT_STREAMED_1 shares a bit with packet flags 1 and NOT_STREAMED_2 with
        // 2. Mismatched pairs still visit the child.
        Property parent(u"parent", c.propertyFlags);
        auto* child = new Counting;
        parent.addChild(child);
        Packet packet(c.packetFlags);
        parent.netSerialize(packet);
        EXPECT_EQ(child->visits, c.bVisitsChildren ? 1 : 0) << c.propertyFlags << " " << c.packetFlags;
        // netSerialize only walks the tree and never writes values itself.
        EXPECT_EQ(packet.usedLength(), 0) << "values travel only through serializeValue";
    }
}

TEST(PropertyStreamingTest, ObjectNetSerializeStreamsItsStateThenItsChildren)
{
    KivBasePointer holder;
    holder.state = 2;
    holder.timeInState = 1.0;
    holder.stateLeft = 5.0;  // never streamed
    holder.stateGoto = 9;    // never streamed
    holder.objectUID = 8;    // never streamed
    Packet packet;
    holder.netSerialize(packet);
    // state, timeInState (two-byte float), pObject (null), has-children bit.
    EXPECT_EQ(usedBytes(packet), (Bytes{0x02, 0x00, 0x3C, 0x00, 0x00}));

    packet.rewindToRead();
    KivBasePointer copy;
    // Fields that were not streamed keep the copy's defaults. atEnd confirms that every written
    // byte was consumed.
    copy.netSerialize(packet);
    EXPECT_FALSE(packet.hasError());
    EXPECT_EQ(copy.state, 2);
    EXPECT_EQ(copy.timeInState, 1.0);
    EXPECT_EQ(copy.stateLeft, 0.0);
    EXPECT_EQ(copy.stateGoto, 0);
    EXPECT_TRUE(packet.atEnd());
}

TEST(PropertyStreamingTest, NetReplicateWritesRegisteredChildrenAndANullEnd)
{
    struct Case {
        const char* what;
        std::vector<int32_t> childUIDs;
        Bytes bytes;
    } cases[] = {
        {"no children", {}, {0x00}},
        {"only unregistered children", {-1, -1}, {0x01, 0x00}},
        {"registered children around an unregistered one", {3, -1, 300}, {0x01, 0x03, 0xAC, 0x02, 0x00}},
    };
    // The leading byte is 0 when there are no children at all, otherwise 1. It is followed by the
    // registered UIDs in seven-bit form (300 gives AC 02) and an 0x00 end marker. UID -1 children
    // are left out but still count for the leading byte.
    for (const Case& c : cases) {
        KivBase parent;
        for (int32_t uid : c.childUIDs) {
            auto* child = new KivBase;
            child->objectUID = uid;
            parent.addChild(child);
        }
        Packet packet;
        parent.netReplicate(packet);
        EXPECT_EQ(usedBytes(packet), c.bytes) << c.what;
    }
}

TEST(PropertyStreamingTest, NetReplicateReadsChildrenToTheTailOfTheList)
{
    KivBasePointer parent;
    auto* existing = new KivBase;
    parent.addChild(existing);
    auto first = std::make_unique<KivBase>();
    auto second = std::make_unique<KivBase>();
    KivBase target;
    MapResolver resolver;
    resolver.objects = {{3, first.get()}, {300, second.get()}, {9, &target}};

    // The children, then the pointer KivBasePointer adds.
    Bytes bytes{0x01, 0x03, 0xAC, 0x02, 0x00, 0x09};
    auto packet = Packet::fromBytes(bytes.data(), int32_t(bytes.size()));
    packet->setObjectResolver(&resolver);
    // The listed children are appended after the existing child in packet order. KivBasePointer
    // then reads its pObject UID 9.
    parent.netReplicate(*packet);
    EXPECT_FALSE(packet->hasError());
    EXPECT_EQ(parent.getFirstChild(), existing);
    EXPECT_EQ(existing->pNext, first.get());
    EXPECT_EQ(first->pNext, second.get());
    EXPECT_EQ(parent.getLastChild(), second.get());
    EXPECT_EQ(parent.pObject, &target);
    // The parent owns them now.
    first.release();
    second.release();
}

TEST(PropertyStreamingTest, NetReplicateRefusesChildrenThatWouldBreakTheTree)
{
    // grandparent > parent > reader; "elsewhere" already has a parent of its own.
    auto grandparent = std::make_unique<KivBase>();
    // The reader sits two levels below grandparent, so its ancestors are reachable by UID.
    auto* parent = new KivBase;
    grandparent->addChild(parent);
    auto* reader = new KivBase;
    parent->addChild(reader);
    KivBase otherParent;
    auto* elsewhere = new KivBase;
    otherParent.addChild(elsewhere);
    auto free = std::make_unique<KivBase>();
    MapResolver resolver;
    resolver.objects = {{1, grandparent.get()}, {2, parent}, {3, reader}, {4, elsewhere}, {5, free.get()}};

    struct Case {
        const char* what;
        uint8_t uid;
    } cases[] = {
        {"the object itself", 3},
        {"its parent", 2},
        {"its grandparent", 1},
        {"an object that has a parent already", 4},
        {"an unknown UID", 6},
    };
    // The reader is reused. Each failed read leaves it childless, so every case starts from the
    // same tree.
    for (const Case& c : cases) {
        Bytes bytes{0x01, c.uid, 0x00};
        auto packet = Packet::fromBytes(bytes.data(), 3);
        packet->setObjectResolver(&resolver);
        reader->netReplicate(*packet);
        // Each refusal sets the error and changes no link: no cycle through an ancestor or itself,
        // no object taken from another parent, nothing made up for an unknown UID.
        EXPECT_TRUE(packet->hasError()) << c.what;
        EXPECT_EQ(reader->getFirstChild(), nullptr) << c.what;
        EXPECT_EQ(parent->getParent(), grandparent.get()) << c.what;
        EXPECT_EQ(elsewhere->getParent(), &otherParent) << c.what;
    }
    // The same list with a free object is taken.
    Bytes good{0x01, 0x05, 0x00};
    auto packet = Packet::fromBytes(good.data(), 3);
    packet->setObjectResolver(&resolver);
    reader->netReplicate(*packet);
    EXPECT_FALSE(packet->hasError());
    // release hands the free object to the reader's tree and also yields the pointer that is
    // compared.
    EXPECT_EQ(reader->getFirstChild(), free.release());
}
