/*
 * Registers the ship's remote calls and defines how each writes and reads its arguments and what
 * it runs on arrival. Every call first serializes its target ship, then its own fields. execute
 * hands the values to the ship's local_ method of the same name. acceptsReceived refuses records
 * whose pointers are null or whose numbers fall outside the set ranges.
 */
#include "world/PlayerObjectCalls.h"

#include "core/Packet.h"
#include "text/TextTableLayout.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

// Stringizes the class name and prefixes u, so SHIP_CALL(PlayerObjectHeatCall) registers under
// nameToClassID(u"PlayerObjectHeatCall").
#define SHIP_CALL(Class) KIV_REGISTER_GAME_CLASS(Class, RPC, RuntimeClass::nameToClassID(u## #Class))
SHIP_CALL(PlayerObjectConstructCall)
SHIP_CALL(PlayerObjectServerPositionCall)
SHIP_CALL(PlayerObjectTeleportCall)
SHIP_CALL(PlayerObjectHeatCall)
SHIP_CALL(PlayerObjectCoolingCall)
SHIP_CALL(PlayerObjectOverheatCall)
SHIP_CALL(PlayerObjectWeaponCall)
SHIP_CALL(PlayerObjectRecoilCall)
SHIP_CALL(PlayerObjectSayCall)
#undef SHIP_CALL

void PlayerObjectCall::serializeArgs(Packet& packet)
{
    // doPointer needs a typed pointer variable. On reading it fills typed, which is then stored
    // back into target; on writing, target keeps the same ship.
    auto* typed = static_cast<PlayerObject*>(target);
    packet.doPointer(typed);
    target = typed;
}

PlayerObject* PlayerObjectCall::ship() const
{
    return static_cast<PlayerObject*>(target);
}

void PlayerObjectConstructCall::serializeArgs(Packet& packet)
{
    PlayerObjectCall::serializeArgs(packet);
    packet.doPointer(owner);
}

void PlayerObjectConstructCall::execute()
{
    ship()->local_construct(owner);
}

bool PlayerObjectConstructCall::acceptsReceived(NetRole&) const
{
    return target && owner;
}

void PlayerObjectServerPositionCall::serializeArgs(Packet& packet)
{
    PlayerObjectCall::serializeArgs(packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doBool(bStill);
}

void PlayerObjectServerPositionCall::execute()
{
    ship()->local_setServerPosition(x, y, 0.0f, bStill);
}

void PlayerObjectTeleportCall::serializeArgs(Packet& packet)
{
    PlayerObjectCall::serializeArgs(packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
}

void PlayerObjectTeleportCall::execute()
{
    ship()->local_teleport(x, y);
}

void PlayerObjectHeatCall::serializeArgs(Packet& packet)
{
    PlayerObjectCall::serializeArgs(packet);
    packet.doFloat16(value);
}

void PlayerObjectHeatCall::execute()
{
    ship()->local_setHeatReserve(value);
}

void PlayerObjectCoolingCall::serializeArgs(Packet& packet)
{
    PlayerObjectCall::serializeArgs(packet);
    packet.doFloat16(value);
}

void PlayerObjectCoolingCall::execute()
{
    // Unlike the other calls, it sets the field itself, and no local_ method of the ship runs.
    ship()->coolingRate = value;
}

void PlayerObjectOverheatCall::serializeArgs(Packet& packet)
{
    PlayerObjectCall::serializeArgs(packet);
    packet.doBool(value);
}

void PlayerObjectOverheatCall::execute()
{
    ship()->local_setOverheated(value);
}

void PlayerObjectWeaponCall::serializeArgs(Packet& packet)
{
    PlayerObjectCall::serializeArgs(packet);
    packet.doInt(type);
    packet.doInt(level);
}

void PlayerObjectWeaponCall::execute()
{
    ship()->local_setWeapon(type, level);
}

bool PlayerObjectWeaponCall::acceptsReceived(NetRole&) const
{
    // Type 0 to kMaxWeaponType and level 0 to kMaxLevel pass. Type 7 or level 100001 refuses the
    // whole record.
    return target && type >= 0 && type <= PlayerObject::kMaxWeaponType && level >= 0 && level <= kMaxLevel;
}

void PlayerObjectRecoilCall::serializeArgs(Packet& packet)
{
    PlayerObjectCall::serializeArgs(packet);
    packet.doFloat16(strength);
    packet.doFloat16(decay);
}

void PlayerObjectRecoilCall::execute()
{
    ship()->local_recoil(strength, decay);
}

void PlayerObjectSayCall::serializeArgs(Packet& packet)
{
    PlayerObjectCall::serializeArgs(packet);
    packet.doInt(textNumber);
    packet.doUString(text, kMaxLength);
    // seconds is a double but travels as a 16-bit float, so it goes through a float copy. On
    // reading, that copy carries the received value back into seconds.
    float wide = float(seconds);
    packet.doFloat16(wide);
    seconds = wide;
}

void PlayerObjectSayCall::execute()
{
    ship()->local_say(textNumber, text, seconds);
}

bool PlayerObjectSayCall::acceptsReceived(NetRole&) const
{
    // A text number names a row of the language's table.
    return target && textNumber < STRING_MAX;
}
