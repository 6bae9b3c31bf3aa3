/*
 * Packs an enemy bolt's launch. The subclass writes the target, then four 16-bit floats follow,
 * and execute replays them on the bolt through local_launch.
 */
#include "weapons/EnemyBoltLaunchCall.h"

#include "core/Packet.h"
#include "weapons/EnemyBolt.h"

void EnemyBoltLaunchCall::serializeArgs(Packet& packet)
{
    serializeTarget(packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doFloat16(angle);
    packet.doFloat16(speed);
}

void EnemyBoltLaunchCall::execute()
{
    static_cast<EnemyBolt*>(target)->local_launch(x, y, angle, speed);
}

void EnemyBoltLaunchCall::send(EnemyBolt* bolt, float newX, float newY, float newAngle, float newSpeed)
{
    target = bolt;
    x = newX;
    y = newY;
    angle = newAngle;
    speed = newSpeed;
    callRemote();
}
