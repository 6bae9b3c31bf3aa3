/*
 * Sends a ship's line (a text number, a text and its seconds) to local_say. Records with a text
 * number at or above STRING_MAX are refused.
 */
#include "world/PlayerObjectSayCall.h"

#include "core/Packet.h"
#include "text/TextTableLayout.h"
#include "world/PlayerObject.h"

KIV_REGISTER_GAME_CLASS(PlayerObjectSayCall, RPC, RuntimeClass::nameToClassID(u"PlayerObjectSayCall"))

void PlayerObjectSayCall::serializeArgs(Packet& packet)
{
    PlayerObjectCall::serializeArgs(packet);
    packet.doInt(textNumber);
    packet.doUString(text, kMaxLength);
    // seconds is a double, so a float copy carries it through the 16-bit field and back.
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
