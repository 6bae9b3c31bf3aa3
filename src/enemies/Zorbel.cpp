/*
 * Drives a bird enemy that rides an attach node, bobs with its wing beat, blinks, drops eggs when
 * it attacks, and rarely wears a special skin that carries big coins. construct sends a remote
 * call whose body is local_construct, which picks the skin through another remote call.
 * netReplicate carries the skin and the upright flag, and netPostReplicate then sets points, loot
 * and the sprite. Looks that need not match between machines come from lookRandom; the skin and
 * the flap phase come from the role's generator.
 */
#include "enemies/Zorbel.h"

#include "core/ErrorManager.h"
#include "core/ExecutesOnServerScope.h"
#include "core/FormatString.h"
#include "core/GlobalRandom.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "enemies/Egg.h"
#include "enemies/ZorbelConstructCall.h"
#include "enemies/ZorbelSetSkinCall.h"
#include "enemies/ZorbelSetUprightCall.h"
#include "media/Skin.h"
#include "media/Texture.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/Projectile.h"
#include "world/AttachNode.h"
#include "world/EffectDetail.h"
#include "world/EffectSpawners.h"
#include "world/Feather.h"
#include "world/WorldController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(Zorbel, Enemy, RuntimeClass::nameToClassID(u"Zorbel"))
KIV_SPAWNABLE(Zorbel)

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Scales a global random draw by 1/65536. It is used for looks only: blinking, the feather, the
// starting phase.
float lookRandom()
{
    return float(globalRandomDraw()) / 65536.0f;
}

// The skin of the planet's birds, planets 0 to 13.
constexpr int32_t kPlanetSkins[] = {0, 0, 3, 6, 9, 12, 12, 15, 18, 21, 0, 0, 24, 24};

}  // namespace

Zorbel::Zorbel()
    : wingSprite(static_cast<Texture*>(ResourceManager::active()->find(true, u"zorbelWings")))
{
    // The same draw sets how long a blink lasts. One bird in twenty keeps its eyes shut 1.5 s;
    // otherwise a draw of 0.5 gives 0.05 + 0.1 = 0.15 s.
    const float length = lookRandom();
    // Only a starting value; local_construct replaces it with a draw from the role's generator.
    flapPhase = lookRandom();
    blinkDuration = lookRandom() < 0.05f ? 1.5f : 0.05f + 0.2f * length;
    wings.bSkipVisibility = true;
    blink.bSkipVisibility = true;
    blink.setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, u"zorbelBlink:0")));
}

Zorbel::~Zorbel() = default;

// --- Construction ----------------------------------------------------------------

void Zorbel::construct()
{
    ZorbelConstructCall call;
    call.target = this;
    call.callRemote();
}

void Zorbel::local_construct()
{
    createParts();
    // Hit points grow with the planet step: step 2 gives 300.
    setHitPoints(100 * (planetStep() + 1));
    NetRole& role = *NetRole::current();
    int32_t skin;
    // The special bird always drops three big coins. Its skin sticks, because local_setSkin never
    // replaces the special skin.
    if (role.random.getI(kSpecialOdds) == 0) {
        lootProbability[LOOT_COIN_BIG] = 1.0f;
        lootCount[LOOT_COIN_BIG] = 3;
        skin = kSpecialSkin;
    } else {
        WorldController* controller = WorldController::current();
        skin = planetSkin(controller ? controller->planet : 0);
    }
    setSkin(skin);
    // The hit circle sits 8 below the centre, and its radius follows the body scale.
    addHitCircle(0.0f, -8.0f, 16.0f * bodyScale);
    flapPhase = role.random.getF(1.0f);
}

int32_t Zorbel::planetSkin(int32_t planet)
{
    // The clamp keeps any planet inside the table: planet 20 reads entry 13, planet -1 reads entry
    // 0.
    return kPlanetSkins[std::clamp(planet, 0, int32_t(std::size(kPlanetSkins)) - 1)];
}

void Zorbel::setSkin(int32_t skin)
{
    ZorbelSetSkinCall call;
    call.target = this;
    call.skin = skin;
    call.callRemote();
}

void Zorbel::local_setSkin(int32_t skin)
{
    // Once the special skin is set, later calls keep it but still refresh the sprite.
    if (skinEnum != kSpecialSkin)
        skinEnum = skin;
    updateSkinEnum();
}

void Zorbel::setUpright(bool bValue)
{
    ZorbelSetUprightCall call;
    call.target = this;
    call.bUpright = bValue;
    call.callRemote();
}

void Zorbel::updateSkinEnum()
{
    // An index outside 0 to kSkinCount-1 is reported before the body sprite is chosen by that
    // index.
    if (skinEnum < 0 || skinEnum >= kSkinCount)
        KIV_ERROR(u"Unknown skin.");
    useSprite(formatString(u"zorbelBody:%d", skinEnum));
    updateXform();
}

// --- Replication ----------------------------------------------------------------------

void Zorbel::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    // The skin is read into a copy, so a bad value from the packet never reaches skinEnum; the
    // order (Enemy fields, skin, upright) must match on both ends.
    int32_t skin = skinEnum;
    packet.doInt(skin);
    packet.doBool(bUpright);
    if (packet.bWriting || packet.hasError())
        return;
    if (skin < 0 || skin >= kSkinCount) {
        packet.setError();
        return;
    }
    skinEnum = skin;
}

void Zorbel::netPostReplicate()
{
    Enemy::netPostReplicate();
    // Recomputed after every replication, so these values need not travel in the packet.
    actionIntervalMin = 3.0;
    actionIntervalMax = 30.0;
    const int32_t step = planetStep();
    // Step 2 gives 1200 points.
    pointValue = 100 * (10 + step);
    WorldController* controller = WorldController::current();
    const float p = controller ? controller->gameProgress : 0.0f;
    // Game progress raises the rare drops: at 0 an atom comes 1 time in 45 and a gift 1 in 50; at
    // 1 both come 1 in 30.
    lootProbability[LOOT_ATOM] = 1.0f / (45.0f - 15.0f * p);
    lootProbability[LOOT_GIFT] = 1.0f / (50.0f - 20.0f * p);
    lootProbability[LOOT_FOOD1] = 1.0f / 70.0f;
    lootProbability[LOOT_FOOD_MIXED] = 0.05f;
    lootProbability[LOOT_FOOD0] = 0.8f;
    for (int32_t kind : {LOOT_ATOM, LOOT_GIFT, LOOT_FOOD1, LOOT_FOOD_MIXED, LOOT_FOOD0})
        lootCount[size_t(kind)] = 1;
    updateSkinEnum();
}

// --- Tick and drawing -----------------------------------------------------------------

void Zorbel::tick(double time, double dt)
{
    // The node ticks first, so the bird follows its new position in the same frame.
    AttachNode* node = attachNode();
    if (node)
        node->tick(time, dt);
    flapPhase += flapRate * float(dt);
    // Keeps the phase in [0, 1): 1.3 becomes 0.3.
    flapPhase -= std::floor(flapPhase);
    const float c = std::cos(2.0f * kPi * flapPhase);
    // A triangle wave, 0 to 1 and back to 0. At phase 0.25 with 5 wing frames it gives w 0.5 and
    // frame int(0.5 × 4) = 2.
    const float w = 2.0f * std::min(flapPhase, 1.0f - flapPhase);
    const int32_t wingFrames = wingSprite ? int32_t(wingSprite->skins.size()) : 0;
    const int32_t wingFrame = std::clamp(int32_t(w * float(wingFrames - 1)), 0, std::max(wingFrames - 1, 0));
    if (node) {
        heading = node->angle;
        headingVector = {std::cos(heading), std::sin(heading), 0.0f};
        position = {node->position.x, node->position.y - 4.0f * c + hitJolt.value, node->position.z};
    }
    // The body squashes with the beat: at c = 1 the width is ×33/32 and the height ×32/33.
    scale = {bodyScale * (1.0f + c / 32.0f), bodyScale / (1.0f + c / 32.0f), 1.0f};
    // Upright birds only rock with the heading; others turn so the sprite faces along it.
    rotation = {0.0f, 0.0f, bUpright ? -0.5f * std::cos(heading) : heading - kPi / 2.0f};
    updateXform();
    {
        // Only clients set up the wing sprite; a server or an empty wing sheet skips it.
        ExecutesOnServerScope clientOnly;
        if (!clientOnly.bServer && wingFrames > 0) {
            wings.setSkin(wingSprite->skins[size_t(wingFrame)]);
            wings.position = position;
            wings.rotation = rotation;
            wings.scale = scale;
            wings.updateXform();
        }
    }
    blinkTimer -= dt;
    if (blinkTimer <= 0.0)
        blinkTimer = 0.2 + 1.8 * double(lookRandom());
    hitJolt.tick(time, dt);
    Enemy::tick(time, dt);
}

void Zorbel::render()
{
    wings.render();
    Enemy::render();
    // The eyes are shut while the countdown is below blinkDuration: with 0.15 s, in the last 0.15
    // s of each cycle, and only at effect detail 1 or more.
    if (effectDetailLevel() < 1 || !(double(blinkDuration) > blinkTimer))
        return;
    blink.position = position;
    blink.rotation = rotation;
    blink.scale = scale;
    blink.updateXform();
    blink.render();
}

// --- Hits, death and eggs ---------------------------------------------------------------

void Zorbel::jolt(InterpolatedValue& hitJolt)
{
    // Snaps the offset to 8 and eases it back to 0; tick adds it to the height.
    hitJolt.value = hitJolt.start = hitJolt.target = 8.0f;
    hitJolt.progress = 0.0f;
    hitJolt.setTarget(0.0f, 0.0f);
}

void Zorbel::pluck(float x, double& lastPluckTime)
{
    const double now = runningTime();
    // At most one pluck sound every half second; earlier hits are silent.
    if (!(now > lastPluckTime + 0.5))
        return;
    static const char16_t* const kPlucks[6] = {u"zorbPluck1", u"zorbPluck2", u"zorbPluck3",
                                               u"zorbPluck4", u"zorbPluck5", u"zorbPluck6"};
    playSoundPanned(kPlucks[globalRandomDraw() % 6], x, 0.0f, 0.2f);
    lastPluckTime = now;
}

void Zorbel::dieEffects(const Vec3& where, int32_t smokeCount)
{
    // Only clients show smoke, feathers and cries; a server returns at once.
    if (!onClient())
        return;
    Projectile::addEffect(
        makeSmokeBurst(smokeCount, where, 10.0f, 50.0f, 0.0f, 2.0f * kPi, 1.5f, 3.0f, 0xFFFFFFFFu, 1.0, 2.0),
        WorldController::LAYER_TOP_EFFECTS);
    if (effectDetailLevel() >= 1) {
        const float direction = 2.0f * kPi * lookRandom();
        Projectile::addEffect(new Feather(where, direction, 25.0f + 25.0f * lookRandom()),
                              WorldController::LAYER_TOP_EFFECTS);
    }
    static const char16_t* const kCries[6] = {u"zorbDie1", u"zorbDie2", u"zorbDie3",
                                              u"zorbDie4", u"zorbDie5", u"zorbDie6"};
    playSoundPanned(kCries[globalRandomDraw() % 6], where.x, 0.0f, 0.2f);
}

void Zorbel::layEgg(float x, float y)
{
    WorldController* controller = WorldController::current();
    KivBase* shots = controller ? controller->layer(WorldController::LAYER_ENEMY_SHOT) : nullptr;
    // Without a controller or an enemy-shot layer no egg is laid.
    if (!shots)
        return;
    NetRole& role = *NetRole::current();
    auto* egg = new Egg;
    // The egg is registered before it is launched and announced, and added to the layer last.
    role.registerObject(egg);
    // At progress 0 the speed is 50 plus up to 50; at progress 1 it is 50 plus up to 250.
    const float speed = 50.0f + role.random.getF(50.0f + 200.0f * controller->gameProgress);
    egg->launch(x, y, -kPi / 2.0f, speed, true, false);
    egg->rpcNetPostReplicate();
    egg->rpcNetOnInitialState();
    shots->rpcAddChild(egg);
    playSoundPanned(u"eggDrop", x, -0.25f, 0.25f);
}

void Zorbel::onHitEffect(float x, float, float, bool bKilled)
{
    // A killing hit gets no jolt or pluck; onKilled plays the death effects instead.
    if (bKilled)
        return;
    jolt(hitJolt);
    pluck(x, lastPluckTime);
}

void Zorbel::onKilled(GameObject* killer)
{
    Enemy::onKilled(killer);
    dieEffects(position, 4);
}

void Zorbel::attack(float x, float y, float, int32_t)
{
    // The egg starts 10 below the attack point.
    layEgg(x, y - 10.0f);
}
