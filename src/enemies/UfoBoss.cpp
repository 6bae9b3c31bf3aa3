/*
 * Runs the UFO boss, a saucer group that builds its gun arms from a Tuning. It then loops through
 * states: flying a random leg, aiming, and firing a set number of volleys. States advance through
 * rpcSetState and local_onStateChange; aims and shots are sent only where the scope's bClient flag
 * is false. Clients animate the body, pitch and pan the engine, and show ricochets and the death
 * explosion. netReplicate carries the state, its time, the volley count and the arm links.
 */
#include "enemies/UfoBoss.h"

#include "core/ChildIterator.h"
#include "core/ExecutesOnClientScope.h"
#include "core/GlobalRandom.h"
#include "core/KivCore.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "enemies/Tentacle.h"
#include "media/AudioMixer.h"
#include "media/KivAudio.h"
#include "media/Skin.h"
#include "media/Sound.h"
#include "media/SoundChannel.h"
#include "media/Texture.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/Projectile.h"
#include "world/AttachNode.h"
#include "world/BezierMotion.h"
#include "world/EffectSpawners.h"
#include "world/FlareSparks.h"
#include "world/MyRootObject.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"
#include "world/WorldController.h"

#include <algorithm>
#include <cmath>

KIV_REGISTER_GAME_CLASS(UfoBoss, EnemyGroup, RuntimeClass::nameToClassID(u"UfoBoss"))
KIV_SPAWNABLE(UfoBoss)

namespace {

// The saucer tilts against its heading while it flies.
constexpr int32_t kTiltAngleMode = 2;
constexpr double kBodyCyclesPerSecond = 4.0;
// Engine frequency when a leg starts and when the saucer stops to aim.
constexpr float kFlyingPitch = 1.4f;
constexpr float kStoppedPitch = 1.0f;
// Each leg's path leaves and arrives heading up.
constexpr Vec3 kUpwardHandle{0.0f, 100.0f, 0.0f};

}  // namespace

// bodyFrames is looked up here; a missing sprite leaves it null, and tick then skips the frames.
UfoBoss::UfoBoss()
    : bodyFrames(static_cast<Texture*>(ResourceManager::active()->find(true, u"bossUfo")))
{
    bEndWhenEmpty = false;
    bOrderBonus = true;
    killedInOrder = 0;
    bInOrder = true;
    bCountsAsSpawned = true;
    weaknessMask = 0x1C;
    lootProbability[LOOT_ATOM] = 1.0f;
    lootCount[LOOT_ATOM] = 1;
    lootProbability[LOOT_COIN] = 1.0f;
    lootCount[LOOT_COIN] = 15;
    body.bSkipVisibility = true;
    // With the debug enemies flag set, the body gets a fixed color.
    if (kivCore && (kivCore->debugLevel & kDebugShowEnemies))
        body.color = 0x40FFFFFF;
}

UfoBoss::UfoBoss(const Tuning& tuning) : UfoBoss()
{
    // Only the Tuning's address is kept, so the Tuning must outlive the boss.
    pTuning = &tuning;
    pointValue = tuning.pointValue;
    // One empty link for each gun place, indexed as tuning.guns is.
    for (size_t i = 0; i < tuning.guns.size(); ++i)
        guns.push_back(std::make_unique<ObjectLink>(this));
}

UfoBoss::~UfoBoss()
{
    for (auto& link : guns)
        link->setTarget(nullptr);
    NetRole* role = NetRole::current();
    AudioMixer* mixer = KivAudio::activeMixer();
    // The engine is stopped only off the server, and only once it has played.
    if (engineSound && engineSound->bPlayed && role && !role->bIsServer && mixer)
        mixer->stop(engineSound->channel);
}

Tentacle* UfoBoss::gun(int32_t index) const
{
    if (index < 0 || index >= gunCount())
        return nullptr;
    return static_cast<Tentacle*>(guns[size_t(index)]->pTarget);
}

// --- Construction -----------------------------------------------------------------

void UfoBoss::local_construct()
{
    createParts();
    AttachNode* node = attachNode();
    node->setAngleMode(kTiltAngleMode);
    // The saucer starts at x 0, one full design height up.
    node->setPlacement({0.0f, float(designDisplayHeight()), 0.0f}, 0.0f, 0.0f);
    // One central circle, plus two smaller ones 55 units out on each side.
    addHitCircle(0.0f, 0.0f, 40.0f);
    addHitCircle(-55.0f, 0.0f, 25.0f);
    addHitCircle(55.0f, 0.0f, 25.0f);
    // The engine sound is made only on clients; a missing sound leaves engineSound empty, and
    // every later engine step is skipped.
    if (!onClient())
        return;
    if (auto* sound = dynamic_cast<Sound*>(ResourceManager::active()->find(false, u"ufoEngine"))) {
        engineSound = std::make_unique<SoundChannel>(sound);
        engineSound->play();
    }
}

void UfoBoss::buildAndStart()
{
    // local_construct runs here on this machine, without a remote call.
    local_construct();
    // Without a Tuning the boss keeps its parts but gets no hit points, guns or state.
    if (!pTuning)
        return;
    setHitPoints(pTuning->hitPoints);
    NetRole& role = *NetRole::current();
    // madeOrder sets the build order, but each arm is linked at its own place index, so guns[i]
    // matches tuning.guns[i].
    for (int32_t index : pTuning->madeOrder) {
        const GunPlace& place = pTuning->guns[size_t(index)];
        Tentacle* arm = place.make();
        role.registerObject(arm);
        // Each arm is registered, constructed remotely, replicated, made a member and then linked,
        // in that order.
        arm->construct({place.x, place.y, 0.0f}, place.baseAngle, place.bLongArm);
        arm->rpcNetPostReplicate();
        arm->rpcNetOnInitialState();
        rpcAddMember(arm);
        guns[size_t(index)]->setTarget(arm);
    }
    rpcSetState(STATE_FLY, 1.0);
}

// --- Flight and volleys ---------------------------------------------------------------

void UfoBoss::startLeg(double rate)
{
    NetRole& role = *NetRole::current();
    // The draws come from the role's generator in a fixed order: a, b, c and d, then e and f.
    const float a = role.random.getF(1.5f) - 0.75f;
    const float b = role.random.getF(0.3f) + 0.5f;
    const float c = role.random.getF(1.5f) - 0.75f;
    float d = role.random.getF(0.25f) + 0.5f;
    const int32_t w = designDisplayWidth();
    const int32_t h = designDisplayHeight();
    AttachNode* node = attachNode();
    // Clients hold the saucer's resting place as the server last sent it,
    // in 16-bit floats: every machine starts the leg from that value.
    const Vec3 at = node ? node->position : position;
    const Vec3 from{Packet::roundedFloat16(at.x), Packet::roundedFloat16(at.y), Packet::roundedFloat16(at.z)};
    // Still above the screen: the middle of the way lies on the top edge.
    if (from.y > float(h / 2))
        d = 1.0f;
    // With a display of 800 by 600, a = 0.5 and b = 0.6 put the leg's end at (200, 180).
    const Vec3 end{float(w) * a * 0.5f, float(h) * b * 0.5f, 0.0f};
    const Vec3 middle{float(w) * c * 0.5f, float(h) * d * 0.5f, 0.0f};
    auto* motion = new BezierMotion;
    role.registerObject(motion);
    motion->setSpeed(float(rate), true);
    motion->rpcNetPostReplicate();
    motion->rpcNetOnInitialState();
    motion->addPoint(from, kUpwardHandle);
    // The middle point's handle runs from start to end, so the path crosses it heading along that
    // line.
    motion->addPoint(middle, {end.x - from.x, end.y - from.y, end.z - from.z});
    motion->addPoint(end, kUpwardHandle);
    // Without a node, the motion is registered and replicated but never attached.
    if (node)
        node->rpcAddChild(motion);
    const float e = role.random.getF(1.0f);
    const float f = role.random.getF(1.0f);
    // With w 800, e = 0.25 gives leftX -300 and f = 0.5 gives rightX 200.
    const float leftX = float(w) * (e - 1.0f) * 0.5f;
    const float rightX = float(w) * f * 0.5f;
    for (ChildIterator walk(this); !walk.done(); walk.next()) {
        auto* arm = dynamic_cast<Tentacle*>(walk.current());
        if (!arm)
            continue;
        AttachNode* root = arm->attachNode();
        // Arms whose node sits left of the saucer aim at leftX; the rest, and any without a node,
        // aim at rightX. All aim at the bottom edge, y = -h/2, at the leg's rate.
        const float x = root && root->localPosition.x < 0.0f ? leftX : rightX;
        arm->aim({x, -float(h / 2), 0.0f}, float(rate));
    }
}

void UfoBoss::local_onStateChange()
{
    // A boss without a Tuning never moves through its states.
    if (!pTuning)
        return;
    const Tuning& tuning = *pTuning;
    switch (state) {
    case STATE_FLY:
        startLeg(tuning.legRate);
        if (onClient() && engineSound)
            engineSound->setFrequency(kFlyingPitch, 1.0);
        // The aim state follows after 1 / legRate seconds; a rate of 0.25 waits 4 s.
        rpcSetState(STATE_AIM, 1.0 / tuning.legRate);
        break;
    case STATE_AIM:
        volley = 0;
        {
            ExecutesOnClientScope serverOnly;
            if (!serverOnly.bClient)
                aimGuns(kFirstAimRate);
        }
        if (onClient() && engineSound)
            engineSound->setFrequency(kStoppedPitch, 0.25);
        rpcSetState(STATE_FIRE, kFirstAimDelay);
        break;
    case STATE_FIRE:
        {
            ExecutesOnClientScope serverOnly;
            if (!serverOnly.bClient)
                fireGuns();
        }
        // Counted on every machine that runs this entry, not only where the guns fire.
        volley++;
        rpcSetState(STATE_REAIM, tuning.postVolleyDelay);
        break;
    case STATE_REAIM:
        // With volleysPerStop 3, the boss fires three volleys and re-aims between them, then flies
        // on.
        if (volley < tuning.volleysPerStop) {
            {
                ExecutesOnClientScope serverOnly;
                if (!serverOnly.bClient)
                    aimGuns(kReaimRate);
            }
            rpcSetState(STATE_FIRE, tuning.reaimDelay);
        } else {
            // At once on every machine: the next leg starts inside this entry.
            rpcSetState(STATE_FLY, 0.0);
        }
        break;
    default:
        break;
    }
}

bool UfoBoss::findPlayer(Vec3& at)
{
    // Looks up a random player's ship; returns false and leaves at unchanged when there is no
    // root, player or ship.
    MyRootObject* root = worldRoot();
    PlayerInfo* player = root ? root->findRandomPlayerInfo_local() : nullptr;
    PlayerObject* ship = player ? player->getShip() : nullptr;
    if (!ship)
        return false;
    at = ship->position;
    return true;
}

void UfoBoss::aimGun(int32_t index, const Vec3& point, double rate)
{
    if (Tentacle* arm = gun(index))
        arm->aim(point, float(rate));
}

void UfoBoss::fireGun(int32_t index)
{
    if (Tentacle* arm = gun(index))
        arm->fire(arm->position.x, arm->position.y, arm->position.z, arm->rotation.z);
}

Vec3 UfoBoss::lowerLeft()
{
    // 0.4 of the width left of centre, on the bottom edge: with 800 by 600 that is (-320, -300).
    return {float(double(designDisplayWidth()) * -0.8 * 0.5), -float(designDisplayHeight() / 2), 0.0f};
}

Vec3 UfoBoss::lowerRight()
{
    return {float(double(designDisplayWidth()) * 0.8 * 0.5), -float(designDisplayHeight() / 2), 0.0f};
}

// --- Tick and drawing -----------------------------------------------------------------

void UfoBoss::tick(double time, double dt)
{
    // The group tick runs on every machine; everything below runs on clients only.
    EnemyGroup::tick(time, dt);
    if (!onClient())
        return;
    // bodyPhase stays in [0, 1); at four cycles a second, a dt of 0.1 advances it by 0.4.
    bodyPhase = float(std::fmod(double(bodyPhase) + dt * kBodyCyclesPerSecond, 1.0));
    const int32_t frames = bodyFrames ? int32_t(bodyFrames->skins.size()) : 0;
    // As in phaseFrame, (frames - 1) × phase stays below the last frame; with no frames, the range
    // check skips setSkin.
    const int32_t frame = int32_t(float(frames - 1) * bodyPhase);
    if (frame >= 0 && frame < frames)
        body.setSkin(bodyFrames->skins[size_t(frame)]);
    body.position = position;
    body.rotation = rotation;
    body.scale = scale;
    body.updateXform();
    AudioMixer* mixer = KivAudio::activeMixer();
    if (!engineSound || !mixer)
        return;
    const float halfWidth = float(designDisplayWidth() / 2);
    // Pan follows x across the display: with w 800, x 200 gives g 0.75 and pan 0.5. The clamps
    // hold pan in [-1, 1] when the saucer is off screen.
    const float g = std::clamp((position.x + halfWidth) / (halfWidth + halfWidth), 0.0f, 1.0f);
    mixer->setAttribute(engineSound->channel, AudioMixer::ATTRIB_PAN, std::clamp(2.0f * g - 1.0f, -1.0f, 1.0f));
}

void UfoBoss::render()
{
    // The body draws after the enemy, over it.
    Enemy::render();
    body.render();
}

// --- Hits and death ---------------------------------------------------------------------

void UfoBoss::onHitEffect(float x, float, float, bool bKilled)
{
    // As on the sphereship, the killing hit gets no ricochet, and ricochets show on clients only.
    if (!bKilled && onClient())
        ricochet.onHit(x, runningTime());
}

void UfoBoss::onKilled(GameObject* killer)
{
    Enemy::onKilled(killer);
    WorldController* controller = WorldController::current();
    // Every enemy shot is cleared when the boss dies, on each machine that has a shot layer.
    if (KivBase* shots = controller ? controller->layer(WorldController::LAYER_ENEMY_SHOT) : nullptr)
        shots->rpcDestroyChildren();
    if (!onClient())
        return;
    Projectile::addEffect(makeSmokeBurst(20, position, 50.0f, 500.0f, 0.0f, 2.0f * std::numbers::pi_v<float>, 5.0f, 10.0f, 0xFF60C0C0u, 0.25,
                                         0.5));
    Projectile::addEffect(new FlareSparks(20, position, 300.0f, 500.0f, 0.0f, 2.0f * std::numbers::pi_v<float>, 0xFF80FF00u, 5.0f, 0.4));
    Projectile::addEffect(makeSmokeBurst(10, position, 50.0f, 200.0f, 0.0f, 2.0f * std::numbers::pi_v<float>, 3.0f, 6.0f, 0xFF80FF00u, 0.3,
                                         0.6));
    playSoundPanned(u"explosionBoss", position.x, 0.0f, 0.0f);
    if (controller)
        controller->shakeCameras(0.12f, 2.5f);
}

// --- Replication ------------------------------------------------------------------------

void UfoBoss::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    // Values pass through copies, so on reading they are checked before any field changes.
    int32_t sentState = state;
    packet.doInt(sentState);
    float sentTime = float(timeInState);
    // The time in state travels as a 16-bit float and loses precision.
    packet.doFloat16(sentTime);
    int32_t sentVolley = volley;
    packet.doInt(sentVolley);
    std::vector<Tentacle*> arms;
    // One pointer per gun, in index order; both ends must agree on gunCount, which comes from the
    // Tuning.
    for (int32_t i = 0; i < gunCount(); ++i) {
        Tentacle* arm = gun(i);
        packet.doPointer(arm);
        arms.push_back(arm);
    }
    // A writer is done here, and a failed read leaves the boss as it was.
    if (packet.bWriting || packet.hasError())
        return;
    const int32_t volleys = pTuning ? pTuning->volleysPerStop : 0;
    // A state outside 0 to STATE_REAIM, or a volley count above volleysPerStop, marks the packet
    // bad; without a Tuning, any volley above 0 does.
    if (sentState < 0 || sentState > STATE_REAIM || sentVolley < 0 || sentVolley > volleys) {
        packet.setError();
        return;
    }
    state = sentState;
    timeInState = sentTime;
    volley = sentVolley;
    // Arm links are replaced only after the checks pass.
    for (size_t i = 0; i < arms.size(); ++i)
        guns[i]->setTarget(arms[i]);
}
