/*
 * The base of the enemies. Each enemy links to two networked parts, an attach node that places it
 * and a plain holder for its loot, and destroys both with itself. On the server its tick schedules
 * attacks in bursts, and it ends the enemy when a node flagged to remove its owner runs out of
 * children. A hit reduces hit points by kind masks, difficulty and player count. A kill scores and
 * counts, and after the body ends, carried or rolled loot moves into the pickup layer. Changes
 * other machines must see go out as remote calls whose local_ halves do the work.
 */
#include "enemies/Enemy.h"

#include "app/ProfileData.h"
#include "core/ExecutesOnClientScope.h"
#include "core/FormatString.h"
#include "core/GlobalRandom.h"
#include "core/KivCore.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "core/TimeKeeper.h"
#include "enemies/EnemyAddLootCall.h"
#include "enemies/EnemyAttackCall.h"
#include "enemies/EnemyCreatePartsCall.h"
#include "enemies/EnemyGroup.h"
#include "enemies/EnemyOnHitEffectCall.h"
#include "enemies/EnemyOnKilledCall.h"
#include "enemies/EnemySetHitPointsCall.h"
#include "engine/Kiv.h"
#include "media/FontGDI.h"
#include "media/Skin.h"
#include "media/TextAlignment.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/CollectibleAtom.h"
#include "weapons/CollectibleCoin.h"
#include "weapons/CollectibleFood.h"
#include "weapons/CollectibleGift.h"
#include "world/AttachNode.h"
#include "world/HitCircle.h"
#include "world/MyRootObject.h"
#include "world/PlayerInfo.h"
#include "world/WorldController.h"
#include "world/WorldPresentation.h"
#include "world/WorldProfile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

KIV_REGISTER_GAME_CLASS(Enemy, GameObject, RuntimeClass::nameToClassID(u"Enemy"))
KIV_SPAWNABLE(Enemy)

namespace {

// One draw of the global generator as a real in [0, 1), single precision.
float lookRandom()
{
    return float(globalRandomDraw()) / 65536.0f;
}

// A sum of counters that wraps as the stored counters do.
int32_t wrappingAdd(int32_t counter, int32_t value)
{
    // Adding as unsigned wraps modulo 2^32 instead of overflowing a signed int: INT32_MAX + 1
    // comes back as INT32_MIN.
    return int32_t(uint32_t(counter) + uint32_t(value));
}

}  // namespace

Enemy::Enemy()
{
    // In the enemy debug mode the debug sprite is set first; a subclass calling useSprite in its
    // own constructor replaces it.
    if (kivCore && (kivCore->debugLevel & kDebugShowEnemies))
        useSprite(u"debugGroup:0");
    // Starts at (0, -1024, 0), with its transform updated, until construct or its node places it.
    position = {0.0f, -1024.0f, 0.0f};
    updateXform();
}

Enemy::~Enemy()
{
    // Each link is cleared before its part is destroyed, so the enemy no longer names a part that
    // is going away.
    if (KivBase* holder = lootHolder()) {
        lootLink.setTarget(nullptr);
        holder->destroy();
    }
    if (AttachNode* node = attachNode()) {
        attachLink.setTarget(nullptr);
        node->destroy();
    }
}

AttachNode* Enemy::attachNode() const
{
    return static_cast<AttachNode*>(attachLink.pTarget);
}

// --- Parts --------------------------------------------------------------------

void Enemy::createParts()
{
    // Needs a current net role. The node is registered and gets its construct, post-replicate and
    // initial-state calls; the holder is only registered.
    NetRole* role = NetRole::current();
    auto* node = new AttachNode;
    attachLink.setTarget(node);
    role->registerObject(node);
    node->construct();
    node->rpcNetPostReplicate();
    node->rpcNetOnInitialState();
    auto* holder = new KivBase;
    lootLink.setTarget(holder);
    role->registerObject(holder);
    // Only enemies flagged to count add to the spawned statistic, matching the killed count in
    // onKilled.
    if (bCountsAsSpawned)
        if (WorldController* controller = WorldController::current())
            controller->statistics.enemiesSpawned++;
}

void Enemy::useSprite(const std::u16string& frameName)
{
    setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, frameName)));
}

MyRootObject* Enemy::worldRoot()
{
    NetRole* role = NetRole::current();
    return role ? dynamic_cast<MyRootObject*>(role->root) : nullptr;
}

int32_t Enemy::playerCount()
{
    MyRootObject* root = worldRoot();
    // At least 1, even with no role or world root, so damage scaling sees 1 + 0.5 * 0 = 1 at
    // worst.
    return std::max(root ? root->countPlayers() : 1, 1);
}

int32_t Enemy::planetStep()
{
    WorldController* controller = WorldController::current();
    // Planets 1 and below give step 0; planet 4 gives 3.
    return std::max((controller ? controller->planet : 0) - 1, 0);
}

double Enemy::runningTime()
{
    if (!kivCore)
        return 0.0;
    // The time keeper's time is preferred, then the core timer's current time, and 0 with no core.
    return kivCore->pTimeKeeper ? kivCore->pTimeKeeper->getTime() : kivCore->timer.currentTime;
}

bool Enemy::onClient()
{
    NetRole* role = NetRole::current();
    // With no role, this is not counted as a client.
    return role && !role->bIsServer;
}

// --- Tick and drawing -----------------------------------------------------------

void Enemy::tick(double time, double dt)
{
    {
        // The scope tells whether this code runs on a client; this block is the server's part of
        // the tick.
        ExecutesOnClientScope serverOnly;
        if (!serverOnly.bClient) {
            AttachNode* node = attachNode();
            // A node flagged to remove its owner marks the enemy dead once the node has no
            // children left.
            if (node && node->bRemoveOwnerWhenDone && !node->getFirstChild())
                bDead = true;
            scheduleAttacks(time);
        }
    }
    // The base tick runs on every machine, after the server's work.
    KivBase::tick(time, dt);
}

void Enemy::scheduleAttacks(double time)
{
    // A zero, negative or NaN minimum interval turns attacks off.
    if (!(actionIntervalMin > 0.0))
        return;
    // A nextActionTime of 0 means not yet scheduled. The first attack is then set after
    // actionInitialDelay if that is positive, otherwise after a random pause, and nothing fires on
    // this tick.
    if (nextActionTime == 0.0) {
        nextActionTime = actionInitialDelay > 0.0 ? time + actionInitialDelay : time + randomPause();
        return;
    }
    if (!(time > nextActionTime))
        return;
    rpcAttack(position.x, position.y, position.z, 0);
    burstIndex++;
    // Example, EggShip: 4 per burst, 0.25 apart, so attacks land at about t, t+0.25, t+0.5 and
    // t+0.75; then burstIndex resets and the next burst waits 3.
    if (burstIndex < actionsPerBurst) {
        nextActionTime = time + actionBurstSpacing;
    } else {
        burstIndex = 0;
        nextActionTime = time + randomPause();
    }
}

double Enemy::randomPause() const
{
    const float low = float(actionIntervalMin), high = float(actionIntervalMax);
    // A value from min up to max, in single precision; min 3 and max 3 give exactly 3.
    return double(low + lookRandom() * (high - low));
}

void Enemy::render()
{
    GameObject::render();
    // The node and the hit-point count are drawn only in the enemy debug mode.
    if (!kivCore || !(kivCore->debugLevel & kDebugShowEnemies))
        return;
    if (AttachNode* node = attachNode())
        node->render();
    if (kiv && kiv->pDebugFont)
        kiv->pDebugFont->drawText(position, 0xFFFFFF00, TextAlignment::CENTER | TextAlignment::VCENTER,
                                  formatString(u"%d", hitPoints));
}

// --- Replication ------------------------------------------------------------------

void Enemy::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    KivBase* holder = lootHolder();
    // The order is the wire layout, holder, then node, then hit points, and reader and writer must
    // agree on it.
    packet.doPointer2(holder);
    AttachNode* node = attachNode();
    packet.doPointer(node);
    packet.doInt(hitPoints);
    // When writing, or after a read error, the links are left as they are.
    if (packet.bWriting || packet.hasError())
        return;
    // The holder is a plain container and nothing else.
    if (holder && holder->getRuntimeClass() != &KivBase::classRecord) {
        packet.setError();
        return;
    }
    // The links change only after the checks pass, and a null pointer from the packet clears its
    // link.
    lootLink.setTarget(holder);
    attachLink.setTarget(node);
}

void Enemy::netPostReplicate()
{
    if (WorldController* controller = WorldController::current())
        registerComponents(controller->targetList);
}

// --- Damage --------------------------------------------------------------------------

int32_t Enemy::damageDealt(int32_t amount, float multiplier, bool bImmune, bool bResisted, bool bWeak,
                           int32_t difficulty, int32_t players)
{
    // Example: amount 10, multiplier 1, resisted, difficulty 1, 3 players gives 10 * 0.85 = 8.5,
    // then / 2 = 4.25, then / 2 = 2.125, returned as 2.
    float d = float(amount) * multiplier;
    if (bImmune)
        d = 0.0f;
    if (bResisted)
        d = d * 0.85f;
    if (bWeak)
        d = d * 1.25f;
    d = d / float(difficulty + 1);
    d = d / (1.0f + 0.5f * float(players - 1));
    // A multiplier a peer sent may make the value too large for an int, or
    // not a number at all.
    if (!(d == d))
        return 0;
    if (d >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (d <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return int32_t(d);
}

int32_t Enemy::hit(GameObject* attacker, int32_t amount, int32_t kind, float x, float y, float z, HitCircle* circle)
{
    // An enemy with no hit points left takes nothing and sends nothing.
    if (hitPoints < 1)
        return 0;
    WorldController* controller = WorldController::current();
    // Difficulty is clamped to 0..2, so the difficulty divisor runs from 1 to 3.
    const int32_t difficulty = std::clamp(controller ? controller->difficulty : 0, 0, 2);
    const uint32_t bits = uint32_t(kind);
    // A negative result, from a negative amount or multiplier, is raised to 0.
    const int32_t dealt = std::max(
        damageDealt(amount, circle ? circle->damageMultiplier : 1.0f, (bits & immunityMask) != 0,
                    (bits & resistanceMask) != 0, (bits & weaknessMask) != 0, difficulty, playerCount()),
        0);
    if (controller)
        controller->statistics.damageDealt = wrappingAdd(controller->statistics.damageDealt, std::min(dealt, hitPoints));
    hitPoints -= dealt;
    // The hit effect goes out only for real damage and tells peers whether this hit kills; the
    // kill call comes after it.
    if (dealt > 0)
        rpcOnHitEffect(x, y, z, hitPoints <= 0);
    if (hitPoints <= 0)
        rpcOnKilled(attacker);
    // The floating number shows the full damage dealt, even when it exceeds the hit points that
    // were left.
    showDamage(dealt, x, y);
    return dealt;
}

void Enemy::showDamage(int32_t dealt, float x, float y)
{
    NetRole* role = NetRole::current();
    WorldPresentation* presentation = WorldPresentation::active();
    ProfileData* profile = WorldProfile::current();
    // Shown only on a client, with a presentation and a profile whose local damage-indicator flag
    // is set, with a lifetime of 0.75.
    if (dealt > 0 && role && role->isClient() && presentation && profile &&
        profile->isLocalFlagSet(kDamageIndicatorOption))
        presentation->floatingText(formatString(u"-%d", dealt), 0xFFFF0000, {x, y, 0.0f}, 0.75);
}

// --- Kill flow ---------------------------------------------------------------------

void Enemy::onKilled(GameObject* killer)
{
    {
        ExecutesOnClientScope serverOnly;
        // The server tells the group owning the node, if its parent is an EnemyGroup, then marks
        // the enemy dead and queues the loot drop for when the body ends.
        if (!serverOnly.bClient) {
            AttachNode* node = attachNode();
            if (auto* group = node ? dynamic_cast<EnemyGroup*>(node->parent.pTarget) : nullptr)
                group->onMemberKilled(this);
            bDead = true;
            whenBodyEndsOnServer([](Enemy& enemy) { enemy.dropLoot(); });
        }
    }
    // The killer's owning player gets the points and the kill on each machine this runs on; a
    // killer with no owner gives nothing.
    if (PlayerInfo* player = killer ? killer->findOwner() : nullptr) {
        player->addScore(calcPoints());
        player->onEnemyKilled();
    }
    if (bCountsAsSpawned)
        if (WorldController* controller = WorldController::current())
            controller->statistics.enemiesKilled++;
}

void Enemy::whenBodyEndsOnServer(std::function<void(Enemy&)> work)
{
    ExecutesOnClientScope serverOnly;
    if (serverOnly.bClient)
        return;
    // The closure holds a shared link instead of this, so the work runs only if the link still has
    // a target when the body ends, and runs inside a fresh client-scope check.
    auto self = std::make_shared<ObjectLink>();
    self->setTarget(this);
    NetRole::current()->runWhenBodyEnds([self, work = std::move(work)] {
        if (auto* enemy = static_cast<Enemy*>(self->pTarget)) {
            ExecutesOnClientScope stillServerOnly;
            work(*enemy);
        }
    });
}

// --- Loot -------------------------------------------------------------------------------

void Enemy::dropLoot()
{
    KivBase* holder = lootHolder();
    if (!holder)
        return;
    // An empty holder means no loot was added earlier, so loot is rolled now. Everything the
    // holder then carries moves to the pickup layer, or is destroyed when there is none.
    if (!holder->getFirstChild())
        dropRandomLoot();
    WorldController* controller = WorldController::current();
    KivBase* pickups = controller ? controller->layer(WorldController::LAYER_PICKUP) : nullptr;
    // Each pass removes the first child, so the loop ends once the holder is empty.
    while (KivBase* carried = holder->getFirstChild()) {
        holder->rpcRemoveChild(carried);
        if (pickups)
            pickups->rpcAddChild(carried);
        else
            carried->destroy();
    }
}

void Enemy::dropRandomLoot()
{
    const int32_t players = playerCount();
    bool bExclusiveRolled = false;
    for (int32_t kind = 0; kind < LOOT_KIND_COUNT; ++kind) {
        // Kinds up to LOOT_NONE are exclusive: once one of them wins its roll, the rest of that
        // range is skipped, while later kinds roll on their own.
        if (kind <= LOOT_NONE && bExclusiveRolled)
            continue;
        const float chance = lootProbability[size_t(kind)];
        // A zero, negative or NaN chance takes no draw and never drops; otherwise the kind wins
        // when its chance beats a fresh draw, so 0.1 wins on draws below 0.1.
        if (!(chance > 0.0f) || !(chance > lookRandom()))
            continue;
        if (kind <= LOOT_NONE)
            bExclusiveRolled = true;
        // A winning kind makes lootCount items, each rolled separately in makeLoot.
        for (int32_t i = 0; i < lootCount[size_t(kind)]; ++i)
            makeLoot(kind, players);
    }
}

namespace {

// The highest weapon type a gift may hold on this planet.
int32_t topGiftType(const WorldController* controller)
{
    const int32_t planet = controller ? controller->planet : 0;
    // Planet 5 and up reaches type 6 only with the local fork option set; otherwise planets 4 and
    // up top out at 5, planet 3 at 4, planet 2 at 3, and any other at 2.
    if (planet >= 5) {
        ProfileData* profile = WorldProfile::current();
        if (profile && profile->isLocalFlagSet(Enemy::kForkOption))
            return 6;
    }
    if (planet >= 4)
        return 5;
    if (planet == 3)
        return 4;
    if (planet == 2)
        return 3;
    return 2;
}

}  // namespace

void Enemy::makeLoot(int32_t kind, int32_t players)
{
    WorldController* controller = WorldController::current();
    // Atoms stop once powerups spawned reach the player count, and gifts once they reach twice
    // that.
    const int32_t powerups = controller ? controller->statistics.powerupsSpawned : 0;
    const float x = position.x, y = position.y;
    // Needs a current net role.
    NetRole& role = *NetRole::current();
    GameObject* made = nullptr;
    switch (kind) {
    case LOOT_ATOM: {
        if (powerups >= players)
            return;
        auto* atom = new CollectibleAtom;
        role.registerObject(atom);
        atom->launch(x, y);
        made = atom;
        break;
    }
    case LOOT_GIFT: {
        if (powerups >= 2 * players)
            return;
        // The gift type is the draw modulo top + 1: with a top of 5, draw % 6 gives a type from 0
        // to 5.
        const int32_t type = int32_t(globalRandomDraw() % uint32_t(topGiftType(controller) + 1));
        auto* gift = new CollectibleGift;
        role.registerObject(gift);
        gift->launch(type, x, y);
        made = gift;
        break;
    }
    case LOOT_NONE:
        return;
    case LOOT_COIN_BIG:
    case LOOT_COIN: {
        int32_t type = 2;
        if (kind == LOOT_COIN) {
            const float r1 = lookRandom();
            const float r2 = lookRandom();
            // Coin type: 2 when the second draw is below 1/16, else 1 when the first is below 1/4,
            // else 0. Both draws are taken either way, and big coins are always type 2.
            type = r2 < 0.0625f ? 2 : (r1 < 0.25f ? 1 : 0);
        }
        auto* coin = new CollectibleCoin;
        role.registerObject(coin);
        coin->launch(type, x, y);
        made = coin;
        break;
    }
    default: {
        // Each food kind maps to a fixed type; the mixed kind picks 2, 3, 4 or 5 by draw % 4, and
        // any other kind gives type 0.
        static constexpr int32_t kMixedFood[4] = {2, 3, 4, 5};
        int32_t type = 0;
        switch (kind) {
        case LOOT_FOOD1: type = 1; break;
        case LOOT_FOOD8: type = 8; break;
        case LOOT_FOOD7: type = 7; break;
        case LOOT_FOOD6: type = 6; break;
        case LOOT_FOOD_MIXED: type = kMixedFood[globalRandomDraw() % 4]; break;
        default: type = 0; break;
        }
        auto* food = new CollectibleFood;
        role.registerObject(food);
        food->launch(type, x, y);
        made = food;
        break;
    }
    }
    // Every made object gets its post-replicate and initial-state calls before it is attached.
    // Atoms go straight into the holder; the others go through addLoot, a remote call.
    made->rpcNetPostReplicate();
    made->rpcNetOnInitialState();
    if (kind == LOOT_ATOM)
        lootHolder()->rpcAddChild(made);
    else
        addLoot(made);
}

// --- Remote calls ------------------------------------------------------------------------

void Enemy::setHitPoints(int32_t value)
{
    EnemySetHitPointsCall call;
    call.target = this;
    call.hitPoints = value;
    call.callRemote();
}

void Enemy::local_setHitPoints(int32_t value)
{
    hitPoints = value;
    // Each machine that runs this adds the value to the spawned hit-point statistic, wrapping the
    // sum.
    if (WorldController* controller = WorldController::current())
        controller->statistics.hitPointsSpawned = wrappingAdd(controller->statistics.hitPointsSpawned, value);
}

void Enemy::addLoot(KivBase* object)
{
    EnemyAddLootCall call;
    call.target = this;
    call.object = object;
    call.callRemote();
}

void Enemy::local_addLoot(KivBase* object)
{
    // With no holder, nothing is added.
    if (KivBase* holder = lootHolder())
        holder->rpcAddChild(object);
}

void Enemy::rpcOnHitEffect(float x, float y, float z, bool bKilled)
{
    EnemyOnHitEffectCall call;
    call.target = this;
    call.x = x;
    call.y = y;
    (void)z;
    call.bKilled = bKilled;
    call.callRemote();
}

void Enemy::rpcOnKilled(GameObject* killer)
{
    EnemyOnKilledCall call;
    call.target = this;
    call.killer = killer;
    call.callRemote();
}

void Enemy::rpcAttack(float x, float y, float z, int32_t code)
{
    EnemyAttackCall call;
    call.target = this;
    call.x = x;
    call.y = y;
    (void)z;
    // z is not sent; x, y and the attack code travel with the call.
    call.code = code;
    call.callRemote();
}

void Enemy::rpcCreateParts()
{
    // The call carries only the target; its receivers create the parts.
    EnemyCreatePartsCall call;
    call.target = this;
    call.callRemote();
}
