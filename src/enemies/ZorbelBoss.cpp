/*
 * Runs a boss bird built from six sprite parts whose transforms follow its own. construct sends a
 * remote call whose local half builds the parts, attaches an entry flight down from startX, and
 * sets hit points and three hit circles. Each tick advances the attach node and lets the server
 * queue a fresh random flight whenever none is attached. It then bobs, tilts and squashes the
 * body, and animates wings, feet and head off the server. A hit sets hitShake, which drives the
 * wing tremble and head frames as it decays, and death clears every enemy shot and explodes on
 * clients.
 */
#include "enemies/ZorbelBoss.h"

#include "core/ExecutesOnClientScope.h"
#include "core/ExecutesOnServerScope.h"
#include "core/GlobalRandom.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "enemies/Egg.h"
#include "enemies/ZorbelBossConstructCall.h"
#include "media/Quad.h"
#include "media/Texture.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/Projectile.h"
#include "world/AttachNode.h"
#include "world/BezierMotion.h"
#include "world/CurvedStrip.h"
#include "world/EffectDetail.h"
#include "world/EffectSpawners.h"
#include "world/Feather.h"
#include "world/FlareSparks.h"
#include "world/HitCircle.h"
#include "world/WorldController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(ZorbelBoss, Enemy, RuntimeClass::nameToClassID(u"ZorbelBoss"))
KIV_SPAWNABLE(ZorbelBoss)

namespace {


// One draw of the global generator as a real in [0, 1).
float bossLookRandom()
{
    return float(globalRandomDraw()) / 65536.0f;
}

Skin* spriteFrame(const std::u16string& frameName)
{
    return static_cast<Skin*>(ResourceManager::active()->find(true, frameName));
}


// A wing's own strip, 16 segments at high detail and 8 at low.
CurvedStrip* makeWingStrip()
{
    auto* strip = new CurvedStrip;
    strip->segments = effectDetailLevel() != 0 ? 16 : 8;
    return strip;
}

}  // namespace

// Builds every part once: each wing gets a strip of its own that it owns, and the head starts on
// the first frame of headFrames. The hit circles come later, in local_construct.
ZorbelBoss::ZorbelBoss()
    : headFrames(static_cast<Texture*>(ResourceManager::active()->find(true, u"zorbelBossHead")))
{
    resistanceMask = 8;
    weaknessMask = 18;
    actionInitialDelay = 3.0;
    for (Renderable* wing : {&rightWing, &leftWing}) {
        wing->pSkin = makeWingStrip();
        wing->bOwnsSkin = true;
        textureWing(*wing, u"zorbelBossWing:0");
    }
    // A negative x scale mirrors the right-hand art for the left wing and foot.
    leftWing.scale = {-1.0f, 1.0f, 1.0f};
    leftFoot.scale = {-1.0f, 1.0f, 1.0f};
    showSprite(body, u"zorbelBoss:0");
    showSprite(rightFoot, u"zorbelBoss:1");
    showSprite(leftFoot, u"zorbelBoss:1");
    head.position = {0.0f, -2.0f, 0.0f};
    // Without a head texture or frames the head gets no skin; animateParts checks the same.
    if (headFrames && !headFrames->skins.empty())
        head.setSkin(headFrames->skins.front());
    // Every part gets a first transform now; later the boss's updateXform passes its own transform
    // on as the post transform.
    for (Renderable* part : {&body, &rightWing, &leftWing, &rightFoot, &leftFoot, &head}) {
        part->bSkipVisibility = true;
        part->updateXform();
    }
}

ZorbelBoss::~ZorbelBoss() = default;

void ZorbelBoss::showSprite(Renderable& part, const std::u16string& frameName)
{
    Skin* frame = spriteFrame(frameName);
    // Setting the frame already shown is skipped, so repeated calls cost nothing.
    if (part.pSkin == frame)
        return;
    part.setSkin(frame);
    part.updateXform();
}

CurvedStrip* ZorbelBoss::wingStrip(Renderable& wing) const
{
    return static_cast<CurvedStrip*>(wing.pSkin);
}

void ZorbelBoss::textureWing(Renderable& wing, const std::u16string& frameName)
{
    // The named frame is read as a Quad; the wing's strip copies its texture and UV rect, rebuilds
    // its vertices and re-anchors at kWingAnchor.
    auto* sprite = static_cast<Quad*>(spriteFrame(frameName));
    CurvedStrip* strip = wingStrip(wing);
    strip->pTexture = sprite->pTexture;
    strip->uvRect = sprite->uvRect;
    strip->resizeVertices();
    strip->setAlignment(kWingAnchor);
    wing.updateXform();
}

// --- Construction ----------------------------------------------------------------

void ZorbelBoss::construct(float startX)
{
    ZorbelBossConstructCall call;
    call.target = this;
    // startX is rounded as a 16-bit float before it is sent.
    call.startX = Packet::roundedFloat16(startX);
    call.callRemote();
}

void ZorbelBoss::local_construct(float startX)
{
    createParts();
    NetRole& role = *NetRole::current();
    // Entry flight from 0.75 to 0.25 of kDesignHeight at startX, both handles pointing down y by
    // kHandle, so every control point lies on x = startX.
    auto* entry = new BezierMotion;
    role.registerObject(entry);
    entry->setSpeed(flightSpeed, false);
    // Replicated and initial state go out before the motion is attached to the node.
    entry->rpcNetPostReplicate();
    entry->rpcNetOnInitialState();
    entry->addPoint({startX, 0.75f * kDesignHeight, 0.0f}, {0.0f, -kHandle, 0.0f});
    entry->addPoint({startX, 0.25f * kDesignHeight, 0.0f}, {0.0f, -kHandle, 0.0f});
    attachNode()->rpcAddChild(entry);
    setHitPoints(bossHitPoints);
    // A random starting phase from the role's generator, between 0 and 1.
    flapPhase = role.random.getF(1.0f);
    const struct {
        float x, y, radius;
    } circles[] = {{0.0f, -32.0f, 50.0f}, {64.0f, 0.0f, 32.0f}, {-64.0f, 0.0f, 32.0f}};
    for (const auto& circle : circles)
        addHitCircle(circle.x, circle.y, Packet::roundedFloat16(circle.radius * bossScale));
}

// --- Tick and drawing -----------------------------------------------------------------

void ZorbelBoss::tick(double time, double dt)
{
    AttachNode* node = attachNode();
    // The node moves first; basePosition keeps its result so the bob and squash work from it.
    if (node) {
        node->tick(time, dt);
        // Runs after the node's tick, so it sees the node's children as they stand after this
        // step.
        startRoaming();
        basePosition = node->position;
    }
    // The phase gains 0.5 per second, so a flap cycle lasts 2 seconds; fmod keeps it below 1.
    flapPhase = std::fmod(flapPhase + 0.5f * float(dt), 1.0f);
    const float c = std::cos(2.0f * std::numbers::pi_v<float> * flapPhase);
    // A bob of ±16 on y: c = 1 gives basePosition.y - 16.
    position = {basePosition.x, basePosition.y - 16.0f * c, basePosition.z};
    // At rest f = 1 + c/32, so c = 1 gives 1.03125: the body grows 3.1% taller and as much
    // narrower. hitShake adds a wobble that vanishes at hitShake 0, 0.5 and 1.
    const float f = hitShake * 0.05f * std::sin(4.0f * std::numbers::pi_v<float> * hitShake) + (1.0f + c / 32.0f);
    const float angle = node ? node->angle : 0.0f;
    // The tilt follows the node's heading: angle 0 gives -π/16, angle π gives +π/16, and with no
    // node it is -π/16.
    rotation = {0.0f, 0.0f, std::numbers::pi_v<float> / 16.0f - (std::cos(angle) + 1.0f) / 2.0f * (std::numbers::pi_v<float> / 8.0f)};
    scale = {bossScale / f, bossScale * f, 1.0f};
    updateXform();
    {
        // Wings, feet and head animate only when the scope reports no server.
        ExecutesOnServerScope clientOnly;
        if (!clientOnly.bServer)
            animateParts(time, dt, c);
    }
    Enemy::tick(time, dt);
}

void ZorbelBoss::startRoaming()
{
    // Only the server plans flights, and only when the node has no motion child and the boss is
    // alive, so one flight runs at a time.
    ExecutesOnClientScope serverOnly;
    AttachNode* node = attachNode();
    if (serverOnly.bClient || !node || node->getFirstChild() || bDead)
        return;
    // A random point in the roam box: ry = 0.5 with roamMinY 100 and roamMaxY 300 gives y = 200.
    const float ry = bossLookRandom();
    const float y = roamMinY + ry * (roamMaxY - roamMinY);
    const float rx = bossLookRandom();
    const float x = roamMinX + rx * (roamMaxX - roamMinX);
    // The target and handle values are rounded as 16-bit floats.
    const Vec3 target{Packet::roundedFloat16(x), Packet::roundedFloat16(y), 0.0f};
    auto* flight = new BezierMotion;
    NetRole::current()->registerObject(flight);
    flight->setSpeed(flightSpeed, false);
    flight->rpcNetPostReplicate();
    flight->rpcNetOnInitialState();
    const Vec3 from{Packet::roundedFloat16(node->position.x), Packet::roundedFloat16(node->position.y), 0.0f};
    const float a = node->angle;
    // The start handle points along the node's current heading, so the new flight leaves in the
    // direction the last one ended.
    flight->addPoint(from, {Packet::roundedFloat16(std::cos(a) * kHandle),
                            Packet::roundedFloat16(std::sin(a) * kHandle), 0.0f});
    // The end handle lies along the straight line from the node to the target and is kHandle long;
    // a zero-length line leaves it zero.
    const Vec3 d{target.x - node->position.x, target.y - node->position.y, target.z - node->position.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    Vec3 handle{0.0f, 0.0f, 0.0f};
    if (length != 0.0f)
        handle = {Packet::roundedFloat16(d.x / length * kHandle), Packet::roundedFloat16(d.y / length * kHandle), 0.0f};
    flight->addPoint(target, handle);
    node->rpcAddChild(flight);
}

void ZorbelBoss::animateParts(double time, double dt, float flapCosine)
{
    // The wing bend follows the flap: c = 1 gives 9π/16 - π/4 = 5π/16, and c = -1 gives -π/4.
    const float w = (0.5f * flapCosine + 0.5f) * (9.0f * std::numbers::pi_v<float> / 16.0f) - std::numbers::pi_v<float> / 4.0f;
    // A hit adds a fast tremble, cos(64·time) scaled by a quarter of hitShake.
    const float e = float(std::cos(64.0 * time)) * (0.25f * hitShake) + w;
    for (Renderable* wing : {&rightWing, &leftWing})
        wingStrip(*wing)->setBend(e);
    // The feet turn opposite ways by an eighth of the wing bend.
    rightFoot.rotation.z = -e / 8.0f;
    leftFoot.rotation.z = e / 8.0f;
    rightFoot.updateXform();
    leftFoot.updateXform();
    const int32_t frames = headFrames ? int32_t(headFrames->skins.size()) : 0;
    if (frames > 0) {
        // hitShake of 0.8 or more shows the last head frame; five frames at hitShake 0.4 give 4 ×
        // 0.5 = frame 2, and at rest frame 0.
        const int32_t index = int32_t(float(frames - 1) * std::clamp(1.25f * hitShake, 0.0f, 1.0f));
        Skin* frame = headFrames->skins[size_t(index)];
        if (head.pSkin != frame) {
            head.setSkin(frame);
            head.updateXform();
        }
    }
    // The shake decays by 2 per second, from 1 to 0 in half a second, and never goes below 0.
    hitShake = std::max(hitShake - 2.0f * float(dt), 0.0f);
}

void ZorbelBoss::updateXform()
{
    // Each part takes the boss's transform as its post transform, so it keeps its own offsets and
    // inherits the boss's position, tilt and scale.
    GameObject::updateXform();
    for (Renderable* part : {&body, &rightWing, &leftWing, &rightFoot, &leftFoot, &head})
        part->setPostXform(xform);
}

void ZorbelBoss::render()
{
    // Drawn in this order, wings first and head last, then the enemy's own render.
    for (Renderable* part : {&rightWing, &leftWing, &rightFoot, &leftFoot, &body, &head})
        part->render();
    Enemy::render();
}

// --- Replication ----------------------------------------------------------------------

void ZorbelBoss::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    // Only basePosition's x and y travel, as 16-bit floats; z is always 0.
    packet.doFloat16(basePosition.x);
    packet.doFloat16(basePosition.y);
    basePosition.z = 0.0f;
    // Copy so a write sends the current phase and a read can be wrapped before use.
    float phase = flapPhase;
    packet.doFloat16(phase);
    // Writers and failed reads stop here; a read of 1.3 becomes 0.3, and -0.2 becomes 0.8.
    if (packet.bWriting || packet.hasError())
        return;
    // A phase from a peer steers the wings and the bob only: keep it within 0 to 1.
    flapPhase = phase - std::floor(phase);
}

// --- Hits, eggs and death ---------------------------------------------------------------

void ZorbelBoss::onHitEffect(float x, float y, float, bool bKilled)
{
    // Hit effects run only on clients.
    if (!onClient())
        return;
    hitShake = 1.0f;
    const double now = runningTime();
    // Feathers come at most once every 0.1 s: 0 or 1 at low detail, 0 to 2 at high.
    if (now > lastFeatherTime + 0.1) {
        const uint32_t detail = effectDetailLevel() != 0 ? 1u : 0u;
        const uint32_t feathers = globalRandomDraw() % (2u + detail);
        // The base direction is the angle from the bird's centre to the hit, turned by π; each
        // feather spreads ±π/2 around it and travels 50 to 200 units.
        const float away = std::atan2(y - position.y, x - position.x) + std::numbers::pi_v<float>;
        for (uint32_t i = 0; i < feathers; ++i) {
            const float distance = 50.0f + bossLookRandom() * 150.0f;
            const float direction = away + (bossLookRandom() * std::numbers::pi_v<float> - std::numbers::pi_v<float> / 2.0f);
            Projectile::addEffect(new Feather({x, y, 0.0f}, direction, distance), WorldController::LAYER_TOP_EFFECTS);
        }
        lastFeatherTime = now;
    }
    // No pluck on the killing hit, and at most one every 0.5 s, picked from six sounds.
    if (!bKilled && now > lastPluckTime + 0.5) {
        static const char16_t* const kPlucks[6] = {u"zorbPluck1", u"zorbPluck2", u"zorbPluck3",
                                                   u"zorbPluck4", u"zorbPluck5", u"zorbPluck6"};
        playSoundPanned(kPlucks[globalRandomDraw() % 6], x, -0.25f, -0.1f);
        lastPluckTime = now;
    }
}

void ZorbelBoss::attack(float x, float y, float z, int32_t)
{
    // The launch point is rounded as 16-bit floats first.
    x = Packet::roundedFloat16(x);
    y = Packet::roundedFloat16(y);
    WorldController* controller = WorldController::current();
    KivBase* shots = controller ? controller->layer(WorldController::LAYER_ENEMY_SHOT) : nullptr;
    // Without a world or an enemy-shot layer, no egg is launched and no sound plays.
    if (!shots)
        return;
    NetRole& role = *NetRole::current();
    // dx falls in -50 to 50 and dy in -50 to 0, both scaled by bossScale.
    const float dx = role.random.getF(100.0f) - 50.0f;
    const float dy = role.random.getF(50.0f) - 50.0f;
    auto* egg = new Egg;
    role.registerObject(egg);
    (void)z;
    // The speed falls between eggSpeedMin and eggSpeedMax, and the angle -π/2 points along
    // negative y.
    const float speed = eggSpeedMin + role.random.getF(eggSpeedMax - eggSpeedMin);
    egg->launch(x + bossScale * dx, y + bossScale * dy, -std::numbers::pi_v<float> / 2.0f, speed, true, false);
    egg->rpcNetPostReplicate();
    egg->rpcNetOnInitialState();
    // The egg is registered and its state sent before it joins the shot layer.
    shots->rpcAddChild(egg);
    playSoundPanned(u"eggDrop", x, -0.25f, 0.25f);
}

void ZorbelBoss::onKilled(GameObject* killer)
{
    Enemy::onKilled(killer);
    WorldController* controller = WorldController::current();
    // Every enemy shot still in flight is destroyed along with the boss.
    if (KivBase* shots = controller ? controller->layer(WorldController::LAYER_ENEMY_SHOT) : nullptr)
        shots->rpcDestroyChildren();
    // The explosion plays only on clients.
    if (onClient())
        explode();
}

void ZorbelBoss::explode()
{
    // The lengths passed below are multiplied by bossScale.
    const float s = bossScale;
    const Vec3 p = position;
    Projectile::addEffect(makeSmokeBurst(20, p, 50.0f * s, 500.0f * s, 0.0f, 2.0f * std::numbers::pi_v<float>, 5.0f * s, 10.0f * s,
                                         0xFFFFFFFFu, 0.25, 0.5),
                          WorldController::LAYER_TOP_EFFECTS);
    Projectile::addEffect(new FlareSparks(20, p, 300.0f * s, 500.0f * s, 0.0f, 2.0f * std::numbers::pi_v<float>, 0u, 5.0f * s, 0.4),
                          WorldController::LAYER_TOP_EFFECTS);
    Projectile::addEffect(makeExplosionBurst(10, p, 50.0f * s, 200.0f * s, 0.0f, 2.0f * std::numbers::pi_v<float>, 3.0f * s, 6.0f * s,
                                             0xFFFF8080u, 0.3, 0.6),
                          WorldController::LAYER_TOP_EFFECTS);
    // Two sounds and a camera shake close the death; the shake is skipped when there is no world
    // controller.
    playSoundPanned(u"explosionBoss", p.x, 0.0f, 0.0f);
    playSoundPanned(u"zorbBossDie", p.x, 0.0f, 0.0f);
    if (WorldController* controller = WorldController::current())
        controller->shakeCameras(0.05f, 2.0f);
}
