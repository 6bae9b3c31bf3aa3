/*
 * Network call carrying a zone strip's position, size and safe flag to a GameController, which
 * shows it locally on execute.
 */
#include "flow/GameControllerShowZoneStripCall.h"

#include "core/Packet.h"
#include "flow/GameController.h"

KIV_REGISTER_GAME_CLASS(GameControllerShowZoneStripCall, RPC, RuntimeClass::nameToClassID(u"GameControllerShowZoneStripCall"))

void GameControllerShowZoneStripCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GameController>(packet);
    packet.doFloat16(position.x);
    packet.doFloat16(position.y);
    packet.doFloat16(size);
    // The flag goes through a byte: writing sends bit 0 of bSafe, reading sets bSafe from bit 0;
    // on send the write-back changes nothing.
    uint8_t bits = bSafe ? 1 : 0;
    packet.doBit(bits, 0);
    bSafe = (bits & 1) != 0;
    if (!packet.bWriting)
        position.z = 0.0f;
}

void GameControllerShowZoneStripCall::execute()
{
    static_cast<GameController*>(target)->local_showZoneStrip(position, size, bSafe);
}
