/*
 * Implements the packet's paired reads and writes over one byte buffer. Each do... method branches
 * on bWriting and moves the shared cursor, while hasRoom guards every access against the capacity
 * when writing or the size when reading, and it makes the error flag sticky. Bits are packed into
 * reserved bytes that sit among the other fields, and varints and two-byte floats keep numbers
 * short. The sub-packet, join and append helpers copy the header fields and the resolver along
 * with the bytes.
 */
#include "core/Packet.h"

#include "core/ErrorManager.h"
#include "core/LittleEndian.h"
#include "core/ObjectResolver.h"
#include "core/ResourceManager.h"
#include "core/RuntimeClassManager.h"
#include "core/Utf8.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

namespace {

// Two-byte floats cover positions, velocities and angles: about three
// significant digits between these magnitudes.
constexpr float kSmallestCompact = 3.1e-5f;
constexpr float kLargestCompact = 130000.0f;
constexpr uint32_t kSmallestCompactBits = 0x380205FF;
constexpr uint32_t kNegativeSmallestCompactBits = 0xB80205FF;
constexpr uint32_t kSignBit = 0x80000000;

// Magnitudes above kLargestCompact become it, and nonzero values closer to zero than
// kSmallestCompact, of either sign, are replaced by the floats with the two bit patterns above
// instead of being passed on.
float clampForCompact(float value)
{
    if (value > 0 && value < kSmallestCompact)
        return std::bit_cast<float>(kSmallestCompactBits);
    if (value > kLargestCompact)
        return kLargestCompact;
    if (value < -kLargestCompact)
        return -kLargestCompact;
    if (value < 0 && value > -kSmallestCompact)
        return std::bit_cast<float>(kNegativeSmallestCompactBits);
    return value;
}

// Keeps the sign bit, moves the 8-bit float exponent into 5 bits by subtracting 16 modulo 32, and
// keeps the top 10 mantissa bits, dropping the rest (truncation, not rounding). Example: 1.0f has
// bits 0x3F800000 and exponent 127, so (127 - 16) & 31 = 15 and h = 15 << 10 = 0x3C00. Both zeros
// give 0.
uint16_t toCompactFloat(float value)
{
    uint32_t b = std::bit_cast<uint32_t>(clampForCompact(value));
    if (b == 0 || b == kSignBit)
        return 0;
    return uint16_t((((b >> 23) - 16) & 31) << 10 | ((b >> 13) & 1023) | ((b >> 16) & 0x8000));
}

// Reverses toCompactFloat by adding 112 to the stored exponent: 0x3C00 has exponent 15, and 15 +
// 112 = 127 gives 1.0f back. 0 stays zero.
float fromCompactFloat(uint16_t h)
{
    if (h == 0)
        return 0.0f;
    uint32_t b = uint32_t(h & 0x8000) << 16 | (((uint32_t(h) >> 10) & 31) + 112) << 23 | uint32_t(h & 1023) << 13;
    return std::bit_cast<float>(b);
}

}  // namespace

// size starts equal to the capacity. A capacity of -1 gives kDefaultCapacity, and 0 allocates no
// buffer; hasRoom's limit of 0 then refuses every byte access.
Packet::Packet(int32_t packetFlags, int32_t capacity)
    : packetFlags(packetFlags), capacity(capacity < 0 ? kDefaultCapacity : capacity), size(this->capacity)
{
    if (this->capacity > 0)
        start = std::make_unique<uint8_t[]>(size_t(this->capacity));
}

// The copy's capacity equals count, so size, the readable range, is exactly the received bytes;
// clearing bWriting makes reads start at cursor 0.
std::unique_ptr<Packet> Packet::fromBytes(const uint8_t* bytes, int32_t count, int32_t packetFlags)
{
    KIV_ASSERT(count>=0);
    auto packet = std::make_unique<Packet>(packetFlags, count);
    if (count > 0)
        std::memcpy(packet->start.get(), bytes, size_t(count));
    packet->bWriting = false;
    return packet;
}

// size becomes the written length, so reads stop where writing stopped. Bit packing is reset
// because the reader reserves its own pack bytes, in the same order the writer did.
const uint8_t* Packet::rewindToRead()
{
    KIV_ASSERT(bWriting);
    size = cursor;
    cursor = 0;
    clearBitPacking();
    bWriting = false;
    return start.get();
}

// Clearing the error here too lets a reused packet accept writes again.
void Packet::resetForWriting()
{
    bWriting = true;
    cursor = 0;
    size = capacity;
    bError = false;
    clearBitPacking();
}

void Packet::clearBitPacking()
{
    packByte = -1;
    bitMask = 0;
    bitIndex = 0;
}

// Comparing n with end - cursor, rather than cursor + n with end, keeps a huge n from overflowing,
// and a negative n is refused too. Once the error is set every call fails, so later reads yield
// zero and consume nothing.
bool Packet::hasRoom(int32_t n)
{
    if (bError)
        return false;
    int32_t end = bWriting ? capacity : size;
    if (n < 0 || n > end - cursor) {
        bError = true;
        return false;
    }
    return true;
}

// Unchecked: the caller must already have passed hasRoom for this byte.
void Packet::putByte(uint8_t byte)
{
    start[size_t(cursor++)] = byte;
}

uint8_t Packet::takeByte()
{
    return start[size_t(cursor++)];
}

// A failed read sets the word to 0 and leaves the cursor where it was; a failed write leaves the
// buffer unchanged.
void Packet::doRaw(uint32_t& word)
{
    if (!hasRoom(4)) {
        if (!bWriting)
            word = 0;
        return;
    }
    if (bWriting)
        writeLittleEndian32(&start[size_t(cursor)], word);
    else
        word = readLittleEndian32(&start[size_t(cursor)]);
    cursor += 4;
}

void Packet::doByte(uint8_t& value)
{
    if (!hasRoom(1)) {
        if (!bWriting)
            value = 0;
        return;
    }
    if (bWriting)
        start[size_t(cursor)] = value;
    else
        value = start[size_t(cursor)];
    cursor += 1;
}

// Writes the low 7 bits first and sets the high bit on every byte but the last. Example: 300 gives
// 0xAC then 0x02, and 0 still writes one byte, 0x00. A write that runs out of room stops partway
// through the number with the error set.
void Packet::writeBase128(uint32_t value)
{
    do {
        if (!hasRoom(1))
            return;
        uint8_t group = value & 0x7F;
        value >>= 7;
        putByte(value ? uint8_t(group | 0x80) : group);
    } while (value);
}

// Each group adds 7 bits at the next shift, and a byte without the high bit ends the number. If
// all maxBytes groups carry the high bit the error is set, so a run of 0x80 bytes cannot go on
// without end.
bool Packet::readBase128(int maxBytes, uint64_t& value)
{
    value = 0;
    for (int shift = 0; shift < 7 * maxBytes; shift += 7) {
        if (!hasRoom(1))
            return false;
        uint8_t byte = takeByte();
        value |= uint64_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return true;
    }
    bError = true;
    return false;
}

// Five groups hold 35 bits, so a value that needs more than 32 bits is refused here rather than
// cut.
void Packet::doUInt(uint32_t& value)
{
    if (bWriting) {
        writeBase128(value);
        return;
    }
    uint64_t read = 0;
    if (!readBase128(5, read) || read > UINT32_MAX) {
        bError = true;
        value = 0;
        return;
    }
    value = uint32_t(read);
}

// Example: -100 has magnitude 100, so the first byte is 36 | 0x40 (sign) | 0x80 (more) = 0xE4,
// followed by 100 >> 6 = 1 as one base-128 byte.
void Packet::doInt(int32_t& value)
{
    if (bWriting) {
        // The magnitude as unsigned, so that even -2^31 has one.
        uint32_t magnitude = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
        if (!hasRoom(1))
            return;
        putByte(uint8_t((magnitude & 63) | (value < 0 ? 0x40 : 0) | (magnitude >= 64 ? 0x80 : 0)));
        if (magnitude >= 64)
            writeBase128(magnitude >> 6);
        return;
    }
    value = 0;
    if (!hasRoom(1))
        return;
    uint8_t first = takeByte();
    uint64_t magnitude = first & 63;
    if (first & 0x80) {
        uint64_t rest = 0;
        if (!readBase128(4, rest))
            return;
        magnitude |= rest << 6;
    }
    bool bNegative = first & 0x40;
    // Four more groups give 6 + 28 = 34 bits, which covers every legal magnitude. A negative value
    // may reach 2^31, which becomes INT32_MIN; a positive one may reach only INT32_MAX.
    uint64_t largest = bNegative ? uint64_t(INT32_MAX) + 1 : uint64_t(INT32_MAX);
    if (magnitude > largest) {
        bError = true;
        return;
    }
    value = bNegative ? int32_t(0 - uint32_t(magnitude)) : int32_t(magnitude);
}

float Packet::roundedFloat16(float value)
{
    return fromCompactFloat(toCompactFloat(value));
}

// Both bytes are checked at once, so a read never takes half a float; the low byte travels first.
void Packet::doFloat16(float& value)
{
    if (!hasRoom(2)) {
        if (!bWriting)
            value = 0;
        return;
    }
    if (bWriting) {
        uint16_t h = toCompactFloat(value);
        putByte(uint8_t(h));
        putByte(uint8_t(h >> 8));
        return;
    }
    uint16_t low = takeByte();
    uint16_t high = takeByte();
    value = fromCompactFloat(uint16_t(low | high << 8));
}

void Packet::doVector(float& x, float& y, float& z)
{
    doFloat16(x);
    doFloat16(y);
    doFloat16(z);
}

// Writing narrows the caller's double to float and stores it back, so the writer holds the value
// the reader will get. A failed read leaves bits at 0, giving 0.0.
void Packet::doFloat(double& value)
{
    uint32_t bits = 0;
    if (bWriting) {
        float single = float(value);
        value = single;
        bits = std::bit_cast<uint32_t>(single);
    }
    doRaw(bits);
    if (!bWriting)
        value = std::bit_cast<float>(bits);
}

// The first bit after clearBitPacking (mask 0), or the bit after the eighth (mask 128), reserves
// the byte at the cursor as the new pack byte and zeroes it when writing, so the OR in doBit
// starts from clear bits. Later bits still go into that byte after other fields have moved the
// cursor past it, so reader and writer must make their calls in the same order.
bool Packet::advanceBit()
{
    uint8_t oldMask = bitMask;
    bitMask = uint8_t(bitMask << 1);
    ++bitIndex;
    if (oldMask == 0 || oldMask == 128) {
        if (!hasRoom(1))
            return false;
        if (bWriting)
            start[size_t(cursor)] = 0;
        packByte = cursor++;
        bitMask = 1;
        bitIndex = 0;
    }
    return !bError;
}

// Writing moves bit `bit` of byte to position bitIndex and masks it to that one bit. Reading puts
// the stored bit back at `bit` and leaves the byte's other bits as they were; with no room, that
// bit reads as 0.
void Packet::doBit(uint8_t& byte, int bit)
{
    KIV_ASSERT(bit>=0 && bit<8);
    bool bRoom = advanceBit();
    if (bWriting) {
        if (bRoom)
            start[size_t(packByte)] |= uint8_t(((byte >> bit) << bitIndex) & bitMask);
        return;
    }
    int value = bRoom ? (start[size_t(packByte)] & bitMask) >> bitIndex : 0;
    byte = uint8_t((byte & ~(1 << bit)) | value << bit);
}

void Packet::doBits(uint8_t& byte, int count)
{
    KIV_ASSERT(count>=1 && count<=8);
    for (int bit = 0; bit < count; ++bit)
        doBit(byte, bit);
}

// The value travels in bit 0 of a scratch byte.
void Packet::doBool(bool& value)
{
    uint8_t byte = value ? 1 : 0;
    doBit(byte, 0);
    if (!bWriting)
        value = byte & 1;
}

// Writing sends the UTF-8 byte length as an unsigned varint, then each byte XORed with
// kStringMask.
void Packet::doUString(std::u16string& text, int32_t maxLength)
{
    if (bWriting) {
        std::string bytes = wideToUtf8(text);
        uint32_t length = uint32_t(bytes.size());
        KIV_ASSERT(length<kMaxStringBytes);
        doUInt(length);
        if (!hasRoom(int32_t(length)))
            return;
        for (char c : bytes)
            putByte(uint8_t(c) ^ kStringMask);
        return;
    }
    uint32_t length = 0;
    doUInt(length);
    // Setting the error here makes the hasRoom below fail, so the fixed array of kMaxStringBytes
    // is never overrun and the text comes back empty.
    if (length >= kMaxStringBytes)
        bError = true;
    if (!hasRoom(int32_t(length))) {
        text.clear();
        return;
    }
    std::array<char, kMaxStringBytes> bytes;
    for (uint32_t i = 0; i < length; ++i)
        bytes[i] = char(takeByte() ^ kStringMask);
    std::string_view unmasked(bytes.data(), length);
    // Bytes from the first NUL on are dropped.
    unmasked = unmasked.substr(0, unmasked.find('\0'));
    text = utf8ToWide(unmasked);
    // An overlong sequence can still decode to a zero unit; cut there too, so
    // that the string reads the same after it is written again.
    text.resize(std::min(text.size(), text.find(u'\0')));
    // Every byte that is not proper UTF-8 becomes a three-byte replacement
    // character, so a string a peer sent can grow past the limit on its way
    // back out; refuse it here rather than have the writer stop the game.
    bool bTooLongToResend = unmasked.size() * 3 >= kMaxStringBytes && wideToUtf8(text).size() >= kMaxStringBytes;
    bool bTooLong = maxLength >= 0 && text.size() > size_t(maxLength);
    // bTooLongToResend re-encodes only when three times the byte count reaches the limit, because
    // each byte grows to at most three. Either refusal clears the text and sets the error.
    if (bTooLongToResend || bTooLong) {
        bError = true;
        text.clear();
    }
}

// The class array is built before either direction, so the index always refers to the registry's
// array sorted by name.
void Packet::doClassID(const RuntimeClass*& record)
{
    RuntimeClassManager& registry = RuntimeClassManager::getInstance();
    registry.buildClassArray();
    if (bWriting) {
        KIV_ASSERT(record!=nullptr && record->index>=0);
        uint32_t index = uint32_t(record->index);
        doUInt(index);
        return;
    }
    uint32_t index = 0;
    doUInt(index);
    // An index above INT32_MAX is refused before the signed conversion, and an unknown index gives
    // null with the error set.
    record = bError || index > uint32_t(INT32_MAX) ? nullptr : registry.findByIndex(int32_t(index));
    if (!record)
        bError = true;
}

// UID 0 stands for null and needs no resolver. Any other UID read without a resolver, or one the
// resolver does not know, gives null with the error set.
void Packet::doPointer2(KivBase*& object)
{
    if (bWriting) {
        KIV_ASSERT(object==nullptr || object->objectUID>=0);
        uint32_t uid = object ? uint32_t(object->objectUID) : 0;
        doUInt(uid);
        return;
    }
    uint32_t uid = 0;
    doUInt(uid);
    object = nullptr;
    if (bError || uid == 0)
        return;
    if (pResolver)
        object = pResolver->findObject(uid);
    if (!object)
        bError = true;
}

// Resources travel by name through doUString, with the empty name standing for null. Reading looks
// the name up in the active resource manager; a name it cannot find, or no manager at all, refuses
// the message.
void Packet::doResourcePointer2(KivBase*& resource)
{
    ResourceManager* resources = ResourceManager::active();
    std::u16string name;
    if (bWriting) {
        if (resource) {
            KIV_ASSERT(resources!=nullptr);
            name = resources->getResourceName(resource);
            KIV_ASSERT(!name.empty());
        }
        doUString(name);
        return;
    }
    doUString(name);
    resource = nullptr;
    if (bError || name.empty())
        return;
    if (resources)
        resource = resources->find(false, name);
    if (!resource)
        bError = true;
}

void Packet::doAddress(NetAddress& address)
{
    if (!hasRoom(6)) {
        if (!bWriting)
            address = NetAddress();
        return;
    }
    if (bWriting) {
        writeLittleEndian32(&start[size_t(cursor)], address.getIP());
        cursor += 4;
        putByte(uint8_t(address.getPort()));
        putByte(uint8_t(address.getPort() >> 8));
        return;
    }
    uint32_t ip = readLittleEndian32(&start[size_t(cursor)]);
    cursor += 4;
    uint16_t low = takeByte();
    uint16_t high = takeByte();
    address = NetAddress(ip, uint16_t(low | high << 8));
}

// bWriting is copied too, so the receiving packet takes the source's direction.
void Packet::takeHeaderAndResolverOf(const Packet& source)
{
    source.copyHeaderTo(*this);
    pResolver = source.pResolver;
}

// A count that does not fit yields an empty packet with its error already set, so its reader sees
// only zeros, and hasRoom sets this packet's error as well. A fitting sub-packet gets this
// packet's reading direction and resolver from takeHeaderAndResolverOf, which must come after
// construction because a new packet starts out writing.
std::unique_ptr<Packet> Packet::readSubPacket(int32_t count)
{
    KIV_ASSERT(!bWriting);
    if (!hasRoom(count)) {
        auto refused = std::make_unique<Packet>(packetFlags, 0);
        refused->takeHeaderAndResolverOf(*this);
        refused->bError = true;
        return refused;
    }
    auto sub = std::make_unique<Packet>(packetFlags, count);
    if (count > 0)
        std::memcpy(sub->start.get(), &start[size_t(cursor)], size_t(count));
    cursor += count;
    sub->takeHeaderAndResolverOf(*this);
    return sub;
}

// The cursor is placed past both parts, so a writing result counts them all as used and appends
// after them.
std::unique_ptr<Packet> Packet::concatenate(const Packet& other, int32_t offset, int32_t count) const
{
    KIV_ASSERT(offset>=0 && count>=0 && count<=other.usedLength()-offset);
    int32_t used = usedLength();
    auto joined = std::make_unique<Packet>(packetFlags, used + count);
    if (used > 0)
        std::memcpy(joined->start.get(), start.get(), size_t(used));
    if (count > 0)
        std::memcpy(&joined->start[size_t(used)], &other.start[size_t(offset)], size_t(count));
    joined->cursor = used + count;
    joined->takeHeaderAndResolverOf(*this);
    return joined;
}

// An empty target becomes a writing packet with this header. A target without room gets its error
// set and nothing appended.
void Packet::appendTo(Packet& target) const
{
    if (target.usedLength() == 0) {
        copyHeaderTo(target);
        target.bWriting = true;
    }
    KIV_ASSERT(target.bWriting);
    int32_t used = usedLength();
    // Fragments from a peer can add up to more than the target holds.
    if (!target.hasRoom(used))
        return;
    if (used > 0)
        std::memcpy(&target.start[size_t(target.cursor)], start.get(), size_t(used));
    target.cursor += used;
}

void Packet::copyHeaderTo(Packet& target) const
{
    target.bWriting = bWriting;
    target.senderHostUID = senderHostUID;
    target.address = address;
    target.time = time;
    target.sequence = sequence;
    target.bMoreFragments = bMoreFragments;
    target.bInProcess = bInProcess;
}

// zlib's crc32 called with a null buffer returns the starting value; the checksum then runs over
// the chosen bytes.
uint32_t Packet::crc32(int32_t offset, int32_t count) const
{
    int32_t used = usedLength();
    if (count < 0)
        count = used - offset;
    KIV_ASSERT(offset>=0 && count>=0 && count<=used-offset);
    uLong crc = ::crc32(0L, Z_NULL, 0);
    if (count > 0)
        crc = ::crc32(crc, &start[size_t(offset)], uInt(count));
    return uint32_t(crc);
}
