/*
 * Shared motion for falling pick-ups: startSinking places the object and picks a downward speed,
 * and sink moves it by that velocity each tick. On the server, sink also ends the object once it
 * is below the bottom edge and no longer visible.
 */
#include "weapons/SinkingPickup.h"

#include "net/NetRole.h"
#include "weapons/Projectile.h"
#include "world/GameObject.h"
#include "world/WorldController.h"

void startSinking(GameObject& pickup, Vec3& velocity, float x, float y)
{
    pickup.placeAt(x, y);
    // getF(50) adds up to 50 to the base 50, so the downward speed lies between 50 and 100. A
    // current network role must exist here.
    velocity = {0.0f, -(50.0f + NetRole::current()->random.getF(50.0f)), 0.0f};
    if (WorldController* controller = WorldController::current())
        controller->statistics.powerupsSpawned++;
}

// A pick-up still partly visible below the line lives on until it has left
// the screen.
void sink(GameObject& pickup, const Vec3& velocity, double dt)
{
    const float step = float(dt);
    pickup.position.x += velocity.x * step;
    pickup.position.y += velocity.y * step;
    pickup.position.z += velocity.z * step;
    pickup.updateXform();
    NetRole* role = NetRole::current();
    // The bottom edge is half the design height below the centre. Clients, and objects still above
    // that edge, stop here.
    if (!role || !role->bIsServer || !(pickup.position.y < -float(designDisplayHeight() / 2)))
        return;
    if (!pickup.bHidden)
        pickup.updateVisibility();
    if (!pickup.bVisible)
        pickup.bDead = true;
}
