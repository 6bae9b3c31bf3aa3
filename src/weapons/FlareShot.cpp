/*
 * Drives the cone beam: the strikes on the server, the picture and sound on clients. At each
 * strike the server calls fire. fire picks the nearest enemy centre inside the cone, sends an
 * impact call for it and sends a goal call only when the target changes. launch, setFiring and
 * setGoal run on every machine as remote calls. local_setGoal also turns firing on and switches
 * the loop between the hit and miss sounds. On every client frame tickPicture shows or hides the
 * bolt and flares, aims the bolt at the goal with a drifting bend, and pans the loop.
 */
#include "weapons/FlareShot.h"

#include "core/ChildIterator.h"
#include "core/GlobalRandom.h"
#include "core/KivCore.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "media/AudioMixer.h"
#include "media/KivAudio.h"
#include "media/Skin.h"
#include "media/Sound.h"
#include "media/SoundChannel.h"
#include "media/VertexBuffer.h"
#include "net/NetRole.h"
#include "weapons/FlareShotImpactCall.h"
#include "weapons/FlareShotLaunchCall.h"
#include "weapons/FlareShotSetFiringCall.h"
#include "weapons/FlareShotSetGoalCall.h"
#include "world/BoltStrip.h"
#include "world/ComponentRef.h"
#include "world/DebugLines.h"
#include "world/EffectSpawners.h"
#include "world/HitCircle.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <cmath>
#include <numbers>

// A bare cone beam has no pictures or sounds: only the two concrete beams are
// made, by the game and by peers.
KIV_REGISTER_GAME_CLASS(FlareShot, ContinuousShot, RuntimeClass::nameToClassID(u"FlareShot"))

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// False on the server and also when there is no network role, so pictures and sounds are skipped
// in both cases.
bool onClient()
{
    NetRole* role = NetRole::current();
    return role && !role->bIsServer;
}

float globalFraction()
{
    // Fed by the global generator, not the network one; its callers here only shape client
    // visuals, which need not agree between machines.
    return float(globalRandomDraw()) / 65536.0f;
}

}  // namespace

FlareShot::FlareShot() = default;

FlareShot::~FlareShot()
{
    // The fade runs only when a network role exists; the goal link is cleared either way.
    if (NetRole::current())
        loopSound.stop(0.25);
    goal.setTarget(nullptr);
}

void FlareShot::build(int32_t kind, int32_t newDamage, const char16_t* missName, const char16_t* hitName,
                      const char16_t* flareName, BoltStrip* (*makeBolt)())
{
    damageKind = kind;
    damage = newDamage;
    ResourceManager& resources = *ResourceManager::active();
    missSound = static_cast<Sound*>(resources.find(true, missName));
    hitSound = static_cast<Sound*>(resources.find(true, hitName));
    // The sounds are looked up on every machine, but the flare skin and the three pictures only on
    // clients. The server's links stay empty, so bolt() returns null there.
    if (!onClient())
        return;
    auto* flare = static_cast<Skin*>(resources.find(true, flareName));
    BoltStrip* bolt = makeBolt();
    auto* muzzleFlare = new Renderable;
    muzzleFlare->setSkin(flare);
    auto* hitFlare = new Renderable;
    hitFlare->setSkin(flare);
    addChild(bolt);
    addChild(muzzleFlare);
    addChild(hitFlare);
    boltLink.setTarget(bolt);
    muzzleFlareLink.setTarget(muzzleFlare);
    hitFlareLink.setTarget(hitFlare);
}

HitCircle* FlareShot::goalCircle() const
{
    return static_cast<HitCircle*>(goal.pTarget);
}

// The nearest centre in the cone wins (not the nearest surface); a target
// that lies wholly beyond the top of the screen is not struck. A target is
// judged by its lowest point, not by where the line to its centre meets it:
// the final boss's shell is a disc far wider than the screen that only
// touches the top edge, and that line meets it beyond the edge from
// anywhere but straight below its centre.
void FlareShot::fire()
{
    const Vec3 origin = muzzle();
    HitCircle* best = nullptr;
    // 1e8 is a squared distance of 10000; a circle farther away than that is never chosen.
    float bestDistance2 = 100000000.0f;
    Vec3 bestD;
    const Vec3 axis{std::cos(aimAngle), std::sin(aimAngle), 0.0f};
    // side is the axis turned a quarter turn, so a dot product with it gives a centre's sideways
    // offset from the beam line.
    const Vec3 side{std::cos(aimAngle + kPi / 2.0f), std::sin(aimAngle + kPi / 2.0f), 0.0f};
    const float opening = std::sin(coneAngle / 2.0f);
    if (KivBase* targets = targetList()) {
        for (ChildIterator walk(targets); !walk.done(); walk.next()) {
            HitCircle* circle = static_cast<ComponentRef*>(walk.current())->circle();
            if (!isUsable(circle))
                continue;
            const Vec3 d{circle->centre.x - origin.x, circle->centre.y - origin.y, circle->centre.z - origin.z};
            const float forward = d.x * axis.x + d.y * axis.y + d.z * axis.z;
            // Centres behind the muzzle are skipped.
            if (forward < 0.0f)
                continue;
            // Subtracting the radius lets a large circle count when only its edge enters the cone.
            // The value goes negative when the beam line passes through the circle.
            const float lateral = std::fabs(d.x * side.x + d.y * side.y + d.z * side.z) - circle->radius;
            const float distance2 = d.x * d.x + d.y * d.y + d.z * d.z;
            // With a cone of 60 degrees and forward 200, opening is 0.5, so lateral must stay
            // below 100.
            if (opening * forward > lateral && bestDistance2 > distance2) {
                best = circle;
                bestDistance2 = distance2;
                bestD = d;
            }
        }
    }
    if (best) {
        const float angle = std::atan2(bestD.y, bestD.x);
        // The impact point lies on the line to the centre, one radius short of it.
        const float reach = std::sqrt(bestDistance2) - best->radius;
        // With a screen height of 600, a circle centred at y 500 with radius 150 has its lowest
        // point at 350. That is above 300, so the circle is dropped and the goal is cleared.
        if (best->centre.y - best->radius <= float(designDisplayHeight() / 2))
            rpcImpactOwn(best, origin.x + reach * std::cos(angle), origin.y + reach * std::sin(angle));
        else
            best = nullptr;
    }
    // The goal call is sent only on a change, so a steady lock costs no traffic per strike.
    if (best != goalCircle())
        setGoal(best);
    // Each strike counts as a shot, hit or miss.
    countShotFired();
}

void FlareShot::onImpact(HitCircle* circle, float x, float y, float z)
{
    Projectile::onImpact(circle, x, y, z);
    if (showsEffects())
        addEffect(spawnGlint(Vec3{x, y, z}, 50.0f, 75.0f, 0.0f, 2.0f * kPi, 0xFFFFFFFF, 0.5));
}

void FlareShot::tick(double time, double dt)
{
    // wobble advances on every machine; the picture is updated only where all three children
    // exist.
    wobble.tick(time, dt);
    if (onClient() && bolt() && muzzleFlare() && hitFlare())
        tickPicture();
    KivBase::tick(time, dt);
}

BoltStrip* FlareShot::bolt() const
{
    return static_cast<BoltStrip*>(boltLink.pTarget);
}

Renderable* FlareShot::muzzleFlare() const
{
    return static_cast<Renderable*>(muzzleFlareLink.pTarget);
}

Renderable* FlareShot::hitFlare() const
{
    return static_cast<Renderable*>(hitFlareLink.pTarget);
}

void FlareShot::tickPicture()
{
    BoltStrip* bolt = this->bolt();
    Renderable* muzzleFlare = this->muzzleFlare();
    Renderable* hitFlare = this->hitFlare();
    const float r = globalFraction();
    // Intensity 2 with r 0.5 gives 2*3*(0.25+0.375) = 3.75.
    const float size = intensity * 3.0f * (0.25f + 0.75f * r);
    bolt->bHidden = !bFiring;
    muzzleFlare->bHidden = !bFiring;
    // The hit flare starts hidden each frame and is shown only while there is a goal.
    hitFlare->bHidden = true;
    const Vec3 start = muzzle();
    const Vec3 flareScale{size, size, 1.0f};
    muzzleFlare->setPlacement(nullptr, &start, nullptr, &flareScale, nullptr);
    const Vec3 unit{1.0f, 1.0f, 1.0f};
    if (HitCircle* circle = goalCircle()) {
        const Vec3 d{circle->centre.x - start.x, circle->centre.y - start.y, circle->centre.z - start.z};
        // The bolt stops at the circle's edge, not its centre.
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) - circle->radius;
        const float angle = std::atan2(d.y, d.x);
        // Left beams bend one way, right beams the other, a centred beam either.
        if (wobble.progress >= 1.0f) {
            float target = 2.0f * globalFraction() - 1.0f;
            if (position.x < 0.0f)
                target = globalFraction() - 1.0f;
            else if (position.x > 0.0f)
                target = globalFraction();
            wobble.setTarget(target, 0.0f);
        }
        shapeBolt(length, wobble.value, true);
        const Vec3 turn{0.0f, 0.0f, angle};
        bolt->setPlacement(nullptr, &start, &turn, &unit, nullptr);
        const Vec3 end{start.x + length * std::cos(angle), start.y + length * std::sin(angle), start.z};
        hitFlare->bHidden = false;
        hitFlare->setPlacement(nullptr, &end, nullptr, &flareScale, nullptr);
        // While locked, the loop pans toward the target; otherwise it pans toward the ship.
        pan(circle->centre.x);
    } else {
        // With no goal the bolt runs unbent along aimAngle for one screen height.
        shapeBolt(float(designDisplayHeight()), 0.0f, false);
        const Vec3 turn{0.0f, 0.0f, aimAngle};
        bolt->setPlacement(nullptr, &start, &turn, &unit, nullptr);
        PlayerInfo* player = findOwner();
        PlayerObject* ship = player ? player->getShip() : nullptr;
        pan(ship ? ship->position.x : start.x);
        // A lost lock switches back to the miss sound; a loop already playing the miss sound or
        // nothing is left as it is.
        if (loopPlaying == hitSound && loopPlaying)
            playLoop(missSound);
    }
}

void FlareShot::render()
{
    GameObject::render();
    // The cone is drawn only on clients with the debug bit set and a bolt to take the apex from;
    // its sides are 400 units long.
    if (!kivCore || !(kivCore->debugLevel & kDebugShowCone) || !onClient() || !bolt())
        return;
    const Vec3 apex = bolt()->position;
    const float left = aimAngle - coneAngle / 2.0f, right = aimAngle + coneAngle / 2.0f;
    const Vec3 a{apex.x + 400.0f * std::cos(left), apex.y + 400.0f * std::sin(left), apex.z};
    const Vec3 b{apex.x + 400.0f * std::cos(right), apex.y + 400.0f * std::sin(right), apex.z};
    drawDebugPoints({{apex, 0x40FFFFFF}, {a, 0x40FFFFFF}, {b, 0x40FFFFFF}}, VertexBuffer::TRIANGLES);
}

void FlareShot::netReplicate(Packet& packet)
{
    // The receiving side reads in this same order.
    GameObject::netReplicate(packet);
    packet.doFloat16(aimAngle);
    packet.doFloat16(coneAngle);
    packet.doBool(bFiring);
    packet.doInt(damage);
    packet.doFloat16(intensity);
}

void FlareShot::playLoop(Sound* sound)
{
    if (!sound || !onClient())
        return;
    PlayerInfo* player = findOwner();
    PlayerObject* ship = player ? player->getShip() : nullptr;
    // The pitch term is 0.3*intensity - 0.15: 0 at intensity 0.5 and 0.15 at intensity 1.
    loopSound.update(sound, ship ? ship->position : muzzle(), 0.0, 0.3f * intensity - 0.15f);
    loopPlaying = sound;
}

void FlareShot::pan(float x)
{
    AudioMixer* mixer = KivAudio::activeMixer();
    // Needs both a mixer and a live channel; soundPan places x across the design width.
    if (mixer && loopSound.channel)
        mixer->setAttribute(loopSound.channel->channel, AudioMixer::ATTRIB_PAN, soundPan(x, designDisplayWidth()));
}

void FlareShot::launch(PlayerInfo* owner, float x, float y, float newAimAngle, float newConeAngle, int32_t newDamage,
                       float newIntensity)
{
    FlareShotLaunchCall call;
    call.target = this;
    call.owner = owner;
    call.x = x;
    call.y = y;
    call.aimAngle = newAimAngle;
    call.coneAngle = newConeAngle;
    call.damage = newDamage;
    call.intensity = newIntensity;
    call.callRemote();
}

void FlareShot::local_launch(PlayerInfo* owner, float x, float y, float newAimAngle, float newConeAngle,
                             int32_t newDamage, float newIntensity)
{
    setOwner(owner);
    placeAt(x, y);
    aimAngle = newAimAngle;
    coneAngle = newConeAngle;
    damage = newDamage;
    intensity = newIntensity;
}

void FlareShot::setFiring(bool bOn)
{
    FlareShotSetFiringCall call;
    call.target = this;
    call.bOn = bOn;
    call.callRemote();
}

void FlareShot::local_setFiring(bool bOn)
{
    // Turning firing off also drops the goal. The next strike's goal call is then sent even for
    // the same target.
    bFiring = bOn;
    if (!bOn)
        goal.setTarget(nullptr);
    // Sound changes happen only on clients.
    if (!onClient())
        return;
    if (bOn) {
        playLoop(missSound);
    } else if (loopSound.channel) {
        // The channel is let go while its volume slides out.
        loopSound.stop(0.25);
        loopPlaying = nullptr;
    }
}

void FlareShot::setGoal(HitCircle* circle)
{
    FlareShotSetGoalCall call;
    call.target = this;
    call.circle = circle;
    call.callRemote();
}

void FlareShot::local_setGoal(HitCircle* circle)
{
    goal.setTarget(circle);
    // A goal turns firing on even after setFiring(false); a null goal plays the miss loop.
    bFiring = true;
    playLoop(circle ? hitSound : missSound);
}

void FlareShot::rpcImpactOwn(HitCircle* circle, float x, float y)
{
    FlareShotImpactCall call;
    call.target = this;
    call.circle = circle;
    call.x = x;
    call.y = y;
    call.callRemote();
}
