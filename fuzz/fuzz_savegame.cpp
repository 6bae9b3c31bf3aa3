// Arbitrary save-game files. When bit 0 of the first input byte is clear the
// rest is the file as it stands (nearly always refused by its digest); when it
// is set the rest is a payload sealed with the right digest, as anyone who
// reads the salt out of the program can. A file of impossible size must be
// refused; a verified payload must come back whole as a reading packet, and
// reading the kinds of fields progress is made of must stop at its end.
#include "app/ProfileData.h"
#include "core/MD5Context.h"
#include "core/Packet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void readProgressLikeFields(Packet& packet)
{
    // Each field consumes at least one bit, so this ends; the bound is a guard.
    for (int field = 0; field < 100000 && !packet.atEnd() && !packet.hasError(); ++field) {
        switch (field % 6) {
        case 0: {
            int32_t value = 0;
            packet.doInt(value);
            break;
        }
        case 1: {
            uint32_t word = 0;
            packet.doRaw(word);
            break;
        }
        case 2: {
            bool flag = false;
            packet.doBool(flag);
            break;
        }
        case 3: {
            float value = 0;
            packet.doFloat16(value);
            break;
        }
        case 4: {
            uint32_t value = 0;
            packet.doUInt(value);
            break;
        }
        default: {
            std::u16string text;
            packet.doUString(text, 32);
            require(packet.hasError() || text.size() <= 32);
        }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > ProfileData::kMaxSavegameBytes + 1)
        return 0;
    std::vector<uint8_t> file;
    if (data[0] & 1) {
        file.resize(ProfileData::kSavegameDigestBytes + size - 1);
        std::memcpy(file.data() + ProfileData::kSavegameDigestBytes, data + 1, size - 1);
        computeKeyedMD5(file.data(), ProfileData::kSavegameSalt, data + 1, int32_t(size - 1));
    } else {
        file.assign(data + 1, data + size);
    }

    ProfileData::SavegameFault fault = ProfileData::SavegameFault::NONE;
    std::unique_ptr<Packet> packet = ProfileData::unsealSavegame(file.data(), uint32_t(file.size()), fault);
    if (file.size() < ProfileData::kSavegameDigestBytes || file.size() > ProfileData::kMaxSavegameBytes)
        require(!packet && fault == ProfileData::SavegameFault::INVALID);
    if (!packet) {
        require(fault != ProfileData::SavegameFault::NONE);
        return 0;
    }
    const size_t payloadSize = file.size() - ProfileData::kSavegameDigestBytes;
    require(fault == ProfileData::SavegameFault::NONE && !packet->bWriting);
    require(size_t(packet->usedLength()) == payloadSize);
    require(payloadSize == 0 || std::memcmp(packet->data(), file.data() + ProfileData::kSavegameDigestBytes, payloadSize) == 0);
    readProgressLikeFields(*packet);
    return 0;
}
