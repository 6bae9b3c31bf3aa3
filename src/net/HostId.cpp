/*
 * Draws host ids, drawing again while the value equals kSpecialPacketMagic.
 */
#include "net/HostId.h"

#include "core/GlobalRandom.h"

uint32_t drawHostId()
{
    uint32_t id = globalRandom32();
    while (id == kSpecialPacketMagic)
        id = globalRandom32();
    return id;
}
