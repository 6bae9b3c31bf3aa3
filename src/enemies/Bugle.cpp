/*
 * Runs the bugle's beep-and-zap cycle on every machine. construct sends a remote call whose local
 * half builds the parts, fixes the facing and heading, and starts the warning state after the
 * first delay. Each state change books the next: warning becomes firing after half a second, and
 * firing becomes warning again after the period, so one cycle lasts the period plus half a second.
 * Only the server works out which ship the zap crosses and sends zapHit; clients draw the beam,
 * flashes and sparks and play the sounds. Replication carries the state, its time, the facing and
 * the period, and post-replication redraws the facing.
 */
#include "enemies/Bugle.h"

#include "core/ChildIterator.h"
#include "core/ExecutesOnClientScope.h"
#include "core/GlobalRandom.h"
#include "core/Packet.h"
#include "enemies/BugleConstructCall.h"
#include "enemies/BugleZapHitCall.h"
#include "net/SpawnableClasses.h"
#include "weapons/Projectile.h"
#include "world/AttachNode.h"
#include "world/ComponentRef.h"
#include "world/EffectDetail.h"
#include "world/EffectSpawners.h"
#include "world/FlareSparks.h"
#include "world/HitCircle.h"
#include "world/LaserBeam.h"
#include "world/WorldController.h"

#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(Bugle, Enemy, RuntimeClass::nameToClassID(u"Bugle"))
KIV_SPAWNABLE(Bugle)

namespace {

// The warning flash sits this far above the bugle.
constexpr float kFlashHeight = 58.0f;

// The value as it travels in a 16-bit float.
double asSent(double value)
{
    return double(Packet::roundedFloat16(float(value)));
}

}  // namespace

// The zap reaches as far as the design display is wide, so it spans a screen's width ahead of the
// muzzle.
Bugle::Bugle() : zapLength(float(designDisplayWidth()))
{
    useSprite(u"bugle:0");
    pointValue = 15000;
    lootProbability[LOOT_ATOM] = 1.0f / 30.0f;
    lootCount[LOOT_ATOM] = 1;
}

// --- Construction ----------------------------------------------------------------------

void Bugle::construct(int32_t newFacing, double firstDelay, double period)
{
    BugleConstructCall call;
    call.target = this;
    call.facing = newFacing;
    call.firstDelay = firstDelay;
    call.period = period;
    call.callRemote();
}

void Bugle::local_construct(int32_t newFacing, double firstDelay, double period)
{
    createParts();
    // The clients get both times as 16-bit floats: the server keeps the same
    // values, so every machine holds one period.
    firstDelay = asSent(firstDelay);
    firePeriod = asSent(period);
    facing = newFacing;
    // Facing 1 points the heading along +x (0 radians); every other facing, -1 included, points it
    // along -x (pi); headingVector is that direction in the plane.
    heading = facing == 1 ? 0.0f : std::numbers::pi_v<float>;
    headingVector = {std::cos(heading), std::sin(heading), 0.0f};
    // Tougher on later planets: step 0 gives 500 hit points, step 2 gives 800.
    setHitPoints(500 + 150 * planetStep());
    addHitCircle(-15.0f, -12.0f, 25.0f);
    // The cycle starts here, with the first beep after the rounded first delay.
    rpcSetState(STATE_WARNING, firstDelay);
}

void Bugle::faceItsWay()
{
    // Only a bugle facing -1 is drawn mirrored; any other facing is drawn
    // as it is (a scale of 0 or 5 from a peer would squash or blow it up).
    scale = {facing == -1 ? -1.0f : 1.0f, 1.0f, 1.0f};
    updateXform();
}

// --- The warning and firing cycle ------------------------------------------------------------

void Bugle::local_onStateChange()
{
    switch (state) {
    case STATE_WARNING:
        if (onClient()) {
            const Vec3 above{position.x, position.y + kFlashHeight, position.z};
            addChild(spawnFlare(above, 0xFFFFFFFFu, 3, 2.5, 1.0f));
            playSoundPanned(u"bugleBeep", position.x, 0.0f, 0.0f);
        }
        // Each state books the next, so warning and firing alternate for good: with a period of 2,
        // the bugle zaps every 2.5 seconds.
        rpcSetState(STATE_FIRING, kWarningSeconds);
        break;
    case STATE_FIRING: {
        {
            // The block runs only where bClient is false, so only the server starts the attack.
            ExecutesOnClientScope serverOnly;
            if (!serverOnly.bClient)
                rpcAttack(position.x, position.y, position.z, 0);
        }
        rpcSetState(STATE_WARNING, firePeriod);
        break;
    }
    default:
        break;
    }
}

// --- Tick ----------------------------------------------------------------------------------

void Bugle::tick(double time, double dt)
{
    // While attached, the node is ticked first and the bugle takes its position.
    if (AttachNode* node = attachNode()) {
        node->tick(time, dt);
        position = node->position;
        updateXform();
    }
    const Vec3 flashAt{position.x, position.y + kFlashHeight, position.z};
    // Every Renderable child, the warning flashes among them, is moved 58 units above the bugle
    // each tick, so a flash follows a moving bugle.
    for (ChildIterator walk(this); !walk.done(); walk.next()) {
        if (auto* flash = dynamic_cast<Renderable*>(static_cast<KivBase*>(walk.current()))) {
            flash->position = flashAt;
            flash->updateXform();
        }
    }
    Enemy::tick(time, dt);
}

// --- Replication ------------------------------------------------------------------------------

void Bugle::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    // Fields go in one fixed order for writing and reading: state, time in state, facing, period.
    // The state and the 16-bit floats pass through locals, so a reader can check them before they
    // land.
    int32_t readState = state;
    packet.doInt(readState);
    float time = float(timeInState);
    packet.doFloat16(time);
    packet.doInt(facing);
    float period = float(firePeriod);
    packet.doFloat16(period);
    // A writer is done here; a reader whose packet has an error keeps its old state, time and
    // period.
    if (packet.bWriting || packet.hasError())
        return;
    // A state outside 0 to 2 fails the whole packet rather than being clamped.
    if (readState < STATE_IDLE || readState > STATE_FIRING) {
        packet.setError();
        return;
    }
    state = readState;
    timeInState = double(time);
    firePeriod = double(period);
}

void Bugle::netPostReplicate()
{
    Enemy::netPostReplicate();
    faceItsWay();
}

// --- The zap -------------------------------------------------------------------------------------

Vec3 Bugle::muzzle() const
{
    // The muzzle sits 48 to the right of and 15 below the centre in the bugle's own space; under
    // the mirrored scale of facing -1 it lands on the left.
    return xform.transformCoord({48.0f, -15.0f, 0.0f});
}

// along is the circle centre's distance along the zap, and across is its distance off it in the
// plane. For example, from the origin with heading 0, length 800 and radius 25: a circle at (300,
// 20) gives along 300 and across 20, so it is crossed; one at (300, 30) gives across 30 and is
// missed.
bool Bugle::zapCrosses(const Vec3& from, float zapHeading, float length, const Vec3& centre, float radius)
{
    const float ux = std::cos(zapHeading), uy = std::sin(zapHeading);
    const float dx = centre.x - from.x, dy = centre.y - from.y, dz = centre.z - from.z;
    const float along = dx * ux + dy * uy;
    if (along < -radius || along > radius + length)
        return false;
    // A circle lying over the muzzle itself counts, with z included in that distance.
    if (along < radius && dx * dx + dy * dy + dz * dz < radius * radius)
        return true;
    if (along < 0.0f)
        return false;
    const float across = std::fabs(dx * std::cos(zapHeading + std::numbers::pi_v<float> / 2.0f) + dy * std::sin(zapHeading + std::numbers::pi_v<float> / 2.0f));
    return radius > across;
}

HitCircle* Bugle::firstCrossed(const Vec3& from) const
{
    KivBase* players = Projectile::playerList();
    if (!players)
        return nullptr;
    // The first crossing circle in list order wins, which need not be the nearest ship.
    for (ChildIterator walk(players); !walk.done(); walk.next()) {
        HitCircle* circle = static_cast<ComponentRef*>(walk.current())->circle();
        if (Projectile::isUsable(circle) && zapCrosses(from, heading, zapLength, circle->centre, circle->radius))
            return circle;
    }
    return nullptr;
}

void Bugle::attack(float, float, float, int32_t)
{
    // The coordinates and code passed in are unused; the muzzle and heading decide the zap.
    const Vec3 from = muzzle();
    {
        ExecutesOnClientScope serverOnly;
        if (!serverOnly.bClient)
            if (HitCircle* circle = firstCrossed(from))
                zapHit(circle);
    }
    // The server stops here; the beam and the sound are client-only.
    if (!onClient())
        return;
    Projectile::addEffect(new LaserBeam(from, zapLength, heading), WorldController::LAYER_LOW_EFFECTS);
    playSoundPanned(u"bugleZap", position.x, 0.0f, 0.0f);
}

void Bugle::zapHit(HitCircle* circle)
{
    BugleZapHitCall call;
    call.target = this;
    call.circle = circle;
    call.callRemote();
}

void Bugle::local_zapHit(HitCircle* circle)
{
    // A null circle, or one without an owner, does nothing; otherwise the owner takes 100 damage
    // of kind 2 at the circle's centre.
    if (GameObject* ship = circle ? circle->owner : nullptr)
        ship->hit(this, kZapDamage, kZapDamageKind, circle->centre.x, circle->centre.y, circle->centre.z, circle);
}

// --- Hits and death ------------------------------------------------------------------------------

void Bugle::onHitEffect(float x, float, float, bool bKilled)
{
    // The killing hit gets no ricochet; onKilled makes its own effects.
    if (!bKilled && onClient())
        ricochet.onHit(x, runningTime());
}

void Bugle::onKilled(GameObject* killer)
{
    Enemy::onKilled(killer);
    if (!onClient())
        return;
    // 5 sparks at effect detail 0, 10 otherwise.
    const int32_t sparks = effectDetailLevel() == 0 ? 5 : 10;
    Projectile::addEffect(new FlareSparks(sparks, position, 100.0f, 200.0f, 0.0f, 2.0f * std::numbers::pi_v<float>, 0xFF8080FFu, 5.0f, 1.0));
    playSoundPanned(u"explosionSmall", position.x, -0.25f, 0.0f);
}
