/*
 * Moves an enemy bolt each frame along its heading vector. On the server it then tests the bolt
 * against the ship circles, reports the first hit and kills the bolt once it is off screen. The
 * launch sets position, heading, rotation and speed alike on every machine. Replication adds only
 * the speed to the base fields.
 */
#include "weapons/EnemyBolt.h"

#include "core/ChildIterator.h"
#include "core/Packet.h"
#include "net/NetRole.h"
#include "world/ComponentRef.h"
#include "world/HitCircle.h"

#include <cmath>

EnemyBolt::EnemyBolt() = default;

void EnemyBolt::tick(double, double dt)
{
    const float step = speed * float(dt);
    position.x += headingVector.x * step;
    position.y += headingVector.y * step;
    updateXform();
    NetRole* role = NetRole::current();
    // Clients only move the bolt; hits and removal are decided by the server.
    if (!role || !role->bIsServer)
        return;
    if (KivBase* ships = playerList()) {
        for (ChildIterator walk(ships); !walk.done(); walk.next()) {
            HitCircle* circle = static_cast<ComponentRef*>(walk.current())->circle();
            if (isUsable(circle) && circle->sweptHit(kExtraRadius, position)) {
                rpcCollide(circle);
                // At most one circle is reported per frame.
                break;
            }
        }
    }
    if (!bHidden)
        updateVisibility();
    // A hidden bolt skips updateVisibility, so it keeps its last bVisible value.
    if (!bVisible)
        bDead = true;
}

void EnemyBolt::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    packet.doFloat16(speed);
}

void EnemyBolt::local_launch(float x, float y, float angle, float newSpeed)
{
    placeAt(x, y);
    heading = angle;
    headingVector = {std::cos(angle), std::sin(angle), 0.0f};
    rotation.z = angle;
    updateXform();
    speed = newSpeed;
}
