/*
 * Checks Packet, a byte buffer that one serialise routine both writes and reads: each do* call
 * writes the variable while bWriting is set and fills it from the bytes otherwise. Integers are
 * variable-length, floats can shrink to two bytes, and bools and bit groups share pack bytes.
 * Strings travel as masked UTF-8; classes, objects and resources travel as an index, a UID or a
 * name. A failed read or write sets a sticky error flag, after which every field yields zero.
 * Header fields and fragment helpers move data between datagrams and messages.
 */
#include "core/Packet.h"

#include "core/ObjectResolver.h"
#include "core/ResourceManager.h"
#include "core/RuntimeClassManager.h"

#include "support/PacketBytes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The bytes a sequence of fields writes into a fresh packet.
Bytes writtenWithoutError(const std::function<void(Packet&)>& fields)
{
    // A default packet starts in writing mode with room for every field used here.
    Packet packet;
    fields(packet);
    // Also fails the calling test when any field set the error flag.
    EXPECT_FALSE(packet.hasError());
    return usedBytes(packet);
}

// A second KivBase subclass, so a typed pointer read can meet an object of the wrong class.
class OtherKind : public KivBase {};

}  // namespace

TEST(PacketTest, NewPacketWritesWithAnEmptyHeader)
{
    Packet packet;
    EXPECT_TRUE(packet.bWriting);
    EXPECT_EQ(packet.packetFlags, Packet::kStandardFlags);
    // 262144 bytes is 256 KiB.
    EXPECT_EQ(packet.getCapacity(), 262144);
    EXPECT_EQ(packet.usedLength(), 0);
    EXPECT_EQ(packet.senderHostUID, 0u);
    EXPECT_EQ(packet.address, NetAddress());
    EXPECT_EQ(packet.time, 0.0);
    EXPECT_EQ(packet.sequence, -1);
    EXPECT_FALSE(packet.bMoreFragments);
    // With a capacity of 0 no buffer exists, so data() is null.
    EXPECT_EQ(Packet(1, 0).data(), nullptr);
}

TEST(PacketTest, SignedVarintBytesAndRoundTrip)
{
    // The first byte holds a continuation bit (0x80), a sign bit (0x40) and six bits of magnitude;
    // later bytes carry seven bits each, lowest first. 1000 is 15 * 64 + 40, so 40 | 0x80 = 0xA8
    // then 0x0F, and -1000 adds 0x40 to give 0xE8. The magnitude of INT32_MIN, 2^31, still fits in
    // five bytes.
    struct Case {
        int32_t value;
        Bytes bytes;
    } cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {-1, {0x41}},
        {63, {0x3F}},
        {-63, {0x7F}},
        {64, {0x80, 0x01}},
        {-64, {0xC0, 0x01}},
        {1000, {0xA8, 0x0F}},
        {-1000, {0xE8, 0x0F}},
        {8191, {0xBF, 0x7F}},
        {8192, {0x80, 0x80, 0x01}},
        {INT32_MAX, {0xBF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {-INT32_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {INT32_MIN, {0xC0, 0x80, 0x80, 0x80, 0x10}},
    };
    for (const Case& c : cases) {
        int32_t value = c.value;
        EXPECT_EQ(writtenWithoutError([&](Packet& p) { p.doInt(value); }), c.bytes) << c.value;
        auto packet = packetOf(c.bytes);
        int32_t read = 12345;
        packet->doInt(read);
        EXPECT_EQ(read, c.value);
        EXPECT_FALSE(packet->hasError()) << c.value;
        // atEnd shows the read consumed exactly the expected bytes.
        EXPECT_TRUE(packet->atEnd()) << c.value;
    }
}

TEST(PacketTest, UnsignedVarintBytesAndRoundTrip)
{
    // Seven bits per byte, lowest first, with 0x80 marking that more follow: 300 is 2 * 128 + 44,
    // so 44 | 0x80 = 0xAC then 0x02.
    struct Case {
        uint32_t value;
        Bytes bytes;
    } cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {0x7FFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const Case& c : cases) {
        uint32_t value = c.value;
        EXPECT_EQ(writtenWithoutError([&](Packet& p) { p.doUInt(value); }), c.bytes) << c.value;
        auto packet = packetOf(c.bytes);
        uint32_t read = 12345;
        packet->doUInt(read);
        EXPECT_EQ(read, c.value);
        EXPECT_FALSE(packet->hasError()) << c.value;
        EXPECT_TRUE(packet->atEnd()) << c.value;
    }
}

TEST(PacketTest, TwoByteFloatBytesAndValuesReadBack)
{
    // Values that fit the two-byte code read back exactly; 0.1 reads back as 0.0999755859375
    // because the extra bits are cut, and -0.0 loses its sign. Magnitudes below the smallest code
    // become 0x0010 (about 3.0994e-5) and those above the largest become 0x7FEF (129984), with the
    // sign in bit 15.
    struct Case {
        float value;
        uint16_t code;
        float readBack;
    } cases[] = {
        {1.0f, 0x3C00, 1.0f},
        {0.5f, 0x3800, 0.5f},
        {-2.0f, 0xC000, -2.0f},
        {100.0f, 0x5640, 100.0f},
        {0.1f, 0x2E66, 0.0999755859375f},
        {0.0f, 0x0000, 0.0f},
        {-0.0f, 0x0000, 0.0f},
        // Magnitudes outside the range are clamped, then truncated.
        {1e-6f, 0x0010, std::bit_cast<float>(0x38020000u)},
        {-1e-9f, 0x8010, std::bit_cast<float>(0xB8020000u)},
        {200000.0f, 0x7FEF, 129984.0f},
        {1e9f, 0x7FEF, 129984.0f},
        {-1e9f, 0xFFEF, -129984.0f},
    };
    for (const Case& c : cases) {
        float value = c.value;
        // The two-byte code is stored low byte first.
        Bytes bytes{uint8_t(c.code), uint8_t(c.code >> 8)};
        EXPECT_EQ(writtenWithoutError([&](Packet& p) { p.doFloat16(value); }), bytes) << c.value;
        EXPECT_EQ(value, c.value) << "writing leaves the variable alone";
        float read = 7.0f;
        packetOf(bytes)->doFloat16(read);
        EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(c.readBack)) << c.value;
        // roundedFloat16 must give the same bits as a write followed by a read, clamped cases
        // included.
        EXPECT_EQ(std::bit_cast<uint32_t>(Packet::roundedFloat16(c.value)), std::bit_cast<uint32_t>(c.readBack))
            << "a sender rounds as its readers do: " << c.value;
    }
    EXPECT_NEAR(std::bit_cast<float>(0x38020000u), 3.0994e-5f, 1e-9f);
}

TEST(PacketTest, VectorIsThreeTwoByteFloatsInOrder)
{
    float x = 1.0f, y = 0.5f, z = -2.0f;
    // x, y and z each take two bytes in that order, using the codes from the test above.
    Bytes bytes{0x00, 0x3C, 0x00, 0x38, 0x00, 0xC0};
    EXPECT_EQ(writtenWithoutError([&](Packet& p) { p.doVector(x, y, z); }), bytes);
    float rx = 0, ry = 0, rz = 0;
    packetOf(bytes)->doVector(rx, ry, rz);
    EXPECT_EQ(rx, 1.0f);
    EXPECT_EQ(ry, 0.5f);
    EXPECT_EQ(rz, -2.0f);
}

TEST(PacketTest, RawWordAndSingleFloatAreLittleEndian)
{
    uint32_t word = 0x11223344;
    double value = 1.0;
    // 0x11223344 is stored as 44 33 22 11; 1.0 as a four-byte float is 0x3F800000, stored 00 00 80
    // 3F, so doFloat sends single precision although the variable is a double.
    Bytes bytes{0x44, 0x33, 0x22, 0x11, 0x00, 0x00, 0x80, 0x3F};
    EXPECT_EQ(writtenWithoutError([&](Packet& p) {
                  p.doRaw(word);
                  p.doFloat(value);
              }),
              bytes);
    uint32_t readWord = 0;
    double readValue = 0;
    auto packet = packetOf(bytes);
    packet->doRaw(readWord);
    packet->doFloat(readValue);
    EXPECT_EQ(readWord, 0x11223344u);
    EXPECT_EQ(readValue, 1.0);
}

TEST(PacketTest, SingleFloatRoundsTheWritersVariableToo)
{
    double tenth = 0.1;
    Packet packet;
    packet.doFloat(tenth);
    // Writing converts the double to float and stores that back, so the writer keeps exactly the
    // value readers will get.
    EXPECT_EQ(tenth, double(0.1f));
    // rewindToRead turns the packet into a reader at its start.
    packet.rewindToRead();
    double read = 0;
    packet.doFloat(read);
    EXPECT_EQ(read, tenth);
}

TEST(PacketTest, BitsShareAPackByteThatSitsWhereTheirFirstBitWent)
{
    // Bools a, b, then the int 5, then bool c: one pack byte holding a, b, c, then 05.
    bool a = true, b = false, c = true;
    int32_t five = 5;
    // The first bool reserves a pack byte at its place; a and c land in bits 0 and 2 and b leaves
    // bit 1 clear, giving 0x05, while the int's 0x05 follows the reserved byte.
    Bytes bytes{0x05, 0x05};
    EXPECT_EQ(writtenWithoutError([&](Packet& p) {
                  p.doBool(a);
                  p.doBool(b);
                  p.doInt(five);
                  p.doBool(c);
              }),
              bytes);
    auto packet = packetOf(bytes);
    bool ra = false, rb = true, rc = false;
    int32_t rfive = 0;
    packet->doBool(ra);
    packet->doBool(rb);
    packet->doInt(rfive);
    packet->doBool(rc);
    EXPECT_TRUE(ra);
    EXPECT_FALSE(rb);
    EXPECT_EQ(rfive, 5);
    EXPECT_TRUE(rc);
    EXPECT_FALSE(packet->hasError());
}

TEST(PacketTest, TheNinthBitStartsAPackByteWhereItIsWritten)
{
    bool bits[9] = {true, false, true, true, false, false, true, true, true};
    int32_t seven = 7;
    // The first eight bools fill bits 0 to 7, 11001101 read from bit 7 down, which is 0xCD; that
    // byte is full, so the ninth bool reserves a new one after the int, giving 0x01.
    Bytes bytes{0xCD, 0x07, 0x01};
    EXPECT_EQ(writtenWithoutError([&](Packet& p) {
                  for (int i = 0; i < 8; ++i)
                      p.doBool(bits[i]);
                  p.doInt(seven);
                  p.doBool(bits[8]);
              }),
              bytes);
    auto packet = packetOf(bytes);
    for (int i = 0; i < 8; ++i) {
        bool read = !bits[i];
        packet->doBool(read);
        EXPECT_EQ(read, bits[i]) << i;
    }
    int32_t readSeven = 0;
    packet->doInt(readSeven);
    bool ninth = false;
    packet->doBool(ninth);
    EXPECT_EQ(readSeven, 7);
    EXPECT_TRUE(ninth);
}

TEST(PacketTest, BitGroupsCrossPackBytesLowestBitFirst)
{
    // Seven bools fill bits 0-6; a 2-bit code 3 puts its bit 0 in bit 7 and its
    // bit 1 into a new pack byte; doBit moves only the chosen bit of its byte.
    bool zero = false;
    uint8_t code = 3;
    uint8_t flags = 0x04;
    // 0x80 holds the code's bit 0 in bit 7; the second pack byte holds the code's bit 1 in bit 0
    // and flags bit 2 in bit 1, giving 0x03.
    Bytes bytes{0x80, 0x03};
    EXPECT_EQ(writtenWithoutError([&](Packet& p) {
                  for (int i = 0; i < 7; ++i)
                      p.doBool(zero);
                  p.doBits(code, 2);
                  p.doBit(flags, 2);
              }),
              bytes);
    auto packet = packetOf(bytes);
    for (int i = 0; i < 7; ++i)
        packet->doBool(zero);
    uint8_t readCode = 0xF0;
    uint8_t readFlags = 0xF0;
    packet->doBits(readCode, 2);
    packet->doBit(readFlags, 2);
    // 0xF0 with bits 0 and 1 set is 0xF3; 0xF0 with bit 2 set is 0xF4.
    EXPECT_EQ(readCode, 0xF3) << "only the bits read are replaced";
    EXPECT_EQ(readFlags, 0xF4);
}

TEST(PacketTest, StringsAreMaskedUtf8WithTheirByteLength)
{
    // The length is the UTF-8 byte count as an unsigned varint, then each byte XOR
    // Packet::kStringMask: 'a' (0x61) ^ 0x3D = 0x5C. é takes two UTF-8 bytes and € three, hence
    // lengths 2 and 3.
    struct Case {
        std::u16string text;
        Bytes bytes;
    } cases[] = {
        {u"", {0x00}},
        {u"abc", {0x03, 0x5C, 0x5F, 0x5E}},
        {u"\u00e9", {0x02, 0xFE, 0x94}},
        {u"\u20ac", {0x03, 0xDF, 0xBF, 0x91}},
    };
    for (const Case& c : cases) {
        std::u16string text = c.text;
        EXPECT_EQ(writtenWithoutError([&](Packet& p) { p.doUString(text); }), c.bytes);
        // The read replaces the old contents entirely.
        std::u16string read = u"old";
        auto packet = packetOf(c.bytes);
        packet->doUString(read);
        EXPECT_EQ(read, c.text);
        EXPECT_FALSE(packet->hasError());
    }
}

TEST(PacketTest, StringReadsBackCutAtAnEmbeddedZero)
{
    std::u16string text(u"ab\0cd", 5);
    Packet packet;
    // The zero unit is encoded like any other, so all five units reach the bytes.
    packet.doUString(text);
    int32_t after = 9;
    packet.doInt(after);
    packet.rewindToRead();
    std::u16string read;
    int32_t readAfter = 0;
    packet.doUString(read);
    packet.doInt(readAfter);
    EXPECT_EQ(read, u"ab");
    EXPECT_EQ(readAfter, 9) << "the bytes after the zero are still consumed";

    // An overlong two-byte zero (C0 80) from a peer cuts the string as well, so
    // that it reads the same once the game writes it again.
    Bytes overlong{0x04, 'a' ^ 0x3D, 0xC0 ^ 0x3D, 0x80 ^ 0x3D, 'b' ^ 0x3D};
    auto peer = Packet::fromBytes(overlong.data(), int32_t(overlong.size()));
    peer->doUString(read);
    // The read stops at the decoded zero, and the remaining bytes still leave no error.
    EXPECT_EQ(read, u"a");
    EXPECT_FALSE(peer->hasError());
}

TEST(PacketTest, StringLengthLimits)
{
    // 1023 bytes is the longest string; its length 1023 = 7 * 128 + 127 encodes as FF 07, checked
    // below.
    std::u16string longest(1023, u'x');
    Packet packet;
    packet.doUString(longest);
    packet.rewindToRead();
    std::u16string read;
    packet.doUString(read);
    EXPECT_EQ(read, longest);
    EXPECT_FALSE(packet.hasError());
    EXPECT_EQ(packet.data()[0], 0xFF);
    EXPECT_EQ(packet.data()[1], 0x07);

    // One byte more fails the length<kMaxStringBytes check, which ends the process instead of
    // setting the error flag.
    std::u16string tooLong(1024, u'x');
    EXPECT_EXIT(
        {
            Packet p;
            p.doUString(tooLong);
        },
        testing::ExitedWithCode(255), "length<kMaxStringBytes");
    // 342 units of three bytes each pass 1023 bytes as well.
    std::u16string wide(342, u'\u20ac');
    EXPECT_EXIT(
        {
            Packet p;
            p.doUString(wide);
        },
        testing::ExitedWithCode(255), "length<kMaxStringBytes");
}

TEST(PacketTest, StringsReadFromAPeerAreRefusedWhenTheyBreakALimit)
{
    // Builds a peer's string: the length varint from a scratch packet, then count masked copies of
    // one byte.
    auto masked = [](size_t count, uint8_t plain) {
        Packet length;
        uint32_t n = uint32_t(count);
        length.doUInt(n);
        Bytes bytes = usedBytes(length);
        bytes.insert(bytes.end(), count, uint8_t(plain ^ Packet::kStringMask));
        return bytes;
    };
    // maxLength caps the decoded length (16 allows 16 'x' but not 17), and a length past 1023
    // bytes or past the data left is refused too. A refused string sets the error flag and empties
    // the variable.
    struct Case {
        const char* what;
        Bytes bytes;
        int32_t maxLength;
        bool bRefused;
    } cases[] = {
        {"announced 1024 bytes", masked(1024, 'x'), -1, true},
        {"announced far more than there is", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x00}, -1, true},
        {"cut off by the end", {0x05, 0x5C, 0x5F}, -1, true},
        {"17 units where 16 may come", masked(17, 'x'), 16, true},
        {"16 units where 16 may come", masked(16, 'x'), 16, false},
        {"a limit of 0 allows the empty string only", masked(0, 'x'), 0, false},
        // Each stray byte decodes to U+FFFD, three bytes when writtenWithoutError again.
        {"stray bytes that would grow past the limit", masked(342, 0xFF), -1, true},
        {"stray bytes that stay within the limit", masked(341, 0xFF), -1, false},
    };
    for (const Case& c : cases) {
        auto packet = packetOf(c.bytes);
        std::u16string read = u"old";
        packet->doUString(read, c.maxLength);
        EXPECT_EQ(packet->hasError(), c.bRefused) << c.what;
        if (c.bRefused) {
            EXPECT_EQ(read, u"") << c.what;
        }
    }
}

TEST(PacketTest, AddressIsIpThenPortLittleEndian)
{
    NetAddress address(0xC0A80102, 6112);  // 192.168.1.2:6112
    // The IP's four bytes low byte first, then the port: 6112 is 0x17E0, so E0 17.
    Bytes bytes{0x02, 0x01, 0xA8, 0xC0, 0xE0, 0x17};
    EXPECT_EQ(writtenWithoutError([&](Packet& p) { p.doAddress(address); }), bytes);
    NetAddress read;
    packetOf(bytes)->doAddress(read);
    EXPECT_EQ(read, address);

    auto cut = packetOf({0x02, 0x01, 0xA8, 0xC0, 0xE0});
    cut->doAddress(read);
    EXPECT_TRUE(cut->hasError());
    EXPECT_EQ(read, NetAddress());
}

TEST(PacketTest, ClassesTravelAsTheirRegistryIndex)
{
    RuntimeClassManager& registry = RuntimeClassManager::getInstance();
    // Builds the index table that doClassID writes from; KivBase::classRecord.index is its slot
    // there.
    registry.buildClassArray();
    const RuntimeClass* record = &KivBase::classRecord;
    Packet packet;
    // The class goes out as its index in an unsigned varint, which doUInt reads back directly.
    packet.doClassID(record);
    packet.rewindToRead();
    uint32_t index = 0;
    packet.doUInt(index);
    EXPECT_EQ(int32_t(index), KivBase::classRecord.index);
    EXPECT_EQ(registry.findByIndex(int32_t(index)), &KivBase::classRecord);
}

TEST(PacketTest, ClassIndexReadsBackToItsRecordAndAnUnknownIndexIsRefused)
{
    const RuntimeClass* record = &KivBase::classRecord;
    Packet packet;
    packet.doClassID(record);
    // classArray.size() is one past the last valid index, so this value names no class.
    uint32_t beyond = uint32_t(RuntimeClassManager::getInstance().classArray.size());
    packet.doUInt(beyond);
    packet.rewindToRead();
    const RuntimeClass* read = nullptr;
    packet.doClassID(read);
    EXPECT_EQ(read, &KivBase::classRecord);
    EXPECT_FALSE(packet.hasError());
    packet.doClassID(read);
    EXPECT_EQ(read, nullptr);
    EXPECT_TRUE(packet.hasError());
}

TEST(PacketTest, ObjectsTravelByUidAndResolveThroughTheResolver)
{
    KivBase object;
    object.objectUID = 300;
    OtherKind other;
    other.objectUID = 7;
    MapResolver resolver;
    resolver.objects = {{300, &object}, {7, &other}};

    KivBase* pointer = &object;
    KivBase* none = nullptr;
    // An object writes its objectUID as an unsigned varint, 300 being AC 02, and a null pointer
    // writes 0x00.
    Bytes bytes{0xAC, 0x02, 0x00};
    EXPECT_EQ(writtenWithoutError([&](Packet& p) {
                  p.doPointer2(pointer);
                  p.doPointer2(none);
              }),
              bytes);

    auto packet = packetOf(bytes);
    // Reading needs the resolver to turn UIDs back into objects; writing did without one.
    packet->setObjectResolver(&resolver);
    KivBase* read = nullptr;
    KivBase* readNone = &object;
    packet->doPointer2(read);
    packet->doPointer2(readNone);
    EXPECT_EQ(read, &object);
    EXPECT_EQ(readNone, nullptr);
    EXPECT_FALSE(packet->hasError());

    struct Case {
        const char* what;
        Bytes bytes;
        bool bWithResolver;
    } refused[] = {
        {"an unknown UID", {0x05}, true},
        {"any UID without a resolver", {0x07}, false},
    };
    for (const Case& c : refused) {
        auto p = packetOf(c.bytes);
        if (c.bWithResolver)
            p->setObjectResolver(&resolver);
        KivBase* target = &object;
        p->doPointer2(target);
        EXPECT_EQ(target, nullptr) << c.what;
        EXPECT_TRUE(p->hasError()) << c.what;
    }
    // The null pointer needs no resolver.
    auto nullOnly = packetOf({0x00});
    KivBase* target = &object;
    nullOnly->doPointer2(target);
    EXPECT_EQ(target, nullptr);
    EXPECT_FALSE(nullOnly->hasError());
}

TEST(PacketTest, TypedPointerRefusesAnObjectOfAnotherClass)
{
    KivBase plain;
    plain.objectUID = 4;
    OtherKind other;
    other.objectUID = 5;
    MapResolver resolver;
    resolver.objects = {{4, &plain}, {5, &other}};

    auto packet = packetOf({0x05, 0x04});
    packet->setObjectResolver(&resolver);
    OtherKind* read = nullptr;
    // UID 5 resolves to an OtherKind and is accepted; UID 4 is a plain KivBase, which the
    // OtherKind pointer refuses.
    packet->doPointer(read);
    EXPECT_EQ(read, &other);
    EXPECT_FALSE(packet->hasError());
    packet->doPointer(read);
    EXPECT_EQ(read, nullptr);
    EXPECT_TRUE(packet->hasError());
}

TEST(PacketTest, WritingAnUnregisteredObjectIsTheGamesMistake)
{
    // A fresh object with no objectUID assigned fails the objectUID>=0 check when written, ending
    // the process.
    EXPECT_EXIT(
        {
            KivBase object;
            KivBase* pointer = &object;
            Packet p;
            p.doPointer2(pointer);
        },
        testing::ExitedWithCode(255), "objectUID>=0");
}

TEST(PacketTest, ResourcesTravelByTheirRegisteredName)
{
    ResourceManager resources;
    KivBase sprite;
    // The resource is written by the name registered here.
    resources.addResource(&sprite, u"zorbelBody:3");

    KivBase* pointer = &sprite;
    KivBase* none = nullptr;
    Packet packet;
    packet.doResourcePointer2(pointer);
    packet.doResourcePointer2(none);
    packet.rewindToRead();
    // 'zorbelBody:3' has 12 characters: one length byte plus 12 masked bytes, then 0x00 for the
    // null pointer's empty name, 14 bytes in all.
    EXPECT_EQ(packet.usedLength(), 14);
    EXPECT_EQ(packet.data()[0], 12);
    EXPECT_EQ(packet.data()[13], 0x00);

    KivBase* read = nullptr;
    KivBase* readNone = &sprite;
    packet.doResourcePointer2(read);
    packet.doResourcePointer2(readNone);
    EXPECT_EQ(read, &sprite);
    EXPECT_EQ(readNone, nullptr);
    EXPECT_FALSE(packet.hasError());

    // A name the manager does not know resolves to nothing and sets the error flag.
    std::u16string unknownName = u"zorbelBody:4";
    Packet unknown;
    unknown.doUString(unknownName);
    unknown.rewindToRead();
    KivBase* target = &sprite;
    unknown.doResourcePointer2(target);
    EXPECT_EQ(target, nullptr);
    EXPECT_TRUE(unknown.hasError());
}

TEST(PacketTest, WritingAResourceWithoutANameIsTheGamesMistake)
{
    // A resource with no registered name fails the name.empty check when written.
    EXPECT_EXIT(
        {
            ResourceManager resources;
            KivBase unnamed;
            KivBase* pointer = &unnamed;
            Packet p;
            p.doResourcePointer2(pointer);
        },
        testing::ExitedWithCode(255), "name.empty");
}

TEST(PacketTest, ReadsPastTheEndFailAndEveryLaterReadFailsToo)
{
    // Each case reads one field from too few or out-of-range bytes and expects the variable
    // zeroed. Varints beyond 32 bits (2^31 as an int, -(2^31 + 1), a fifth uint byte above 0x0F)
    // or reaching a sixth byte are refused, not wrapped.
    struct Case {
        const char* what;
        Bytes bytes;
        std::function<void(Packet&)> read;
    } cases[] = {
        {"raw word from 3 bytes", {1, 2, 3}, [](Packet& p) { uint32_t w = 9; p.doRaw(w); EXPECT_EQ(w, 0u); }},
        {"int cut after its first byte", {0x80}, [](Packet& p) { int32_t v = 9; p.doInt(v); EXPECT_EQ(v, 0); }},
        {"int of 2^31", {0x80, 0x80, 0x80, 0x80, 0x10}, [](Packet& p) { int32_t v = 9; p.doInt(v); EXPECT_EQ(v, 0); }},
        {"int of -(2^31 + 1)", {0xC1, 0x80, 0x80, 0x80, 0x10}, [](Packet& p) { int32_t v = 9; p.doInt(v); EXPECT_EQ(v, 0); }},
        {"int of six bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, [](Packet& p) { int32_t v = 9; p.doInt(v); EXPECT_EQ(v, 0); }},
        {"uint from nothing", {}, [](Packet& p) { uint32_t v = 9; p.doUInt(v); EXPECT_EQ(v, 0u); }},
        {"uint of six bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, [](Packet& p) { uint32_t v = 9; p.doUInt(v); EXPECT_EQ(v, 0u); }},
        {"uint past 32 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x1F}, [](Packet& p) { uint32_t v = 9; p.doUInt(v); EXPECT_EQ(v, 0u); }},
        {"two-byte float from 1 byte", {0x3C}, [](Packet& p) { float v = 9; p.doFloat16(v); EXPECT_EQ(v, 0.0f); }},
        {"single from 2 bytes", {0, 0}, [](Packet& p) { double v = 9; p.doFloat(v); EXPECT_EQ(v, 0.0); }},
        {"bool from nothing", {}, [](Packet& p) { bool v = true; p.doBool(v); EXPECT_FALSE(v); }},
        {"class from nothing", {}, [](Packet& p) { const RuntimeClass* r = &KivBase::classRecord; p.doClassID(r); EXPECT_EQ(r, nullptr); }},
        {"resource name cut off", {0x02, 0x5C}, [](Packet& p) { KivBase* r = nullptr; p.doResourcePointer2(r); EXPECT_EQ(r, nullptr); }},
    };
    for (const Case& c : cases) {
        Bytes bytes = c.bytes;
        auto packet = packetOf(bytes);
        c.read(*packet);
        EXPECT_TRUE(packet->hasError()) << c.what;
        // The flag stays, and a later field takes nothing and yields zero.
        int32_t later = 9;
        packet->doInt(later);
        EXPECT_EQ(later, 0) << c.what;
        EXPECT_TRUE(packet->hasError()) << c.what;
    }
}

TEST(PacketTest, AfterAnErrorEvenGoodBytesAreNotRead)
{
    auto packet = packetOf({0x05, 0x3F, 0x01});
    // setError alone is enough; the good bytes after it are never decoded.
    packet->setError();
    int32_t value = 9;
    bool flag = true;
    packet->doInt(value);
    packet->doBool(flag);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(flag);
}

TEST(PacketTest, WritesPastTheCapacitySetTheFlagAndStayInTheBuffer)
{
    // Capacity 3: 1000 takes two bytes, so the second int cannot fit.
    Packet packet(1, 3);
    int32_t thousand = 1000;
    packet.doInt(thousand);
    EXPECT_FALSE(packet.hasError());
    packet.doInt(thousand);
    EXPECT_TRUE(packet.hasError());
    // A write that does not fit leaves the used length within the capacity.
    EXPECT_LE(packet.usedLength(), 3);

    Packet empty(1, 0);
    bool flag = true;
    // Even a bool needs a pack byte, which a zero-capacity packet cannot hold.
    empty.doBool(flag);
    EXPECT_TRUE(empty.hasError());
    EXPECT_EQ(empty.usedLength(), 0);
}

TEST(PacketTest, RewindAndResetClearTheBitPacking)
{
    Packet packet;
    bool flag = true;
    packet.doBool(flag);
    const uint8_t* start = packet.rewindToRead();
    EXPECT_EQ(start, packet.data());
    EXPECT_EQ(packet.usedLength(), 1);
    EXPECT_FALSE(packet.bWriting);
    bool read = false;
    packet.doBool(read);
    EXPECT_TRUE(read);

    // resetForWriting drops the used bytes and the pending pack byte, so the next bool starts a
    // fresh one at offset 0.
    packet.resetForWriting();
    EXPECT_TRUE(packet.bWriting);
    EXPECT_EQ(packet.usedLength(), 0);
    packet.doBool(flag);
    EXPECT_EQ(packet.usedLength(), 1) << "a new pack byte, not the old one";

    // rewindToRead needs a packet that is being written; on a reading packet it fails the bWriting
    // check.
    EXPECT_EXIT(
        {
            auto p = Packet::fromBytes(nullptr, 0);
            p->rewindToRead();
        },
        testing::ExitedWithCode(255), "bWriting");
}

TEST(PacketTest, SubPacketTakesTheNextBytesAndTheHeader)
{
    auto datagram = packetOf({0x01, 0x61, 0x62, 0x63, 0x09});
    datagram->senderHostUID = 0x11223344;
    datagram->sequence = 12;
    datagram->time = 2.5;
    datagram->bMoreFragments = true;
    datagram->address = NetAddress(0x7F000001, 5000);
    uint32_t first = 0;
    // Consumes 0x01 so the sub-packet starts at 0x61.
    datagram->doUInt(first);
    // Copies the next three bytes and the header fields into a new reading packet.
    auto message = datagram->readSubPacket(3);
    EXPECT_EQ(message->usedLength(), 3);
    EXPECT_EQ(usedBytes(*message), (Bytes{0x61, 0x62, 0x63}));
    EXPECT_FALSE(message->bWriting);
    EXPECT_EQ(message->senderHostUID, 0x11223344u);
    EXPECT_EQ(message->sequence, 12);
    EXPECT_EQ(message->time, 2.5);
    EXPECT_TRUE(message->bMoreFragments);
    EXPECT_EQ(message->address, NetAddress(0x7F000001, 5000));
    uint32_t last = 0;
    datagram->doUInt(last);
    EXPECT_EQ(last, 9u) << "the source cursor moved past the sub-packet";

    // No bytes remain, so asking for 1 sets the error on both the source and the empty result.
    auto tooMany = datagram->readSubPacket(1);
    EXPECT_TRUE(datagram->hasError());
    EXPECT_TRUE(tooMany->hasError());
    EXPECT_EQ(tooMany->usedLength(), 0);
}

TEST(PacketTest, ConcatenateJoinsAHeaderAndAFragment)
{
    Packet header;
    header.sequence = 4;
    uint32_t word = 0xAABBCCDD;
    header.doRaw(word);
    Packet payload;
    for (uint32_t i = 0; i < 6; ++i)
        payload.doUInt(i);
    // Header bytes, then payload bytes 2 to 4; each uint below 128 took one byte, so offset 2
    // holds the value 2. The capacity is exactly 4 + 3 = 7, and the header's fields stay.
    auto datagram = header.concatenate(payload, 2, 3);
    EXPECT_EQ(usedBytes(*datagram), (Bytes{0xDD, 0xCC, 0xBB, 0xAA, 0x02, 0x03, 0x04}));
    EXPECT_EQ(datagram->getCapacity(), 7);
    EXPECT_TRUE(datagram->bWriting);
    EXPECT_EQ(datagram->sequence, 4);
}

TEST(PacketTest, AppendJoinsFragmentsUntilTheTargetIsFull)
{
    auto fragment = packetOf({0x01, 0x02});
    fragment->senderHostUID = 77;
    fragment->sequence = 3;
    fragment->bMoreFragments = true;
    Packet target(1, 5);
    target.sequence = 99;
    target.rewindToRead();  // an empty reader, as a reassembly buffer is before its first fragment
    // An empty target takes the fragment's header fields and switches to writing before the bytes
    // are appended.
    fragment->appendTo(target);
    EXPECT_TRUE(target.bWriting);
    EXPECT_EQ(target.senderHostUID, 77u);
    EXPECT_EQ(target.sequence, 3);
    EXPECT_TRUE(target.bMoreFragments);

    auto second = packetOf({0x03, 0x04});
    second->sequence = 4;
    second->appendTo(target);
    EXPECT_EQ(target.sequence, 3) << "only an empty target takes the header";
    EXPECT_EQ(usedBytes(target), (Bytes{0x01, 0x02, 0x03, 0x04}));
    EXPECT_FALSE(target.hasError());

    // 4 + 2 exceeds the capacity of 5, so nothing is appended and the error flag is set.
    second->appendTo(target);
    EXPECT_TRUE(target.hasError());
    EXPECT_EQ(target.usedLength(), 4);
}

TEST(PacketTest, Crc32IsZlibsOverTheChosenBytes)
{
    const char* digits = "123456789";
    auto packet = Packet::fromBytes(reinterpret_cast<const uint8_t*>(digits), 9);
    // 0xCBF43926 is the standard CRC-32 check value for "123456789".
    EXPECT_EQ(packet->crc32(), 0xCBF43926u);
    EXPECT_EQ(packet->crc32(0, -1), 0xCBF43926u);
    auto abc = packetOf({0x00, 0x61, 0x62, 0x63, 0xFF});
    // crc32(start, count) covers count bytes from start, here "abc"; a count of -1 runs to the
    // end, and a count of 0 gives 0.
    EXPECT_EQ(abc->crc32(1, 3), 0x352441C2u);
    EXPECT_EQ(abc->crc32(5, 0), 0u);
}

TEST(PacketTest, EveryKindRoundTripsInOneSequence)
{
    ResourceManager resources;
    KivBase sprite;
    resources.addResource(&sprite, u"starfield");
    KivBase object;
    object.objectUID = 42;
    MapResolver resolver;
    resolver.objects = {{42, &object}};

    uint32_t word = 0xDEADBEEF;
    int32_t number = -123456;
    uint32_t count = 99999;
    float angle = 1.5f;
    float x = 10.0f, y = -20.0f, z = 0.25f;
    double version = 1.25;
    bool bAlive = true;
    uint8_t command = 2;
    std::u16string name = u"Pilot \u00e9\u20ac";
    const RuntimeClass* record = &KivBase::classRecord;
    KivBase* target = &object;
    KivBase* texture = &sprite;
    // One lambda serves both directions, as game code serialises: it runs once writing, then again
    // reading after the variables are cleared.
    auto serialise = [&](Packet& p) {
        p.doRaw(word);
        p.doBool(bAlive);
        p.doInt(number);
        p.doBits(command, 2);
        p.doUInt(count);
        p.doFloat16(angle);
        p.doVector(x, y, z);
        p.doFloat(version);
        // 16 limits the name's length when read; the 8-unit name is within it.
        p.doUString(name, 16);
        p.doClassID(record);
        p.doPointer2(target);
        p.doResourcePointer2(texture);
    };
    Packet packet;
    serialise(packet);
    packet.rewindToRead();
    packet.setObjectResolver(&resolver);

    word = 0, number = 0, count = 0, angle = 0, x = y = z = 0, version = 0, bAlive = false, command = 0;
    name.clear();
    record = nullptr, target = nullptr, texture = nullptr;
    serialise(packet);
    EXPECT_FALSE(packet.hasError());
    // atEnd shows the reading pass consumed exactly what the writing pass produced.
    EXPECT_TRUE(packet.atEnd());
    EXPECT_EQ(word, 0xDEADBEEFu);
    EXPECT_EQ(number, -123456);
    EXPECT_EQ(count, 99999u);
    EXPECT_EQ(angle, 1.5f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, -20.0f);
    EXPECT_EQ(z, 0.25f);
    EXPECT_EQ(version, 1.25);
    EXPECT_TRUE(bAlive);
    EXPECT_EQ(command, 2);
    EXPECT_EQ(name, u"Pilot \u00e9\u20ac");
    EXPECT_EQ(record, &KivBase::classRecord);
    EXPECT_EQ(target, &object);
    EXPECT_EQ(texture, &sprite);
}
