/*
 * Rounds a value by writing it to a packet as 16 bits and reading it back.
 */
#include "enemies/Float16Rounding.h"

#include "core/Packet.h"

float roundedAsFloat16(float value)
{
    Packet packet;
    packet.doFloat16(value);
    packet.rewindToRead();
    float read = 0.0f;
    packet.doFloat16(read);
    return read;
}
