/*
 * Builds the world-check line of the running role from its next UID, its object count and two MD5
 * digests, each cut to the first little-endian word of the digest. writeAt is the entry point. It
 * writes nothing unless a role exists and the environment variable is exactly "1".
 */
#include "world/WorldCheck.h"

#include "core/FormatString.h"
#include "core/KivBase.h"
#include "core/LittleEndian.h"
#include "core/MD5Context.h"
#include "net/NetRole.h"
#include "world/WorldConsole.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Finishing consumes the context, so this must be its last use. The four bytes are read
// little-endian, so machines with different byte orders print the same value.
uint32_t firstWordOf(MD5Context& context)
{
    uint8_t digest[16];
    context.finish(digest);
    return readLittleEndian32(digest);
}

}  // namespace

bool WorldCheck::isOn()
{
    const char* value = std::getenv(kEnvironmentVariable);
    // Any other value, such as "true", "01" or an empty string, leaves the check off.
    return value && std::strcmp(value, "1") == 0;
}

std::u16string WorldCheck::line(NetRole& role, std::u16string_view place)
{
    return u"World check: " + std::u16string(place) +
           formatString(u", next UID %d, random %08x, objects %d, digest %08x", role.nextObjectUID,
                        randomDigest(role.random), int32_t(role.objectMap.size()), objectDigest(role));
}

void WorldCheck::writeAt(std::u16string_view place)
{
    // Without a running role there is nothing to describe, so no line is written.
    NetRole* role = NetRole::current();
    if (role && isOn())
        printWorldLine(u"WorldCheck::writeAt", line(*role, place));
}

uint32_t WorldCheck::objectDigest(NetRole& role)
{
    std::vector<uint32_t> uids;
    uids.reserve(role.objectMap.size());
    for (const auto& entry : role.objectMap)
        uids.push_back(entry.first);
    // The UIDs are sorted so that two machines holding the same objects feed MD5 the same bytes,
    // whatever order the map iterates in.
    std::sort(uids.begin(), uids.end());
    MD5Context context;
    for (uint32_t uid : uids) {
        uint8_t record[8];
        writeLittleEndian32(record, uid);
        // The UID comes from the map itself, so operator[] finds an existing entry and adds none.
        writeLittleEndian32(record + 4, role.objectMap[uid]->getRuntimeClass()->classID);
        context.update(record, sizeof record);
    }
    return firstWordOf(context);
}

uint32_t WorldCheck::randomDigest(const NetRandom& random)
{
    // Value-initialised to zeros, so any byte that writeImage leaves untouched hashes the same on
    // every machine.
    std::array<uint8_t, NetRandom::kImageBytes> image{};
    random.writeImage(image);
    MD5Context context;
    context.update(image.data(), int32_t(image.size()));
    return firstWordOf(context);
}
