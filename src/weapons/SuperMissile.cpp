/*
 * Runs the super missile: launch sends a remote call whose local_launch places it, aims it at the
 * origin and counts it on every machine. Each tick speeds the missile up and moves it along its
 * heading everywhere. The server then tests that step's segment against the blast zone and sends
 * the explode call, while clients animate the frames and drive the exhaust from the tail. The
 * speed is replicated so clients keep pace.
 */
#include "weapons/SuperMissile.h"

#include "core/ExecutesOnClientScope.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "media/Texture.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/SpecialBlast.h"
#include "weapons/SuperMissileExplodeCall.h"
#include "weapons/SuperMissileLaunchCall.h"
#include "world/WorldController.h"

#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(SuperMissile, GameObject, RuntimeClass::nameToClassID(u"SuperMissile"))
KIV_SPAWNABLE(SuperMissile)

SuperMissile::SuperMissile()
{
    // The exhaust starts with no speed; tick gives it the missile's speed on clients.
    exhaust.spread = 16.0f;
    exhaust.speed = 0.0f;
    // Only clients draw the missile.
    NetRole* role = NetRole::current();
    if (!role || role->bIsServer)
        return;
    // The first skin is shown until tick starts cycling through the frames.
    frames = static_cast<Texture*>(ResourceManager::active()->find(true, u"superMissile"));
    if (!frames->skins.empty())
        setSkin(frames->skins[0]);
}

void SuperMissile::launch(PlayerInfo* owner, float x, float y)
{
    SuperMissileLaunchCall call;
    call.target = this;
    call.owner = owner;
    call.x = x;
    call.y = y;
    call.callRemote();
}

void SuperMissile::local_launch(PlayerInfo* owner, float x, float y)
{
    setOwner(owner);
    placeAt(x, y);
    // Aims at (0, 0). From (300, -400), the heading is atan2(400, -300), about 2.21 rad, up and to
    // the left.
    heading = std::atan2(0.0f - y, 0.0f - x);
    headingVector = {std::cos(heading), std::sin(heading), 0.0f};
    rotation.z = heading;
    updateXform();
    exhaust.emitterPosition = position;
    exhaust.reset();
    if (WorldController* controller = WorldController::current())
        controller->statistics.missilesUsed++;
}

bool SuperMissile::reachesBlastZone(Vec3 from, Vec3 to)
{
    // The point of the segment nearest the centre.
    Vec3 step{to.x - from.x, to.y - from.y, to.z - from.z};
    float length2 = step.x * step.x + step.y * step.y + step.z * step.z;
    // A zero-length step keeps t at 1, which tests the end point itself.
    float t = 1.0f;
    if (length2 > 0.0f)
        t = std::fmin(std::fmax(-(from.x * step.x + from.y * step.y + from.z * step.z) / length2, 0.0f), 1.0f);
    Vec3 nearest{from.x + t * step.x, from.y + t * step.y, from.z + t * step.z};
    return nearest.x * nearest.x + nearest.y * nearest.y + nearest.z * nearest.z < kBlastRadius * kBlastRadius;
}

void SuperMissile::tick(double time, double dt)
{
    Vec3 from = position;
    // Speed is raised before the move, so each step uses the new speed. From 25 with dt 0.1, speed
    // becomes 40 and the step is 4 units.
    speed += acceleration * float(dt);
    float travel = speed * float(dt);
    position = {position.x + headingVector.x * travel, position.y + headingVector.y * travel,
                position.z + headingVector.z * travel};
    updateXform();
    NetRole* role = NetRole::current();
    if (role && role->bIsServer) {
        ExecutesOnClientScope serverOnly;
        // !bDead keeps a missile from sending the explode call twice.
        if (!bDead && reachesBlastZone(from, position)) {
            explode();
            bDead = true;
        }
    } else if (role) {
        // animPhase cycles through [0, 1) three times a second. With 5 frames, a phase of 0.6
        // picks index int(4 × 0.6) = 2.
        animPhase = std::fmod(animPhase + 3.0f * float(dt), 1.0f);
        if (frames && !frames->skins.empty())
            pSkin = frames->skins[size_t(float(frames->skins.size() - 1) * animPhase)];
        // The exhaust is emitted 13 units back along the missile's local x axis and points
        // opposite its heading.
        exhaust.emitterPosition = local2world({-13.0f, 0.0f, 0.0f});
        exhaust.emitterAngle = heading + std::numbers::pi_v<float>;
        exhaust.speed = speed;
        exhaust.tick(time, dt);
    }
    GameObject::tick(time, dt);
}

void SuperMissile::render()
{
    NetRole* role = NetRole::current();
    if (role && !role->bIsServer)
        exhaust.render();
    GameObject::render();
}

void SuperMissile::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    // Only the speed is added. The heading comes from the launch call, and acceleration is the
    // same default on every machine.
    packet.doFloat16(speed);
}

void SuperMissile::explode()
{
    SuperMissileExplodeCall call;
    call.target = this;
    call.callRemote();
}

void SuperMissile::local_explode()
{
    SpecialBlast::explode(this, SpecialBlast::kMissileColour, true);
}
