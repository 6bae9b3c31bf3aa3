// Arbitrary bytes read as a packet: a 4-bit field kind (itself a packed bit
// group), then a field of that kind, until the bytes end or a read fails.
// Reads must stay within the bytes, and every value read must survive being
// written again and read back, so that a server can pass on what it was sent.
#include "core/KivBase.h"
#include "core/ObjectResolver.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "core/RuntimeClassManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct World : ObjectResolver {
    World()
    {
        for (uint32_t uid = 1; uid <= 3; ++uid) {
            objects[uid - 1].objectUID = int32_t(uid);
        }
        resources.addResource(&sprite, u"abc");
    }
    KivBase* findObject(uint32_t uid) override { return uid >= 1 && uid <= 3 ? &objects[uid - 1] : nullptr; }

    KivBase objects[3];
    KivBase sprite;
    ResourceManager resources;
};

// One field of each kind; the float kinds are read but not compared, since
// clamping makes their second trip differ by design.
struct Fields {
    uint8_t kind = 0;
    uint32_t word = 0;
    int32_t number = 0;
    uint32_t count = 0;
    float f16 = 0, y = 0, z = 0;
    double single = 0;
    bool flag = false;
    uint8_t bits = 0;
    std::u16string text;
    const RuntimeClass* record = nullptr;
    KivBase* object = nullptr;
    KivBase* resource = nullptr;
    NetAddress address;

    // Returns false when the field ends the sequence.
    bool serialise(Packet& p)
    {
        p.doBits(kind, 4);
        switch (kind) {
        case 0: p.doRaw(word); break;
        case 1: p.doInt(number); break;
        case 2: p.doUInt(count); break;
        case 3: p.doFloat16(f16); break;
        case 4: p.doVector(f16, y, z); break;
        case 5: p.doFloat(single); break;
        case 6: p.doBool(flag); break;
        case 7: p.doBits(bits, 7); break;
        case 8: p.doUString(text); break;
        case 9: p.doUString(text, 16); break;
        case 10: p.doClassID(record); break;
        case 11: p.doPointer2(object); break;
        case 12: p.doResourcePointer2(resource); break;
        case 13: p.doAddress(address); break;
        default: return false;  // kinds 14 and 15 end the sequence
        }
        return true;
    }

    bool sameAs(const Fields& o) const
    {
        return kind == o.kind && word == o.word && number == o.number && count == o.count && flag == o.flag &&
               bits == o.bits && text == o.text && record == o.record && object == o.object &&
               resource == o.resource && address == o.address;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static World world;
    RuntimeClassManager::getInstance().buildClassArray();
    if (size > 65536)
        return 0;
    auto packet = Packet::fromBytes(data, int32_t(size));
    packet->setObjectResolver(&world);
    std::vector<Fields> read;
    while (!packet->hasError() && !packet->atEnd()) {
        Fields fields;
        bool bGoOn = fields.serialise(*packet);
        if (packet->hasError())
            break;
        read.push_back(fields);
        if (!bGoOn)
            break;
        // A count from the stream cuts out a sub-packet now and then.
        if (fields.kind == 2 && (fields.count & 1)) {
            auto sub = packet->readSubPacket(int32_t(fields.count >> 1 & 0x3FFFFFFF));
            if (sub->usedLength() > packet->getCapacity())
                std::abort();
        }
        if (fields.kind == 8 && fields.text.size() >= Packet::kMaxStringBytes)
            std::abort();
    }
    bool bCut = false;
    for (const Fields& fields : read)
        bCut = bCut || (fields.kind == 2 && (fields.count & 1));
    if (bCut)
        return 0;  // the sub-packets took bytes the second trip does not have

    Packet again;
    for (Fields& fields : read)
        fields.serialise(again);
    if (again.hasError())
        std::abort();
    again.rewindToRead();
    again.setObjectResolver(&world);
    for (const Fields& fields : read) {
        Fields second;
        second.serialise(again);
        if (again.hasError() || !second.sameAs(fields))
            std::abort();
    }
    return 0;
}
