#pragma once
// The base of every hostile object: birds, rocks, saucers, the special wave
// objects, bosses and their parts, and the enemy groups. It keeps the hit
// points and the damage rule, the kill flow (the group told, the killer's
// player credited, the statistics, the loot), the server's attack schedule
// and the loot table, and owns the enemy's attach node (placement and
// motion) and its loot holder (objects it carries until it dies).
//
// The kill decision runs on every machine from the replicated hit points;
// attack timing and loot rolls are the server's, and reach the clients as
// remote calls and spawned pick-ups.

#include "core/ObjectLink.h"
#include "world/AttachNodeOwner.h"
#include "world/GameObject.h"

#include <array>
#include <cstdint>
#include <functional>

class AttachNode;
class MyRootObject;
class WorldController;

class Enemy : public GameObject, public AttachNodeOwner {
public:
    KIV_DECLARE_CLASS()

    enum LootKind : int32_t {
        LOOT_ATOM = 0,
        LOOT_GIFT,
        LOOT_FOOD1,
        LOOT_NONE,
        LOOT_COIN_BIG,
        LOOT_COIN,
        LOOT_FOOD8,
        LOOT_FOOD7,
        LOOT_FOOD6,
        LOOT_FOOD_MIXED,
        LOOT_FOOD0,
        LOOT_KIND_COUNT
    };
    // The debug level bit that shows enemies as debug squares with their
    // hit points and attach nodes.
    static constexpr int32_t kDebugShowEnemies = 0x100;
    // The profile option that shows the damage of each hit.
    static constexpr int kDamageIndicatorOption = 1;
    // The profile option that lets gifts hold the fork.
    static constexpr int kForkOption = 4;

    // Off the screen at (0, -1024) until the construct body places it.
    Enemy();
    // The loot holder, then the attach node, each through its destroy.
    ~Enemy() override;

    // Server: removal at the end of the motion and the attack schedule;
    // then the children.
    void tick(double time, double dt) override;
    // Children before or after the own sprite; the debug view.
    void render() override;
    // GameObject's fields, the loot holder, the attach node, the hit points.
    void netReplicate(Packet& packet) override;
    // The circles join the target list.
    void netPostReplicate() override;
    // The damage rule; the damage dealt. Every machine.
    int32_t hit(GameObject* attacker, int32_t amount, int32_t kind, float x, float y, float z,
                HitCircle* circle) override;

    AttachNode* getAttachNode() override { return attachNode(); }

    // Every machine: the hit's looks (nothing here).
    virtual void onHitEffect(float x, float y, float z, bool bKilled) { (void)x, (void)y, (void)z, (void)bKilled; }
    // Every machine: the kill flow.
    virtual void onKilled(GameObject* killer);
    // Every machine, from the server's schedule (code 0): nothing here.
    virtual void attack(float x, float y, float z, int32_t code) { (void)x, (void)y, (void)z, (void)code; }
    // Server: the carried objects, or random loot when none, into the pick-up layer.
    virtual void dropLoot();

    // The first step of every construct body, every machine alike: the
    // attach node and the loot holder, registered in that order.
    void createParts();
    // Server: rolls the loot table into the loot holder.
    void dropRandomLoot();

    // The damage a hit deals, single precision in a fixed order, truncated:
    // amount x multiplier, x 0.85 when resisted, x 1.25 when a weakness,
    // 0 when immune, / (difficulty + 1), / (1 + 0.5 (players - 1)).
    static int32_t damageDealt(int32_t amount, float multiplier, bool bImmune, bool bResisted, bool bWeak,
                               int32_t difficulty, int32_t players);

    // Remote calls, every machine; a client never sends them.
    void setHitPoints(int32_t value);
    void local_setHitPoints(int32_t value);
    void addLoot(KivBase* object);
    void local_addLoot(KivBase* object);
    void rpcOnHitEffect(float x, float y, float z, bool bKilled);
    void rpcOnKilled(GameObject* killer);
    void rpcAttack(float x, float y, float z, int32_t code);
    void rpcCreateParts();

    AttachNode* attachNode() const;
    KivBase* lootHolder() const { return lootLink.pTarget; }

    bool bCountsAsSpawned = true;
    int32_t hitPoints = 0;
    double actionIntervalMin = 0.0;
    double actionIntervalMax = 0.0;
    double actionInitialDelay = 0.0;
    int32_t actionsPerBurst = 1;
    double actionBurstSpacing = 0.0;
    std::array<float, LOOT_KIND_COUNT> lootProbability{};
    std::array<int32_t, LOOT_KIND_COUNT> lootCount{};
    double nextActionTime = 0.0;
    int32_t burstIndex = 0;
    // The owned parts, as links: a peer's network delete or the role's end
    // may take them first.
    ObjectLink attachLink{this};
    ObjectLink lootLink{this};

protected:
    // Shows the registered sprite frame of that name.
    void useSprite(const std::u16string& frameName);
    // The running game's world root (null without one).
    static MyRootObject* worldRoot();
    // The players in the world root's list, at least one.
    static int32_t playerCount();
    // The planet number less one, never below 0: most tuning grows with it.
    static int32_t planetStep();
    // The time keeper's time (the frame timer's without one): what limits
    // the hit sounds to one per half second.
    static double runningTime();
    // This machine shows effects: a client.
    static bool onClient();
    // Server-only work that registers objects (loot, a server's motion or
    // shot) inside a body every machine runs: it waits for the outermost
    // body to end, so that what every machine registers later in that body
    // keeps equal ids. Skipped when the enemy has gone by then. Nothing on
    // a client.
    void whenBodyEndsOnServer(std::function<void(Enemy&)> work);

private:
    void scheduleAttacks(double time);
    // The pause before the next burst, single precision.
    double randomPause() const;
    // One pick-up of a kind into the loot holder (or nothing when its
    // condition fails).
    void makeLoot(int32_t kind, int32_t players);
    void showDamage(int32_t dealt, float x, float y);
};
