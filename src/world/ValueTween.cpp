/*
 * Each tick advances progress by rate × dt, capped at 1, and blends attachFactor from startFactor
 * to endFactor; startRate fixes the rate when a command starts.
 */
#include "world/ValueTween.h"

#include "core/Packet.h"
#include "net/SpawnableClasses.h"
#include "world/ValueTweenSetSpeedCall.h"

KIV_REGISTER_GAME_CLASS(ValueTween, MotionController, 0x31f6e9d4)
KIV_SPAWNABLE(ValueTween)

void ValueTween::tick(double time, double dt)
{
    timedStep(time, dt);
}

void ValueTween::startRate(float distance)
{
    bFinishAtOnce = false;
    if (bSpeedIsRate) {
        rate = speed;
    } else if (distance > 0.0f) {
        // Speed 100 over distance 250 gives rate 0.4: 2.5 seconds to finish.
        rate = speed / distance;
    } else {
        // Nothing to travel: done in the first tick, whatever its length.
        rate = 0.0f;
        bFinishAtOnce = true;
    }
}

void ValueTween::timedStep(double time, double dt)
{
    MotionController::tick(time, dt);
    if (bFinishAtOnce) {
        progress = 1.0f;
    } else {
        const auto advanced = float(double(progress) + double(rate) * dt);
        // The cap keeps attachFactor from passing endFactor.
        progress = advanced > 1.0f ? 1.0f : advanced;
    }
    // Progress 0.5 between factors 0 and 2 gives 1.
    attachFactor = startFactor + (endFactor - startFactor) * progress;
}

void ValueTween::netReplicate(Packet& packet)
{
    MotionController::netReplicate(packet);
    packet.doBool(bSpeedIsRate);
    packet.doFloat16(speed);
    packet.doFloat16(rate);
}

void ValueTween::setSpeed(float newSpeed, bool bNewSpeedIsRate)
{
    ValueTweenSetSpeedCall call;
    call.target = this;
    call.speed = newSpeed;
    call.bSpeedIsRate = bNewSpeedIsRate;
    call.callRemote();
}

void ValueTween::local_setSpeed(float newSpeed, bool bNewSpeedIsRate)
{
    // rate is not touched, so a new speed applies only from the next startRate.
    speed = newSpeed;
    bSpeedIsRate = bNewSpeedIsRate;
}
