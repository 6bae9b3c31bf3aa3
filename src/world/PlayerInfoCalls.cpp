/*
 * Registers each PlayerInfo record class under an ID made from its own name, and gives each its
 * wire format and its body. serializeArgs handles the target first, then the record's own values,
 * in one order that writer and reader share. acceptsReceived rejects a received record that has no
 * target, comes from a host that doesn't own the player, or carries values out of range.
 */
#include "world/PlayerInfoCalls.h"

#include "core/Packet.h"
#include "world/PlayerInfo.h"

// u## #Class joins u to the stringized class name, so each ID comes from the name as a UTF-16
// literal.
#define PLAYER_CALL(Class) KIV_REGISTER_GAME_CLASS(Class, RPC, RuntimeClass::nameToClassID(u## #Class))
PLAYER_CALL(PlayerInfoConstructCall)
PLAYER_CALL(PlayerInfoSendInputCall)
PLAYER_CALL(PlayerInfoChatCall)
PLAYER_CALL(PlayerInfoRemotePointerCall)
PLAYER_CALL(PlayerInfoPingCall)
PLAYER_CALL(PlayerInfoSetLivesCall)
PLAYER_CALL(PlayerInfoExtraLifeScheduleCall)
PLAYER_CALL(PlayerInfoAddScoreCall)
PLAYER_CALL(PlayerInfoSetScoreCall)
PLAYER_CALL(PlayerInfoGiveBonusCall)
PLAYER_CALL(PlayerInfoSetFoodCountCall)
PLAYER_CALL(PlayerInfoSetMissilesCall)
#undef PLAYER_CALL

void PlayerInfoCall::serializeArgs(Packet& packet)
{
    // The target goes through a typed local so doPointer can fill it on reading; copying it back
    // keeps the result.
    auto* typed = static_cast<PlayerInfo*>(target);
    packet.doPointer(typed);
    target = typed;
}

PlayerInfo* PlayerInfoCall::player() const
{
    return static_cast<PlayerInfo*>(target);
}

void PlayerInfoConstructCall::serializeArgs(Packet& packet)
{
    PlayerInfoCall::serializeArgs(packet);
    packet.doRaw(hostID);
    packet.doInt(playerID);
    packet.doUString(name, PlayerInfo::kMaxNameLength);
}

void PlayerInfoConstructCall::execute()
{
    player()->local_construct(hostID, playerID, name);
}

bool PlayerInfoConstructCall::acceptsReceived(NetRole&) const
{
    // Player IDs must be 0 to 3, below kMaxPlayers.
    return target && playerID >= 0 && playerID < PlayerInfo::kMaxPlayers;
}

void PlayerInfoSendInputCall::serializeArgs(Packet& packet)
{
    PlayerInfoCall::serializeArgs(packet);
    // Only x and y travel, at half precision; z becomes 0 on reading.
    packet.doFloat16(pointer.x);
    packet.doFloat16(pointer.y);
    packet.doFloat16(control.x);
    packet.doFloat16(control.y);
    packet.doBool(bFire);
    packet.doBool(bMissile);
    packet.doInt(pressedKey);
    packet.doInt(typedChar);
    if (!packet.bWriting) {
        pointer.z = control.z = 0.0f;
        // The sender is noted on reading, so acceptsReceived can match it against the player's
        // hostID.
        senderHostUID = packet.senderHostUID;
    }
}

void PlayerInfoSendInputCall::execute()
{
    player()->local_setInput(pointer, control, bFire, bMissile, pressedKey, typedChar);
}

// Keys run from 0 to 455, and a character must fit in one 16-bit unit.
bool PlayerInfoSendInputCall::acceptsReceived(NetRole&) const
{
    // A machine steers only its own player, with keys and characters that exist.
    return target && player()->hostID == senderHostUID && pressedKey >= 0 && pressedKey < PlayerInfo::kKeyCount &&
           typedChar >= 0 && typedChar <= 0xFFFF;
}

void PlayerInfoChatCall::serializeArgs(Packet& packet)
{
    PlayerInfoCall::serializeArgs(packet);
    packet.doUString(text, PlayerInfo::kMaxChatLength);
    if (!packet.bWriting)
        senderHostUID = packet.senderHostUID;
}

void PlayerInfoChatCall::execute()
{
    player()->local_sendChatMessage(text);
}

bool PlayerInfoChatCall::acceptsReceived(NetRole&) const
{
    // Only the machine that owns the player may send its chat lines.
    return target && player()->hostID == senderHostUID;
}

void PlayerInfoRemotePointerCall::serializeArgs(Packet& packet)
{
    PlayerInfoCall::serializeArgs(packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
}

void PlayerInfoRemotePointerCall::execute()
{
    player()->remotePointer = {x, y, 0.0f};
}

void PlayerInfoPingCall::serializeArgs(Packet& packet)
{
    PlayerInfoCall::serializeArgs(packet);
    packet.doFloat16(seconds);
}

void PlayerInfoPingCall::execute()
{
    // Ping travels at half precision, so it arrives rounded.
    player()->ping = seconds;
}

void PlayerInfoCounterCall::serializeArgs(Packet& packet)
{
    PlayerInfoCall::serializeArgs(packet);
    packet.doInt(first);
    // second travels only when hasSecond says so, so the writer and reader of a record class must
    // agree on it.
    if (hasSecond())
        packet.doInt(second);
}

void PlayerInfoSetLivesCall::execute()
{
    player()->local_setLives(first);
}

void PlayerInfoExtraLifeScheduleCall::execute()
{
    player()->nextExtraLifeScore = first;
    player()->extraLifeStep = second;
}

bool PlayerInfoExtraLifeScheduleCall::acceptsReceived(NetRole&) const
{
    // A step of 0 or less would never let the extra-life loop end.
    return target && second > 0;
}

void PlayerInfoAddScoreCall::execute()
{
    player()->local_addScore(first);
}

void PlayerInfoSetScoreCall::execute()
{
    // The score field is written directly, not through local_addScore.
    player()->score = first;
}

void PlayerInfoGiveBonusCall::execute()
{
    player()->local_giveBonus(first, second);
}

bool PlayerInfoGiveBonusCall::acceptsReceived(NetRole&) const
{
    // Kinds 0 to 11, those of the Bonus enum, pass; the value is not checked.
    return target && first >= 0 && first < PlayerInfo::kBonusKinds;
}

void PlayerInfoSetFoodCountCall::execute()
{
    player()->local_setFoodCount(first);
}

void PlayerInfoSetMissilesCall::execute()
{
    player()->missiles = first;
}
