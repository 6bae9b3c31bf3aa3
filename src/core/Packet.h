#pragma once
// One byte buffer that either writes or reads the same sequence of fields.
// Every serialiser of the game (replication commands, remote-call arguments,
// object state, datagram headers, save games) is written once as a sequence of
// do... calls: while the packet writes, each call appends its field from the
// variable it is given; while it reads, each call takes the same field from the
// bytes and stores it into that variable.
//
// Bytes that arrive are untrusted. A read that runs past the end, meets an
// oversize string, a bad count, an unknown class, object or resource sets the
// packet's error flag: that read and every later one yield zero, empty or null
// and consume nothing, so a caller checks hasError() once after a whole message.
// A write that would pass the capacity sets the same flag and writes nothing.
// Mistakes of the game itself (writing an unregistered object, an overlong
// string) are fatal, as everywhere else.

#include "core/KivBase.h"
#include "core/NetAddress.h"

#include <cstdint>
#include <memory>
#include <string>

class ObjectResolver;
class RuntimeClass;

class Packet : public KivBase {
public:
    // Every packet the game makes carries this flag value; properties flagged
    // with it are left out of the stream.
    static constexpr int32_t kStandardFlags = 1;
    static constexpr int32_t kDefaultCapacity = 262144;
    // A string's UTF-8 form must stay below this many bytes.
    static constexpr uint32_t kMaxStringBytes = 1024;
    // Strings travel XORed with this byte.
    static constexpr uint8_t kStringMask = 0x3D;

    // A writing, empty packet; a negative capacity means kDefaultCapacity.
    explicit Packet(int32_t packetFlags = kStandardFlags, int32_t capacity = -1);
    // A reading packet over a copy of bytes that arrived (a datagram, a file).
    static std::unique_ptr<Packet> fromBytes(const uint8_t* bytes, int32_t count,
                                             int32_t packetFlags = kStandardFlags);

    // Turns a written packet into one that reads its bytes from the start;
    // returns the buffer start.
    const uint8_t* rewindToRead();
    // Empties the packet for writing anew: cursor to the start, whole capacity
    // readable, bit packing and error cleared.
    void resetForWriting();

    // 4 bytes, little-endian.
    void doRaw(uint32_t& word);
    // 1 byte as it is.
    void doByte(uint8_t& value);
    // Signed varint: 6 bits and the sign in the first byte, then 7 bits a byte.
    void doInt(int32_t& value);
    // Unsigned base-128 varint.
    void doUInt(uint32_t& value);
    // Two bytes: sign, 5-bit exponent, the top 10 mantissa bits; magnitudes
    // are clamped to about 3.1e-5 .. 130000.
    void doFloat16(float& value);
    // What a reader of doFloat16 gets for value: a sender that runs a call
    // itself rounds the same way, so that it and its receivers agree.
    static float roundedFloat16(float value);
    void doVector(float& x, float& y, float& z);
    // A 4-byte single; the writer's double is rounded to it too, so that both
    // sides hold the same number afterwards.
    void doFloat(double& value);
    // One packed bit.
    void doBool(bool& value);
    // One packed bit: bit `bit` (0 to 7) of the byte.
    void doBit(uint8_t& byte, int bit);
    // Bits 0 to count - 1 (count 1 to 8) of the byte, lowest first.
    void doBits(uint8_t& byte, int count);
    // Masked UTF-8 with its byte length. A read string longer than maxLength
    // UTF-16 units (when maxLength >= 0) is refused.
    void doUString(std::u16string& text, int32_t maxLength = -1);
    // A class by its index in the registry's array sorted by name.
    void doClassID(const RuntimeClass*& record);
    // An object by its objectUID; 0 is null. Reading needs an object resolver.
    virtual void doPointer2(KivBase*& object);
    // The same for a typed pointer: an object of another class is refused.
    template <class T>
    void doPointer(T*& object);
    // A resource by its registered name; the empty name is null.
    void doResourcePointer2(KivBase*& resource);
    // 6 bytes: the IPv4 address, then the port, each little-endian.
    void doAddress(NetAddress& address);
    template <class T>
    void doResourcePointer(T*& resource);

    // A new reading packet of the next count bytes; this cursor moves past them.
    std::unique_ptr<Packet> readSubPacket(int32_t count);
    // A new packet: this packet's used bytes, then count bytes of other from offset.
    std::unique_ptr<Packet> concatenate(const Packet& other, int32_t offset, int32_t count) const;
    // Appends this packet's used bytes to target, which takes this header
    // first when it is empty.
    void appendTo(Packet& target) const;
    // Copies bWriting and the header fields.
    void copyHeaderTo(Packet& target) const;
    // zlib's CRC-32 of count bytes from offset; a negative count runs to the
    // end of the used bytes.
    uint32_t crc32(int32_t offset = 0, int32_t count = -1) const;

    // Set by the first bad field read (or a write past the capacity); sticky.
    bool hasError() const { return bError; }
    // For serialisers that find what they read unacceptable (a child that would
    // make a cycle, say): the message is refused like a malformed one.
    void setError() { bError = true; }
    // True once a reading packet has no more bytes to read.
    bool atEnd() const { return cursor >= size; }
    // The bytes written so far, or the readable bytes while reading.
    int32_t usedLength() const { return bWriting ? cursor : size; }
    int32_t getCapacity() const { return capacity; }
    const uint8_t* data() const { return start.get(); }

    void setObjectResolver(ObjectResolver* resolver) { pResolver = resolver; }
    ObjectResolver* getObjectResolver() const { return pResolver; }

    int32_t packetFlags;
    bool bWriting = true;
    // Set and read by the transport only; the do... operations never touch them.
    uint32_t senderHostUID = 0;
    NetAddress address;
    double time = 0;
    int32_t sequence = -1;
    bool bMoreFragments = false;
    // Received from inside the program (the network service's in-process
    // queue), not from a socket that anyone may send to.
    bool bInProcess = false;

private:
    // Room for n more bytes at the cursor; false (and the error set) when there is none.
    bool hasRoom(int32_t n);
    void putByte(uint8_t byte);
    uint8_t takeByte();
    void writeBase128(uint32_t value);
    // Up to maxBytes base-128 groups; false on a longer or cut-off number.
    bool readBase128(int maxBytes, uint64_t& value);
    // Moves the bit cursor one bit on, reserving a new pack byte after eight.
    bool advanceBit();
    void clearBitPacking();
    void takeHeaderAndResolverOf(const Packet& source);

    int32_t capacity;
    int32_t size;
    int32_t cursor = 0;
    int32_t packByte = -1;
    uint8_t bitMask = 0;
    int32_t bitIndex = 0;
    bool bError = false;
    ObjectResolver* pResolver = nullptr;
    std::unique_ptr<uint8_t[]> start;
};

template <class T>
void Packet::doPointer(T*& object)
{
    KivBase* base = object;
    doPointer2(base);
    if (bWriting)
        return;
    T* typed = dynamic_cast<T*>(base);
    if (base && !typed)
        setError();
    object = typed;
}

template <class T>
void Packet::doResourcePointer(T*& resource)
{
    KivBase* base = resource;
    doResourcePointer2(base);
    if (bWriting)
        return;
    T* typed = dynamic_cast<T*>(base);
    if (base && !typed)
        setError();
    resource = typed;
}
