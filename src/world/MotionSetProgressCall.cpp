/*
 * Sends the progress of MotionController::setProgress as a half-precision value. Wherever the call
 * runs, it sets that progress on the target through local_setProgress.
 */
#include "world/MotionSetProgressCall.h"

#include "core/Packet.h"
#include "world/MotionController.h"

KIV_REGISTER_GAME_CLASS(MotionSetProgressCall, RPC, 0x61b2d910)

void MotionSetProgressCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<MotionController>(packet);
    packet.doFloat16(progress);
}

void MotionSetProgressCall::execute()
{
    static_cast<MotionController*>(target)->local_setProgress(progress);
}
